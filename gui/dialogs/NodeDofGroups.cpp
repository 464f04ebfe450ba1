/*
 * Carries a node's restraints between the model and six radio groups with partner boxes.
 * FillNodeLists loads the boxes and ShowNode or SetItems sets the groups; on the way back
 * ReadRestraintStates collects a States value, CheckPartners tests its ties and Assign writes it
 * to a node. FillNodeLists has to come before ShowNode, because it empties the partner texts
 * ShowNode writes.
 */
#include "dialogs/NodeDofGroups.h"

#include "Format/InputText.h"

#include "model/Node.h"
#include "model/NodeDB.h"
#include "widgets/RadioGroup.h"
#include "widgets/TypedComboBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

// The index stands for the same degree of freedom in the captions, groups, codes and partners, so
// a new order has to be made in all of them together.
const std::array<const char*, NodeDofGroups::kDofCount> NodeDofGroups::DofWords{"UX", "UY", "UZ", "RX", "RY", "RZ"};

namespace {

const std::array<const char*, NodeDofGroups::kDofCount> kCaptions{
    "[UX] Translation in X direction", "[UY] Translation in Y direction", "[UZ] Translation in Z direction",
    "[RX] Rotation about X axis",      "[RY] Rotation about Y axis",      "[RZ] Rotation about Z axis"};

}  // namespace

NodeDofGroups::NodeDofGroups(QWidget* parent) : QGroupBox("Restraint in Global Direction", parent)
{
    auto* layout = new QVBoxLayout(this);
    for (int dof = 0; dof < kDofCount; ++dof) {
        // The captions stand in the order of the Item enum, whose values are used as item indexes.
        auto* group = new RadioGroup(kCaptions[dof], {"Active", "Identical to", "Restrained"}, 2, this);
        group->setObjectName(QString(DofWords[dof]) + "_RadioGroup");
        group->SetItemIndex(Active);
        // Without this the Window colour that RadioGroupClick sets would not be painted.
        group->setAutoFillBackground(true);
        auto* partner = new QComboBox(group);
        partner->setObjectName(QString(DofWords[dof]) + "_ComboBox");
        MakeTypedComboBox(partner);
        // The cast is unchecked: RadioGroup must keep a QGridLayout as its layout.
        static_cast<QGridLayout*>(group->layout())->addWidget(partner, 1, 1);
        group->onClick = [this, dof](int) { RadioGroupClick(dof); };
        layout->addWidget(group);
        Groups[dof] = group;
        Partners[dof] = partner;
    }
}

// An item other than the two tested, also an index of no item, gets the colour of Active.
QColor NodeDofGroups::Colour(int item)
{
    if (item == IdenticalTo) return QColor(128, 128, 0);
    if (item == Restrained) return QColor(128, 0, 0);
    return QColor(0, 128, 128);
}

void NodeDofGroups::RadioGroupClick(int dof)
{
    RadioGroup* group = Groups[dof];
    const int item = group->ItemIndex();
    Partners[dof]->setEnabled(item == IdenticalTo);
    // Starting from the group's own palette keeps its other colour roles.
    QPalette palette = group->palette();
    palette.setColor(QPalette::Window, Colour(item));
    group->setPalette(palette);
}

void NodeDofGroups::ClickAll()
{
    for (int dof = 0; dof < kDofCount; ++dof) RadioGroupClick(dof);
}

void NodeDofGroups::FillNodeLists(const NodeDB& store)
{
    QStringList tags;
    tags.reserve(static_cast<qsizetype>(store.primaryNodes.size()));
    for (const Node* node : store.primaryNodes) tags.append(QString::fromStdString(node->name));
    for (QComboBox* partner : Partners) {
        const QSignalBlocker quiet(partner);
        partner->clear();
        partner->addItems(tags);
        // Adding items to an empty combo makes the first one current, so the index is reset before
        // the text is emptied.
        partner->setCurrentIndex(-1);
        partner->setEditText("");
    }
    ClickAll();
}

void NodeDofGroups::SetItems(const std::array<Item, kDofCount>& items)
{
    for (int dof = 0; dof < kDofCount; ++dof) Groups[dof]->SetItemIndex(items[dof]);
    ClickAll();
}

