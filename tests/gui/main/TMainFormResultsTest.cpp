// The main window's result displays on small result files the tests write: the mode-shape,
// deformed-shape and plastic-hinge displays through their dialogs, the three animations, the
// readers of the response chunks, and what must not happen when the results are left while an
// animation runs.
#include "dialogs/RegisterDialogs.h"
#include "dialogs/TSetPlasticHingeDisplayForm.h"
#include "dialogs/TSetShowDeformShapeForm.h"
#include "dialogs/TSetShowModeShapeForm.h"
#include "main/support/MainWindowProbe.h"
#include "model/AbsGroup.h"
#include "model/HingeMarkSize.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/PanelElement.h"
#include "plots/TDisplayResponseTimeHistoryForm.h"
#include "plots/TShowEnergyForm.h"
#include "results/ReadEnergy3D.h"
#include "results/ReadModeShape3D.h"
#include "results/ReadNodeDis3D.h"
#include "results/ReadPlasticHinge3D.h"
#include "support/MainFormFixture.h"
#include "widgets/RadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <QPointer>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Doubles in one node's record for one output step: 19 x 8 = 152 bytes, the figure the chunk sizes
// below are worked out from.
constexpr int kNodeDoubles = 19;
// Doubles in one element's record for one output step: 200 x 8 = 1600 bytes.
constexpr int kElementDoubles = 200;

// Test values: UX of node n at output step s is 0.001 s n, UY is -0.002 s n, the step's time 0.5 s;
// component c of the element record at step s is c + 0.001 s.
double NodeValue(int step, int node, int value)
{
    // Value 0 is the time, the same for all nodes. Node 2 at step 4, for example, has time 2.0, UX
    // 0.008 and UY -0.016; the values after UY are 0.
    if (value == 0) return 0.5 * step;
    if (value == 1) return 0.001 * step * node;
    if (value == 2) return -0.002 * step * node;
    return 0.0;
}
// The whole part tells the component and the fraction the step: component 19 at step 3 is 19.003,
// so a reader that is off in either shows at once.
double ElementValue(int step, int value) { return value + 0.001 * step; }

// Lets the plot window's read of the result files run to its end.
void FinishRead(const QPointer<TDisplayResponseTimeHistoryForm>& window)
{
    while (!window.isNull() && window->IsReading()) QTest::qWait(1);
}

// Builds a two-node, one-truss model in a real window and offers writers for the binary result
// files. A test writes its files first, then presses a display button, which makes the window load
// them.
class TMainFormResultsTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        // The element counters are static and outlive a test, so they are reset before the model
        // is built.
        LineElement::ResetCounters();
        PanelElement::ResetCounter();
        JointElement::ResetCounter();
        // Pressing OK in the hinge dialog changes these static scales, so they are kept here and
        // put back by TearDown.
        savedScales = {LineElement::circleScale, LineElement::squareScale, LineElement::axialScale};
        RegisterCreator(DialogNames::TSetShowModeShapeForm,
                        [](DialogContext& context) -> MainFormDialog* { return new TSetShowModeShapeForm(context); });
        RegisterCreator(DialogNames::TSetShowDeformShapeForm,
                        [](DialogContext& context) -> MainFormDialog* { return new TSetShowDeformShapeForm(context); });
        RegisterCreator(DialogNames::TSetPlasticHingeDisplayForm, [](DialogContext& context) -> MainFormDialog* {
            return new TSetPlasticHingeDisplayForm(context);
        });
        // The process number separates test processes and the serial number the tests within one
        // process, so no test sees another's result files.
        folder = fs::temp_directory_path() /
                 ("korval-results-window-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Path without a suffix; the writers below and the window's messages add suffixes such as
        // .BRINEL or .showNode to it.
        base = (folder / "frame").string();

        form = std::make_unique<TMainForm>();
        // The grid needs lines in the three planes before the new model is made; the assertion
        // below confirms that a plane view came of it.
        GridDB::Instance()->gridLines = {{ViewPlaneYZ, {0, 1}}, {ViewPlaneZX, {0, 1}}, {ViewPlaneXY, {0}}};
        form->New1Click(nullptr);
        ASSERT_NE(form->PlaneView, nullptr);
        // Points the window at the test's files without opening a model, since the result displays
        // look for their files beside this path.
        form->ModelBasePath = base;
        form->InputFilePath = base + ".ipt";
        // Two nodes one metre apart along X and a truss between them.
        Node* a = NodeDB::Instance()->AdoptNode(std::make_unique<Node>(1, 0.0F, 0.0F, 0.0F));
        // The database takes ownership of the nodes and the truss; the raw pointers are for
        // looking at them and die with the model.
        Node* b = NodeDB::Instance()->AdoptNode(std::make_unique<Node>(2, 1.0F, 0.0F, 0.0F));
        a->name = "N1";
        b->name = "N2";
        truss = ElementDB::Instance()->AdoptLineElement(std::make_unique<LineElement>(kTruss, a, b));
        truss->number = 1;
        // A length of 1 makes the truss's hinge value, an extension over the length, equal to the
        // extension written in the file.
        truss->length = 1.0;
        ASSERT_EQ(ElementDB::Instance()->GetElementCount(), 1);
    }
    void TearDown() override
    {
        // Answers a question that Close All may ask; the model is closed while the window still
        // exists.
        ui.answers = {true};
        form->CloseAllExecute(nullptr);
        form.reset();
        // The identical mark size is shared by the whole process. Back at 0, it lets the next test
        // start with no identical size set.
        HingeMarkSize::SetIdentical(0.0F);
        LineElement::circleScale = savedScales[0];
        LineElement::squareScale = savedScales[1];
        LineElement::axialScale = savedScales[2];
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        MainFormTest::TearDown();
    }

    static void WriteBinary(const std::string& path, const void* data, std::size_t bytes)
    {
        // Truncating lets a test replace a file it wrote before, and a length of 0 leaves an empty
        // file, which some tests need. The file is closed on return, before the window reads it.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(bytes));
    }
    void WriteStepCounts(std::int32_t nodeSteps, std::int32_t elementSteps)
    {
        // Four 32-bit integers: the node steps first, then the element steps twice, then 0.
        // Different node and element counts describe results whose steps do not match.
        const std::int32_t counts[4] = {nodeSteps, elementSteps, elementSteps, 0};
        WriteBinary(base + ".BRINEL", counts, sizeof counts);
    }
    // Node chunk `suffix` holding output steps first .. last.
    void WriteNodeChunk(const std::string& suffix, int first, int last)
    {
        // Steps are outermost, then nodes, then the 19 values. Steps 4 to 5 of two nodes give 2 x
        // 2 x 19 = 76 doubles. The values follow the step number in the whole run, not the place
        // in the chunk, so a read from the wrong chunk gives wrong numbers.
        std::vector<double> values;
        for (int s = first; s <= last; ++s)
            for (int n = 1; n <= 2; ++n)
                for (int v = 0; v < kNodeDoubles; ++v) values.push_back(NodeValue(s, n, v));
        WriteBinary(base + ".showNode" + suffix, values.data(), values.size() * sizeof(double));
    }
    void WriteElementChunk(const std::string& suffix, int first, int last)
    {
        // The model has one element, so a step is a single record of 200 doubles. A second element
        // in a test would need a second record per step here.
        std::vector<double> values;
        for (int s = first; s <= last; ++s)
            for (int v = 0; v < kElementDoubles; ++v) values.push_back(ElementValue(s, v));
        WriteBinary(base + ".showElem" + suffix, values.data(), values.size() * sizeof(double));
    }
    // Two modes of the two nodes: mode m moves node n by UX = m n / 10, UY = -m n / 100.
    void WriteModeShapes()
    {
        // The layout is a 4-byte mode count, one period per mode, then six values per node, mode
        // after mode: 4 + 8 x (2 + 24) = 212 bytes. The doubles start at offset 4, hence the
        // assembly in a byte buffer.
        std::vector<char> bytes(4);
        const std::int32_t modes = 2;
        std::memcpy(bytes.data(), &modes, 4);
        std::vector<double> values{0.3127, 0.1};
        // Mode 2 moves node 2 by UX = 0.4 and UY = -0.04, for example; the other four components
        // stay 0.
        for (int m = 1; m <= 2; ++m)
            for (int n = 1; n <= 2; ++n)
                for (int d = 0; d < 6; ++d) values.push_back(d == 0 ? m * n / 10.0 : d == 1 ? -m * n / 100.0 : 0.0);
        const auto* raw = reinterpret_cast<const char*>(values.data());
        bytes.insert(bytes.end(), raw, raw + values.size() * sizeof(double));
        WriteBinary(base + ".showMode", bytes.data(), bytes.size());
    }

    template <class Dialog>
    Dialog* Open() const
    {
        // Fetches the dialog a display button has opened. It returns null when the window holds
        // none under that name, which several tests below rely on; the window remains the owner.
        MainFormDialog* open = form->OpenDialog(Dialog::ClassName);
        return open == nullptr ? nullptr : dynamic_cast<Dialog*>(open);
    }
    // Runs the tick until its timer stops (at most `limit` ticks); the steps the ticks drew.
    std::vector<std::string> RunTicks(QTimer* timer, void (TMainForm::*tick)(QObject*), int limit = 50)
    {
        std::vector<std::string> shown;
        // Ticks are called directly, so the result does not depend on the machine's speed, and the
        // limit ends the loop if the timer is never stopped.
        for (int k = 0; k < limit && timer->isActive(); ++k) {
            (form.get()->*tick)(timer);
            // The tick that ends the animation stops the timer and is left out of the list, so the
            // list holds just the steps that ticks drew.
            if (timer->isActive()) shown.push_back(form->StatusPanelText(2).toStdString());
        }
        return shown;
    }
    static Node* NodeNumbered(int number)
    {
        // The pointer belongs to the database and is void once the model is closed; null means no
        // node has this number.
        for (Node* n : NodeDB::Instance()->primaryNodes)
            if (n->number == number) return n;
        return nullptr;
    }

    // Shared by all tests of the process and raised once per SetUp, which makes each folder name
    // new.
    static inline int serial = 0;
    fs::path folder;
    std::string base;
    std::unique_ptr<TMainForm> form;
    // Owned by the element database; not to be used after Close All.
    LineElement* truss = nullptr;
    std::array<float, 3> savedScales{};
};

