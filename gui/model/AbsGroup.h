#pragma once

#include <string>
#include <vector>

class LineElement;
class PanelElement;
class JointElement;

// A named set of elements whose results the analysis reports together. Members are kept in the
// order added; Add does not check for duplicates, Remove drops every occurrence. Elements
// register and deregister themselves when their group changes. Groups are never destroyed
// while the program runs (elements keep pointing at groups their store has dropped).
class AbsGroup {
public:
    explicit AbsGroup(std::string name_) : name(std::move(name_)) {}
    virtual ~AbsGroup() = default;
    AbsGroup(const AbsGroup&) = delete;
    AbsGroup& operator=(const AbsGroup&) = delete;

    void AddLineElement(LineElement* element);
    void RemoveLineElement(LineElement* element);
    void AddPanelElement(PanelElement* element);
    void RemovePanelElement(PanelElement* element);
    void AddJointElement(JointElement* element);
    void RemoveJointElement(JointElement* element);

    std::vector<LineElement*> lineElements;
    std::vector<PanelElement*> panelElements;
    std::vector<JointElement*> jointElements;
    std::string name;
};
