// Dividing selected line elements: the piece lengths against the linear growth rule, the counts
// and ratios that are refused, and the window's steps around a division.
#include "dialogs/TDivideElemForm.h"

#include "dialogs/support/AssignmentFixture.h"
#include "dialogs/support/PortalRun.h"
#include "model/CommandHistoryCenter.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Frees the dialogs that closed themselves (the event loop would, later).
void FreeClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class DivideElemFormTest : public AssignmentFixture {
protected:
    void TearDown() override
    {
        if (dialog) dialog->close();
        FreeClosedWindows();
        AssignmentFixture::TearDown();
    }
    TDivideElemForm& Open()
    {
        dialog = new TDivideElemForm(context);
        dialog->show();
        return *dialog;
    }
    QPointer<TDivideElemForm> dialog;
};

TEST_F(DivideElemFormTest, OpensWithTwoPiecesOfEqualLength)
{
    TDivideElemForm& d = Open();
    EXPECT_EQ(d.windowTitle(), "Divide selected elements");
    EXPECT_EQ(d.LabeledEdit1->text(), "2");
    EXPECT_EQ(d.LabeledEdit2->text(), "1");
    d.BitBtn1->click();
    EXPECT_EQ(context.calls, (Strings{"DivideSelectedElements 2 1.000000", "AssignGroupColors", "RepaintViews"}));
    EXPECT_EQ(ui.messages, (Strings{"Done!"}));
    EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
}

TEST_F(DivideElemFormTest, ACountBelowTwoOrARatioNotAboveZeroIsRefusedWithItsReason)
{
    struct Case {
        const char* count;
        const char* ratio;
        const char* said;  // a part of the message
    };
    const Case cases[] = {
        {"1", "1", "2 or more"},
        {"0", "2", "2 or more"},
        {"-4", "2", "2 or more"},
        {"4", "0", "greater than 0"},
        {"4", "-1.5", "greater than 0"},
        {"2.5", "1", "Divide into"},  // no whole number: the conversion error names the field
        {"4", "one", "Last/First ratio"},
        {"4", "1e40", "Last/First ratio"},  // beyond single precision
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.count) + " " + c.ratio);
        context.calls.clear();
        ui.messages.clear();
        TDivideElemForm& d = Open();
        d.LabeledEdit1->setText(c.count);
        d.LabeledEdit2->setText(c.ratio);
        d.BitBtn1->click();
        EXPECT_TRUE(context.calls.empty());
        ASSERT_EQ(ui.messages.size(), 1U);
        EXPECT_NE(ui.messages[0].find(c.said), std::string::npos) << ui.messages[0];
        ASSERT_FALSE(dialog.isNull());
        EXPECT_TRUE(dialog->isVisible());
        dialog->close();
        FreeClosedWindows();
    }
}

// Through the main window: a beam of length 10 made beside the example's frame and divided.
class DivideElemFormWindow : public PortalRunTest {
protected:
    DivideElemFormWindow() { Register<TDivideElemForm>(); }

    // The window shows the frame's own plane, X-Y at Z = 0, on which the beams are picked.
    void SetUp() override
    {
        PortalRunTest::SetUp();
        if (HasFatalFailure()) return;
        form->ShowPlaneComboBox->setCurrentText("Z - 1");
        form->ShowPlaneComboBoxChange(form->ShowPlaneComboBox);
        // A division point is a node of its own unless an existing node lies within the duplicate
        // tolerance (two pixels of the view); the offscreen view is small, its pixels long, so the
        // tolerance is a millimetre here.
        NodeDB::Instance()->duplicateTolerance = 1e-3F;
    }

    // The beam from (0, y, 0) to (10, y, 0), of the example's beam section.
    LineElement* MakeBeam(float y)
    {
        Node* i = NodeDB::Instance()->AddNodeAt(0, y, 0);
        Node* j = NodeDB::Instance()->AddNodeAt(10, y, 0);
        auto beam = std::make_unique<LineElement>(kBeamColumn, i, j);
        beam->name = "L" + std::to_string(static_cast<int>(y));
        beam->SetSection(SelectBeam("B1")->section);
        return ElementDB::Instance()->AdoptLineElement(std::move(beam));
    }

    // The lengths of the line elements at height y, from X = 0 on.
    static std::vector<double> PieceLengths(float y)
    {
        std::vector<const LineElement*> pieces;
        for (const auto* list :
             {&ElementDB::Instance()->beams, &ElementDB::Instance()->columns, &ElementDB::Instance()->braces})
            for (const LineElement* e : *list)
                if (e->nodeI->y == y && e->nodeJ->y == y) pieces.push_back(e);
        std::sort(pieces.begin(), pieces.end(), [](const LineElement* a, const LineElement* b) {
            return std::min(a->nodeI->x, a->nodeJ->x) < std::min(b->nodeI->x, b->nodeJ->x);
        });
        std::vector<double> lengths;
        for (const LineElement* e : pieces) lengths.push_back(e->Length());
        return lengths;
    }
};

TEST_F(DivideElemFormWindow, PiecesGrowLinearlyToTheRatio)
{
    // Piece k of N is (1 + (k - 1)(r - 1)/(N - 1)) / ((r + 1) N / 2) of the length.
    struct Case {
        float y;
        const char* count;
        const char* ratio;
        std::vector<double> lengths;
    };
    const Case cases[] = {
        {10, "4", "3", {1.25, 25.0 / 12, 35.0 / 12, 3.75}},
        {12, "4", "1", {2.5, 2.5, 2.5, 2.5}},
        {14, "2", "0.25", {8.0, 2.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        LineElement* beam = MakeBeam(c.y);
        form->ClearSelection();
        form->SelectedLineElements = {beam};
        ui.messages.clear();
        form->DivideElemClick(nullptr);
        auto* d = Opened<TDivideElemForm>();
        ASSERT_NE(d, nullptr);
        d->LabeledEdit1->setText(c.count);
        d->LabeledEdit2->setText(c.ratio);
        d->BitBtn1->click();
        EXPECT_EQ(ui.messages, (Strings{"Done!"}));
        const std::vector<double> lengths = PieceLengths(c.y);
        ASSERT_EQ(lengths.size(), c.lengths.size());
        for (std::size_t k = 0; k < lengths.size(); ++k) EXPECT_NEAR(lengths[k], c.lengths[k], 1e-5) << k;
        // The selection is emptied and the division cannot be undone.
        EXPECT_TRUE(form->SelectedLineElements.empty());
        EXPECT_FALSE(CommandHistoryCenter::Instance()->CanUndo());
        FreeClosedWindows();
        EXPECT_EQ(Opened<TDivideElemForm>(), nullptr);
    }
}

TEST_F(DivideElemFormWindow, ARefusedDivisionLeavesTheModelAndTheSelection)
{
    LineElement* beam = MakeBeam(10);
    form->ClearSelection();
    form->SelectedLineElements = {beam};
    form->DivideElemClick(nullptr);
    auto* d = Opened<TDivideElemForm>();
    ASSERT_NE(d, nullptr);
    d->LabeledEdit1->setText("1");
    d->BitBtn1->click();
    ASSERT_EQ(ui.messages.size(), 1U);
    EXPECT_NE(ui.messages[0], "Done!");
    EXPECT_EQ(PieceLengths(10), (std::vector<double>{10.0}));
    EXPECT_EQ(form->SelectedLineElements, (std::vector<LineElement*>{beam}));
    EXPECT_EQ(Opened<TDivideElemForm>(), d);
}

}  // namespace
