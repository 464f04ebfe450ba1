/*
 * Carries out the user's edits on the current selection. An edit checks the lists it needs, asks
 * or prompts through PlatformUi, and then either executes a command and pushes it to
 * CommandHistoryCenter or changes the model's objects directly. A command, an undo or a redo can
 * take objects out of the stores, so the selection is purged with DropMissingObjects, or cleared,
 * before its lists serve another edit. Floor area loads are spread again after deleting, merging,
 * dividing, undo and redo when the model has areas. The host is called for what the main window
 * shows: buttons, views, status bar and the constraint dialog.
 */
#include "model/ModelEditActions.h"

#include "Format/InputText.h"
#include "base/FieldNumber.h"
#include "base/PlatformUi.h"
#include "model/AddDoubleNodeCommand.h"
#include "model/AddJointElementCommand.h"
#include "model/AddPanelElementCommand.h"
#include "model/AreaLoadDistribution.h"
#include "model/CommandHistoryCenter.h"
#include "model/DeleteElementCommand.h"
#include "model/DeleteNodeCommand.h"
#include "model/DivideLineElementCommand.h"
#include "model/EditChecks.h"
#include "model/ElementDB.h"
#include "model/JointElement.h"
#include "model/KeptLineStore.h"
#include "model/LineElement.h"
#include "model/MergeLineElementCommand.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "model/Selection.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>