// ---- Deformed shapes ----

TEST_F(TMainFormResultsTest, AStepOfTheSecondChunkIsDrawnAndTheAnimationRunsToTheLastStep)
{
    // 1 KB chunks of 2 nodes: 1024 / (2 x 152) = 3 steps a chunk; 5 steps in chunks of 3 and 2.
    form->AnimationMemoryBudget = 1;
    // The chunk files must be cut where the budget cuts them, at three steps each, because the
    // window works out a step's file from the budget and the node count.
    WriteStepCounts(5, 5);
    WriteNodeChunk("1", 1, 3);
    WriteNodeChunk("2", 4, 5);
    form->SpeedButton11Click(nullptr);
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    ASSERT_EQ(form->Results().NodeReaders().size(), 2u);
    EXPECT_EQ(form->Results().NodeStepsPerChunk(), 3);
    EXPECT_EQ(form->Results().NodeStepCount, 5);
    // Numbered files mean that a step has to be looked up among the readers, so there is no single
    // reader to hand to the dialog.
    EXPECT_TRUE(form->Results().NodeChunksNumbered());
    EXPECT_EQ(form->Results().SingleNodeReader(), nullptr);
    auto* dialog = Open<TSetShowDeformShapeForm>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Show Deform Shape");
    EXPECT_EQ(dialog->TrackBar1->maximum(), 5);
    EXPECT_EQ(dialog->LabeledEdit2->text(), "1");
    EXPECT_EQ(dialog->LabeledEdit1->text(), "20");
    EXPECT_EQ(dialog->LabeledEdit3->text(), "20");
    // The picture changes only on OK.
    EXPECT_EQ(form->MODEL_VIEW, 1);
    EXPECT_EQ(form->DEFORMED_SHAPE_VIEW, 0);

    // Moving the slider must carry over to the edit field, which holds the step that OK uses.
    dialog->TrackBar1->setValue(4);
    EXPECT_EQ(dialog->LabeledEdit2->text(), "4");
    dialog->BitBtn1Click();
    // Step 4 is the first step of the second file, the place where a boundary off by one would
    // show.
    EXPECT_EQ(form->Results().NodeChunkIndex, 1);
    EXPECT_EQ(form->Results().CurrentNodeReader, form->Results().NodeReaders()[1]);
    const Node* n2 = NodeNumbered(2);
    // Node 2 stands at X = 1 and moves 0.001 x 4 x 2 = 0.008, so at scale 20 it is drawn at 1.16.
    EXPECT_FLOAT_EQ(n2->displayX, 1.0F + 20 * 0.008F);
    EXPECT_FLOAT_EQ(n2->displayY, 20 * -0.016F);
    // The node keeps its whole record unscaled; value 0 is the time, 0.5 x 4 = 2.0.
    ASSERT_EQ(n2->resultValues.size(), 19u);
    EXPECT_DOUBLE_EQ(n2->resultValues[0], 2.0);
    EXPECT_EQ(form->MODEL_VIEW, 0);
    EXPECT_EQ(form->DEFORMED_SHAPE_VIEW, 1);
    EXPECT_EQ(form->ResultScaleFactor, 20);
    // The step drawn of the steps the files hold, as the animation shows its steps (the records'
    // time, 2.0, belongs to the analysis that wrote them and is no step of the run).
    EXPECT_EQ(form->StatusPanelText(2), "Analysis Step: 4/5");
    EXPECT_EQ(form->StepStatusText, "Analysis Step: 4/5");
    EXPECT_EQ(form->StatusPanelText(1), "Scale Factor: 20");
    // Closing on OK is the sign that the step was accepted; a refused one leaves the dialog open.
    EXPECT_FALSE(dialog->isVisible());

    // Animated from step 2: the ticks draw 3, 4 and 5, then the timer stops on the last step.
    form->SpeedButton11Click(nullptr);
    dialog = Open<TSetShowDeformShapeForm>();
    ASSERT_NE(dialog, nullptr);
    // OK draws step 2 at once, so the first tick draws step 3. The run then crosses from the first
    // file to the second between steps 3 and 4.
    dialog->TrackBar1->setValue(2);
    dialog->LabeledEdit1->setText("10");
    dialog->LabeledEdit3->setText("35");
    dialog->CheckBox1->setChecked(true);
    dialog->BitBtn1Click();
    EXPECT_TRUE(form->Timer2->isActive());
    EXPECT_EQ(form->Timer2->interval(), 35);
    EXPECT_EQ(form->Results().NodeAnimationOn, 1);
    EXPECT_EQ(form->AnimationChecked, 1);
    EXPECT_EQ(RunTicks(form->Timer2, &TMainForm::Timer2Timer),
              (std::vector<std::string>{"Analysis Step: 3/5", "Analysis Step: 4/5", "Analysis Step: 5/5"}));
    EXPECT_FALSE(form->Timer2->isActive());
    EXPECT_EQ(form->StatusPanelText(2), "Analysis Step: 5/5");
    EXPECT_EQ(form->StepStatusText, "Analysis Step: 5/5");
    // The last step stays on screen after the timer stops: node 2 moved 0.010, at scale 10 drawn
    // at 1.1.
    EXPECT_FLOAT_EQ(n2->displayX, 1.0F + 10 * 0.010F);
    EXPECT_EQ(form->DEFORMED_SHAPE_VIEW, 1);
    EXPECT_TRUE(ui.messages.empty());

    // The next dialog comes back with the window's choices and step 1.
    form->SpeedButton11Click(nullptr);
    dialog = Open<TSetShowDeformShapeForm>();
    ASSERT_NE(dialog, nullptr);
    // The animation choice and the interval are kept by the window between dialogs, while the step
    // goes back to 1 rather than staying at the last one drawn.
    EXPECT_TRUE(dialog->CheckBox1->isChecked());
    EXPECT_EQ(dialog->LabeledEdit3->text(), "35");
    EXPECT_EQ(dialog->LabeledEdit2->text(), "1");
}

// A 3-D view whose frames are drawn when the test says so.
class FrameCountingView : public View3DWindow {
public:
    QWidget* Widget() override { return &widget; }
    void FormPaint() override
    {
        // A request marks the frame as pending and leaves it so until the test clears the flag,
        // which stands in for slow drawing.
        pending = true;
        ++asked;
    }
    // The animation's tick asks this before it goes on; while it is true the step must not change.
    bool FramePending() const override { return pending; }
    void SetLabelFontHeights(int, int) override {}

    QWidget widget;
    bool pending = false;
    // Counts requests, so the test can tell a tick that waited from one that drew the same step
    // again.
    int asked = 0;
};

// An animation step waits until the 3-D view has drawn the frame of the step before: no step is
// skipped unseen however slowly frames come.
TEST_F(TMainFormResultsTest, AnAnimationStepsOnlyOnceTheLastFrameIsDrawn)
{
    // The default budget holds all five steps, so one file without a number is enough.
    WriteStepCounts(5, 5);
    WriteNodeChunk("", 1, 5);
    form->SpeedButton11Click(nullptr);
    auto* dialog = Open<TSetShowDeformShapeForm>();
    ASSERT_NE(dialog, nullptr);
    dialog->TrackBar1->setValue(2);
    dialog->CheckBox1->setChecked(true);
    dialog->BitBtn1Click();
    ASSERT_TRUE(form->Timer2->isActive());

    FrameCountingView view;
    // The counting view is a local object, so the window's own view is kept and put back at the
    // end; otherwise the window would hold a dead pointer during TearDown.
    View3DWindow* shown = form->View3D;
    form->View3D = &view;
    // Nothing is pending in the new view yet, so this tick goes through and asks for the frame of
    // step 3.
    form->Timer2Timer(form->Timer2);
    EXPECT_EQ(form->StatusPanelText(2), "Analysis Step: 3/5");
    EXPECT_EQ(view.asked, 1);
    // The frame of step 3 is not drawn yet: ticks keep the step and ask for nothing.
    for (int k = 0; k < 3; ++k) form->Timer2Timer(form->Timer2);
    EXPECT_EQ(form->StatusPanelText(2), "Analysis Step: 3/5");
    // Both the step and the request count must stand still, and the timer must keep running, so
    // that a later tick can go on.
    EXPECT_EQ(form->Results().NodeStep, 3);
    EXPECT_EQ(view.asked, 1);
    EXPECT_TRUE(form->Timer2->isActive());
    // Drawn: the next tick goes on to step 4.
    view.pending = false;
    form->Timer2Timer(form->Timer2);
    EXPECT_EQ(form->StatusPanelText(2), "Analysis Step: 4/5");
    EXPECT_EQ(view.asked, 2);
    // Must happen before the local view is destroyed at the end of the test.
    form->View3D = shown;
}