void NodeDofGroups::ShowNode(const Node& node, const NodeDB& /*store*/)
{
    for (int dof = 0; dof < kDofCount; ++dof) {
        // A node may carry fewer than six codes, and the missing ones count as free: with three
        // codes RX, RY and RZ show Active.
        const std::int32_t code = dof < static_cast<int>(node.dofFlags.size()) ? node.dofFlags[dof] : Node::kFree;
        Item item = Active;
        if (code == Node::kRestrained) {
            item = Restrained;
        } else if (code == Node::kIdenticalTo) {
            // A partner no node bears stays in its box as written, so that OK keeps the tie.
            const std::string& partner = node.linkedNodeNames[dof];
            // A tie without a partner name leaves the item at Active, which ReadRestraintStates
            // turns into kFree.
            if (!partner.empty()) {
                item = IdenticalTo;
                Partners[dof]->setEditText(QString::fromStdString(partner));
            }
        }
        Groups[dof]->SetItemIndex(item);
    }
    ClickAll();
}

// A partner's text counts only under Identical to, so text left in a disabled box never reaches
// the states.
NodeDofGroups::States NodeDofGroups::ReadRestraintStates() const
{
    States states;
    for (int dof = 0; dof < kDofCount; ++dof) {
        const int item = Groups[dof]->ItemIndex();
        const std::string partner = Partners[dof]->currentText().toStdString();
        if (item == Restrained) {
            states.codes[dof] = Node::kRestrained;
        } else if (item == IdenticalTo && !partner.empty()) {
            states.codes[dof] = Node::kIdenticalTo;
            states.partners[dof] = partner;
        } else {
            states.codes[dof] = Node::kFree;
        }
    }
    return states;
}

// A tie is kept when its code is kIdenticalTo, its partner is named and the store reports that
// name as unused. The result goes to CheckPartners, which would otherwise refuse such a tie.
std::array<std::string, NodeDofGroups::kDofCount> NodeDofGroups::KeptTies(const Node& node, const NodeDB& store)
{
    std::array<std::string, kDofCount> kept;
    for (int dof = 0; dof < kDofCount && dof < static_cast<int>(node.dofFlags.size()); ++dof) {
        const std::string& partner = node.linkedNodeNames[dof];
        if (node.dofFlags[dof] == Node::kIdenticalTo && !partner.empty() && store.IsNewNodeName(partner))
            kept[dof] = partner;
    }
    return kept;
}

// The degrees of freedom are tested from UX to RZ and the first unsound tie ends the check. The
// test against selfTags comes before the one for kept ties, so a tie of a node to itself is
// refused even when it was kept.
std::string NodeDofGroups::CheckPartners(const States& states, const NodeDB& store,
                                         const std::vector<std::string>& selfTags,
                                         const std::array<std::string, kDofCount>& keptTies)
{
    for (int dof = 0; dof < kDofCount; ++dof) {
        if (states.codes[dof] != Node::kIdenticalTo) continue;
        const std::string& partner = states.partners[dof];
        const std::string head = std::string(DofWords[dof]) + " is identical to " + partner;
        if (std::find(selfTags.begin(), selfTags.end(), partner) != selfTags.end())
            return head + ", the node itself: a node cannot follow its own degree of freedom.";
        if (!keptTies[dof].empty() && Format::SameName(partner, keptTies[dof])) continue;
        // Both lists are searched, though the boxes offer only primaryNodes: a typed tag may name
        // a node of the second list.
        if (store.FindNodeInFirstList(partner) == nullptr && store.FindNodeInSecondList(partner) == nullptr)
            return head + ", but no node bears that tag.";
    }
    return {};
}

// States read from the groups have an empty partner where there is no tie, so an old partner name
// is wiped: UX changed from tied to restrained ends with kRestrained and no name. The node then
// has exactly six codes, however many it had, and UpdateRestraintType runs last so that it finds
// the new ones.
void NodeDofGroups::Assign(Node& node, const States& states)
{
    for (int dof = 0; dof < kDofCount; ++dof) node.linkedNodeNames[dof] = states.partners[dof];
    node.dofFlags.assign(states.codes.begin(), states.codes.end());
    node.UpdateRestraintType();
}
