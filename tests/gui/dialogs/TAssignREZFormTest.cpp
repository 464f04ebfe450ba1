// "Frame End Length Offsets": rigid end zones from two offset lengths, or a record of the store,
// on the selected line elements.
#include "dialogs/TAssignREZForm.h"

#include "records/REZ.h"
#include "records/REZFactory.h"
#include "widgets/RadioGroup.h"

#include "dialogs/support/AssignmentFixture.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTabWidget>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;
using Vector = std::vector<double>;

const Strings kOkTail{"EnableSaveButton", "ClearSelection", "RepaintViews"};

Strings Ticked(const QListWidget* list)
{
    Strings ticked;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) ticked.push_back(list->item(i)->text().toStdString());
    return ticked;
}

Strings Tags()
{
    Strings tags;
    for (const REZ* zone : REZFactory::Instance()->GetZones()) tags.push_back(zone->GetTag());
    return tags;
}

class AssignREZFormTest : public AssignmentFixture {
protected:
    void SetUp() override
    {
        AssignmentFixture::SetUp();
        REZFactory::Instance()->Clear();
    }
    void TearDown() override
    {
        FreeClosedWindows();
        AssignmentFixture::TearDown();
        REZFactory::Instance()->Clear();
    }
    LineElement* Element(const std::string& name, float xi, float yi, float zi, float xj, float yj, float zj)
    {
        Node* i = MakeNode(name + "i", xi, yi, zi);
        Node* j = MakeNode(name + "j", xj, yj, zj);
        return Line(kBeamColumn, name, i, j);
    }
    REZ* Record(const std::string& tag, const std::vector<LineElement*>& users, Vector offsetI = {1, 2, 3},
                Vector offsetJ = {4, 5, 6})
    {
        auto* zone = new REZ(tag, offsetI, offsetJ);
        EXPECT_TRUE(REZFactory::Instance()->Add(zone));
        for (LineElement* user : users) user->SetRigidEndZone(zone);
        return zone;
    }
    // As the main window opens it.
    QPointer<TAssignREZForm> Open(const std::vector<LineElement*>& lines)
    {
        auto* dialog = new TAssignREZForm(context);
        dialog->SetLineElements(lines);
        dialog->show();
        return dialog;
    }
    QPointer<TAssignREZForm> OffsetsOk(const std::vector<LineElement*>& lines, const QString& endI, const QString& endJ)
    {
        QPointer<TAssignREZForm> dialog = Open(lines);
        dialog->END_I_LabeledEdit->setText(endI);
        dialog->END_J_LabeledEdit->setText(endJ);
        dialog->BitBtn1Click();
        FreeClosedWindows();
        return dialog;
    }
};

TEST_F(AssignREZFormTest, OffsetLengthsGiveEachElementItsOwnRecordAlongItsAxis)
{
    struct Case {
        const char* name;
        std::array<float, 6> ends;  // xi, yi, zi, xj, yj, zj
        Vector offsetI, offsetJ;
    };
    const Case cases[] = {
        {"B1", {0, 3, 0, 6, 3, 0}, {0.3F, 0, 0}, {0.5F, 0, 0}},
        {"C1", {0, 0, 0, 0, 3, 0}, {0, 0.3F, 0}, {0, 0.5F, 0}},
        // Drawn from right to left: the components are positive all the same.
        {"B2", {6, 3, 0, 0, 3, 0}, {0.3F, 0, 0}, {0.5F, 0, 0}},
        // Length 5 along (3, 0, 4).
        {"K1", {0, 0, 0, 3, 0, 4}, {0.18F, 0, 0.24F}, {0.3F, 0, 0.4F}},
    };
    std::vector<LineElement*> elements;
    for (const Case& c : cases)
        elements.push_back(Element(c.name, c.ends[0], c.ends[1], c.ends[2], c.ends[3], c.ends[4], c.ends[5]));

    const QPointer<TAssignREZForm> dialog = OffsetsOk(elements, "0.3", "0.5");

    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(context.calls, kOkTail);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(Tags(), (Strings{"B1_REZ", "C1_REZ", "B2_REZ", "K1_REZ"}));
    for (std::size_t k = 0; k < elements.size(); ++k) {
        SCOPED_TRACE(cases[k].name);
        const REZ* zone = elements[k]->rigidEndZone;
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(zone->GetTag(), std::string(cases[k].name) + "_REZ");
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_FLOAT_EQ(zone->offsetI[axis], cases[k].offsetI[axis]);
            EXPECT_FLOAT_EQ(zone->offsetJ[axis], cases[k].offsetJ[axis]);
        }
        EXPECT_FLOAT_EQ(zone->lengthI, 0.3F);
        EXPECT_FLOAT_EQ(zone->lengthJ, 0.5F);
    }
}