TEST_F(TMainFormResultsTest, AThousandNodesPutStep4716AtTheStartOfTheSecondChunk)
{
    // 700000 x 1024 / (1000 x 152) = 4715 steps a chunk.
    for (int n = 3; n <= 1000; ++n)
        NodeDB::Instance()->AdoptNode(std::make_unique<Node>(n, static_cast<float>(n), 0.0F, 0.0F));
    // SetUp has already made nodes 1 and 2, so the loop starts at 3. The count enters the chunk
    // size and is checked first.
    ASSERT_EQ(NodeDB::Instance()->GetNodeCount(), 1000);
    WriteStepCounts(6000, 6000);
    // Empty files are enough because this test looks at how steps are assigned to readers and
    // never reads a record.
    WriteBinary(base + ".showNode1", "", 0);
    WriteBinary(base + ".showNode2", "", 0);
    form->SpeedButton11Click(nullptr);
    ASSERT_EQ(form->Results().NodeReaders().size(), 2u);
    EXPECT_EQ(form->Results().NodeStepsPerChunk(), 4715);
    // FirstStep counts the steps that come before the chunk, so the second chunk has 4715 and its
    // first step, counted from 1, is 4716.
    EXPECT_EQ(form->Results().NodeReaders()[1]->FirstStep, 4715);
    struct Case {
        int step;
        int chunk;
    };
    // The first and last step of both chunks; 4715 and 4716 stand on either side of the cut.
    for (const Case& c : {Case{1, 0}, Case{4715, 0}, Case{4716, 1}, Case{6000, 1}}) {
        EXPECT_EQ(form->Results().NodeReaderForStep(c.step),
                  form->Results().NodeReaders()[static_cast<std::size_t>(c.chunk)])
            << c.step;
        EXPECT_EQ(form->Results().NodeChunkIndex, c.chunk);
    }
    // Steps are counted from 1 to 6000, so the values next to both ends must give no reader.
    for (int outside : {0, 6001}) EXPECT_EQ(form->Results().NodeReaderForStep(outside), nullptr) << outside;
}

TEST_F(TMainFormResultsTest, TheDisplayDialogsGetTheReadersTheWindowHolds)
{
    for (DialogName name : {DialogNames::TSetShowModeShapeForm, DialogNames::TSetShowDeformShapeForm,
                            DialogNames::TSetPlasticHingeDisplayForm})
        RegisterStandIn(name);
    // With 4 KB an element chunk holds 4096 / 1600 = 2 steps, so three steps need two element
    // files. The nodes would fit 4096 / 304 = 13 steps and need just one.
    form->AnimationMemoryBudget = 4;
    WriteStepCounts(3, 3);
    WriteElementChunk("1", 1, 2);
    WriteElementChunk("2", 3, 3);
    WriteNodeChunk("", 1, 3);
    WriteModeShapes();
    // The three displays are pressed without closing anything in between, so each change of
    // display has to clear away the one before.
    form->SpeedButton23Click(nullptr);
    form->SpeedButton11Click(nullptr);
    form->SpeedButton10Click(nullptr);
    // The hinge dialog gets node readers as well because both step counts are 3. A dialog must be
    // destroyed before the next is created, since the readers it points to go with its display.
    EXPECT_EQ(dialogLog, (std::vector<std::string>{
                             "TSetPlasticHingeDisplayForm Create", "TSetPlasticHingeDisplayForm SetHingeReaders 2",
                             "TSetPlasticHingeDisplayForm SetNodeReaders single 1",
                             // Leaving a display takes its dialog away with its readers.
                             "TSetPlasticHingeDisplayForm Destroy", "TSetShowDeformShapeForm Create",
                             "TSetShowDeformShapeForm SetNodeReaders single 1", "TSetShowDeformShapeForm Destroy",
                             "TSetShowModeShapeForm Create", "TSetShowModeShapeForm SetModeShapeReader"}));
}

TEST_F(TMainFormResultsTest, OneUnnumberedFileServesEveryStep)
{
    WriteStepCounts(4, 4);
    WriteNodeChunk("", 1, 4);
    form->SpeedButton11Click(nullptr);
    ASSERT_EQ(form->Results().NodeReaders().size(), 1u);
    EXPECT_FALSE(form->Results().NodeChunksNumbered());
    // With one unnumbered file there is nothing to look up: the single reader is the first and
    // only one, and the dialog is given that same pointer.
    EXPECT_EQ(form->Results().SingleNodeReader(), form->Results().NodeReaders()[0]);
    auto* dialog = Open<TSetShowDeformShapeForm>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->SingleReader, form->Results().SingleNodeReader());
    dialog->LabeledEdit2->setText("4");
    dialog->BitBtn1Click();
    // Node 1 stands at X = 0 and moves 0.001 x 4 x 1 = 0.004 at step 4, so it is drawn at 0.08.
    EXPECT_FLOAT_EQ(NodeNumbered(1)->displayX, 20 * 0.004F);
    EXPECT_EQ(form->Results().NodeChunkIndex, 0);
}

TEST_F(TMainFormResultsTest, ATypedStepOutsideTheResultsOrNoWholeNumberKeepsTheDialogOpen)
{
    WriteStepCounts(3, 3);
    WriteNodeChunk("", 1, 3);
    form->SpeedButton11Click(nullptr);
    auto* dialog = Open<TSetShowDeformShapeForm>();
    ASSERT_NE(dialog, nullptr);
    // The two values next to the valid range of 1 to 3; both must be refused with the dialog left
    // open.
    for (const char* step : {"0", "4"}) {
        dialog->LabeledEdit2->setText(step);
        dialog->BitBtn1Click();
        EXPECT_TRUE(dialog->isVisible());
    }
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Step 0 is outside the analysis steps 1 to 3.",
                                                     "Step 4 is outside the analysis steps 1 to 3."}));
    dialog->LabeledEdit2->setText("2");
    dialog->LabeledEdit1->setText("2.5");
    // The scale here is a whole number, so 2.5 leaves the handler as an exception. It must be
    // thrown before the view is switched, as the next two checks show.
    EXPECT_THROW(dialog->BitBtn1Click(), std::invalid_argument);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(form->DEFORMED_SHAPE_VIEW, 0);
    // After a failed attempt the same dialog must still accept valid scales.
    for (const char* scale : {"20", "500"}) {
        dialog->LabeledEdit1->setText(scale);
        EXPECT_NO_THROW(dialog->BitBtn1Click());
    }
}

TEST_F(TMainFormResultsTest, MissingOrEmptyStepCountsAndMissingPartsAreReported)
{
    // Three failures in turn: no step count file, an empty one, which is reported like a missing
    // one, and valid counts without a node file.
    form->SpeedButton11Click(nullptr);
    WriteBinary(base + ".BRINEL", "", 0);
    form->SpeedButton23Click(nullptr);
    WriteStepCounts(2, 2);
    form->SpeedButton11Click(nullptr);
    EXPECT_EQ(ui.messages,
              (std::vector<std::string>{base + ".BRINEL  does not exist!", base + ".BRINEL  does not exist!",
                                        base + ".showNode  does not exist!"}));
    // A display that could not load its files must not leave a dialog behind.
    EXPECT_EQ(form->OpenDialog(DialogNames::TSetShowDeformShapeForm), nullptr);
    EXPECT_EQ(form->OpenDialog(DialogNames::TSetPlasticHingeDisplayForm), nullptr);
}

TEST_F(TMainFormResultsTest, WithoutAPlaneViewTheReadersAreLoadedButNoDialogOpens)
{
    WriteStepCounts(2, 2);
    WriteNodeChunk("", 1, 2);
    form->MdiArea->closeAllSubWindows();
    // A closed subwindow is deleted by a posted event, and no event loop runs here, so the event
    // is delivered by hand. Until then the plane view would still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(form->PlaneView, nullptr);
    form->SpeedButton11Click(nullptr);
    // Loading and opening the dialog are separate steps: the readers are in place although the
    // dialog is missing.
    EXPECT_EQ(form->Results().NodeReaders().size(), 1u);
    EXPECT_EQ(form->OpenDialog(DialogNames::TSetShowDeformShapeForm), nullptr);
}

