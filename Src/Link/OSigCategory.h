#pragma once

#include <memory>
#include <string>
#include <vector>

// One node of the output-signal tree that an embedding host browses to pick a response to watch:
// a named category with its signal labels and its child categories.
class OSigCategory {
public:
    static constexpr int kLabelLength = 21;  // a label holds at most 20 characters

    // With a label table, the labels are copied from consecutive 21-character entries; without
    // one, they are the numbers "1" to "labelCount".
    OSigCategory(const std::string& name, int labelCount, const char* labelTable = nullptr);
    OSigCategory(const OSigCategory& other);
    OSigCategory& operator=(const OSigCategory&) = delete;
    ~OSigCategory();

    // Appends the child (taking it over), stores its 0-based position in it and returns it.
    int AddChild(OSigCategory* child);
    // The child at that position, or nullptr.
    OSigCategory* GetChild(int position) const;
    // The next child of the same parent, or nullptr after the last.
    const OSigCategory* GetNextSibling() const { return nextSibling.get(); }

    const std::string& GetName() const { return name; }
    int GetLabelCount() const { return static_cast<int>(labels.size()); }
    int GetChildCount() const { return childCount; }
    int GetPosition() const { return position; }
    // The label, or an empty text outside 0 .. label count - 1.
    std::string GetLabel(int index) const;

private:
    std::string name;
    std::vector<std::string> labels;
    int childCount = 0;
    std::unique_ptr<OSigCategory> firstChild;
    std::unique_ptr<OSigCategory> nextSibling;
    int position = 0;
};
