// The inclined-plane window: the plane through three points against its closed form, the planes it
// refuses, the domain sliders and the plane lists.
#include "dialogs/TEditInclinedPlaneForm.h"
#include "main/support/MainFormFixture.h"
#include "model/InclinedPlane.h"

#include "dialogs/support/RecordingContext.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSlider>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;
using Points = std::array<const char*, 9>;  // X1 Y1 Z1 X2 Y2 Z2 X3 Y3 Z3

class InclinedPlaneFormTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        GridDB::Instance()->gridLines = {{ViewPlaneYZ, {0, 40, 100}}, {ViewPlaneXY, {-10, 10}}};
        dialog = new TEditInclinedPlaneForm(context);
        dialog->Fill();
        dialog->show();
    }
    void TearDown() override
    {
        if (dialog) dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GridDB::Instance()->inclinedPlanes.clear();
        MainFormTest::TearDown();
    }

    void EnterPoints(const Points& p)
    {
        QLineEdit* edits[] = {dialog->LabeledEdit_X1, dialog->LabeledEdit_Y1, dialog->LabeledEdit_Z1,
                              dialog->LabeledEdit_X2, dialog->LabeledEdit_Y2, dialog->LabeledEdit_Z2,
                              dialog->LabeledEdit_X3, dialog->LabeledEdit_Y3, dialog->LabeledEdit_Z3};
        for (int i = 0; i < 9; ++i) edits[i]->setText(p[i]);
    }
    Strings Coefficients() const
    {
        return {dialog->A_LabeledEdit->text().toStdString(), dialog->B_LabeledEdit->text().toStdString(),
                dialog->C_LabeledEdit->text().toStdString(), dialog->D_LabeledEdit->text().toStdString()};
    }

    RecordingContext context;
    QPointer<TEditInclinedPlaneForm> dialog;
};

TEST_F(InclinedPlaneFormTest, CountGivesThePlaneThroughThreePointsWithCOne)
{
    struct Case {
        Points points;
        std::array<float, 4> abcd;
        Strings shown;
    };
    const Case cases[] = {
        // The window's own points: the plane z = y.
        {{"0", "9000", "9000", "9000", "0", "0", "9000", "9000", "9000"}, {0, -1, 1, 0}, {"0", "-1", "1", "0"}},
        {{"0", "0", "10", "100", "0", "110", "0", "100", "10"}, {-1, 0, 1, -10}, {"-1", "0", "1", "-10"}},
        // P1 and P2 of equal X.
        {{"0", "0", "0", "0", "10", "0", "10", "0", "10"}, {-1, 0, 1, 0}, {"-1", "0", "1", "0"}},
    };
    for (const Case& c : cases) {
        EnterPoints(c.points);
        dialog->Button1->click();
        EXPECT_EQ((std::array<float, 4>{dialog->A, dialog->B, dialog->C, dialog->D}), c.abcd) << c.points[3];
        EXPECT_EQ(Coefficients(), c.shown) << c.points[3];
    }
    EXPECT_TRUE(ui.messages.empty());
    // The window writes nothing into the model.
    EXPECT_TRUE(GridDB::Instance()->inclinedPlanes.empty());
    EXPECT_TRUE(context.calls.empty());
}

// A plane that holds the Z direction has no form with c = 1; a point that is no number gives
// none either. Both say "Error" and keep what was shown.
TEST_F(InclinedPlaneFormTest, CountRefusesPlanesWithoutAFormWithCOne)
{
    dialog->Button1->click();
    const Strings shown = Coefficients();
    const Points refused[] = {
        {"0", "0", "0", "10", "0", "0", "0", "0", "10"},    // the X-Z plane
        {"0", "0", "0", "10", "10", "0", "20", "20", "5"},  // three points on one vertical plane
        {"0", "0", "0", "0", "0", "0", "10", "0", "5"},     // two equal points
        {"0", "0", "abc", "10", "0", "0", "0", "10", "0"},
    };
    for (const Points& p : refused) {
        ui.messages.clear();
        EnterPoints(p);
        dialog->Button1->click();
        EXPECT_EQ(ui.messages, Strings{"Error"}) << p[2] << p[7];
        EXPECT_EQ(Coefficients(), shown);
    }
}

