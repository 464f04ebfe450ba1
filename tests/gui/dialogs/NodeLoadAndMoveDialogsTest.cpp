// "Nodal Loads" and "Move Nodes" on nodes made straight into the store.
#include "dialogs/TAssignNodeForceForm.h"
#include "dialogs/TNodeTranslationForm.h"

#include "base/ModelText.h"
#include "dialogs/support/AssignmentFixture.h"
#include "model/AREA.h"
#include "model/AreaLoadDistribution.h"
#include "model/CompositeElementLoad.h"
#include "model/LoadCase.h"
#include "model/LoadCaseFactory.h"
#include "model/UniformElementLoad.h"
#include "records/AnalysisFactory.h"
#include "records/REZ.h"
#include "records/REZFactory.h"
#include "records/VelocityDepProperties.h"
#include "records/VelocityDepPropertiesFactory.h"
#include "records/support/GravityCase.h"
#include "widgets/RadioGroup.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Loads = std::vector<double>;
using Form = TAssignNodeForceForm;

std::vector<std::string> Texts(const Form& dialog)
{
    std::vector<std::string> texts;
    for (const QLineEdit* edit : dialog.LoadEdits) texts.push_back(edit->text().toStdString());
    return texts;
}

class NodeLoadTest : public AssignmentFixture {
protected:
    void SetUp() override
    {
        AssignmentFixture::SetUp();
        a = MakeNode("A", 0, 0, 0);
        b = MakeNode("B", 6, 0, 0);
        LoadCaseFactory& cases = *LoadCaseFactory::Instance();
        dl = cases.FindLoadCase("DL");
        cases.FindLoadCase("GUI_AREA_LOAD_DL");
        cases.FindLoadCase("LL");
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LoadCaseFactory::Instance()->Clear();
        AssignmentFixture::TearDown();
    }
    QPointer<Form> Open(const std::vector<Node*>& nodes, const QString& caseText = "DL")
    {
        auto* dialog = new Form(context);
        dialog->SetNodes(nodes);
        dialog->ComboBox1->setEditText(caseText);
        dialog->show();
        return dialog;
    }
    // The dialog with the option and the six texts, then OK.
    QPointer<Form> Ok(const std::vector<Node*>& nodes, int option, const std::array<const char*, 6>& texts,
                      const QString& caseText = "DL")
    {
        QPointer<Form> dialog = Open(nodes, caseText);
        dialog->RadioGroup1->SetItemIndex(option);
        for (std::size_t i = 0; i < texts.size(); ++i) dialog->LoadEdits[i]->setText(texts[i]);
        dialog->BitBtn1->click();
        return dialog;
    }
    template <class Dialog>
    static bool Closed(const QPointer<Dialog>& dialog)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return dialog.isNull();
    }
    static bool Registered(const Node* node, const LoadCase* loadCase)
    {
        return std::count(node->loadCases.begin(), node->loadCases.end(), loadCase) == 1 &&
               std::count(loadCase->nodes.begin(), loadCase->nodes.end(), node) == 1;
    }

    Node* a = nullptr;
    Node* b = nullptr;
    LoadCase* dl = nullptr;
};

TEST_F(NodeLoadTest, ListsTheCasesButAreaLoadOnesAndShowsOneNodesLoads)
{
    a->ReplaceNodalLoad(dl, {1500, 0, -2.5, 0, 0, 0.0001});
    QPointer<Form> dialog = Open({a}, "");
    EXPECT_EQ(dialog->windowTitle(), "A");
    ASSERT_EQ(dialog->ComboBox1->count(), 2);
    EXPECT_EQ(dialog->ComboBox1->itemText(0), "DL");
    EXPECT_EQ(dialog->ComboBox1->itemText(1), "LL");
    EXPECT_EQ(dialog->RadioGroup1->ItemIndex(), Form::Replace);
    dialog->ComboBox1->setCurrentIndex(0);
    EXPECT_EQ(Texts(*dialog), (std::vector<std::string>{"1500.", "0.", "-2.5", "0.", "0.", "1.000E-04"}));
    dialog->ComboBox1->setCurrentIndex(1);  // no loads under LL
    EXPECT_EQ(Texts(*dialog), (std::vector<std::string>(6, "0")));
    dialog->close();

    // Two nodes: the caption stays and the edits start from "0".
    dialog = Open({a, b});
    EXPECT_EQ(dialog->windowTitle(), "Nodal Loads");
    EXPECT_EQ(Texts(*dialog), (std::vector<std::string>(6, "0")));
}

