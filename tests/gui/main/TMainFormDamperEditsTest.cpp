// Dampers edited as the user edits them in the main window: Edit > Edit Line Elements > "Divide"
// on the damper of examples/frame_damper.ipt, and "Merge" of a damper with a truss or a
// beam-column, either selected first. Both are refused with their reason: nothing changes, on
// screen (no "Done!", the caption unmarked, the selection kept, the divide dialog left open) or on
// disk, the undo history included. A merge of elements in one line beside them is done, and names
// the damper it left.
#include "dialogs/TDivideElemForm.h"
#include "main/support/MainFormFixture.h"
#include "model/AbsCommand.h"
#include "model/LineElement.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// An edit that changes nothing, for the undo history to hold.
struct NoEdit : AbsCommand {
    void Execute() override {}
    void Unexecute() override {}
};

class TMainFormDamperEditsTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        Register<TDivideElemForm>();
        ASSERT_TRUE(folder_.isValid());
        form = std::make_unique<TMainForm>();
        form->show();
    }
    void TearDown() override
    {
        ui.answers = {true};
        ui.saveAnswers = {PlatformUi::SaveChoice::Discard};
        if (form->PlaneView != nullptr || form->View3D != nullptr) form->CloseAllExecute(nullptr);
        form.reset();
        MainFormTest::TearDown();
    }

    // Opens the model text as a file of the test's folder, saves it once (the file is then the
    // program's own save) and gives the undo history an edit; the saved text.
    std::string OpenAndSave(const std::string& text)
    {
        path_ = (fs::path(folder_.path().toStdString()) / "model.ipt").string();
        std::ofstream(path_, std::ios::binary) << text;
        ui.fileNames.push_back(path_);
        form->DataRead->trigger();
        EXPECT_NE(form->PlaneView, nullptr);
        QApplication::processEvents();
        form->SaveAs1->trigger();
        EXPECT_FALSE(form->ModelChanged());
        CommandHistoryCenter::Instance()->Push(std::make_unique<NoEdit>());
        ui.messages.clear();
        ui.questions.clear();
        return ReadText(path_);
    }
    static LineElement* Element(const std::string& name) { return ElementDB::Instance()->FindLineElementByName(name); }

    // Nothing changed: the file, the caption, the undo history; and a save writes the same file.
    void ExpectNothingChanged(const std::string& saved)
    {
        EXPECT_FALSE(form->ModelChanged());
        EXPECT_FALSE(form->windowTitle().startsWith('*'));
        EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), 1U);
        EXPECT_TRUE(CommandHistoryCenter::Instance()->CanUndo());
        EXPECT_EQ(ReadText(path_), saved);
        form->SaveAs1->trigger();
        EXPECT_EQ(ReadText(path_), saved);
    }

    QTemporaryDir folder_;
    std::string path_;
    std::unique_ptr<TMainForm> form;
};

TEST_F(TMainFormDamperEditsTest, DivideOfTheDamperIsRefusedAndTheDialogStaysOpen)
{
    const std::string saved = OpenAndSave(ReadText(fs::path(TestPaths::Examples()) / "frame_damper.ipt"));
    LineElement* damper = Element("D");
    ASSERT_NE(damper, nullptr);
    ASSERT_EQ(damper->kind, kDamper);
    form->SelectedLineElements = {damper};
    form->DivideElem->trigger();
    auto* divide = dynamic_cast<TDivideElemForm*>(form->OpenDialog(DialogNames::TDivideElemForm));
    ASSERT_NE(divide, nullptr);
    QPointer<QWidget> open = divide;
    // Into 3 pieces, as the user types it.
    divide->LabeledEdit1->setFocus();
    divide->LabeledEdit1->selectAll();
    QTest::keyClicks(divide->LabeledEdit1, "3");
    QTest::mouseClick(divide->BitBtn1, Qt::LeftButton);

    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Damper D is one device between its two nodes: dampers in series "
                                                     "would damp otherwise, so a damper is not divided\n"
                                                     "No element was divided."}));
    ASSERT_FALSE(open.isNull());
    EXPECT_TRUE(open->isVisible());
    EXPECT_EQ(Element("D"), damper);
    EXPECT_EQ(form->SelectedLineElements, (std::vector<LineElement*>{damper}));
    EXPECT_EQ(ElementDB::Instance()->GetAllLineElements().size(), 4U);
    ExpectNothingChanged(saved);
    open->close();
}

