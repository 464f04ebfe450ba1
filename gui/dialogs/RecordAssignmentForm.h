#pragma once

#include "dialogs/TBaseElementAssignmentForm.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/PanelElement.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

class GroupStore;
class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// What the record and group assignment dialogs share (energy group, force group, joint and panel
// property sets, section, material): the records of one store listed in store order as tickable
// items, at most one chosen, and OK writing the choice into every handled element of the dialog's
// selection; choosing nothing takes the element's record of that kind away.
//
// - Filling: opened on exactly one element (counted over the kinds the dialog counts), the item
//   of that element's record is ticked.
// - Picking, by the dialog's kind: ticking an item unticks the others and unticking one leaves
//   nothing ticked and no current item (TickedAlone); the same on a double click only, a plain
//   click toggling its item alone (DoubleClicked); a click ticks the clicked item alone
//   (ClickedAlone).
// - Choosing: the last ticked item; with none ticked, the highlighted item in the dialogs whose
//   kind says so, else nothing.
// - Writing: the record at the item's place in the store; when the store changed while the dialog
//   was open, the record of the item's name, and nothing at all is written when the store no
//   longer holds one. Elements the element store no longer holds are dropped first.
// - OK's tail by the kind: the shown groups (every group of the store when more than one was
//   shown, else the chosen group alone) with their colours, then the selection cleared and the
//   views repainted; or the Save button enabled, the selection cleared and the views repainted;
//   or nothing. Then the dialog closes. Cancel only closes.
//
// A stay-on-top tool window, shown modeless; it frees itself when closed.
class RecordAssignmentForm : public TBaseElementAssignmentForm {
    Q_OBJECT

public:
    enum class Picking { TickedAlone, DoubleClicked, ClickedAlone };
    enum class Tail { ShownGroups, SaveClearRepaint, None };

    // One dialog of the family.
    struct Kind {
        QString caption;
        QString box;
        Picking picking = Picking::TickedAlone;
        // With no item ticked, the highlighted item is the choice.
        bool highlightedIsChoice = false;
        // "Exactly one element" counts the line, panel and joint elements together; otherwise
        // only the kinds the dialog writes.
        bool countsEveryKind = false;
        // Dampers keep their record.
        bool skipsDampers = false;
        // An empty store: OK writes nothing (otherwise it takes every record of the kind away).
        bool emptyStoreChangesNothing = false;
        Tail tail = Tail::SaveClearRepaint;
        // Tail::ShownGroups: the store whose groups are shown.
        GroupStore* (*groups)() = nullptr;
    };

    RecordAssignmentForm(DialogContext& context, const Kind& kind);

    // The opener of the property dialogs hands the selection over and calls Fill.
    void Fill() override { ShowCurrentValues(); }
    void ShowCurrentValues() override;
    void Apply() override { AssignToElements(); }
    void AssignToElements() override;

    // ---- Handlers ----
    // A tick changed (TickedAlone).
    void CheckListBox1ClickCheck(QListWidgetItem* item);
    // A double click (DoubleClicked): the single-choice rule on the current item.
    void CheckListBox1DblClick();
    // A click (ClickedAlone): the clicked item alone is ticked.
    void CheckListBox1Click(QListWidgetItem* item);
    void BitBtn1Click();
    void BitBtn2Click();

    // The row of the choice, -1 for none; the chosen item becomes the current one.
    int ChosenRow();

    QGroupBox* GroupBox1 = nullptr;
    QListWidget* CheckListBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // Cancel

protected:
    // The names of the store's records, in store order.
    virtual std::vector<std::string> RecordNames() const = 0;
    // The name of the one element's record of this kind; empty when there is none.
    virtual std::string HeldName() const = 0;
    // Writes the record of the item (row, name), or none for row -1; false when nothing was
    // written because the store holds no such record (or holds none and the kind says so).
    virtual bool Assign(int row, const std::string& name) = 0;

    // The one element the dialog shows, of the kind whose list holds it; all null unless exactly
    // one element is counted.
    struct Single {
        const LineElement* line = nullptr;
        const PanelElement* panel = nullptr;
        const JointElement* joint = nullptr;
    };
    Single SingleElement(bool countsLines, bool countsPanels, bool countsJoints) const;

    const Kind kind_;

private:
    void TickAlone(int row);
    void ShowChosenGroups();

    std::optional<std::string> chosen_;
};

// The family bound to one store: its records and the element slots it writes (a null setter: the
// kind is not written).
template <class Record>
class RecordAssignmentFormOf : public RecordAssignmentForm {
public:
    struct Binding {
        const std::vector<Record*>& (*records)();
        Record* LineElement::*lineSlot = nullptr;
        void (LineElement::*lineSetter)(Record*) = nullptr;
        Record* PanelElement::*panelSlot = nullptr;
        void (PanelElement::*panelSetter)(Record*) = nullptr;
        Record* JointElement::*jointSlot = nullptr;
        void (JointElement::*jointSetter)(Record*) = nullptr;
    };

    RecordAssignmentFormOf(DialogContext& context, const Kind& kind, const Binding& binding)
        : RecordAssignmentForm(context, kind), binding_(binding)
    {
    }

protected:
    static std::string NameOf(const Record& record)
    {
        if constexpr (requires { record.GetTag(); })
            return record.GetTag();
        else
            return record.name;
    }

    std::vector<std::string> RecordNames() const override
    {
        std::vector<std::string> names;
        for (const Record* record : binding_.records()) names.push_back(NameOf(*record));
        return names;
    }

    std::string HeldName() const override
    {
        const bool every = kind_.countsEveryKind;
        const Single one =
            SingleElement(every || binding_.lineSetter != nullptr, every || binding_.panelSetter != nullptr,
                          every || binding_.jointSetter != nullptr);
        const Record* held = nullptr;
        if (one.line != nullptr && binding_.lineSlot != nullptr) held = one.line->*binding_.lineSlot;
        if (one.panel != nullptr && binding_.panelSlot != nullptr) held = one.panel->*binding_.panelSlot;
        if (one.joint != nullptr && binding_.jointSlot != nullptr) held = one.joint->*binding_.jointSlot;
        return held == nullptr ? std::string() : NameOf(*held);
    }

    bool Assign(int row, const std::string& name) override
    {
        const std::vector<Record*>& records = binding_.records();
        if (kind_.emptyStoreChangesNothing && records.empty()) return false;
        Record* chosen = nullptr;
        if (row >= 0) {
            const auto place = static_cast<std::size_t>(row);
            if (place < records.size() && NameOf(*records[place]) == name) {
                chosen = records[place];
            } else {
                for (Record* record : records)
                    if (chosen == nullptr && NameOf(*record) == name) chosen = record;
                if (chosen == nullptr) return false;
            }
        }
        if (binding_.lineSetter != nullptr)
            for (LineElement* element : LineElements)
                if (!(kind_.skipsDampers && element->kind == kDamper)) (element->*binding_.lineSetter)(chosen);
        if (binding_.panelSetter != nullptr)
            for (PanelElement* element : PanelElements) (element->*binding_.panelSetter)(chosen);
        if (binding_.jointSetter != nullptr)
            for (JointElement* element : JointElements) (element->*binding_.jointSetter)(chosen);
        return true;
    }

private:
    const Binding binding_;
};