// Add twice, Replace with zeros keeps the entry, Delete removes it (and a node without loads of
// the case stays as it was).
TEST_F(NodeLoadTest, AddReplaceAndDelete)
{
    QPointer<Form> dialog = Ok({a, b}, Form::Add, {"1", "2", "3", "0", "0", "0"});
    EXPECT_EQ(a->nodalLoads.at("DL"), (Loads{1, 2, 3, 0, 0, 0}));
    EXPECT_TRUE(Registered(a, dl));
    EXPECT_EQ(context.calls, (std::vector<std::string>{"ShowCaseLoads DL", "ClearSelection", "RepaintViews"}));
    EXPECT_TRUE(Closed(dialog));
    Ok({a, b}, Form::Add, {"1", "2", "3", "0", "0", ""});
    EXPECT_EQ(a->nodalLoads.at("DL"), (Loads{2, 4, 6, 0, 0, 0}));
    EXPECT_EQ(b->nodalLoads.at("DL"), (Loads{2, 4, 6, 0, 0, 0}));

    Ok({a}, Form::Replace, {"0", "0", "0", "0", "0", "0"});
    EXPECT_EQ(a->nodalLoads.at("DL"), (Loads(6, 0.0)));
    EXPECT_TRUE(Registered(a, dl));

    Ok({a}, Form::Delete, {"x", "x", "x", "x", "x", "x"});  // the edits are not read
    EXPECT_EQ(a->nodalLoads.count("DL"), 0U);
    EXPECT_EQ(std::count(dl->nodes.begin(), dl->nodes.end(), a), 0);
    EXPECT_TRUE(a->loadCases.empty());
    Ok({a}, Form::Delete, {"0", "0", "0", "0", "0", "0"});
    EXPECT_TRUE(a->nodalLoads.empty());
    EXPECT_EQ(b->nodalLoads.at("DL"), (Loads{2, 4, 6, 0, 0, 0}));
    EXPECT_TRUE(ui.messages.empty());
}

// An empty or unknown case, or a text that is no number: a message, no node changes, the dialog
// stays open, whatever the option.
TEST_F(NodeLoadTest, NoCaseOrABadValueChangesNothing)
{
    b->ReplaceNodalLoad(dl, {5, 0, 0, 0, 0, 0});
    struct Case {
        QString caseText;
        const char* fifth;
        const char* message;
    };
    const std::vector<Case> cases{
        {"", "0", "Please select a load case."},
        {"WIND", "0", "Please select a load case."},
        {"DL", "abc", "Invalid Value\nMoment about Y axis: 'abc' is not a number"},
    };
    for (const Case& c : cases) {
        for (int option : {Form::Add, Form::Replace, Form::Delete}) {
            if (c.caseText == "DL" && option == Form::Delete) continue;
            ui.messages.clear();
            context.calls.clear();
            QPointer<Form> dialog = Ok({a, b}, option, {"1", "2", "3", "4", c.fifth, "6"}, c.caseText);
            EXPECT_EQ(ui.messages, std::vector<std::string>{c.message}) << option;
            EXPECT_TRUE(a->nodalLoads.empty()) << option;
            EXPECT_EQ(b->nodalLoads.at("DL"), (Loads{5, 0, 0, 0, 0, 0})) << option;
            EXPECT_TRUE(context.calls.empty()) << option;
            EXPECT_FALSE(Closed(dialog)) << option;
            dialog->close();
        }
    }
    EXPECT_EQ(LoadCaseFactory::Instance()->LookUp("WIND"), nullptr);
}