TEST_F(AssignREZFormTest, ARecordUsedAloneIsOverwrittenAndASharedOneIsLeftAsItIs)
{
    LineElement* alone = Element("B1", 0, 3, 0, 6, 3, 0);
    LineElement* sharing = Element("B2", 0, 6, 0, 6, 6, 0);
    LineElement* other = Element("B3", 0, 9, 0, 6, 9, 0);
    REZ* own = Record("R1", {alone});
    REZ* shared = Record("R2", {sharing, other});

    OffsetsOk({alone, sharing}, "0.3", "0.5");

    // The record the element used alone keeps its tag and takes the offsets.
    EXPECT_EQ(alone->rigidEndZone, own);
    EXPECT_EQ(own->offsetI, (Vector{0.3, 0, 0}));
    EXPECT_EQ(own->offsetJ, (Vector{0.5, 0, 0}));
    // The element that shared R2 gets a record of its name; R2 still serves the other element.
    ASSERT_NE(sharing->rigidEndZone, nullptr);
    EXPECT_EQ(sharing->rigidEndZone->GetTag(), "B2_REZ");
    EXPECT_EQ(other->rigidEndZone, shared);
    EXPECT_EQ(shared->offsetI, (Vector{1, 2, 3}));
    EXPECT_EQ(shared->GetObservers(), (std::vector<LineElement*>{other}));
    EXPECT_EQ(Tags(), (Strings{"R1", "R2", "B2_REZ"}));
}

// The record named after the element served other elements too: writing into it moved their
// zones. The element gets the first tag after it that is not listed.
TEST_F(AssignREZFormTest, ARecordOfTheElementsNameThatOthersUseIsNeverOverwritten)
{
    LineElement* beam = Element("B1", 0, 3, 0, 6, 3, 0);
    LineElement* other = Element("B9", 0, 6, 0, 6, 6, 0);
    REZ* named = Record("B1_REZ", {beam, other});
    Record("B1_REZ_1", {});

    OffsetsOk({beam}, "0.3", "0.5");

    EXPECT_EQ(named->offsetI, (Vector{1, 2, 3}));
    EXPECT_EQ(named->offsetJ, (Vector{4, 5, 6}));
    EXPECT_EQ(other->rigidEndZone, named);
    ASSERT_NE(beam->rigidEndZone, nullptr);
    EXPECT_EQ(beam->rigidEndZone->GetTag(), "B1_REZ_2");
    EXPECT_EQ(beam->rigidEndZone->offsetJ, (Vector{0.5, 0, 0}));
    EXPECT_TRUE(ui.messages.empty());
    // Unused, the record of the element's name is the element's own.
    LineElement* loose = Element("C1", 0, 0, 0, 0, 3, 0);
    REZ* unused = Record("C1_REZ", {});
    OffsetsOk({loose}, "0.3", "0.5");
    EXPECT_EQ(loose->rigidEndZone, unused);
    EXPECT_EQ(unused->offsetI, (Vector{0, 0.3, 0}));
}

// Offsets are fractions of the length: an element whose nodes coincide gave NaN offsets, written
// into the model file. It is skipped and named; the other elements get their records.
TEST_F(AssignREZFormTest, AZeroLengthElementIsSkippedWithAMessageNamingIt)
{
    LineElement* point = Element("Z1", 2, 3, 0, 2, 3, 0);
    LineElement* beam = Element("B1", 0, 3, 0, 6, 3, 0);

    const QPointer<TAssignREZForm> dialog = OffsetsOk({point, beam}, "0.3", "0.5");

    EXPECT_EQ(ui.messages, (Strings{"The element Z1 has zero length: no end offsets assigned."}));
    EXPECT_EQ(point->rigidEndZone, nullptr);
    ASSERT_NE(beam->rigidEndZone, nullptr);
    EXPECT_EQ(Tags(), (Strings{"B1_REZ"}));
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(context.calls, kOkTail);
}