// The pair selected truss first, as the user met it (a truss from N1 to N3 in place of both), and
// damper first.
TEST_F(TMainFormDamperEditsTest, MergeOfADamperAndATrussIsRefusedInEitherOrder)
{
    const std::string model = "KORVAL\nA damper and a truss\nkN\nm\n"
                              "Material Elastic STEEL 2e8\n"
                              "GUI_DAPMER_PROPERTIES  VD1  KELVIN_MODEL  DEFINED_By_STIFFNESS  1000  "
                              "DEFINED_By_DAMPER  35  0.4\n"
                              "Node N1 0 0 0\nNode N2 4 0 0\nNode N3 8 0 0\nNode N4 4 -3 0\n"
                              "DOF N1 -1 -1 -1 -1 -1 -1\nDOF N3 0 -1 -1 -1 -1 -1\nDOF N4 -1 -1 -1 -1 -1 -1\n"
                              "Element Truss T4 N4 N2 STEEL 0.01\n"
                              "Element  Damper  D1 N1 N2 GUI_dp0xMat0f_of_D1 1  35  0.4  1 0  0  0\n"
                              "Material Elastic GUI_dp0xMat0f_of_D1  4000  0\n"
                              "GUI_Element  VD_Element  D1 N1 N2 VD1  1 0  0\n"
                              "Element Truss T2 N2 N3 STEEL 0.01\n"
                              "LoadPattern NodalLoad DL N3 10 0 0 0 0 0\nAnalysis Gravity DL 1\nSTOP\n";
    const std::string saved = OpenAndSave(model);
    for (const bool trussFirst : {true, false}) {
        SCOPED_TRACE(trussFirst ? "truss first" : "damper first");
        ui.messages.clear();
        const std::vector<LineElement*> chosen = trussFirst ? std::vector<LineElement*>{Element("T2"), Element("D1")}
                                                            : std::vector<LineElement*>{Element("D1"), Element("T2")};
        ASSERT_NE(chosen[0], nullptr);
        ASSERT_NE(chosen[1], nullptr);
        form->SelectedLineElements = chosen;
        form->MergeElem->trigger();
        EXPECT_EQ(ui.messages,
                  (std::vector<std::string>{
                      trussFirst ? "Truss T2 and damper D1 are elements of two kinds; an element merged of them would "
                                   "be one of the kinds over the length of both\nNo element was merged."
                                 : "Damper D1 and truss T2 are elements of two kinds; an element merged of them would "
                                   "be one of the kinds over the length of both\nNo element was merged."}));
        EXPECT_EQ(form->SelectedLineElements, chosen);
        ASSERT_NE(Element("D1"), nullptr);
        ASSERT_NE(Element("T2"), nullptr);
        EXPECT_EQ(Element("D1")->kind, kDamper);
        EXPECT_EQ(Element("T2")->kind, kTruss);
        ExpectNothingChanged(saved);
        // The save cleared the history: the next round starts with an edit to undo again.
        CommandHistoryCenter::Instance()->Push(std::make_unique<NoEdit>());
    }
}

// The example with lines added before its load pattern.
std::string DamperFrameWith(const std::string& lines)
{
    std::string text = ReadText(fs::path(TestPaths::Examples()) / "frame_damper.ipt");
    const std::size_t at = text.find("LoadPattern ");
    EXPECT_NE(at, std::string::npos);
    text.insert(at, lines);
    return text;
}