// Forces typed key by key that no float can hold, or that are no number: OK names the first such
// field, no node changes and the dialog stays open, as if nothing had been applied.
TEST_F(NodeLoadTest, ATypedForceBeyondSinglePrecisionOrNoNumberNamesItsField)
{
    b->ReplaceNodalLoad(dl, {5, 0, 0, 0, 0, 0});
    struct Case {
        const char* fx;
        const char* fy;
        std::string message;
    };
    const std::vector<Case> cases{
        {"1e400", "abc", "Invalid Value\nForce in X direction: '1e400' is not a number"},
        {"3.5e38", "0", "Invalid Value\nForce in X direction: '3.5e38' is not a number"},
        {"1", "abc", "Invalid Value\nForce in Y direction: 'abc' is not a number"},
        {"1", "nan", "Invalid Value\nForce in Y direction: 'nan' is not a number"},
    };
    for (const Case& c : cases) {
        for (int option : {Form::Add, Form::Replace}) {
            SCOPED_TRACE(std::string(c.fx) + " " + c.fy + " " + std::to_string(option));
            ui.messages.clear();
            context.calls.clear();
            QPointer<Form> dialog = Open({a, b});
            dialog->resize(400, 500);
            dialog->RadioGroup1->Button(option)->click();
            for (auto [edit, text] : {std::pair{dialog->LoadEdits[0], c.fx}, std::pair{dialog->LoadEdits[1], c.fy}}) {
                edit->setFocus();
                edit->selectAll();
                QTest::keyClicks(edit, text);
                EXPECT_EQ(edit->text().toStdString(), text);
            }
            QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
            EXPECT_EQ(ui.messages, std::vector<std::string>{c.message});
            EXPECT_TRUE(a->nodalLoads.empty());
            EXPECT_EQ(b->nodalLoads.at("DL"), (Loads{5, 0, 0, 0, 0, 0}));
            EXPECT_TRUE(context.calls.empty());
            EXPECT_FALSE(Closed(dialog));
            EXPECT_TRUE(dialog->isVisible());
            dialog->close();
        }
    }
}

// "Replace" on one node without a change writes back the stored values, not their display.
TEST_F(NodeLoadTest, UnchangedReplaceKeepsTheStoredBits)
{
    const std::array<double, 6> stored{1234.56789, 0.1, -2.0 / 3.0, 1e-7, 3e12, 0.0001};
    a->ReplaceNodalLoad(dl, stored);
    QPointer<Form> dialog = Open({a});
    dialog->ComboBox1->setCurrentIndex(0);
    dialog->BitBtn1->click();
    const Loads& kept = a->nodalLoads.at("DL");
    ASSERT_EQ(kept.size(), 6U);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(kept[i]), std::bit_cast<std::uint64_t>(stored[i])) << i;
}

class MoveNodesTest : public NodeLoadTest {};

TEST_F(MoveNodesTest, EveryNodeMovesByTheDeltas)
{
    Node* s = MakeNode("S", 0, 3, 0, false);
    auto* dialog = new TNodeTranslationForm(context);
    dialog->SetNodes({a, b});
    dialog->SetSecondNodes({s});
    dialog->show();
    EXPECT_EQ(dialog->windowTitle(), "Move Nodes");
    dialog->LabeledEdit1->setText("0.5");
    dialog->LabeledEdit2->setText("3");
    QPointer<QWidget> open = dialog;
    dialog->BitBtn1->click();
    EXPECT_EQ((std::array<float, 3>{a->x, a->y, a->z}), (std::array<float, 3>{0.5F, 3, 0}));
    EXPECT_EQ((std::array<float, 3>{b->x, b->y, b->z}), (std::array<float, 3>{6.5F, 3, 0}));
    EXPECT_EQ((std::array<float, 3>{s->x, s->y, s->z}), (std::array<float, 3>{0.5F, 6, 0}));
    EXPECT_EQ(context.calls, (std::vector<std::string>{"ClearUndoHistory", "ShowPlaneComboBoxChange"}));
    EXPECT_TRUE(Closed(open));

    // Secondary nodes alone are moved too; one ordinary node gives its tag as caption.
    dialog = new TNodeTranslationForm(context);
    dialog->SetNodes({});
    dialog->SetSecondNodes({s});
    dialog->LabeledEdit3->setText("-1");
    dialog->BitBtn1Click();
    EXPECT_EQ(s->z, -1.0F);
    dialog = new TNodeTranslationForm(context);
    dialog->SetNodes({b});
    EXPECT_EQ(dialog->windowTitle(), "Move Nodes: node B");
    dialog->close();
}