// A tick whose chunk has no reader stops (the step count asks for more chunks than exist).
TEST_F(TMainFormResultsTest, ATickWhoseChunkIsMissingStopsItsTimer)
{
    form->AnimationMemoryBudget = 1;
    // Five steps in chunks of three need two files, and just the first is written.
    WriteStepCounts(5, 5);
    WriteNodeChunk("1", 1, 3);
    form->SpeedButton11Click(nullptr);
    ASSERT_EQ(form->Results().NodeReaders().size(), 1u);
    auto* dialog = Open<TSetShowDeformShapeForm>();
    ASSERT_NE(dialog, nullptr);
    dialog->CheckBox1->setChecked(true);
    dialog->BitBtn1Click();
    // OK draws step 1 and two ticks draw steps 2 and 3. The third tick wants step 4, finds no
    // reader, reports it and stops the timer, so it does not appear in the list.
    EXPECT_EQ(RunTicks(form->Timer2, &TMainForm::Timer2Timer),
              (std::vector<std::string>{"Analysis Step: 2/5", "Analysis Step: 3/5"}));
    EXPECT_FALSE(form->Timer2->isActive());
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"There is no node response file for analysis step 4."}));
}

// Show Structure or the energy display during an animation free the readers and switch the
// animation off: a tick that comes after them draws nothing.
TEST_F(TMainFormResultsTest, ShowStructureOrTheEnergyDisplayDuringAnAnimationLeaveNoTickOnFreedReaders)
{
    WriteStepCounts(4, 4);
    WriteNodeChunk("", 1, 4);
    // Pass 0 leaves through Show Structure and pass 1 through the energy display; the second pass
    // also shows that the deformed shape can be loaded again after the first.
    for (int handler = 0; handler < 2; ++handler) {
        SCOPED_TRACE(handler);
        ui.messages.clear();
        form->SpeedButton11Click(nullptr);
        auto* dialog = Open<TSetShowDeformShapeForm>();
        ASSERT_NE(dialog, nullptr);
        dialog->CheckBox1->setChecked(true);
        dialog->BitBtn1Click();
        ASSERT_TRUE(form->Timer2->isActive());
        if (handler == 0)
            form->SpeedButton9Click(nullptr);
        else
            form->SpeedButton29Click(nullptr);
        EXPECT_FALSE(form->Timer2->isActive());
        // The flag matters beside the stopped timer, because a timeout already under way can still
        // call the tick. The tick has to find the animation off.
        EXPECT_EQ(form->Results().NodeAnimationOn, 0);
        EXPECT_TRUE(form->Results().NodeReaders().empty());
        EXPECT_EQ(form->Results().CurrentNodeReader, nullptr);
        // No tick ran before the display was left, so the step is still the 1 that OK drew.
        EXPECT_EQ(form->Results().NodeStep, 1);
        // A tick already queued finds the animation off.
        form->Timer2Timer(form->Timer2);
        EXPECT_EQ(form->Results().NodeStep, 1);
    }
    EXPECT_EQ(form->MODEL_VIEW, 1);
    // The energy display found no energy table.
    EXPECT_EQ(ui.messages, (std::vector<std::string>{base + ".ENERGY  does not exist!"}));
}

// Close All during a hinge animation frees the readers, the elements and the views: a tick already
// queued finds the animation off and reads nothing.
TEST_F(TMainFormResultsTest, CloseAllDuringAHingeAnimationLeavesNoTickOnFreedReadersOrElements)
{
    // Node and element step counts are equal, so the node readers are loaded beside the hinge
    // readers and both sets have to be freed.
    WriteStepCounts(3, 3);
    WriteElementChunk("", 1, 3);
    WriteNodeChunk("", 1, 3);
    form->SpeedButton23Click(nullptr);
    auto* dialog = Open<TSetPlasticHingeDisplayForm>();
    ASSERT_NE(dialog, nullptr);
    dialog->LabeledEdit2->setText("1");
    dialog->CheckBox2->setChecked(true);
    dialog->BitBtn1Click();
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
    ASSERT_TRUE(form->Timer3->isActive());
    // Kept to show that neither Close All nor the late tick moves the step.
    const int step = form->Results().HingeStep;
    ui.answers = {true};
    form->CloseAllExecute(nullptr);
    EXPECT_FALSE(form->Timer3->isActive());
    EXPECT_TRUE(form->Results().HingeReaders().empty());
    EXPECT_TRUE(form->Results().NodeReaders().empty());
    EXPECT_EQ(form->Results().CurrentHingeReader, nullptr);
    EXPECT_EQ(ElementDB::Instance()->GetElementCount(), 0);
    EXPECT_EQ(form->Results().HingeStep, step);
    // Stands for a timeout that was already queued when the model was closed. The readers and
    // elements are gone by now, so it must return before touching them.
    form->Timer3Timer(form->Timer3);
    EXPECT_EQ(form->Results().HingeStep, step);
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
}

// Close All while the plot window reads frees the model's nodes and plot functions: the read stops
// with no series and the window goes with the model, reading nothing more of what was freed.
TEST_F(TMainFormResultsTest, CloseAllDuringAPlotReadStopsTheReadAndClosesThePlotWindow)
{
    RegisterDialogs();
    // A local object, so the dialogs are unregistered even when an assertion returns from the test
    // early.
    struct Unregister {
        ~Unregister()
        {
            for (DialogName name : DialogNames::All) DialogFactory::Instance().Unregister(name);
        }
    } unregister;
    WriteStepCounts(3, 3);
    WriteNodeChunk("", 1, 3);
    form->SpeedButton30Click(nullptr);
    MainFormDialog* opened = form->OpenDialog(DialogNames::TDisplayResponseTimeHistoryForm);
    ASSERT_NE(opened, nullptr);
    // The guarded pointer turns null when the window is deleted, which happens in the middle of
    // this test.
    QPointer<TDisplayResponseTimeHistoryForm> window = dynamic_cast<TDisplayResponseTimeHistoryForm*>(opened->Widget());
    ASSERT_FALSE(window.isNull());
    window->FunctionPageControl->setCurrentIndex(0);
    window->NODEComboBox->setCurrentText("N2");
    // The name the window gives this plot function; the check further down relies on it to find
    // the same function in the list.
    const QString name = window->NODE_LabeledEdit->text();
    ui.answers = {true};
    window->BitBtn1Click();
    FinishRead(window);
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
    ASSERT_EQ(window->Series.size(), 8U);
    // UX of node 2 at step 1 is 0.001 x 1 x 2 = 0.002. This first, undisturbed read proves that
    // the files and the choice are good before the second one is broken off.
    EXPECT_FLOAT_EQ(window->Series[3], static_cast<float>(NodeValue(1, 2, 1)));

    // Plotted again from the function list; Close All runs at the read's first step.
    ASSERT_EQ(window->VERTICAL_ComboBox->currentText(), name);
    bool closedDuringRead = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (closedDuringRead || window.isNull() || !window->IsReading()) return;
        // Set before Close All runs, so that another timeout handled during the closing cannot
        // start it a second time.
        closedDuringRead = true;
        ui.answers = {true};
        form->CloseAllExecute(nullptr);
    });
    // An interval of 0 fires whenever the event loop runs, so the poll gets its turn between the
    // pieces of the read.
    poll.start(0);
    // The read's own continuation sees the window stopped: no series, whatever step it was at.
    std::optional<bool> readingAfterClose;
    std::optional<std::size_t> seriesAfterClose;
    // Qt calls slots in the order they were connected, so this one runs after the slot that closes
    // the model. It takes the window's state while the object still exists.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!closedDuringRead || readingAfterClose || window.isNull()) return;
        readingAfterClose = window->IsReading();
        seriesAfterClose = window->Series.size();
    });
    // Starts the read; the poll acts later, when FinishRead lets events run.
    window->VERTICAL_ComboBoxChange();
    FinishRead(window);
    // Delivers a deletion that is still posted, so that the guarded pointer can turn null before
    // it is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    poll.stop();
    EXPECT_TRUE(closedDuringRead);
    EXPECT_TRUE(readingAfterClose.has_value());
    // The optionals are looked at only if they were filled, so a missed moment fails the check
    // above instead of reading an empty value.
    if (readingAfterClose) {
        EXPECT_FALSE(*readingAfterClose);
        EXPECT_EQ(seriesAfterClose, 0U);
    }
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(form->OpenDialog(DialogNames::TDisplayResponseTimeHistoryForm), nullptr);
    EXPECT_EQ(NodeDB::Instance()->GetNodeCount(), 0);
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
}

