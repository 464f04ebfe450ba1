#pragma once

#include "Format/InputText.h"

#include "model/LoadCase.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// The model's load cases in order of creation, found by name without regard to
// ASCII case (as the analysis program finds them), and the model-wide area-load
// mode ("BY_BEAN_SPAN_LOAD" or "BY_NODAL_LOAD", "BY_BEAN_SPAN_LOAD" until set and again once emptied). One process-wide
// store.
//
// AddLoadCase ignores a name it holds; FindLoadCase makes the case when it is missing and never
// gives null; RemoveLoadCase of a missing name shows "Not Found". Removal and Clear only drop cases
// from the list: a case object stays valid for the whole process, since nodes, elements and areas
// may still point at it, and a case made later under the same name is another object.
// Write gives two lines, "GUI_LoadCase  " with each name followed by two blanks, and
// "GUI_AREA_LOAD_ASSIGNED_TYPE  " with the mode; with no cases it writes nothing.
class LoadCaseFactory {
public:
    static LoadCaseFactory* Instance();

    void AddLoadCase(const std::string& name);
    LoadCase* FindLoadCase(const std::string& name);
    // The case of that name, or null; makes nothing.
    LoadCase* LookUp(const std::string& name) const;
    void RemoveLoadCase(const std::string& name);
    // The load-case dialog's delete: RemoveLoadCase, unless the model still holds the case
    // (EditChecks::LoadCaseHolds: loads on its nodes, elements or areas, an analysis case that
    // uses it, an analysis line kept as text that names it). Such a case stays, the message names
    // what holds it, and the answer is false:
    //   "Load case DL is in use: nodal loads on node N3; analysis case G1.\nNo load case was deleted."
    // True when the case went or no case has the name ("Not Found").
    bool RemoveLoadCaseNotInUse(const std::string& name);
    // Whether a node, line element or area carries a load of the case of that name, in the model
    // or taken out of it and kept for undo (an undo or redo gives it back with its loads). False
    // when no case has the name.
    bool HasLoadCarriers(const std::string& name) const;
    // Whether a node of the model carries a load of that name, as a save writes it: a load of the
    // case of that name, or of a case of that name removed earlier (removal leaves the loads on
    // their nodes, and the next open makes the case of them again).
    bool HasNodalLoadsInModel(const std::string& name) const;
    void Clear();
    // A model file's read fills the store afresh while the model held before waits aside
    // whole (ModelFile::Open). TakeAside gives the store's whole state and leaves the store as
    // Clear leaves it (changing nothing when it throws); PutBack makes the store exactly what
    // TakeAside took and leaves in `aside` what the store held; Drop disposes of a state taken
    // aside as Clear disposes of the store's: its cases stay alive, kept by this
    // store.
    std::unique_ptr<LoadCaseFactory> TakeAside();
    void PutBack(LoadCaseFactory& aside);
    void Drop(std::unique_ptr<LoadCaseFactory> aside);
    void Write(std::ostream& out) const;

    const std::vector<LoadCase*>& Cases() const { return cases_; }
    bool IsEmpty() const { return cases_.empty(); }

    // How area loads reach the frame: "BY_BEAN_SPAN_LOAD" (the program's default, which every new
    // model and every emptied store starts from) or "BY_NODAL_LOAD".
    std::string areaLoadMode = kDefaultAreaLoadMode;
    static constexpr const char* kDefaultAreaLoadMode = "BY_BEAN_SPAN_LOAD";

private:
    LoadCaseFactory() = default;
    LoadCase* Append(const std::string& name);

    std::vector<LoadCase*> cases_;
    std::unordered_map<std::string, LoadCase*, Format::NameHash, Format::NameEqual> byName_;
    std::vector<std::unique_ptr<LoadCase>> kept_;  // every case ever made
    // The removed cases by name, for the loads their nodes still carry.
    std::unordered_map<std::string, std::vector<LoadCase*>, Format::NameHash, Format::NameEqual> removedByName_;
};