// Moves typed into "Delta X" as a user types them: a kept move puts the nodes where the increment
// says, and the move back by the same increment gives them their places again in the model file's
// digits; a move whose sum leaves the model's numbers, or whose sum the file's six digits cannot
// take back, names the node and the coordinate, and no node of the selection moves (the undo
// history and the dialog stay).
TEST_F(MoveNodesTest, AMoveTheCoordinatesCannotTakeBackMovesNoNode)
{
    const auto typeAndOk = [this](const std::vector<Node*>& nodes, const std::string& deltaX) {
        auto* dialog = new TNodeTranslationForm(context);
        dialog->SetNodes(nodes);
        dialog->show();
        QPointer<QWidget> open = dialog;
        dialog->LabeledEdit1->setFocus();
        dialog->LabeledEdit1->selectAll();
        QTest::keyClick(dialog->LabeledEdit1, Qt::Key_Delete);
        QTest::keyClicks(dialog->LabeledEdit1, QString::fromStdString(deltaX));
        QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
        const bool closed = Closed(open);
        if (!closed) dialog->close();
        return closed;
    };
    const std::string nothing = "\nNo node was moved.";
    const std::string takeBack = ", which the model file's six digits cannot take back (moved back by the same amount "
                                 "it would be ";
    struct Case {
        const char* what;
        std::array<float, 2> start;  // A and B
        std::vector<Node*> nodes;
        std::string deltaX;
        std::string back;  // the move back; none for a refused move
        std::vector<std::string> messages;
        std::array<float, 2> x;  // A and B after the move
    };
    const std::vector<Case> cases{
        {"ordinary", {0, 6}, {a, b}, "0.1", "-0.1", {}, {0.1F, 6.1F}},
        {"ordinary, the other way", {0, 6}, {a, b}, "-12.5", "12.5", {}, {-12.5F, -6.5F}},
        {"beyond range",
         {0, 3e38F},
         {a, b},
         "3e38",
         "",
         {"Node B: its X coordinate: a number of the model (6e+38) is beyond the range of the model's numbers: no "
          "model file can hold it" +
          nothing},
         {0, 3e38F}},
        {"beyond what B's coordinate can take back (A's could)",
         {0, 6},
         {a, b},
         "3e38",
         "",
         {"Node B: its X coordinate 6 moved by 3e+38 would be 3e+38" + takeBack + "0, not 6)" + nothing},
         {0, 6}},
        {"at the edge: the sum 1e+06 is written whole", {0, 6}, {b}, "999994", "-999994", {}, {0, 1e6F}},
        {"one past the edge",
         {0, 6},
         {b},
         "999995",
         "",
         {"Node B: its X coordinate 6 moved by 999995 would be 1e+06" + takeBack + "5, not 6)" + nothing},
         {0, 6}},
        {"a small coordinate's digits lost to a large sum",
         {0.123457F, 6},
         {a},
         "1000",
         "",
         {"Node A: its X coordinate 0.123457 moved by 1000 would be 1000.12" + takeBack + "0.12, not 0.123457)" +
          nothing},
         {0.123457F, 6}},
    };
    // A above B's line, so that no move brings the two to one place.
    a->y = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        a->x = c.start[0];
        b->x = c.start[1];
        ui.messages.clear();
        context.calls.clear();
        const bool kept = typeAndOk(c.nodes, c.deltaX);
        EXPECT_EQ(ui.messages, c.messages);
        EXPECT_EQ(kept, c.messages.empty());
        EXPECT_EQ((std::array<float, 2>{a->x, b->x}), c.x);
        EXPECT_EQ(a->y, 3.0F);
        EXPECT_EQ(b->z, 0.0F);
        const std::vector<std::string> calls =
            kept ? std::vector<std::string>{"ClearUndoHistory", "ShowPlaneComboBoxChange"} : std::vector<std::string>{};
        EXPECT_EQ(context.calls, calls);
        if (!kept) continue;
        // The move back: every node where it stood, as the model file writes it.
        ui.messages.clear();
        EXPECT_TRUE(typeAndOk(c.nodes, c.back));
        EXPECT_EQ(ui.messages, std::vector<std::string>{});
        EXPECT_EQ(ModelText::Number(a->x), ModelText::Number(c.start[0]));
        EXPECT_EQ(ModelText::Number(b->x), ModelText::Number(c.start[1]));
    }
}