// Elements that do not continue one another in one line merge with none. The roof truss R meets
// the damper D at node A2 at an angle; so does a beam-column X drawn on from A2 a little off the
// damper's line (to 12, 7.25 where the line runs to 12, 7: 2 degrees). Either selected first,
// Merge names both and why and changes nothing: the model, the selection, the caption, the file a
// save writes and the undo history stay.
TEST_F(TMainFormDamperEditsTest, MergeOfAPairNotInOneLineIsRefusedNamingBoth)
{
    struct Case {
        const char* what;
        std::string model;
        const char* first;
        const char* second;
        const char* message;
    };
    const std::string example = ReadText(fs::path(TestPaths::Examples()) / "frame_damper.ipt");
    const std::string offLine = DamperFrameWith("Node A3 12 7.25 0\nElement BeamColumn X A2 A3 COLUMN\n");
    const Case cases[] = {
        {"damper, then roof truss", example, "D", "R",
         "Damper D and truss R turn at node A2: they are not in one line\nNo element was merged."},
        {"roof truss, then damper", example, "R", "D",
         "Truss R and damper D turn at node A2: they are not in one line\nNo element was merged."},
        {"damper, then beam-column off its line", offLine, "D", "X",
         "Damper D and beam-column X turn at node A2: they are not in one line\nNo element was merged."},
        {"beam-column off the line, then damper", offLine, "X", "D",
         "Beam-column X and damper D turn at node A2: they are not in one line\nNo element was merged."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string saved = OpenAndSave(c.model);
        const std::size_t elementCount = ElementDB::Instance()->GetAllLineElements().size();
        const std::vector<LineElement*> chosen{Element(c.first), Element(c.second)};
        ASSERT_NE(chosen[0], nullptr);
        ASSERT_NE(chosen[1], nullptr);
        form->SelectedLineElements = chosen;
        form->MergeElem->trigger();
        EXPECT_EQ(ui.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(form->SelectedLineElements, chosen);
        EXPECT_EQ(Element(c.first), chosen[0]);
        EXPECT_EQ(Element(c.second), chosen[1]);
        EXPECT_EQ(ElementDB::Instance()->GetAllLineElements().size(), elementCount);
        ExpectNothingChanged(saved);
    }
}

// The column C2 (B2 to A2) continued in one line by a column C3 of its section from A2 to A3
// (6, 7): the two merge into one column from B2 to A3, "Done!", whatever else is selected. The
// damper D selected with them merges with neither and is named with why, before "Done!". A merge
// cannot be undone.
TEST_F(TMainFormDamperEditsTest, MergeOfAPairInOneLineIsDoneAndNamesWhatItLeft)
{
    struct Case {
        const char* what;
        std::vector<const char*> chosen;
        const char* message;
    };
    const Case cases[] = {
        {"the pair", {"C2", "C3"}, "Done!"},
        {"the damper first",
         {"D", "C2", "C3"},
         "Damper D and beam-column C2 turn at node A2: they are not in one line\n"
         "Damper D and beam-column C3 turn at node A2: they are not in one line\nDone!"},
        {"the damper between",
         {"C3", "D", "C2"},
         "Damper D and beam-column C3 turn at node A2: they are not in one line\n"
         "Damper D and beam-column C2 turn at node A2: they are not in one line\nDone!"},
    };
    const std::string model = DamperFrameWith("Node A3 6 7 0\nElement BeamColumn C3 A2 A3 COLUMN\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenAndSave(model);
        LineElement* damper = Element("D");
        std::vector<LineElement*> chosen;
        for (const char* name : c.chosen) chosen.push_back(Element(name));
        for (const LineElement* e : chosen) ASSERT_NE(e, nullptr);
        form->SelectedLineElements = chosen;
        form->MergeElem->trigger();
        EXPECT_EQ(ui.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(Element("C2"), nullptr);
        EXPECT_EQ(Element("C3"), nullptr);
        EXPECT_EQ(Element("D"), damper);
        int merged = 0;
        for (const LineElement* e : ElementDB::Instance()->GetAllLineElements())
            if (std::minmax(e->nodeI->name, e->nodeJ->name) == std::minmax(std::string("B2"), std::string("A3")))
                ++merged;
        EXPECT_EQ(merged, 1);
        EXPECT_EQ(ElementDB::Instance()->GetAllLineElements().size(), 4U);
        EXPECT_TRUE(form->SelectedLineElements.empty());
        EXPECT_FALSE(CommandHistoryCenter::Instance()->CanUndo());
        EXPECT_TRUE(form->ModelChanged());
        EXPECT_TRUE(form->windowTitle().startsWith('*'));
        // The next round opens the model afresh: the merge is discarded.
        ui.saveAnswers = {PlatformUi::SaveChoice::Discard};
    }
}

}  // namespace