TEST_F(TMainFormResultsTest, LeavingTheResultsClosesTheDisplayDialogsThatHoldTheirReaders)
{
    WriteStepCounts(2, 2);
    WriteNodeChunk("", 1, 2);
    form->SpeedButton11Click(nullptr);
    // The guarded pointer lets the test watch the dialog through its deletion without touching a
    // dead object.
    QPointer<QWidget> dialog = form->OpenDialog(DialogNames::TSetShowDeformShapeForm)->Widget();
    ASSERT_TRUE(dialog->isVisible());
    form->SpeedButton9Click(nullptr);
    // Being hidden and already being deleted are both accepted, since the deletion may come at
    // once or through a posted event.
    EXPECT_FALSE(!dialog.isNull() && dialog->isVisible());
    // The window must give the dialog up at once, not when the posted deletion arrives, because
    // the readers are freed with the display.
    EXPECT_EQ(form->OpenDialog(DialogNames::TSetShowDeformShapeForm), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(form->StatusPanelText(0), "Show Structure - Ready");
}

TEST_F(TMainFormResultsTest, AnimationMenuSwitchesADeformedShapeOffAndOtherwiseOpensTheDeformedShapeDisplay)
{
    WriteStepCounts(2, 2);
    WriteNodeChunk("", 1, 2);
    // No deformed shape is shown yet, so the menu item acts like the deformed-shape button and
    // opens its dialog.
    form->AnimationClick(nullptr);
    auto* dialog = Open<TSetShowDeformShapeForm>();
    ASSERT_NE(dialog, nullptr);
    dialog->BitBtn1Click();
    ASSERT_EQ(form->DEFORMED_SHAPE_VIEW, 1);
    // With a deformed shape on screen the same item switches back to the structure and frees the
    // readers.
    form->AnimationClick(nullptr);
    EXPECT_EQ(form->DEFORMED_SHAPE_VIEW, 0);
    EXPECT_EQ(form->MODEL_VIEW, 1);
    EXPECT_EQ(form->Results().SingleNodeReader(), nullptr);
    EXPECT_EQ(form->Results().CurrentNodeReader, nullptr);
    EXPECT_TRUE(form->Results().NodeReaders().empty());
    EXPECT_TRUE(ui.messages.empty());
}

// ---- Mode shapes ----

TEST_F(TMainFormResultsTest, TheModeShapeDialogDrawsTheChosenModeOnceOrOscillatesIt)
{
    // Without a mode file the button reports it and opens nothing; writing the file then makes the
    // same button work.
    form->SpeedButton10Click(nullptr);
    ASSERT_EQ(ui.messages, (std::vector<std::string>{base + ".showMode  does not exist!"}));
    ui.messages.clear();

    WriteModeShapes();
    form->SpeedButton10Click(nullptr);
    ASSERT_NE(form->Results().ModeShapeReader, nullptr);
    auto* dialog = Open<TSetShowModeShapeForm>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Show Mode Shape");
    EXPECT_EQ(dialog->LabeledEdit1->text(), "1");
    EXPECT_EQ(dialog->LabeledEdit2->text(), "0");  // no animation yet
    // The upper bound of the spin control comes from the mode count in the file.
    EXPECT_EQ(dialog->UpDown1->maximum(), 2);

    // Mode 3 of 2: a message, nothing changes, the dialog stays.
    dialog->LabeledEdit1->setText("3");
    dialog->BitBtn1Click();
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Mode 3 is not among the 2 modes of the results."}));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(form->MODE_SHAPE_VIEW, 0);

    dialog->LabeledEdit1->setText("2");
    dialog->LabeledEdit2->setText("2.7");
    dialog->BitBtn1Click();
    const Node* n2 = NodeNumbered(2);
    // The drawing uses the full 2.7: 1 + 2.7 x 0.4 = 2.08.
    EXPECT_FLOAT_EQ(n2->displayX, 1.0F + 2.7F * 0.4F);
    EXPECT_FLOAT_EQ(n2->displayY, 2.7F * -0.04F);
    EXPECT_EQ(form->MODE_SHAPE_VIEW, 1);
    EXPECT_EQ(form->MODEL_VIEW, 0);
    EXPECT_EQ(form->ModeNumber, 2);
    // The factor kept for the status line is a whole number, so 2.7 is cut to 2 there although the
    // shape is drawn with 2.7.
    EXPECT_EQ(form->ResultScaleFactor, 2);
    EXPECT_EQ(form->StatusPanelText(2), "Mode: 2  ;  Period: 0.100sec. ");
    EXPECT_EQ(form->StatusPanelText(1), "Scale Factor: 2");

    // Animated with amplitude -10 (taken as 10): -9, -8, ..., 10, 11, then back down.
    form->SpeedButton10Click(nullptr);
    dialog = Open<TSetShowModeShapeForm>();
    ASSERT_NE(dialog, nullptr);
    // The mode number is remembered by the window, unlike the step in the deformed-shape dialog.
    EXPECT_EQ(dialog->LabeledEdit1->text(), "2");
    dialog->LabeledEdit1->setText("1");
    dialog->LabeledEdit2->setText("-10");
    dialog->CheckBox1->setChecked(true);
    dialog->BitBtn1Click();
    EXPECT_EQ(form->StatusPanelText(2), "Mode: 1  ;  Period: 0.313sec. ");
    // The status line keeps the sign as typed, while the amplitude below is its size.
    EXPECT_EQ(form->StatusPanelText(1), "Scale Factor: -10");
    EXPECT_EQ(form->StatusPanelText(0), "Show Mode Shape - Ready");
    ASSERT_TRUE(form->Timer1->isActive());
    EXPECT_FLOAT_EQ(form->Results().ModeAmplitude, 10.0F);
    std::vector<int> factors;
    // The factor starts at -10 and grows by 1 a tick: 21 ticks lead from -9 to 11 and two more
    // come back to 10 and 9, so 23 ticks show the turn.
    for (int k = 0; k < 23; ++k) {
        form->Timer1Timer(form->Timer1);
        factors.push_back(form->ResultScaleFactor);
    }
    // The factor reverses one step beyond each bound.
    EXPECT_EQ(factors,
              (std::vector<int>{-9, -8, -7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 10, 9}));
    EXPECT_EQ(form->MODE_SHAPE_VIEW, 1);
    // Mode 1 moves node 2 by 0.2, so the last factor, 9, draws it at 1 + 9 x 0.2 = 2.8.
    EXPECT_NEAR(n2->displayX, 1.0F + form->Results().ModeFactor * 0.2F, 1e-5);
    // Leaving the display has to stop the timer along with freeing the reader, since the next tick
    // would read from it.
    form->SpeedButton9Click(nullptr);
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(form->Results().ModeShapeReader, nullptr);
}

// ---- Plastic hinges ----

TEST_F(TMainFormResultsTest, TheHingeDialogReadsTheStateOfItsStepAndAnimatesToTheLastStep)
{
    // 4 KB chunks: one element, 4096 / 1600 = 2 steps a chunk; 5 steps in chunks of 2, 2 and 1.
    form->AnimationMemoryBudget = 4;
    // Model units per pixel. The mark scales below are ten pixels, 10 x 0.5 = 5 units, over the
    // threshold.
    GridDB::Instance()->scale = 0.5;
    WriteStepCounts(5, 5);
    WriteElementChunk("1", 1, 2);
    WriteElementChunk("2", 3, 4);
    WriteElementChunk("3", 5, 5);
    // Two nodes take 304 bytes a step, so 4096 / 304 = 13 steps fit and the five node steps need
    // one file, against three for the element.
    WriteNodeChunk("1", 1, 5);
    form->SpeedButton23Click(nullptr);
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    ASSERT_EQ(form->Results().HingeReaders().size(), 3u);
    EXPECT_EQ(form->Results().ElementStepsPerChunk(), 2);
    ASSERT_EQ(form->Results().NodeReaders().size(), 1u);
    auto* dialog = Open<TSetPlasticHingeDisplayForm>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Show Plastic Hinges");
    EXPECT_FALSE(dialog->CheckBox1->isHidden());
    EXPECT_EQ(dialog->LabeledEdit3->text(), "0.01");
    EXPECT_EQ(dialog->PH_DisplayRadioGroupIndex(), 0);

    // Option [2] with 0.02 at step 3: the state of step 3 (in the second chunk).
    dialog->SetPH_DisplayRadioGroupIndex(1);
    dialog->LabeledEdit3->setText("0.02");
    dialog->LabeledEdit2->setText("3");
    dialog->BitBtn1Click();
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    EXPECT_FLOAT_EQ(form->StateThreshold, -0.02F);
    // 10 x 0.5 / -0.02 = -250; lines and panels must use the same scale.
    EXPECT_FLOAT_EQ(LineElement::circleScale, 10 * 0.5F / -0.02F);
    EXPECT_FLOAT_EQ(TMainForm::PanelStateScale, 10 * 0.5F / -0.02F);
    EXPECT_EQ(form->StateLegendText, "0.02  Plastic Hinge");
    EXPECT_EQ(form->Results().HingeStep, 3);
    // Step 3 is the first of the second chunk, which holds steps 3 and 4.
    EXPECT_EQ(form->Results().HingeChunkIndex, 1);
    EXPECT_EQ(form->Results().CurrentHingeReader, form->Results().HingeReaders()[1]);
    // The truss's state: its plastic extension (component 19) over its length of 1 m.
    EXPECT_NEAR(truss->hingeValues[0], ElementValue(3, 19), 1e-12);
    EXPECT_EQ(form->ShowElementStates, 1);
    EXPECT_EQ(form->DEFORMED_SHAPE_VIEW, 1);
    EXPECT_EQ(form->MODEL_VIEW, 0);

    // Reopened: option [2] and its size come back; the step is 1 again.
    form->SpeedButton23Click(nullptr);
    dialog = Open<TSetPlasticHingeDisplayForm>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->PH_DisplayRadioGroupIndex(), 1);
    EXPECT_EQ(dialog->LabeledEdit3->text(), "0.02");
    EXPECT_EQ(dialog->LabeledEdit2->text(), "1");

    // Option [3]: no threshold, every mark of the Standard Size; animated from step 2 with the
    // deformed shape: steps 3, 4, 5.
    dialog->SetPH_DisplayRadioGroupIndex(2);
    dialog->LabeledEdit3->setText("0.5");
    dialog->LabeledEdit2->setText("2");
    dialog->CheckBox1->setChecked(true);
    dialog->LabeledEdit1->setText("100");
    dialog->CheckBox2->setChecked(true);
    dialog->BitBtn1Click();
    EXPECT_FLOAT_EQ(form->StateThreshold, 0.0F);
    // A threshold of 0 cannot be divided by; the scale then is that of a threshold of 0.01: 10 x
    // 0.5 x 100 = 500.
    EXPECT_FLOAT_EQ(LineElement::axialScale, 10 * 0.5F * 100);
    EXPECT_EQ(form->StateLegendText, "0.5  Plastic Hinge");
    EXPECT_EQ(form->Results().HingeStateKind, 1);
    // OK draws step 2 with the deformed shape: 100 x 0.001 x 2 x 2 = 0.4, so node 2 stands at 1.4.
    EXPECT_FLOAT_EQ(NodeNumbered(2)->displayX, 1.0F + 100 * 0.004F);
    ASSERT_TRUE(form->Timer3->isActive());
    // The ticks pass from the second element file to the third between steps 4 and 5, while the
    // nodes stay in their one file.
    EXPECT_EQ(RunTicks(form->Timer3, &TMainForm::Timer3Timer),
              (std::vector<std::string>{"Analysis Step: 3/5", "Analysis Step: 4/5", "Analysis Step: 5/5"}));
    EXPECT_NEAR(truss->hingeValues[0], ElementValue(5, 19), 1e-12);
    EXPECT_FLOAT_EQ(NodeNumbered(2)->displayX, 1.0F + 100 * 0.010F);
    // The node step has to follow the hinge step, or the shape and the marks would show different
    // moments.
    EXPECT_EQ(form->Results().NodeStep, 5);
    EXPECT_TRUE(ui.messages.empty());
}