// A delta that is no number moves no node: "Invalid Value" names the field and its text, which
// stays as typed, and the dialog stays open with the undo history kept.
TEST_F(MoveNodesTest, ABadDeltaMovesNoNode)
{
    const std::array<const char*, 3> captions{"Delta X", "Delta Y", "Delta Z"};
    for (int bad = 0; bad < 3; ++bad) {
        ui.messages.clear();
        auto* dialog = new TNodeTranslationForm(context);
        dialog->SetNodes({a, b});
        dialog->show();
        const std::array<QLineEdit*, 3> edits{dialog->LabeledEdit1, dialog->LabeledEdit2, dialog->LabeledEdit3};
        for (QLineEdit* edit : edits) edit->setText("2");
        const std::string text = bad == 2 ? "" : "1,5";
        edits[bad]->setText(QString::fromStdString(text));
        QPointer<QWidget> open = dialog;
        dialog->BitBtn1->click();
        EXPECT_EQ((std::array<float, 3>{a->x, a->y, a->z}), (std::array<float, 3>{0, 0, 0})) << bad;
        EXPECT_EQ((std::array<float, 3>{b->x, b->y, b->z}), (std::array<float, 3>{6, 0, 0})) << bad;
        EXPECT_TRUE(context.calls.empty());
        EXPECT_FALSE(Closed(open));
        EXPECT_EQ(ui.messages, (std::vector<std::string>{"Invalid Value\n" + std::string(captions[bad]) + ": '" + text +
                                                         "' is not a number" +
                                                         (bad == 2 ? "" : "; write the decimal point as '.'")}))
            << bad;
        EXPECT_EQ(edits[bad]->text().toStdString(), text);
        dialog->close();
    }
}

// Deltas typed into "Delta Y" as a user types them, key by key, and OK pressed: a text on its way
// to a number, or none, is kept as typed and named with its field; no node moves and the dialog
// stays open.
TEST_F(MoveNodesTest, ATypedDeltaThatIsNoNumberIsNamed)
{
    const std::pair<const char*, const char*> cases[] = {
        {"0,02", "Delta Y: '0,02' is not a number; write the decimal point as '.'"},
        {"-", "Delta Y: '-' is not a number"},
        {".", "Delta Y: '.' is not a number"},
        {"1e-", "Delta Y: '1e-' is not a number"},
        {"abc", "Delta Y: 'abc' is not a number"},
        {"1 000", "Delta Y: '1 000' is not a number"},
    };
    for (const auto& [typed, message] : cases) {
        SCOPED_TRACE(typed);
        ui.messages.clear();
        auto* dialog = new TNodeTranslationForm(context);
        dialog->SetNodes({a, b});
        dialog->show();
        QPointer<QWidget> open = dialog;
        dialog->LabeledEdit2->setFocus();
        dialog->LabeledEdit2->selectAll();
        QTest::keyClick(dialog->LabeledEdit2, Qt::Key_Delete);
        QTest::keyClicks(dialog->LabeledEdit2, typed);
        ASSERT_EQ(dialog->LabeledEdit2->text().toStdString(), typed);
        QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
        EXPECT_EQ(ui.messages, (std::vector<std::string>{std::string("Invalid Value\n") + message}));
        EXPECT_EQ((std::array<float, 3>{a->x, a->y, a->z}), (std::array<float, 3>{0, 0, 0}));
        EXPECT_EQ((std::array<float, 3>{b->x, b->y, b->z}), (std::array<float, 3>{6, 0, 0}));
        EXPECT_TRUE(context.calls.empty());
        ASSERT_FALSE(Closed(open));
        EXPECT_EQ(dialog->LabeledEdit2->text().toStdString(), typed);
        dialog->close();
    }
}