TEST_F(AssignREZFormTest, LengthsThatAreNoNumbersChangeNothingAndTheDialogStillCloses)
{
    LineElement* beam = Element("B1", 0, 3, 0, 6, 3, 0);
    REZ* own = Record("R1", {beam});

    const QPointer<TAssignREZForm> dialog = OffsetsOk({beam}, "abc", "0.5");

    EXPECT_EQ(ui.messages, (Strings{"Incorrect Input!"}));
    EXPECT_EQ(beam->rigidEndZone, own);
    EXPECT_EQ(own->offsetI, (Vector{1, 2, 3}));
    EXPECT_EQ(Tags(), (Strings{"R1"}));
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(context.calls, kOkTail);
}

TEST_F(AssignREZFormTest, TheRecordPageShowsTheElementsRecordAndGivesTheTickedOneOrNone)
{
    LineElement* beam = Element("B1", 0, 3, 0, 6, 3, 0);
    LineElement* column = Element("C1", 0, 0, 0, 0, 3, 0);
    REZ* first = Record("R1", {beam});
    // A zone of no length: one that a beam along X and a column along Y both take.
    REZ* second = Record("R2", {}, {0, 0, 0}, {0, 0, 0});

    // One element: its record is ticked, but the dialog opens on the page of the first option.
    QPointer<TAssignREZForm> dialog = Open({beam});
    EXPECT_EQ(dialog->windowTitle(), "Frame End Length Offsets");
    EXPECT_EQ(Ticked(dialog->CheckListBox1), (Strings{"R1"}));
    EXPECT_EQ(dialog->REZ_PageControl->currentWidget(), dialog->TabSheet1);
    EXPECT_TRUE(dialog->REZ_PageControl->isTabVisible(0));
    EXPECT_FALSE(dialog->REZ_PageControl->isTabVisible(1));
    dialog->OptionRadioGroup->SetItemIndex(1);
    dialog->OptionRadioGroupClick();
    EXPECT_EQ(dialog->REZ_PageControl->currentWidget(), dialog->TabSheet2);
    EXPECT_FALSE(dialog->REZ_PageControl->isTabVisible(0));
    // OK at once keeps R1.
    dialog->BitBtn1Click();
    EXPECT_EQ(beam->rigidEndZone, first);
    EXPECT_EQ(Tags(), (Strings{"R1", "R2"}));

    // Two elements: nothing ticked; ticking R2 unticks R1 again, and both elements take R2.
    dialog = Open({beam, column});
    EXPECT_EQ(Ticked(dialog->CheckListBox1), Strings{});
    dialog->OptionRadioGroup->SetItemIndex(1);
    dialog->OptionRadioGroupClick();
    dialog->CheckListBox1->item(0)->setCheckState(Qt::Checked);
    dialog->CheckListBox1->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(Ticked(dialog->CheckListBox1), (Strings{"R2"}));
    dialog->BitBtn1Click();
    EXPECT_EQ(beam->rigidEndZone, second);
    EXPECT_EQ(column->rigidEndZone, second);
    EXPECT_FALSE(first->IsInUse());

    // Unticking leaves none: OK takes the zones away.
    dialog = Open({beam, column});
    dialog->OptionRadioGroup->SetItemIndex(1);
    dialog->OptionRadioGroupClick();
    dialog->CheckListBox1->item(1)->setCheckState(Qt::Checked);
    dialog->CheckListBox1->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(dialog->CheckListBox1->currentItem(), nullptr);
    dialog->BitBtn1Click();
    EXPECT_EQ(beam->rigidEndZone, nullptr);
    EXPECT_EQ(column->rigidEndZone, nullptr);
    EXPECT_EQ(Tags(), (Strings{"R1", "R2"}));
}

TEST_F(AssignREZFormTest, TheRecordPageChangesNothingWithAnEmptyStore)
{
    LineElement* beam = Element("B1", 0, 3, 0, 6, 3, 0);
    REZ* kept = Record("R1", {beam});
    REZFactory::Instance()->Clear();  // R1 stays alive with its element, but is no longer listed

    QPointer<TAssignREZForm> dialog = Open({beam});
    dialog->OptionRadioGroup->SetItemIndex(1);
    dialog->OptionRadioGroupClick();
    dialog->BitBtn1Click();

    EXPECT_EQ(beam->rigidEndZone, kept);
    EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
    EXPECT_EQ(context.calls, kOkTail);
}

}  // namespace
