#pragma once

// The roles a dialog takes on besides MainFormDialog: the main window hands a dialog what it works
// on through the roles the dialog implements (dynamic_cast through AsRole) and skips the rest.

#include "dialogs/MainFormDialog.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class AREA;
class Constraint;
class JointElement;
class LineElement;
class Node;
class PanelElement;
class ReadModeShape3D;
class ReadNodeDis3D;
class ReadPlasticHinge3D;

// The dialog in its role, or null when it does not take the role (or is null).
template <class Role>
Role* AsRole(MainFormDialog* dialog)
{
    return dynamic_cast<Role*>(dialog);
}

// Element assignment dialogs: the selected elements they work on. SetLineElements takes the line
// elements and shows them (an empty list says so); the dialogs that act on panel or joint elements
// too take each list as it is (SetLineElementList, SetPanelElements, SetJointElements), then
// UpdateCurrentElements and ShowCurrentValues.
class ElementSelectionDialog {
public:
    virtual ~ElementSelectionDialog() = default;
    virtual void SetLineElements(const std::vector<LineElement*>&) {}
    virtual void SetLineElementList(const std::vector<LineElement*>&) {}
    virtual void SetPanelElements(const std::vector<PanelElement*>&) {}
    virtual void SetJointElements(const std::vector<JointElement*>&) {}
    virtual void UpdateCurrentElements() {}
    virtual void ShowCurrentValues() {}
};

// Node assignment and editing dialogs: the nodes they work on.
class NodeSelectionDialog {
public:
    virtual ~NodeSelectionDialog() = default;
    virtual void SetNodes(const std::vector<Node*>&) {}
    virtual void SetSecondNodes(const std::vector<Node*>&) {}
    virtual void SetNodePair(Node* /*first*/, Node* /*second*/) {}
    virtual void SetNodePairs(const std::vector<std::pair<Node*, Node*>>&) {}
};

// Information windows: the one item they show.
class ItemInfoDialog {
public:
    virtual ~ItemInfoDialog() = default;
    virtual void SetCurrentLineElement(LineElement*) {}
    virtual void SetCurrentPanelElement(PanelElement*) {}
    virtual void SetCurrentJointElement(JointElement*) {}
    virtual void SetCurrentNode(Node*) {}
};

// AREA dialogs.
class AreaDialog {
public:
    virtual ~AreaDialog() = default;
    virtual void SetAreas(const std::vector<AREA*>&) {}
    virtual void SetCurrentArea(AREA*) {}
};

// The analysis-setting dialog.
class AnalysisSettingDialog {
public:
    virtual ~AnalysisSettingDialog() = default;
    virtual void SetAnalysisTitle(const std::string&) {}
    virtual void ShowGeometricNonlinearOption() {}
};

// The result display dialogs: the readers they drive (the main window keeps them); the single
// reader is the one of an unnumbered response file, else null.
class ResultReaderDialog {
public:
    virtual ~ResultReaderDialog() = default;
    virtual void SetModeShapeReader(ReadModeShape3D*) {}
    virtual void SetNodeReaders(ReadNodeDis3D* /*single*/, const std::vector<ReadNodeDis3D*>&) {}
    virtual void SetHingeReaders(ReadPlasticHinge3D* /*single*/, const std::vector<ReadPlasticHinge3D*>&) {}
};

// The selection dialog, shown again: it refreshes its lists.
class SelectionListDialog {
public:
    virtual ~SelectionListDialog() = default;
    virtual void RefreshLists() = 0;
};

// The school-building tools.
class SchoolToolDialog {
public:
    virtual ~SchoolToolDialog() = default;
    using Color3 = std::array<float, 3>;
    // The model generator's preview colours: nodes, beams, columns, braces, the background and
    // the red, green and blue of the supports.
    virtual void SetPreviewColors(const Color3& /*node*/, const Color3& /*beam*/, const Color3& /*column*/,
                                  const Color3& /*brace*/, const Color3& /*background*/, const Color3& /*boundary*/)
    {
    }
    // The ground-acceleration window: the push-over direction ("UX", "UZ" or "NONE"), the chunk
    // size of the response files (KB) and the model path without its extension; Prepare reads
    // the push-over curve of that model. The hinge-property dialog takes the model path too.
    virtual void SetPushoverDirection(const std::string&) {}
    virtual void SetAnimationMemoryBudget(std::int32_t) {}
    virtual void SetModelBasePath(const std::string&) {}
    virtual void Prepare() {}
    // The hinge-property dialog: the items and the text of its force-group box.
    virtual void SetForceGroupItems(const std::vector<std::string>& /*items*/, const std::string& /*text*/) {}
};

// The constraint editor: the listed constraint whose nodes it edits.
class ConstraintDialog {
public:
    virtual ~ConstraintDialog() = default;
    virtual void SetConstraint(Constraint*) {}
};