// Nodes moved so far that a floor area on them has a plan area no model file can hold: the area is
// named, every node stays where it was and the area keeps its plan area.
TEST_F(MoveNodesTest, AMoveThatGivesAnAreaBeyondTheModelsNumbersMovesNoNode)
{
    Node* c = MakeNode("C", 6, 0, 4, true);
    Node* e = MakeNode("E", 0, 0, 4, true);
    AREA* area = ElementDB::Instance()->AdoptArea(std::make_unique<AREA>("A_1", a, b, c, e));
    ASSERT_EQ(area->area, 24.0F);
    auto* dialog = new TNodeTranslationForm(context);
    dialog->SetNodes({b, c});
    dialog->show();
    dialog->LabeledEdit1->setFocus();
    dialog->LabeledEdit1->selectAll();
    QTest::keyClick(dialog->LabeledEdit1, Qt::Key_Delete);
    QTest::keyClicks(dialog->LabeledEdit1, "1e38");
    try {
        dialog->BitBtn1Click();
        ADD_FAILURE() << "the nodes moved";
    } catch (const std::invalid_argument& refused) {
        EXPECT_EQ(std::string(refused.what()).rfind("Area A_1: its plan area: a number of the model (", 0), 0U)
            << refused.what();
        EXPECT_NE(std::string(refused.what()).find("is beyond the range of the model's numbers"), std::string::npos);
    }
    EXPECT_EQ((std::array<float, 3>{b->x, b->y, b->z}), (std::array<float, 3>{6, 0, 0}));
    EXPECT_EQ((std::array<float, 3>{c->x, c->y, c->z}), (std::array<float, 3>{6, 0, 4}));
    EXPECT_EQ(area->area, 24.0F);
    EXPECT_TRUE(context.calls.empty());
    dialog->close();
    ElementDB::Instance()->Clear();
}