// Option [3] as a user works it: the size typed is the size of every mark, the reopened dialog
// shows that size, and OK pressed without a change keeps it.
TEST_F(TMainFormResultsTest, TheIdenticalHingeSizeComesBackWhenTheDialogIsOpenedAgain)
{
    WriteStepCounts(2, 2);
    WriteElementChunk("1", 1, 2);
    WriteNodeChunk("1", 1, 2);
    // Opens the dialog through the button as a user does. Checks here use EXPECT because the
    // ASSERT macros return no value, which a lambda that returns a pointer cannot do; callers
    // assert on the result.
    const auto openDialog = [this] {
        form->SpeedButton23Click(nullptr);
        auto* dialog = Open<TSetPlasticHingeDisplayForm>();
        EXPECT_NE(dialog, nullptr);
        if (dialog != nullptr) {
            EXPECT_TRUE(dialog->isVisible());
        }
        return dialog;
    };
    auto* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->LabeledEdit3->text(), "0.01");
    QRadioButton* identical = nullptr;
    // The button is found by its label, so the test depends on what the user sees and not on the
    // order of the options.
    for (QRadioButton* button : dialog->findChildren<QRadioButton*>())
        if (button->text() == "[3] Show Plastic Hinges in an Identical Size") identical = button;
    ASSERT_NE(identical, nullptr);
    QTest::mouseClick(identical, Qt::LeftButton);
    EXPECT_EQ(dialog->PH_DisplayRadioGroupIndex(), 2);
    dialog->LabeledEdit3->setFocus();
    // Select all first, so that the typed text replaces the old value and is not added to it.
    QTest::keyClick(dialog->LabeledEdit3, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(dialog->LabeledEdit3, "0.05");
    EXPECT_EQ(dialog->LabeledEdit3->text(), "0.05");
    QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    // In this option the size goes to the shared mark size and the threshold is 0; the two never
    // carry the typed value together.
    EXPECT_FLOAT_EQ(HingeMarkSize::Identical(), 0.05F);
    EXPECT_FLOAT_EQ(form->StateThreshold, 0.0F);
    EXPECT_EQ(form->StateLegendText, "0.05  Plastic Hinge");

    // Opened again: option [3] with the size in use; OK as it stands leaves every mark that size.
    dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->PH_DisplayRadioGroupIndex(), 2);
    EXPECT_EQ(dialog->LabeledEdit3->text(), "0.05");
    // OK without a change must read back the shown text to the same size, so showing and reading
    // the field have to agree.
    QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    EXPECT_FLOAT_EQ(HingeMarkSize::Identical(), 0.05F);
    EXPECT_EQ(form->StateLegendText, "0.05  Plastic Hinge");
}

// Option [3] with a size that is not above 0, no number of single precision, or too large for its
// marks to be drawn: refused with the field's name before anything changes, the dialog stays open
// on what was typed; a size above 0 then goes through as typed.
TEST_F(TMainFormResultsTest, AnIdenticalHingeSizeThatCannotBeDrawnIsRefusedWithTheFieldNamed)
{
    WriteStepCounts(2, 2);
    WriteElementChunk("1", 1, 2);
    WriteNodeChunk("1", 1, 2);
    form->SpeedButton23Click(nullptr);
    auto* dialog = Open<TSetPlasticHingeDisplayForm>();
    ASSERT_NE(dialog, nullptr);
    QRadioButton* identical = nullptr;
    for (QRadioButton* button : dialog->findChildren<QRadioButton*>())
        if (button->text() == "[3] Show Plastic Hinges in an Identical Size") identical = button;
    ASSERT_NE(identical, nullptr);
    QTest::mouseClick(identical, Qt::LeftButton);
    ASSERT_EQ(dialog->PH_DisplayRadioGroupIndex(), 2);
    // Kept before the first attempt; the refused sizes must leave all three as they are.
    const float thresholdBefore = form->StateThreshold;
    const float circleBefore = LineElement::circleScale;
    const std::string legendBefore = form->StateLegendText;
    // Types as a user would, replacing the whole field, because setting the text directly would
    // bypass the key handling of the field.
    const auto typeSize = [dialog](const char* text) {
        dialog->LabeledEdit3->setFocus();
        QTest::keyClick(dialog->LabeledEdit3, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dialog->LabeledEdit3, text);
    };

    // 1e400 is beyond double precision and 1e50 beyond single precision, whose largest value is
    // about 3.4e38; both count as no number. 1e38 fits, but times 10 pixels and a factor of 100 it
    // becomes 1e41, which does not.
    const struct {
        const char* typed;
        const char* message;
    } refused[] = {{"0", "Standard Size: '0' must be greater than 0"},
                   {"-1", "Standard Size: '-1' must be greater than 0"},
                   {"-0.05", "Standard Size: '-0.05' must be greater than 0"},
                   {"inf", "Standard Size: 'inf' is not a number"},
                   {"nan", "Standard Size: 'nan' is not a number"},
                   {"1e400", "Standard Size: '1e400' is not a number"},
                   {"1e50", "Standard Size: '1e50' is not a number"},
                   // Single precision holds the size, but not the marks drawn that size (a mark
                   // of size 1 spans ten pixels of 1 m here, a hundred times over).
                   {"1e38", "Standard Size: '1e38' is too large to draw"},
                   {"3.4e38", "Standard Size: '3.4e38' is too large to draw"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.typed);
        // Cleared for each size, so the comparison covers this attempt alone.
        ui.messages.clear();
        typeSize(c.typed);
        QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
        EXPECT_EQ(ui.messages, std::vector<std::string>{c.message});
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->LabeledEdit3->text(), c.typed);
        // Still 0, the value TearDown leaves: a size must be checked in full before it is stored.
        EXPECT_EQ(HingeMarkSize::Identical(), 0.0F);
        EXPECT_EQ(form->StateThreshold, thresholdBefore);
        EXPECT_EQ(LineElement::circleScale, circleBefore);
        // The marks have not been shown yet in this test, and a refused OK must not switch them
        // on.
        EXPECT_EQ(form->ShowElementStates, 0);
        EXPECT_EQ(form->StateLegendText, legendBefore);
    }

    ui.messages.clear();
    // The dialog that refused nine sizes is used again, so a refusal must leave it fully usable.
    typeSize("0.05");
    QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    EXPECT_FLOAT_EQ(HingeMarkSize::Identical(), 0.05F);
    EXPECT_EQ(form->ShowElementStates, 1);
    form->SpeedButton23Click(nullptr);
    dialog = Open<TSetPlasticHingeDisplayForm>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->PH_DisplayRadioGroupIndex(), 2);
    EXPECT_EQ(dialog->LabeledEdit3->text(), "0.05");
}