TEST_F(InclinedPlaneFormTest, SlidersSpanTheGridAndDragTheirPartner)
{
    for (QSlider* slider : {dialog->X_min_TrackBar, dialog->X_max_TrackBar, dialog->Y_min_TrackBar,
                            dialog->Y_max_TrackBar, dialog->Z_min_TrackBar, dialog->Z_max_TrackBar}) {
        EXPECT_EQ(slider->minimum(), 0);
        EXPECT_EQ(slider->maximum(), 250);
    }
    // X lines 0 .. 100: a minimum below the maximum's number leaves the maximum alone.
    dialog->X_max_TrackBar->setValue(100);
    EXPECT_EQ(dialog->X_max_LabeledEdit->text(), "40.");
    dialog->X_min_TrackBar->setValue(25);
    EXPECT_EQ(dialog->X_min_LabeledEdit->text(), "10.");
    EXPECT_EQ(dialog->X_max_TrackBar->value(), 100);
    // The minimum moved past the maximum drags it along.
    dialog->X_min_TrackBar->setValue(125);
    EXPECT_EQ(dialog->X_min_LabeledEdit->text(), "50.");
    EXPECT_EQ(dialog->X_max_TrackBar->value(), 125);
    EXPECT_EQ(dialog->X_max_LabeledEdit->text(), "50.");
    dialog->X_min_TrackBar->setValue(250);
    EXPECT_EQ(dialog->X_max_LabeledEdit->text(), "100.");
    // The maximum moved below the minimum drags the minimum down.
    dialog->X_max_TrackBar->setValue(50);
    EXPECT_EQ(dialog->X_max_LabeledEdit->text(), "20.");
    EXPECT_EQ(dialog->X_min_TrackBar->value(), 50);
    EXPECT_EQ(dialog->X_min_LabeledEdit->text(), "20.");

    // Z lines -10 .. 10.
    dialog->Z_max_TrackBar->setValue(25);
    EXPECT_EQ(dialog->Z_max_LabeledEdit->text(), "-8.");
    EXPECT_EQ(dialog->Z_min_LabeledEdit->text(), "-8.");
    // No Y lines: every position stands for 0.
    dialog->Y_max_TrackBar->setValue(200);
    EXPECT_EQ(dialog->Y_max_LabeledEdit->text(), "0.");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(InclinedPlaneFormTest, ThePointsAreInsideTheWindowAndThePlanesAreListed)
{
    const QRect inside = dialog->rect();
    for (QWidget* control : {static_cast<QWidget*>(dialog->LabeledEdit_X1),
                             static_cast<QWidget*>(dialog->LabeledEdit_Z3), static_cast<QWidget*>(dialog->Button1)}) {
        EXPECT_TRUE(control->isVisible());
        EXPECT_TRUE(inside.contains(QRect(control->mapTo(dialog, QPoint(0, 0)), control->size())));
    }

    std::vector<std::unique_ptr<InclinedPlane>> planes;
    planes.push_back(std::make_unique<InclinedPlane>("Ramp", 0.0F, -1.0F, 1.0F, 0.0F));
    planes.push_back(std::make_unique<InclinedPlane>("Roof", -1.0F, 0.0F, 1.0F, 0.0F));
    for (const auto& plane : planes) GridDB::Instance()->inclinedPlanes.push_back(plane.get());
    dialog->Fill();
    ASSERT_EQ(dialog->ListBox1->count(), 2);
    EXPECT_EQ(dialog->ComboBox1->itemText(1), "Roof");
    EXPECT_EQ(dialog->ListBox1->item(0)->text(), "Ramp");

    // No item chosen: nothing changes; a chosen item's name goes to the box.
    dialog->ComboBox1->setEditText("");
    dialog->ListBox1DblClick();
    EXPECT_EQ(dialog->ComboBox1->currentText(), "");
    dialog->ListBox1->setCurrentRow(1);
    dialog->ListBox1DblClick();
    EXPECT_EQ(dialog->ComboBox1->currentText(), "Roof");
    GridDB::Instance()->inclinedPlanes.clear();
}

}  // namespace
