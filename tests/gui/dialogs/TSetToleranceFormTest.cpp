// The tolerances as multiples of the view scale: what an opened model shows, what OK stores in
// which stores, and the edits that stop it.
#include "dialogs/TSetToleranceForm.h"

#include "dialogs/support/AssignmentFixture.h"
#include "dialogs/support/PortalRun.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/NodeDB.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <array>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

std::array<QLineEdit*, 5> Edits(const TSetToleranceForm& d)
{
    return {d.LabeledEdit1, d.LabeledEdit2, d.LabeledEdit3, d.LabeledEdit4, d.LabeledEdit5};
}

Strings Shown(const TSetToleranceForm& d)
{
    Strings texts;
    for (const QLineEdit* e : Edits(d)) texts.push_back(e->text().toStdString());
    return texts;
}

// Every tolerance the dialog sets, in a fixed order: element level and plumb; node, element and
// constraint plane; node duplicate; grid snap; node point.
std::array<float, 8> Tolerances()
{
    const ElementDB& e = *ElementDB::Instance();
    const NodeDB& n = *NodeDB::Instance();
    return {e.levelTolerance,
            e.plumbTolerance,
            n.planeTolerance,
            e.axisTolerance,
            ConstraintDB::Instance()->levelTolerance,
            n.duplicateTolerance,
            GridDB::Instance()->snapTolerance,
            n.pointTolerance};
}

void SetTolerances(const std::array<float, 8>& t)
{
    ElementDB& e = *ElementDB::Instance();
    NodeDB& n = *NodeDB::Instance();
    e.levelTolerance = t[0];
    e.plumbTolerance = t[1];
    n.planeTolerance = t[2];
    e.axisTolerance = t[3];
    ConstraintDB::Instance()->levelTolerance = t[4];
    n.duplicateTolerance = t[5];
    GridDB::Instance()->snapTolerance = t[6];
    n.pointTolerance = t[7];
}

class SetToleranceFormTest : public AssignmentFixture {
protected:
    void SetUp() override
    {
        AssignmentFixture::SetUp();
        GridDB::Instance()->scale = 0.5;
        // Stored as the main window sets them for s = 0.5.
        SetTolerances({1.0F, 1.0F, 0.5F, 0.5F, 0.5F, 1.0F, 5.0F, 1.0F});
    }
    void TearDown() override
    {
        if (dialog) dialog->close();
        FreeClosedWindows();
        GridDB::Instance()->scale = 1.0;
        AssignmentFixture::TearDown();
    }
    TSetToleranceForm& Open()
    {
        dialog = new TSetToleranceForm(context);
        dialog->show();
        return *dialog;
    }
    QPointer<TSetToleranceForm> dialog;
};