// A user moves the end of a damper and a beam so far that the damper's spring modulus (its length
// times the stiffness of its set) leaves the model's numbers: the move is refused with a message
// naming the damper and the number, nothing moves and the dialog stays. A smaller move is kept,
// and the beam's load is worked out again for its new length (w L / 2 at each end).
TEST_F(MoveNodesTest, AMoveThatGivesADamperASpringModulusBeyondTheModelsNumbersMovesNoNode)
{
    auto* set = new VelocityDepProperties("VD1", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER");
    set->stiffness = 1e37F;
    ASSERT_TRUE(VelocityDepPropertiesFactory::Instance()->Add(set));
    Line(kDamper, "D1", a, b)->SetVelocityDepProperties(set);
    LineElement* beam = Line(kBeamColumn, "B1", a, b);
    auto dead = std::make_unique<CompositeElementLoad>("DL");
    auto uniform = std::make_unique<UniformElementLoad>("DL");
    uniform->direction = "GRAVITY";
    uniform->value = 10.0F;
    dead->Add(std::move(uniform));
    ASSERT_TRUE(beam->AddElementLoad(dl, std::move(dead)));
    const std::vector<double>& forces = beam->elementLoads.front()->fixedEndForces;
    ASSERT_EQ(forces.size(), 12U);
    ASSERT_DOUBLE_EQ(std::fabs(forces[1]), 30.0);

    const std::string refused = "Damper D1: its spring's modulus (length 66 x stiffness 1e+37 of VD1): a number of "
                                "the model (6.6e+38) is beyond the range of the model's numbers: no model file can "
                                "hold it\nNo node was moved.";
    struct Step {
        const char* deltaX;
        std::vector<std::string> messages;
        float x;
        double force;
        bool kept;
    };
    for (const Step& step : {Step{"60", {refused}, 6, 30, false}, Step{"-1", {}, 5, 25, true}}) {
        SCOPED_TRACE(step.deltaX);
        ui.messages.clear();
        auto* dialog = new TNodeTranslationForm(context);
        dialog->SetNodes({b});
        dialog->show();
        QPointer<QWidget> open = dialog;
        dialog->LabeledEdit1->setFocus();
        dialog->LabeledEdit1->selectAll();
        QTest::keyClick(dialog->LabeledEdit1, Qt::Key_Delete);
        QTest::keyClicks(dialog->LabeledEdit1, step.deltaX);
        dialog->BitBtn1->setFocus();
        QTest::keyClick(dialog->BitBtn1, Qt::Key_Space);
        EXPECT_EQ(ui.messages, step.messages);
        EXPECT_EQ((std::array<float, 3>{b->x, b->y, b->z}), (std::array<float, 3>{step.x, 0, 0}));
        EXPECT_DOUBLE_EQ(std::fabs(forces[1]), step.force);
        const std::vector<std::string> calls =
            step.kept ? std::vector<std::string>{"ClearUndoHistory", "ShowPlaneComboBoxChange"}
                      : std::vector<std::string>{};
        EXPECT_EQ(context.calls, calls);
        EXPECT_EQ(Closed(open), step.kept);
        if (!step.kept) dialog->close();
    }
    ElementDB::Instance()->Clear();
}

// A user moves the ends of a beam on a rigid end zone of 1 at each end along X and of a floor area
// under a load spread to its corners: the move that leaves the zone no length between the ends is
// refused naming the element and the zone, and nothing moves; a shorter move is kept, and the
// corners carry the loads of the floor's new shape.
TEST_F(MoveNodesTest, AMoveThatLeavesARigidEndZoneNoRoomMovesNoNodeAndAKeptMoveSpreadsTheAreaLoads)
{
    auto* zone = new REZ("Z1", {1, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(REZFactory::Instance()->Add(zone));
    Line(kBeamColumn, "B1", a, b)->SetRigidEndZone(zone);
    Node* c = MakeNode("C", 6, 0, 4);
    Node* e = MakeNode("E", 0, 0, 4);
    AREA* area = ElementDB::Instance()->AdoptArea(std::make_unique<AREA>("A_1", a, b, c, e));
    area->SetAreaLoad(dl, 2.0F);
    ASSERT_TRUE(AddGravityCase("G1", {{"DL", 1.0F}}));
    AnalysisFactory::Instance()->UpdatePatternSets();
    AreaLoadDistribution spread;
    spread.SetAreaLoadMode(AreaLoadDistribution::kByNodalLoad);
    spread.DistributeAreaLoads();
    ASSERT_EQ(a->nodalLoads.at("GUI_AREA_LOAD_DL"), (Loads{0, -12, 0, 0, 0, 0}));

    struct Step {
        const char* deltaX;
        std::vector<std::string> messages;
        float x;
        double cornerLoad;
        bool kept;
    };
    const std::string refused =
        "Element B1: its rigid end zone Z1 leaves the element no length between its ends\nNo node was moved.";
    for (const Step& step : {Step{"-4", {refused}, 6, -12, false}, Step{"-3", {}, 3, -6, true}}) {
        SCOPED_TRACE(step.deltaX);
        ui.messages.clear();
        context.calls.clear();
        auto* dialog = new TNodeTranslationForm(context);
        dialog->SetNodes({b, c});
        dialog->show();
        QPointer<QWidget> open = dialog;
        dialog->LabeledEdit1->setFocus();
        dialog->LabeledEdit1->selectAll();
        QTest::keyClick(dialog->LabeledEdit1, Qt::Key_Delete);
        QTest::keyClicks(dialog->LabeledEdit1, step.deltaX);
        dialog->BitBtn1->setFocus();
        QTest::keyClick(dialog->BitBtn1, Qt::Key_Space);
        EXPECT_EQ(ui.messages, step.messages);
        EXPECT_EQ((std::array<float, 3>{b->x, c->x, c->z}), (std::array<float, 3>{step.x, step.x, 4}));
        for (const Node* corner : {a, b, c, e})
            EXPECT_EQ(corner->nodalLoads.at("GUI_AREA_LOAD_DL"), (Loads{0, step.cornerLoad, 0, 0, 0, 0}))
                << corner->name;
        EXPECT_EQ(Closed(open), step.kept);
        if (!step.kept) dialog->close();
    }
}

}  // namespace