// Options [1] and [2] draw each mark its value over the Standard Size: a size so small that the
// scale is beyond single precision is refused with the field named, nothing changed; 0 keeps its
// meaning (the default scale) and an ordinary size is taken.
TEST_F(TMainFormResultsTest, AStandardSizeTooSmallToDrawIsRefusedInTheScaledOptions)
{
    WriteStepCounts(2, 2);
    WriteElementChunk("1", 1, 2);
    WriteNodeChunk("1", 1, 2);
    // The button is pressed again for the second option, because the accepted size at the end of a
    // pass closes the dialog.
    for (const char* optionText : {"[1]", "[2]"}) {
        SCOPED_TRACE(optionText);
        form->SpeedButton23Click(nullptr);
        auto* dialog = Open<TSetPlasticHingeDisplayForm>();
        ASSERT_NE(dialog, nullptr);
        QRadioButton* option = nullptr;
        for (QRadioButton* button : dialog->findChildren<QRadioButton*>())
            if (button->text().startsWith(optionText)) option = button;
        ASSERT_NE(option, nullptr);
        QTest::mouseClick(option, Qt::LeftButton);
        const auto typeSize = [dialog](const char* text) {
            dialog->LabeledEdit3->setFocus();
            QTest::keyClick(dialog->LabeledEdit3, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(dialog->LabeledEdit3, text);
        };
        // Read in each pass, since the first option has left its own accepted values behind.
        const float thresholdBefore = form->StateThreshold;
        const float circleBefore = LineElement::circleScale;
        // These sizes are above 0 in single precision, but 10 / 1e-40 = 1e41 is beyond its largest
        // value of about 3.4e38. The sign makes no difference.
        for (const char* typed : {"1e-40", "-1e-40", "1e-45"}) {
            SCOPED_TRACE(typed);
            ui.messages.clear();
            typeSize(typed);
            QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
            EXPECT_EQ(ui.messages,
                      std::vector<std::string>{std::string("Standard Size: '") + typed + "' is too small to draw"});
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(form->StateThreshold, thresholdBefore);
            EXPECT_EQ(LineElement::circleScale, circleBefore);
        }
        ui.messages.clear();
        typeSize("0.05");
        QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
        EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
        // Option [1] stores the size with a plus and option [2] with a minus sign, so the sizes
        // are compared without it.
        EXPECT_FLOAT_EQ(std::fabs(form->StateThreshold), 0.05F);
        // A scale that overflowed would be infinite, which is the state the refusals are there to
        // prevent.
        EXPECT_TRUE(std::isfinite(LineElement::circleScale));
    }
}

// The Standard Size follows one rule in the three options, each worked as a user does (the
// option clicked, the size typed, OK pressed): a size too large or too small for its marks to be
// drawn, or no number, is refused alike in every option with the field named and nothing
// changed; an ordinary size is taken with the option's sign, 0 is the default size of options
// [1] and [2] and no identical size.
TEST_F(TMainFormResultsTest, TheStandardSizeIsTakenOrRefusedAlikeInTheThreeOptions)
{
    WriteStepCounts(2, 2);
    WriteElementChunk("1", 1, 2);
    WriteNodeChunk("1", 1, 2);
    // What one option should do with one typed size: either a message, or the threshold and the
    // identical size it leaves.
    struct Outcome {
        const char* message;  // nullptr: taken
        float threshold;
        float identical;
    };
    // The two numbers are fillers; for a refusal the test compares with the values from before and
    // does not look at them.
    const auto refused = [](const char* text) { return Outcome{text, 0.0F, 0.0F}; };
    // Each row gives one typed text and its outcome under options [1], [2] and [3]. Options [1]
    // and [2] set the sign themselves, so -0.05 is as good as 0.05 there, while option [3] checks
    // for a size above 0 first, which is why -3.4e38 gets that message and not the one about being
    // too large.
    const struct {
        const char* typed;
        Outcome option[3];
    } cases[] = {
        {"0.05", {{nullptr, 0.05F, 0.0F}, {nullptr, -0.05F, 0.0F}, {nullptr, 0.0F, 0.05F}}},
        {"-0.05",
         {{nullptr, 0.05F, 0.0F}, {nullptr, -0.05F, 0.0F}, refused("Standard Size: '-0.05' must be greater than 0")}},
        {"0", {{nullptr, 0.0F, 0.0F}, {nullptr, 0.0F, 0.0F}, refused("Standard Size: '0' must be greater than 0")}},
        {"1e38",
         {refused("Standard Size: '1e38' is too large to draw"), refused("Standard Size: '1e38' is too large to draw"),
          refused("Standard Size: '1e38' is too large to draw")}},
        {"-3.4e38",
         {refused("Standard Size: '-3.4e38' is too large to draw"),
          refused("Standard Size: '-3.4e38' is too large to draw"),
          refused("Standard Size: '-3.4e38' must be greater than 0")}},
        {"1e-40",
         {refused("Standard Size: '1e-40' is too small to draw"),
          refused("Standard Size: '1e-40' is too small to draw"),
          refused("Standard Size: '1e-40' is too small to draw")}},
        // Below single precision: no size of 0 in disguise.
        {"1e-50",
         {refused("Standard Size: '1e-50' is too small to draw"),
          refused("Standard Size: '1e-50' is too small to draw"),
          refused("Standard Size: '1e-50' is too small to draw")}},
        {"1e50",
         {refused("Standard Size: '1e50' is not a number"), refused("Standard Size: '1e50' is not a number"),
          refused("Standard Size: '1e50' is not a number")}},
        {"abc",
         {refused("Standard Size: 'abc' is not a number"), refused("Standard Size: 'abc' is not a number"),
          refused("Standard Size: 'abc' is not a number")}},
    };
    const char* const options[] = {"[1]", "[2]", "[3]"};
    for (const auto& c : cases) {
        // The option's place in the table is also its index in the dialog, which is checked after
        // the click.
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(std::string(options[k]) + " " + c.typed);
            const Outcome& expected = c.option[k];
            form->SpeedButton23Click(nullptr);
            auto* dialog = Open<TSetPlasticHingeDisplayForm>();
            ASSERT_NE(dialog, nullptr);
            QRadioButton* option = nullptr;
            for (QRadioButton* button : dialog->findChildren<QRadioButton*>())
                if (button->text().startsWith(options[k])) option = button;
            ASSERT_NE(option, nullptr);
            QTest::mouseClick(option, Qt::LeftButton);
            ASSERT_EQ(dialog->PH_DisplayRadioGroupIndex(), k);
            dialog->LabeledEdit3->setFocus();
            QTest::keyClick(dialog->LabeledEdit3, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(dialog->LabeledEdit3, c.typed);
            // Earlier cases leave accepted values in the window and in the static fields, so a
            // refusal is compared with the state just before OK and not with fixed numbers.
            const float thresholdBefore = form->StateThreshold;
            const float identicalBefore = HingeMarkSize::Identical();
            const float circleBefore = LineElement::circleScale;
            const std::string legendBefore = form->StateLegendText;
            ui.messages.clear();
            QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
            if (expected.message != nullptr) {
                EXPECT_EQ(ui.messages, std::vector<std::string>{expected.message});
                EXPECT_TRUE(dialog->isVisible());
                EXPECT_EQ(dialog->LabeledEdit3->text(), c.typed);
                EXPECT_EQ(form->StateThreshold, thresholdBefore);
                EXPECT_EQ(HingeMarkSize::Identical(), identicalBefore);
                EXPECT_EQ(LineElement::circleScale, circleBefore);
                EXPECT_EQ(form->StateLegendText, legendBefore);
                // A refused dialog is still open, so it is closed here to let the next case start
                // from a newly opened one.
                dialog->close();
            } else {
                EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
                EXPECT_FLOAT_EQ(form->StateThreshold, expected.threshold);
                EXPECT_FLOAT_EQ(HingeMarkSize::Identical(), expected.identical);
                // For 0.05 the scale is 10 / 0.05 = 200 times the units per pixel; for a threshold
                // of 0 it is 1000 times, as for 0.01.
                EXPECT_FLOAT_EQ(LineElement::circleScale,
                                TMainForm::StateMarkScale(expected.threshold, GridDB::Instance()->scale));
                EXPECT_TRUE(std::isfinite(LineElement::circleScale) && LineElement::circleScale != 0.0F);
                // The legend shows the text as typed, so "-0.05" keeps its sign under option [1],
                // although the threshold there is 0.05.
                EXPECT_EQ(form->StateLegendText, std::string(c.typed) + "  Plastic Hinge");
            }
        }
    }
}

TEST_F(TMainFormResultsTest, HingesWithOtherNodeStepsShowNoDeformedShape)
{
    form->AnimationMemoryBudget = 4;
    // Four node steps against two element steps: step k of one is not the same moment as step k of
    // the other, so no shape may be drawn under the hinges.
    WriteStepCounts(4, 2);
    WriteElementChunk("1", 1, 2);
    WriteNodeChunk("1", 1, 4);
    // The choice is already on from an earlier display, as it were; it must have no effect when
    // the node steps do not match.
    form->Results().HingeShowDeformedChecked = 1;
    form->SpeedButton23Click(nullptr);
    EXPECT_TRUE(form->Results().NodeReaders().empty());
    auto* dialog = Open<TSetPlasticHingeDisplayForm>();
    ASSERT_NE(dialog, nullptr);
    // The check box and its scale field are hidden together, so the user cannot ask for a shape
    // that cannot be shown.
    EXPECT_TRUE(dialog->CheckBox1->isHidden());
    EXPECT_TRUE(dialog->LabeledEdit1->isHidden());
    dialog->LabeledEdit2->setText("2");
    dialog->BitBtn1Click();
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    // Node 2 stays at its model position although a displacement of 0.004 for step 2 is in the
    // node file.
    EXPECT_FLOAT_EQ(NodeNumbered(2)->displayX, 1.0F);
    // The hinges are still read: component 19 at step 2 is 19.002.
    EXPECT_NEAR(truss->hingeValues[0], ElementValue(2, 19), 1e-12);
}

// ---- Energies and plots ----

TEST_F(TMainFormResultsTest, TheEnergyAndPlotWindowsOpenOnTheTablesTheWindowRead)
{
    RegisterDialogs();
    // Unregisters the dialogs on every way out of the test, assertions included.
    struct Unregister {
        ~Unregister()
        {
            for (DialogName name : DialogNames::All) DialogFactory::Instance().Unregister(name);
        }
    } unregister;
    WriteStepCounts(2, 2);
    // Three heading lines, then one row per step, so the two rows give a step count of 2. The
    // temporary stream closes with the statement, before the button reads the file.
    std::ofstream(base + ".Energy") << "Energy of the run\n"
                                       "Analysis Unbalanced Input Kinetic Damping Strain\n"
                                       "Time/Step Energy_Ratio Energy Energy Energy Energy\n"
                                       "0.01 0 1 0.25 0.25 0.5\n"
                                       "0.02 0 2 0.5 0.5 1\n";
    form->SpeedButton29Click(nullptr);
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    ASSERT_NE(form->Results().EnergyReader, nullptr);
    EXPECT_EQ(form->Results().EnergyStepCount, 2);
    MainFormDialog* energy = form->OpenDialog(DialogNames::TShowEnergyForm);
    ASSERT_NE(energy, nullptr);
    auto* window = dynamic_cast<TShowEnergyForm*>(energy->Widget());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->StepCount, 2u);
    // The window must show the very columns the reader holds, so a difference means that a table
    // was mixed up on the way.
    EXPECT_EQ(window->EnergyColumns, form->Results().EnergyReader->Columns);
    EXPECT_TRUE(window->isVisible());

    form->SpeedButton30Click(nullptr);
    MainFormDialog* plots = form->OpenDialog(DialogNames::TDisplayResponseTimeHistoryForm);
    ASSERT_NE(plots, nullptr);
    EXPECT_NE(dynamic_cast<TDisplayResponseTimeHistoryForm*>(plots->Widget()), nullptr);
}

