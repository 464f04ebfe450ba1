#pragma once

#include <QColor>
#include <QGroupBox>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Node;
class NodeDB;
class QComboBox;
class RadioGroup;

// The six degree-of-freedom groups of the node dialogs ("Restraint in Global Direction"), in the
// order UX, UY, UZ, RX, RY, RZ: each a radio group "Active", "Identical to", "Restrained" with a
// partner box, enabled only while "Identical to" is chosen. A group is coloured by its item:
// teal for "Active", olive for "Identical to", maroon for "Restrained".
class NodeDofGroups : public QGroupBox {
public:
    enum Item { Active = 0, IdenticalTo = 1, Restrained = 2 };
    static constexpr int kDofCount = 6;
    // "UX" .. "RZ".
    static const std::array<const char*, kDofCount> DofWords;

    // The states read from the groups: a code (Node::kFree, kRestrained, kIdenticalTo) and the
    // partner's tag (empty unless identical) per degree of freedom.
    struct States {
        std::array<std::int32_t, kDofCount> codes{};
        std::array<std::string, kDofCount> partners;
    };

    explicit NodeDofGroups(QWidget* parent);

    // The partner boxes list the tags of the store's ordinary nodes, in list order (items and
    // text emptied first); then every group's click handler runs.
    void FillNodeLists(const NodeDB& store);
    // The click handler of one group: its partner box enabled by the item, its colour.
    void RadioGroupClick(int dof);
    void ClickAll();
    // Every group takes its item (a fast-set row), then the click handlers run.
    void SetItems(const std::array<Item, kDofCount>& items);
    // The node's states: -1 "Restrained"; 66300880 "Identical to" with the partner's tag, also a
    // tag no node bears (the model file's tie to a node it does not define, kept as written);
    // else "Active". Then the click handlers run.
    void ShowNode(const Node& node, const NodeDB& store);
    // The partners of the node's ties that no node of the store bears, by degree of freedom
    // (empty where none).
    static std::array<std::string, kDofCount> KeptTies(const Node& node, const NodeDB& store);

    // "Active" 0; "Identical to" 66300880 with the box's text as typed (0 when the box is empty);
    // "Restrained" -1.
    States ReadRestraintStates() const;

    // The first partner that names no node of the store, or one of selfTags (the nodes being
    // given the states), as a message naming the degree of freedom; empty when all are sound. A
    // partner that is the kept tie of its degree of freedom (KeptTies of the node shown) stays.
    static std::string CheckPartners(const States& states, const NodeDB& store,
                                     const std::vector<std::string>& selfTags,
                                     const std::array<std::string, kDofCount>& keptTies = {});
    // The node takes the partners, then the codes, and its support symbol follows.
    static void Assign(Node& node, const States& states);

    static QColor Colour(int item);

    std::array<RadioGroup*, kDofCount> Groups{};   // UX_RadioGroup .. RZ_RadioGroup
    std::array<QComboBox*, kDofCount> Partners{};  // UX_ComboBox .. RZ_ComboBox
};