namespace {

constexpr const char* kCaption = "Please note!";

bool Ask(const std::string& text, const std::string& caption = kCaption)
{
    return PlatformUi::Current().Confirm(text, caption);
}

bool ModelHasAreas() { return !ElementDB::Instance()->GetAllAreas().empty(); }

// The floor areas' loads spread again over what the model now holds: a deleted area, corner or
// edge beam (or one an undo gives back) changes the shares a save writes.
void RespreadAreaLoads() { AreaLoadDistribution::OfModel().DistributeAreaLoads(); }

void Tell(const std::string& text) { PlatformUi::Current().ShowMessage(text); }

// Performs the edit and hands the command to the history for undo.
void ExecuteAndKeep(std::unique_ptr<AbsCommand> command)
{
    // Executed before it is pushed: when Execute throws, the command is destroyed with this call
    // and the history never receives it.
    command->Execute();
    CommandHistoryCenter::Instance()->Push(std::move(command));
}

// The primary and secondary node lists emptied.
void EmptyNodeLists(Selection& s)
{
    s.PickedNodes.clear();
    s.SelectedNodes.clear();
    s.PickedSecondaryNodes.clear();
    s.SelectedSecondaryNodes.clear();
}

// The line, joint, panel and node lists emptied.
void EmptyEditedLists(Selection& s)
{
    // The secondary node lists are not touched here; EmptyNodeLists is the one that empties them.
    s.PickedLineElements.clear();
    s.SelectedLineElements.clear();
    s.PickedJointElements.clear();
    s.SelectedJointElements.clear();
    s.PickedPanelElements.clear();
    s.SelectedPanelElements.clear();
    s.PickedNodes.clear();
    s.SelectedNodes.clear();
}

// The edited lists and the AREA lists emptied.
void EmptyEditedAndAreaLists(Selection& s)
{
    EmptyEditedLists(s);
    s.PickedAREAs.clear();
    s.SelectedAREAs.clear();
}

// Whether both lists hold the same pointers whatever their order. The lists are taken by value, so
// sorting them leaves the caller's order alone. Repeats count: {a, b} equals {b, a}, but {a, a, b}
// does not equal {a, b}.
bool SameElements(std::vector<LineElement*> a, std::vector<LineElement*> b)
{
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

// The element a division piece was cut from: the divided element whose span passes nearest the
// piece's mid point (a divided element has let its records go).
const LineElement* DividedElementOf(const LineElement& piece, const ElementDBMemento& made)
{
    // Stays null when no divided element has both end nodes; Divide then falls back on the piece's
    // own name.
    const LineElement* best = nullptr;
    double bestDistance = 0.0;
    // The casts make the sum a double before it is halved, so it is not rounded to float. Ends at
    // x = 0 and x = 3 give 1.5.
    const std::array<double, 3> mid{(static_cast<double>(piece.nodeI->x) + piece.nodeJ->x) / 2.0,
                                    (static_cast<double>(piece.nodeI->y) + piece.nodeJ->y) / 2.0,
                                    (static_cast<double>(piece.nodeI->z) + piece.nodeJ->z) / 2.0};
    for (const std::vector<LineElement*>* divided : {&made.columnsRemoved, &made.beamsRemoved, &made.bracesRemoved}) {
        for (const LineElement* e : *divided) {
            if (e == nullptr || e->nodeI == nullptr || e->nodeJ == nullptr) continue;
            const std::array<double, 3> from{e->nodeI->x, e->nodeI->y, e->nodeI->z};
            const std::array<double, 3> to{e->nodeJ->x, e->nodeJ->y, e->nodeJ->z};
            // along is the dot product of the way from the start to the mid point with the span,
            // and length2 is the span's squared length. Their quotient tells how far along the
            // span the nearest point lies.
            double along = 0.0, length2 = 0.0;
            for (std::size_t k = 0; k < 3; ++k) {
                along += (mid[k] - from[k]) * (to[k] - from[k]);
                length2 += (to[k] - from[k]) * (to[k] - from[k]);
            }
            // Clamping keeps the nearest point between the end nodes. For a span from (0,0,0) to
            // (6,0,0) and a mid point at (1.5,0,0), along is 9 and length2 is 36, so t is 0.25. A
            // span of no length takes t = 0, which measures from its start and avoids dividing by
            // zero.
            const double t = length2 > 0.0 ? std::clamp(along / length2, 0.0, 1.0) : 0.0;
            double distance = 0.0;
            for (std::size_t k = 0; k < 3; ++k) {
                const double d = mid[k] - (from[k] + t * (to[k] - from[k]));
                // The squared distance is enough, since the values are only compared with each
                // other.
                distance += d * d;
            }
            // On a tie the element met first stays, so columns go before beams and beams before
            // braces.
            if (best == nullptr || distance < bestDistance) {
                best = e;
                bestDistance = distance;
            }
        }
    }
    return best;
}

}  // namespace

double ModelEditActions::ParseNumber(const std::string& text, const std::string& field)
{
    return FieldNumber::Real(text, field);
}

std::optional<double> ModelEditActions::AskNumber(const std::string& caption, const std::string& prompt,
                                                  const std::string& defaultText)
{
    const std::optional<std::string> typed = PlatformUi::Current().InputBox(caption, prompt, defaultText);
    // Only a cancelled box ends here. Text left empty is still an answer and goes on to
    // ParseNumber.
    if (!typed) return std::nullopt;
    return ParseNumber(*typed, prompt);
}

void ModelEditActions::ClearUndoHistory()
{
    CommandHistoryCenter::Instance()->Clear();
    UpdateUndoRedoButtons();
}

void ModelEditActions::UpdateUndoRedoButtons()
{
    const CommandHistoryCenter& history = *CommandHistoryCenter::Instance();
    host_.SetUndoRedoButtons(history.CanUndo(), history.CanRedo());
}

void ModelEditActions::ClearSelectionAndRepaint()
{
    selection_.ClearSelection();
    host_.RepaintViews();
}

void ModelEditActions::SettleAfterRemoval(void (*emptyLists)(Selection&))
{
    // Purged first, because the steps after it may read the selection and must not meet an object
    // that has left the stores.
    selection_.DropMissingObjects();
    host_.ApplyViewPlaneSelection();
    // Called after the plane selection is applied, so the lists end empty whatever that step put
    // into them.
    emptyLists(selection_);
    UpdateUndoRedoButtons();
    host_.EnableSaveButton();
}

bool ModelEditActions::LineElementsSelected()
{
    if (!selection_.SelectedLineElements.empty()) return true;
    Tell("Please select an element!");
    return false;
}

void ModelEditActions::AssignLineElementValue(const std::string& caption, const std::string& prompt,
                                              const std::string& defaultText, float LineElement::*value)
{
    if (!LineElementsSelected()) return;
    ClearUndoHistory();
    const std::optional<double> typed = AskNumber(caption, prompt, defaultText);
    if (!typed) return;
    // The member pointer lets one loop serve both damping values. The typed double is narrowed to
    // float here.
    for (LineElement* element : selection_.SelectedLineElements) element->*value = static_cast<float>(*typed);
}

// Deletes in two rounds: first elements or nodes through a command, then the selected areas
// straight from the element store. No command is pushed for the areas.
void ModelEditActions::Delete()
{
    if (!Ask("Delete Areas, Nodes or Elements?")) return;
    if (!host_.HasPlaneView()) return;
    Selection& s = selection_;
    // Read before anything is deleted: if the last area goes, the loads must still be spread
    // again, and asking afterwards would answer no.
    const bool hadAreas = ModelHasAreas();
    const bool elementsSelected =
        !s.SelectedLineElements.empty() || !s.SelectedJointElements.empty() || !s.SelectedPanelElements.empty();
    // Elements take precedence. With a beam and two nodes selected, only the beam is handed to a
    // command, and the two nodes are merely dropped from the lists by EmptyEditedLists.
    if (!elementsSelected) {
        if (!s.SelectedNodes.empty() || !s.SelectedSecondaryNodes.empty()) {
            ExecuteAndKeep(std::make_unique<DeleteNodeCommand>(s.SelectedNodes, s.SelectedSecondaryNodes));
            SettleAfterRemoval(EmptyNodeLists);
        }
    } else {
        ExecuteAndKeep(std::make_unique<DeleteElementCommand>(s.SelectedLineElements, s.SelectedJointElements,
                                                              s.SelectedPanelElements));
        SettleAfterRemoval(EmptyEditedLists);
    }
    if (!s.SelectedAREAs.empty()) {
        ElementDB::Instance()->DeleteAreas(s.SelectedAREAs);
        Tell("Delete the AREAs Successfully!!");
        SettleAfterRemoval(EmptyEditedAndAreaLists);
    }
    if (hadAreas) RespreadAreaLoads();
    host_.RepaintViews();
    host_.SetStatusText("Erase");
}

void ModelEditActions::Deselect()
{
    // The pairs are moved out before the clearing and put back after it, so node pairs collected
    // for joint elements outlive a deselect.
    const auto pairs = std::move(selection_.NodePairs);
    selection_.ClearSelection();
    selection_.NodePairs = pairs;
    host_.RepaintViews();
}

void ModelEditActions::Undo()
{
    CommandHistoryCenter::Instance()->Undo();
    // Asked after the undo, because the undone step may itself have changed what the model holds.
    // Redo keeps the same order.
    if (ModelHasAreas()) RespreadAreaLoads();
    selection_.DropMissingObjects();
    UpdateUndoRedoButtons();
    host_.ShowPlaneComboBoxChange();
    host_.RepaintViews();
}

void ModelEditActions::Redo()
{
    CommandHistoryCenter::Instance()->Redo();
    if (ModelHasAreas()) RespreadAreaLoads();
    // A redone deletion, for example, removes objects that the user may have selected since the
    // undo.
    selection_.DropMissingObjects();
    UpdateUndoRedoButtons();
    host_.ShowPlaneComboBoxChange();
    host_.RepaintPlaneView();
}

void ModelEditActions::AssignDoubleNode()
{
    if (selection_.PickedNodes.empty()) return;
    // The history is emptied before the new command is pushed, so after a yes that command is the
    // only one left to undo.
    ClearUndoHistory();
    if (!Ask("Generate a secondary node?")) return;
    ExecuteAndKeep(std::make_unique<AddDoubleNodeCommand>(selection_.PickedNodes));
    selection_.DropMissingObjects();
    UpdateUndoRedoButtons();
    host_.RepaintViews();
}

void ModelEditActions::AssignJointElement()
{
    // A reference to the selection's own list, not a copy: it must not be read after
    // ClearSelection below.
    const std::vector<Node*>& nodes = selection_.SelectedNodes;
    if (nodes.size() != 2) {
        Tell("Two nodes must be selected!");
        return;
    }
    const Node& a = *nodes[0];
    const Node& b = *nodes[1];
    // Compared exactly, with no tolerance: nodes at x = 0 and x = 0.001 do not count as one
    // location.
    if (a.x != b.x || a.y != b.y || a.z != b.z) {
        Tell("Two nodes share the same location must be selected!");
        return;
    }
    // The new pair joins those already collected, and the command receives the whole list. The
    // list is emptied once the command has run, so no pair is used for a second command.
    selection_.NodePairs.emplace_back(nodes[0], nodes[1]);
    ExecuteAndKeep(std::make_unique<AddJointElementCommand>(selection_.NodePairs));
    UpdateUndoRedoButtons();
    selection_.NodePairs.clear();
    selection_.ClearSelection();
    host_.RepaintViews();
}

void ModelEditActions::AddPanelElement()
{
    // Exactly four picked nodes are needed. The plane view is tested before PlaneViewPlaneType is
    // asked for, as the host answers that only while the view is open.
    if (selection_.PickedNodes.size() != 4 || !host_.HasPlaneView()) return;
    ExecuteAndKeep(std::make_unique<AddPanelElementCommand>(host_.PlaneViewPlaneType(), selection_.PickedNodes));
    UpdateUndoRedoButtons();
    selection_.ClearSelection();
    host_.RepaintViews();
}

void ModelEditActions::AssignRigidDiaphragm()
{
    if (ElementDB::Instance()->GetViewPlaneType() != 1) {
        Tell("The view plane must be Y Direction!");
        return;
    }
    ClearUndoHistory();
    // Nodes that already have a constraint are taken out of the picked list itself, not out of a
    // copy. If none remain, the dialog does not open.
    std::erase_if(selection_.PickedNodes, [](const Node* node) { return node->constraint != nullptr; });
    if (NodeDB::Instance()->primaryMap1.size() > 1 && !selection_.PickedNodes.empty())
        host_.OpenAssignConstraintForm(selection_.PickedNodes);
}

void ModelEditActions::AssignElemPhi()
{
    std::vector<LineElement*>& elements = selection_.SelectedLineElements;
    if (elements.empty()) return;
    ClearUndoHistory();
    // A single element shows its own angle as the default. With several there is no one value to
    // show, so the box opens on 90.
    const std::string shown = elements.size() == 1 ? host_.FormatNumber(elements.front()->angle) : "90";
    const std::optional<double> value = AskNumber("Set Phi angle", "Phi angle", shown);
    if (!value) return;
    for (LineElement* element : elements) element->angle = static_cast<float>(*value);
    ClearSelectionAndRepaint();
}

void ModelEditActions::AssignKi()
{
    const std::vector<JointElement*>& joints = selection_.SelectedJointElements;
    if (joints.empty()) return;
    // The cast serves only the number shown in the box, since FormatNumber takes a float. The
    // typed value is assigned below without narrowing.
    const std::string shown = joints.size() == 1 ? host_.FormatNumber(static_cast<float>(joints.front()->ki)) : "0.0";
    const std::optional<double> value = AskNumber("Set the effective initial rotational stiffness", "Ki", shown);
    if (!value) return;
    for (JointElement* joint : joints) joint->ki = *value;
}

void ModelEditActions::AssignThickness()
{
    const std::vector<PanelElement*>& panels = selection_.SelectedPanelElements;
    if (panels.empty()) return;
    ClearUndoHistory();
    const std::string shown = panels.size() == 1 ? host_.FormatNumber(panels.front()->averageThickness) : "0.0";
    const std::optional<double> value = AskNumber("Set the average thickness", "Thickness", shown);
    if (!value) return;
    for (PanelElement* panel : panels) panel->averageThickness = static_cast<float>(*value);
    // The views are repainted but the selection is kept, whereas AssignElemPhi clears it.
    host_.RepaintViews();
}

void ModelEditActions::AssignDampingCoefficient()
{
    // The box opens on this fixed default, not on the value a selected element holds.
    // AssignDampingExponent does the same with its own default.
    AssignLineElementValue("Set the Damping Coefficient", "Damping Coefficient", "0.0",
                           &LineElement::dampingCoefficient);
}

void ModelEditActions::AssignDampingExponent()
{
    AssignLineElementValue("Set the Damping Exponent", "Damping Exponent", "1.0", &LineElement::dampingExponent);
}

void ModelEditActions::RenameLineElement()
{
    if (!LineElementsSelected()) return;
    ClearUndoHistory();
    // Only the first selected element is renamed, since a name can belong to just one.
    LineElement* element = selection_.SelectedLineElements.front();
    const std::optional<std::string> typed =
        PlatformUi::Current().InputBox("Rename the element", "New Tag", element->name);
    // Cancel, or OK on the element's own name, renames nothing; its own name in other letter case
    // is its name still (to the analysis program too).
    if (!typed || *typed == element->name) return;
    // A comma or a control byte (a tab, a line break pasted in) parts the name in a model file.
    if (!typed->empty() && !Format::NameFitsLine(*typed)) {
        Tell("Incorrect Format");
        return;
    }
    // A mere change of letter case, such as "e12" for "E12", skips the check for a new name, which
    // could otherwise take the element's own name as already used. Empty text passes the format
    // test above and is left to IsNewElementName.
    if (!Format::SameName(*typed, element->name) && !ElementDB::Instance()->IsNewElementName(*typed)) return;
    element->name = *typed;
    // Elements drawn later are named above it ("E12", "J3", ...).
    ElementDB::RaiseNamingCounters(element->name);
    ClearSelectionAndRepaint();
}

void ModelEditActions::RenameNode()
{
    Selection& s = selection_;
    if (s.SelectedNodes.empty() && s.SelectedSecondaryNodes.empty()) return;
    ClearUndoHistory();
    // A selected primary node goes before a secondary one, and only the first of its list is
    // renamed.
    Node* node = !s.SelectedNodes.empty() ? s.SelectedNodes.front() : s.SelectedSecondaryNodes.front();
    const std::optional<std::string> typed = PlatformUi::Current().InputBox("Rename this node", "New Tag", node->name);
    if (!typed) return;
    // Spaces are refused here by a test of their own, which RenameLineElement does not have. Empty
    // text gets through and is judged by IsNewNodeName.
    if (typed->find(' ') != std::string::npos || (!typed->empty() && !Format::NameFitsLine(*typed))) {
        Tell("Incorrect Format");
        return;
    }
    // A line kept as text names the node as it stands, and cannot follow a new name.
    if (const std::string* line = KeptLineStore::Instance()->LineUsingNode(node->name)) {
        Tell("Node " + node->name + " is named by a line kept as text and cannot be renamed: " + *line);
        return;
    }
    NodeDB& store = *NodeDB::Instance();
    if (!store.IsNewNodeName(*typed)) return;
    // The name is changed through the store, not written into the node, so that the store takes
    // part in the renaming.
    store.RenameNode(node, *typed);
    ClearSelectionAndRepaint();
}

// Works in two passes, asking every element and then converting every element. Answering no to the
// question converts nothing but still clears the selection.
void ModelEditActions::Convert(Kind kind)
{
    if (selection_.SelectedLineElements.empty()) return;
    // Both tables are indexed by the value of Kind, so their order must follow the enum:
    // Kind::Truss is 1 and picks the truss question and kTruss. A kind added to the enum needs an
    // entry in each table and a case in the switch.
    static constexpr const char* kQuestions[] = {"Convert to BeamColumn!", "Convert to Truss!", "Convert to Damper!"};
    static constexpr ElementType kKinds[] = {kBeamColumn, kTruss, kDamper};
    if (Ask(kQuestions[static_cast<int>(kind)])) {
        // Every element is asked first, so that a refusal converts none of them.
        for (LineElement* element : selection_.SelectedLineElements) {
            if (element == nullptr) continue;
            const std::string refusal = EditChecks::AsKind(*element, kKinds[static_cast<int>(kind)]);
            if (refusal.empty()) continue;
            Tell(refusal + "\nNo element was converted.");
            ClearSelectionAndRepaint();
            return;
        }
        for (LineElement* element : selection_.SelectedLineElements) {
            switch (kind) {
            case Kind::BeamColumn: element->ConvertToBeamColumn(); break;
            case Kind::Truss: element->ConvertToTruss(); break;
            case Kind::Damper: element->ConvertToDamper(); break;
            }
        }
        // Reached only after a conversion, so a refusal or a no leaves the undo history as it was.
        ClearUndoHistory();
    }
    ClearSelectionAndRepaint();
}

void ModelEditActions::ConvertToBeamColumn() { Convert(Kind::BeamColumn); }
void ModelEditActions::ConvertToTruss() { Convert(Kind::Truss); }
void ModelEditActions::ConvertToDamper() { Convert(Kind::Damper); }

void ModelEditActions::Merge()
{
    if (selection_.SelectedLineElements.empty()) return;
    // Execute is called here and not through ExecuteAndKeep, because the command's LeftUnmerged
    // lines are read between the execution and the push.
    auto command = std::make_unique<MergeLineElementCommand>(selection_.SelectedLineElements);
    try {
        command->Execute();
    } catch (const EditRefused& refused) {
        // Nothing was merged (no element continues another in one line, or a pair is refused):
        // the command put back what it made, and the selection, the undo history and the saved
        // state stay as the user had them.
        Tell(std::string(refused.what()) + "\nNo element was merged.");
        host_.RepaintViews();
        return;
    }
    // The merged beams take the floor areas' shares of the parts.
    if (ModelHasAreas()) RespreadAreaLoads();
    // The elements left as they were are named with why.
    std::string told;
    // Has to come before the push, which moves the command away and leaves this pointer null.
    for (const std::string& line : command->LeftUnmerged()) told += line + "\n";
    Tell(told + "Done!");
    CommandHistoryCenter::Instance()->Push(std::move(command));
    // The selection lets go of the merged parts before ClearUndoHistory drops the command that
    // recorded them, so no list is left pointing at an element that goes with it.
    SettleAfterRemoval(EmptyEditedLists);
    ClearUndoHistory();
    host_.AssignGroupColors();
    host_.RepaintViews();
}

// Refuses what can be judged beforehand, then divides and examines the real pieces, and takes the
// division back if a piece cannot hold its rigid end zone. The command reaches the history only
// after that check has passed.
bool ModelEditActions::Divide()
{
    if (selection_.SelectedLineElements.empty()) return false;
    // A damper is one device between two nodes: pieces of it in series would damp otherwise than
    // it does, so it is never divided (and nothing else of the selection is).
    for (const LineElement* e : selection_.SelectedLineElements) {
        // Contains is asked before the kind is read, so a list entry that is no longer in the
        // store is skipped without being looked into.
        if (e == nullptr || !ElementDB::Instance()->Contains(e) || e->kind != kDamper) continue;
        Tell("Damper " + e->name +
             " is one device between its two nodes: dampers in series would damp otherwise, so a damper is not "
             "divided\nNo element was divided.");
        host_.RepaintViews();
        return false;
    }
    // Element loads belong to the span of their element: its pieces would carry none of them, so
    // an element that carries loads of its own is not divided (nor is anything else of the
    // selection) until they are removed.
    for (const LineElement* e : selection_.SelectedLineElements) {
        if (e == nullptr || !ElementDB::Instance()->Contains(e)) continue;
        const std::vector<std::string> cases = EditChecks::OwnElementLoadCases(*e);
        if (cases.empty()) continue;
        std::string listed;
        // Joins the names with commas and a final "and": cases A, B and C read "A, B and C", two
        // read "A and B", and one stands alone.
        for (std::size_t k = 0; k < cases.size(); ++k)
            listed += (k == 0 ? "" : k + 1 == cases.size() ? " and " : ", ") + cases[k];
        Tell("Element " + e->name + " carries element loads of load case" + (cases.size() > 1 ? "s " : " ") + listed +
             ", which belong to its span and would pass to none of its pieces; remove them first, then assign them "
             "to the pieces\nNo element was divided.");
        host_.RepaintViews();
        return false;
    }
    // A beam-column's pieces keep its rigid end zone: a piece too short for it would stop the
    // analysis program, and the division is taken back (unless a zone stopped it before).
    const bool zonesFit =
        std::all_of(selection_.SelectedLineElements.begin(), selection_.SelectedLineElements.end(),
                    [](const LineElement* e) { return e == nullptr || EditChecks::RigidEndZone(*e).empty(); });
    ElementDB& store = *ElementDB::Instance();
    // Copies of the three lists in their present order, taken before the division so that it can
    // be restored if the division is taken back.
    const std::array<std::vector<LineElement*>, 3> order{store.beams, store.columns, store.braces};
    auto command =
        std::make_unique<DivideLineElementCommand>(selection_.SelectedLineElements, DivisionCount, DivisionRatio);
    command->Execute();
    // The pieces are examined only if every zone fitted beforehand. Otherwise a failing piece
    // would not show that the division caused the misfit.
    if (zonesFit && command->ElementSnapshot() != nullptr) {
        const ElementDBMemento& made = *command->ElementSnapshot();
        for (const std::vector<LineElement*>* pieces : {&made.columnsAdded, &made.beamsAdded, &made.bracesAdded}) {
            for (const LineElement* piece : *pieces) {
                std::string refusal = EditChecks::RigidEndZone(*piece);
                if (refusal.empty()) continue;
                // Named by the divided element: the piece goes with the division.
                const std::string pieceName = "Element " + piece->name + ": ";
                // rfind with position 0 is a test for a prefix. For piece E7 of E3 divided into 4,
                // the leading "Element E7: " is cut off and the text then begins "Element E3,
                // divided into 4: ".
                if (refusal.rfind(pieceName, 0) == 0) refusal.erase(0, pieceName.size());
                // The divided element is looked up and the message finished before Unexecute,
                // because made refers to the command's snapshot and the pieces leave the model
                // with the undo.
                const LineElement* divided = DividedElementOf(*piece, made);
                refusal = "Element " + (divided != nullptr ? divided->name : piece->name) + ", divided into " +
                          std::to_string(DivisionCount) + ": " + refusal;
                command->Unexecute();
                // The divided elements are back; each list takes its order again, so the model saves
                // as before.
                const std::array<std::vector<LineElement*>*, 3> lists{&store.beams, &store.columns, &store.braces};
                // An order is put back only where the list holds the very same elements as before;
                // otherwise the copy could bring in or lose an element.
                for (std::size_t k = 0; k < lists.size(); ++k)
                    if (SameElements(*lists[k], order[k])) *lists[k] = order[k];
                // The selection may name pieces that have just gone, so it is settled as after any
                // removal. The command was never pushed and is destroyed on return.
                SettleAfterRemoval(EmptyEditedLists);
                Tell(refusal + "\nNo element was divided.");
                host_.RepaintViews();
                return false;
            }
        }
    }
    // The pieces of beams take the floor areas' shares of the divided beams.
    if (ModelHasAreas()) RespreadAreaLoads();
    CommandHistoryCenter::Instance()->Push(std::move(command));
    // The same order as in Merge: the selection drops the divided elements before the history lets
    // go of the command that recorded them.
    SettleAfterRemoval(EmptyEditedLists);
    ClearUndoHistory();
    host_.RepaintViews();
    return true;
}

void ModelEditActions::DefaultLocalAxes()
{
    if (!Ask("Reset the local axis by the default setting?", "Please note")) return;
    // Takes no account of the selection: the request goes to the element store as a whole.
    ElementDB::Instance()->SetDefaultLocalAxes();
    host_.RepaintViews();
}

void ModelEditActions::SetOutputResponse(bool on)
{
    Selection& s = selection_;
    if (s.SelectedLineElements.empty() && s.SelectedJointElements.empty() && s.SelectedPanelElements.empty()) return;
    ClearUndoHistory();
    // Only switching on asks; switching off goes straight to the flags. SetGeometricNonlinear
    // follows the same rule.
    if (on && !Ask("Do you want to output response?")) return;
    for (LineElement* e : s.SelectedLineElements) e->outputResponse = on;
    for (JointElement* e : s.SelectedJointElements) e->outputResponse = on;
    for (PanelElement* e : s.SelectedPanelElements) e->outputResponse = on;
    ClearSelectionAndRepaint();
}

void ModelEditActions::SetGeometricNonlinear(bool on)
{
    // Joints and panels play no part here: with only those selected, nothing happens and the undo
    // history is kept.
    if (selection_.SelectedLineElements.empty()) return;
    ClearUndoHistory();
    if (on && !Ask("Do you want to set geometric nonlinear?")) return;
    for (LineElement* e : selection_.SelectedLineElements) e->geometricNonlinear = on;
    ClearSelectionAndRepaint();
}