// ---- Groups, scales, Rayleigh coefficients, loads ----

TEST_F(TMainFormResultsTest, ShownGroupsGetEvenlySpacedColoursAndTheFindersGoByName)
{
    // Local objects that the form only points to, so the list has to be emptied before they go out
    // of scope.
    AbsGroup groups[4] = {AbsGroup("G1"), AbsGroup("G2"), AbsGroup("G3"), AbsGroup("G4")};
    for (AbsGroup& g : groups) form->ShownGroups.push_back(&g);
    form->AssignGroupColors();
    // With four groups the colours move in steps of 1/4. Red is k / 4 and blue (k + 1) / 4, while
    // green starts at 0.75, reaches 1 and goes on from 0.
    const std::vector<std::array<float, 3>> expected{
        {0.0F, 0.75F, 0.25F}, {0.25F, 1.0F, 0.5F}, {0.5F, 0.0F, 0.75F}, {0.75F, 0.25F, 1.0F}};
    ASSERT_EQ(MainWindowProbe::ShownGroupColors(*form).size(), 4u);
    for (std::size_t k = 0; k < 4; ++k)
        for (int c = 0; c < 3; ++c)
            EXPECT_FLOAT_EQ(MainWindowProbe::ShownGroupColors(*form)[k][c], expected[k][c]) << k << " " << c;

    float r = -1, g = -1, b = -1;
    // The groups have colours but no elements yet, so the search must fail.
    EXPECT_FALSE(form->FindElementGroupColor(truss, r, g, b));
    // An element of the same name in the third group (the truss itself need not be in it).
    LineElement twin(kTruss, NodeNumbered(1), NodeNumbered(2));
    // The search compares names. The twin in the third group comes before the truss itself in the
    // fourth, so the third group's colour is the one expected.
    twin.name = truss->name;
    groups[2].lineElements.push_back(&twin);
    groups[3].lineElements.push_back(truss);
    ASSERT_TRUE(form->FindElementGroupColor(truss, r, g, b));
    EXPECT_FLOAT_EQ(r, 0.5F);
    EXPECT_FLOAT_EQ(g, 0.0F);
    EXPECT_FLOAT_EQ(b, 0.75F);
    // The groups hold a pointer to the local twin, which is destroyed before them, and one to a
    // truss they do not own, so both lists are emptied first.
    groups[2].lineElements.clear();
    groups[3].lineElements.clear();
    // The form outlives the local groups and must not keep pointers to them; assigning colours to
    // an empty list has to clear the old ones.
    form->ShownGroups.clear();
    form->AssignGroupColors();
    EXPECT_TRUE(MainWindowProbe::ShownGroupColors(*form).empty());
}

TEST_F(TMainFormResultsTest, AStateValueEqualToTheThresholdIsTenPixelsLong)
{
    struct Case {
        float threshold;
        double unitsPerPixel;
        float scale;
    };
    // The scale is 10 x units per pixel / threshold: 10 x 0.5 / 0.02 = 250, with the threshold's
    // sign kept. A threshold of 0 counts as 0.01 and gives 500.
    for (const Case& c :
         {Case{0.02F, 0.5, 250.0F}, Case{-0.02F, 0.5, -250.0F}, Case{0.0F, 0.5, 500.0F}, Case{0.01F, 2.0, 2000.0F}}) {
        SCOPED_TRACE(c.threshold);
        EXPECT_FLOAT_EQ(TMainForm::StateMarkScale(c.threshold, c.unitsPerPixel), c.scale);
        // Skipped for 0, where the product would be 0 whatever the scale. For 0.02 it is 0.02 x
        // 250 / 0.5 = 10 pixels.
        if (c.threshold != 0.0F) {
            EXPECT_FLOAT_EQ(c.threshold * TMainForm::StateMarkScale(c.threshold, c.unitsPerPixel) / c.unitsPerPixel,
                            10.0F);
        }
    }
    GridDB::Instance()->scale = 2.0;
    // Both setters take the units per pixel from the grid: 10 x 2 / 0.04 = 500.
    form->SetJointStateScale(0.04F);
    form->SetLineStateScale2(0.04F);
    EXPECT_FLOAT_EQ(TMainForm::JointStateScale, 500.0F);
    EXPECT_FLOAT_EQ(LineElement::squareScale, 500.0F);
}

TEST_F(TMainFormResultsTest, RayleighCoefficientsComeFromTheEigenFileWhateverItsSuffixCase)
{
    // With no file the load returns false and names the suffix in capitals; the file written next
    // has it in mixed case and must still be found.
    EXPECT_FALSE(form->LoadRayleighCoefficients());
    EXPECT_EQ(ui.messages, (std::vector<std::string>{base + ".EIGEN  does not exist!"}));
    std::ofstream(base + ".Eigen") << "  Natural Period\n\n  Period of Mode 1  = 3.0384E-01Sec.\n"
                                      "       Alpha                 Beta\n"
                                      "  1.49635000E+00       1.33658000E-03      \n";
    // The numbers stand in the line below the heading with the two names, after other text that
    // has to be passed over.
    ASSERT_TRUE(form->LoadRayleighCoefficients());
    EXPECT_FLOAT_EQ(MainWindowProbe::RayleighAlpha(*form), 1.49635F);
    EXPECT_FLOAT_EQ(MainWindowProbe::RayleighBeta(*form), 0.00133658F);
    ASSERT_NE(form->Results().EigenReader, nullptr);
    std::ofstream(base + ".Eigen", std::ios::trunc)
        << "       Alpha                 Beta\n       N/A                   N/A\n";
    // N/A in place of numbers is no failure: the load succeeds and sets both coefficients to 0, so
    // the values of the first load must not remain.
    ASSERT_TRUE(form->LoadRayleighCoefficients());
    EXPECT_FLOAT_EQ(MainWindowProbe::RayleighAlpha(*form), 0.0F);
    EXPECT_FLOAT_EQ(MainWindowProbe::RayleighBeta(*form), 0.0F);
}

TEST_F(TMainFormResultsTest, ShowGroupsPressedTwiceSwitchesTheGroupPictureOffWithoutADialog)
{
    RegisterStandIn(DialogNames::TSeDisplayGroupForm);
    RegisterStandIn(DialogNames::TSetLoadDisplayForm);
    form->SpeedButton26Click(nullptr);
    ASSERT_EQ(standIns.size(), 1u);
    MainWindowProbe::GROUP_VIEW(*form) = 1;  // the group dialog's OK
    form->MODEL_VIEW = 0;
    form->SpeedButton26Click(nullptr);
    EXPECT_EQ(standIns.size(), 1u);
    EXPECT_EQ(MainWindowProbe::GROUP_VIEW(*form), 0);
    EXPECT_EQ(form->MODEL_VIEW, 1);
    // The load button differs from the group button: with loads on display it switches them off
    // and opens its dialog in the same press.
    form->DisplayNodalLoad = 1;
    form->SpeedButton25Click(nullptr);
    EXPECT_EQ(standIns.size(), 2u);
    EXPECT_EQ(form->DisplayNodalLoad, 0);
    EXPECT_EQ(dialogLog.back(), "TSetLoadDisplayForm Create");
    // The dialog is given the window itself as its context, the object through which it acts on
    // the display.
    EXPECT_EQ(standIns.back()->context, form.get());
}

}  // namespace