TEST_F(SetToleranceFormTest, OkStoresTheMultipleTimesTheScaleInEveryStoreOfItsRow)
{
    struct Case {
        int edit;
        const char* text;
        std::array<float, 8> stored;
    };
    const Case cases[] = {
        {0, "4", {2.0F, 2.0F, 0.5F, 0.5F, 0.5F, 1.0F, 5.0F, 1.0F}},
        {1, "3", {1.0F, 1.0F, 1.5F, 1.5F, 1.5F, 1.0F, 5.0F, 1.0F}},
        {2, "0.5", {1.0F, 1.0F, 0.5F, 0.5F, 0.5F, 0.25F, 5.0F, 1.0F}},
        {3, "20", {1.0F, 1.0F, 0.5F, 0.5F, 0.5F, 1.0F, 10.0F, 1.0F}},
        {4, " 1e-1 ", {1.0F, 1.0F, 0.5F, 0.5F, 0.5F, 1.0F, 5.0F, 0.05F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetTolerances({1.0F, 1.0F, 0.5F, 0.5F, 0.5F, 1.0F, 5.0F, 1.0F});
        TSetToleranceForm& d = Open();
        EXPECT_EQ(Shown(d), (Strings{"2.00000", "1.00000", "2.00000", "10.00000", "2.00000"}));
        EXPECT_EQ(d.Label1->text(), "Scale Factor = 0.5");
        Edits(d)[c.edit]->setText(c.text);
        d.BitBtn1->click();
        EXPECT_EQ(Tolerances(), c.stored);
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
        FreeClosedWindows();
    }
}

TEST_F(SetToleranceFormTest, AnEditLeftAsShownKeepsTheStoredValue)
{
    // Values the five decimals cannot show exactly.
    const std::array<float, 8> odd{0.0123457F,  0.0123457F, 0.00061728F, 0.00061728F,
                                   0.00061728F, 0.0111111F, 3.1415927F,  0.0098765F};
    GridDB::Instance()->scale = 0.0013;
    SetTolerances(odd);
    TSetToleranceForm& d = Open();
    EXPECT_EQ(Shown(d), (Strings{"9.49669", "0.47483", "8.54700", "2416.60980", "7.59731"}));
    EXPECT_EQ(d.Label1->text(), "Scale Factor = 0.0013");
    d.BitBtn1->click();
    EXPECT_EQ(Tolerances(), odd);
}

TEST_F(SetToleranceFormTest, ATextThatIsNoNumberStoresNothing)
{
    const std::array<float, 8> before{1.0F, 1.0F, 0.5F, 0.5F, 0.5F, 1.0F, 5.0F, 1.0F};
    const std::array<const char*, 5> cases[] = {
        {"abc", "3", "3", "3", "3"},
        {"3", "3", "3", "3", "1,5"},  // the decimal point is "."
        {"3", "3", "", "3", "3"},
    };
    for (const auto& texts : cases) {
        SCOPED_TRACE(std::string(texts[0]) + texts[2] + texts[4]);
        SetTolerances(before);
        ui.messages.clear();
        TSetToleranceForm& d = Open();
        for (int i = 0; i < 5; ++i) Edits(d)[i]->setText(texts[i]);
        d.BitBtn1->click();
        EXPECT_EQ(ui.messages, (Strings{"Error!"}));
        EXPECT_EQ(Tolerances(), before);
        ASSERT_FALSE(dialog.isNull());
        EXPECT_TRUE(dialog->isVisible());
        dialog->close();
        FreeClosedWindows();
    }
}

TEST_F(SetToleranceFormTest, CancelStoresNothing)
{
    TSetToleranceForm& d = Open();
    for (QLineEdit* e : Edits(d)) e->setText("7");
    d.BitBtn2->click();
    EXPECT_EQ(Tolerances(), (std::array<float, 8>{1.0F, 1.0F, 0.5F, 0.5F, 0.5F, 1.0F, 5.0F, 1.0F}));
}

// An opened model: the main window sets the tolerances to their multiples of its view scale.
class SetToleranceFormOpenedModel : public PortalRunTest {
protected:
    SetToleranceFormOpenedModel() { Register<TSetToleranceForm>(); }
};

TEST_F(SetToleranceFormOpenedModel, ShowsTheMultiplesTheWindowSet)
{
    form->Tolerance1Click(nullptr);
    auto* d = Opened<TSetToleranceForm>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "SetToleranceForm");
    EXPECT_EQ(Shown(*d), (Strings{"2.00000", "1.00000", "2.00000", "10.00000", "2.00000"}));
    const QString label = d->Label1->text();
    ASSERT_TRUE(label.startsWith("Scale Factor = ")) << label.toStdString();
    EXPECT_DOUBLE_EQ(label.mid(15).toDouble(), GridDB::Instance()->scale);
    // The captions show as written, the "&" too (a label with a buddy would take it as a mnemonic).
    Strings captions;
    for (const QLabel* l : d->findChildren<QLabel*>())
        if (l != d->Label1 && l->buddy() == nullptr) captions.push_back(l->text().toStdString());
    EXPECT_EQ(captions,
              (Strings{"Column & Beam Error", "Layer Error", "Duplicate Error", "Snap Error", "Point Error"}));
}

// The values shown belong to the model: a new model closes the dialog, so that its OK cannot put
// them over the tolerances of the next one.
TEST_F(SetToleranceFormOpenedModel, AModelResetClosesIt)
{
    form->Tolerance1Click(nullptr);
    QPointer<TSetToleranceForm> d = Opened<TSetToleranceForm>();
    ASSERT_FALSE(d.isNull());
    form->ClearModel();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull());
}

}  // namespace
