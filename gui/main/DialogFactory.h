#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class AREA;
class JointElement;
class LineElement;
class Node;
class PanelElement;
class QWidget;
class ReadModeShape3D;
class ReadNodeDis3D;
class ReadPlasticHinge3D;
class TMainForm;

// What the main window hands to a dialog it opens. Every dialog the main window creates offers
// this side; each override takes what its dialog needs and the rest do nothing. The widget is
// shown modeless and frees itself when closed.
class MainFormDialog {
public:
    virtual ~MainFormDialog() = default;

    virtual QWidget* Widget() = 0;

    // The back pointer to the main window.
    virtual void SetMainForm(TMainForm*) {}
    // The dialog loads its controls from the stores.
    virtual void Fill() {}

    // Element assignment and information dialogs.
    virtual void SetLineElements(const std::vector<LineElement*>&) {}
    virtual void SetCurrentLineElement(LineElement*) {}
    virtual void SetPanelElements(const std::vector<PanelElement*>&) {}
    virtual void SetJointElements(const std::vector<JointElement*>&) {}
    virtual void SetCurrentPanelElement(PanelElement*) {}
    virtual void SetCurrentJointElement(JointElement*) {}
    virtual void UpdateCurrentElements() {}
    virtual void ShowCurrentValues() {}

    // Node assignment and information dialogs.
    virtual void SetNodes(const std::vector<Node*>&) {}
    virtual void SetSecondNodes(const std::vector<Node*>&) {}
    virtual void SetCurrentNode(Node*) {}
    virtual void SetNodePair(Node* /*first*/, Node* /*second*/) {}
    virtual void SetNodePairs(const std::vector<std::pair<Node*, Node*>>&) {}

    // AREA dialogs.
    virtual void SetAreas(const std::vector<AREA*>&) {}
    virtual void SetCurrentArea(AREA*) {}

    // The analysis-setting dialog.
    virtual void SetAnalysisTitle(const std::string&) {}
    virtual void ShowGeometricNonlinearOption() {}

    // The result display dialogs: the readers they drive (the main window keeps them); the single
    // reader is the one of an unnumbered response file, else null.
    virtual void SetModeShapeReader(ReadModeShape3D*) {}
    virtual void SetNodeReaders(ReadNodeDis3D* /*single*/, const std::vector<ReadNodeDis3D*>&) {}
    virtual void SetHingeReaders(ReadPlasticHinge3D* /*single*/, const std::vector<ReadPlasticHinge3D*>&) {}

    // The selection dialog, shown again: it refreshes its lists.
    virtual void RefreshLists() {}

    // The school-building tools.
    using Color3 = std::array<float, 3>;
    // The model generator's preview colours: nodes, beams, columns, braces, the background and
    // the red, green and blue of the supports.
    virtual void SetPreviewColors(const Color3& /*node*/, const Color3& /*beam*/, const Color3& /*column*/,
                                  const Color3& /*brace*/, const Color3& /*background*/,
                                  const Color3& /*boundary*/) {}
    // The ground-acceleration window: the push-over direction ("UX", "UZ" or "NONE"), the chunk
    // size of the response files (KB) and the model path without its extension; Prepare reads
    // the push-over curve of that model.
    virtual void SetPushoverDirection(const std::string&) {}
    virtual void SetAnimationMemoryBudget(std::int32_t) {}
    virtual void SetModelBasePath(const std::string&) {}
    virtual void Prepare() {}
    // The hinge-property dialog: the items and the text of its force-group box.
    virtual void SetForceGroupItems(const std::vector<std::string>& /*items*/, const std::string& /*text*/) {}
};

// Makes the dialogs the main window opens, by class name ("TAssignNodeForceForm"). The dialogs'
// own code registers each class; a class nobody registered makes nothing, so a handler whose
// dialog does not exist yet opens nothing. Tests register stand-ins and take them out again.
class DialogFactory {
public:
    using Creator = std::function<MainFormDialog*(TMainForm*)>;

    static DialogFactory& Instance();

    void Register(const std::string& className, Creator creator);
    void Unregister(const std::string& className);
    bool IsRegistered(const std::string& className) const;
    // A new dialog of the class, or null when the class is not registered.
    MainFormDialog* Create(const std::string& className, TMainForm* mainForm) const;

private:
    std::map<std::string, Creator> creators_;
};
