// Merging two dampers, as the main window merges the selected line elements: two dampers of one
// property set give one damper of that set, which the save writes as the engine's damper and the
// analysis program runs; dampers of different sets (or a damper and a part without a set), and
// dampers whose set's spring over both lengths no model file holds, merge nothing: the message
// names both and why, and the model saves the same bytes.
#include "files/ModelFile.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/CommandHistoryCenter.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/ModelEditActions.h"
#include "model/NodeDB.h"
#include "model/Selection.h"
#include "model/support/QuietEditHost.h"
#include "model/support/RecordingUi.h"
#include "records/VelocityDepProperties.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kFirstOfVD1 = "Element  Damper  D1 N1 N2 GUI_dp0xMat0f_of_D1 1  35  0.4  0 0  0  0\n"
                                "Material Elastic GUI_dp0xMat0f_of_D1  4000  0\n"
                                "GUI_Element  VD_Element  D1 N1 N2 VD1  0 0  0\n";
const std::string kSecondOfVD1 = "Element  Damper  D2 N2 N3 GUI_dp0xMat0f_of_D2 1  35  0.4  0 0  0  0\n"
                                 "Material Elastic GUI_dp0xMat0f_of_D2  4000  0\n"
                                 "GUI_Element  VD_Element  D2 N2 N3 VD1  0 0  0\n";

// Two dampers along X through N2 (4, 0, 0), by default each with a spring of 1000 kN/m (set VD1:
// modulus length x stiffness = 4000 on the damper's own material), from N1 (fixed) to N3, which
// moves in UX only under 10 kN; a cantilever column from N4 holds N2. The lines of the element
// from N2 to N3 are given, and those of the first damper may be.
std::string TwoDampers(const std::string& secondDamper, const std::string& firstDamper = kFirstOfVD1)
{
    return "KORVAL\nTwo dampers\nkN\nm\n"
           "Material Elastic STEEL 2e8\n"
           "Section BCSection S1 STEEL 0 0.01 2e-4 2e-4 1e-5 1e-3 1e-3 0 0\n"
           "GUI_DAPMER_PROPERTIES  VD1  KELVIN_MODEL  DEFINED_By_STIFFNESS  1000  DEFINED_By_DAMPER  35  0.4\n"
           "GUI_DAPMER_PROPERTIES  VD2  KELVIN_MODEL  DEFINED_By_STIFFNESS  2000  DEFINED_By_DAMPER  50  0.5\n"
           "GUI_DAPMER_PROPERTIES  VD3  KELVIN_MODEL  DEFINED_By_STIFFNESS  5e37  DEFINED_By_DAMPER  50  0.5\n"
           "Node N1 0 0 0\nNode N2 4 0 0\nNode N3 8 0 0\nNode N4 4 -3 0\n"
           "DOF N1 -1 -1 -1 -1 -1 -1\nDOF N3 0 -1 -1 -1 -1 -1\nDOF N4 -1 -1 -1 -1 -1 -1\n"
           "Element BeamColumn C1 N4 N2 S1\n" +
           firstDamper + secondDamper + "LoadPattern NodalLoad DL N3 10 0 0 0 0 0\nAnalysis Gravity DL 1\nSTOP\n";
}

// The engine's element lines of a saved model ("Element" and its type first), by their tokens.
std::vector<std::vector<std::string>> EngineElementLines(const std::string& saved, const std::string& type)
{
    std::vector<std::vector<std::string>> found;
    std::istringstream lines(saved);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string word; words >> word;) tokens.push_back(word);
        if (tokens.size() > 4 && tokens[0] == "Element" && tokens[1] == type) found.push_back(tokens);
    }
    return found;
}

// A frame of one bay (6 m) and one storey (3.5 m) with a linear viscous damper (c = 90, no spring)
// on its diagonal from B1 to A2, swung by a short ground-acceleration pulse; the damper's lines are
// given. Every element records its history (OutCode 1).
std::string DampedFrame(const std::string& damperLines, const std::string& extraNodes = "")
{
    return "KORVAL\nFrame with a diagonal damper\nkN\nm\n"
           "Node B1 0 0 0\nNode B2 6 0 0\nNode A1 0 3.5 0\nNode A2 6 3.5 0\n" +
           extraNodes +
           "DOF B1 -1 -1 -1 -1 -1 -1\nDOF B2 -1 -1 -1 -1 -1 -1\nDOF A1 0 -1 -1 -1 -1 -1\nDOF A2 0 -1 -1 -1 -1 -1\n"
           "Mass A1 10\nMass A2 10\n"
           "Material Elastic STEEL 2.0e8\n"
           "Section BCSection COLUMN STEEL 0 0.012 2.0e-4 2.0e-4 1.0e-5 1.0e-3 1.0e-3 0 0\n"
           "GUI_DAPMER_PROPERTIES  VD1  KELVIN_MODEL  DEFINED_By_STIFFNESS  0  DEFINED_By_DAMPER  90  1\n"
           "Element BeamColumn C1 B1 A1 COLUMN\nElement BeamColumn C2 B2 A2 COLUMN\nElement Truss R A1 A2 STEEL 0.01\n" +
           damperLines +
           "LoadPattern GroundAccel PULSE frame_damper_eq.txt 1 1\n"
           "Analysis Dynamic Newmark PULSE 1.0 None 0 None 0 0.002 800 0 0\n"
           "Output OutFlag 1 1 0 2 2 1 1\nSTOP\n";
}

std::string DamperLines(const std::string& name, const std::string& i, const std::string& j)
{
    return "Element  Damper  " + name + " " + i + " " + j + " GUI_dp0xMat0f_of_" + name +
           " 1  90  1  1 0  0  0\nMaterial Elastic GUI_dp0xMat0f_of_" + name + "  0  0\nGUI_Element  VD_Element  " +
           name + " " + i + " " + j + " VD1  1 0  0\n";
}

// The rows of a damper's history in a run's element records (time, total force, extension, ...);
// empty when the run recorded no history of it.
std::vector<std::vector<double>> DamperHistory(const EngineRun& run, const std::string& damper)
{
    std::istringstream lines(run.ReadText(".ElemRecord"));
    std::vector<std::vector<double>> rows;
    bool inside = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.find(" : ") != std::string::npos) {
            inside = line.find("  " + damper + " : Damper Element") == 0;
            continue;
        }
        if (!inside) continue;
        std::istringstream words(line);
        std::vector<double> row;
        for (double value; words >> value;) row.push_back(value);
        if (row.size() > 3) rows.push_back(row);
    }
    return rows;
}

const std::vector<std::pair<std::string, std::string>> kPulse{{"frame_damper_eq.txt", "0 0\n0.02 3\n0.04 0\n2 0\n"}};

class MergeDampersTest : public ModelFileTest {
protected:
    static LineElement* Element(const std::string& name) { return ElementDB::Instance()->FindLineElementByName(name); }

    RecordingUi ui;
    Selection selection;
    QuietEditHost host;
    ModelEditActions actions{selection, host};
};

TEST_F(MergeDampersTest, TwoDampersOfOneSetMergeIntoADamperOfThatSetThatRuns)
{
    const std::string file = TwoDampers(kSecondOfVD1);
    const EngineRun original = EngineRun::Run(file);
    ASSERT_EQ(original.exitStatus, 0) << original.out << original.err;

    OpenText(file);
    selection.SelectedLineElements = {Element("D1"), Element("D2")};
    actions.Merge();
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Done!"}));
    EXPECT_EQ(Element("D1"), nullptr);
    EXPECT_EQ(Element("D2"), nullptr);
    std::vector<LineElement*> dampers;
    for (LineElement* e : ElementDB::Instance()->GetAllLineElements())
        if (e->kind == kDamper) dampers.push_back(e);
    ASSERT_EQ(dampers.size(), 1u);
    ASSERT_NE(dampers[0]->velocityDepProperties, nullptr);
    EXPECT_EQ(dampers[0]->velocityDepProperties->GetTag(), "VD1");

    const std::string saved = SaveText();
    const auto lines = EngineElementLines(saved, "Damper");
    ASSERT_EQ(lines.size(), 1u) << saved;
    EXPECT_EQ(lines[0][2], dampers[0]->name);
    EXPECT_EQ(lines[0][3], "N1");
    EXPECT_EQ(lines[0][4], "N3");
    // The spring over the merged length: 8 x 1000.
    EXPECT_NE(saved.find("Material Elastic GUI_dp0xMat0f_of_" + dampers[0]->name + "  8000  0\n"), std::string::npos)
        << saved;
    const EngineRun run = EngineRun::Run(saved);
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err << saved;
    // N3 (third of the four nodes) rests on the merged damper's spring alone: 10 kN / 1000 kN/m.
    EXPECT_NEAR(LastNodeResponse(run, 4, 2, 0), 0.01, 1e-6);

    // The save opens again as it stands, with nothing to note.
    ModelFile::ClearModel(session);
    const ModelFile::OpenResult reopened = ModelFile::Open(session, (directory / "saved.ipt").string());
    ASSERT_TRUE(reopened.read.completed) << reopened.read.message;
    EXPECT_TRUE(reopened.read.notes.empty()) << reopened.read.notes.front();
    EXPECT_EQ(SaveText("again.ipt"), saved);
}

// The damper on the diagonal given as two dampers of its set through a node at mid-length, both
// recording their history: merged in either order, the save gives the analysis program one damper
// of the set that records its history (OutCode 1, as its parts), and it damps the frame as the one
// damper does.
TEST_F(MergeDampersTest, TwoHalvesMergeIntoTheDamperTheyHalveInEitherOrder)
{
    const EngineRun whole = EngineRun::Run(DampedFrame(DamperLines("D", "B1", "A2")), "MODEL", kPulse);
    ASSERT_EQ(whole.exitStatus, 0) << whole.err;
    const auto expected = DamperHistory(whole, "D");
    ASSERT_EQ(expected.size(), 800U);

    const std::string halves =
        DampedFrame(DamperLines("D1", "B1", "M") + DamperLines("D2", "M", "A2"), "Node M 3 1.75 0\n");
    for (const bool firstHalfFirst : {true, false}) {
        SCOPED_TRACE(firstHalfFirst ? "D1 first" : "D2 first");
        OpenText(halves);
        ui.messages.clear();
        selection.SelectedLineElements = firstHalfFirst ? std::vector<LineElement*>{Element("D1"), Element("D2")}
                                                        : std::vector<LineElement*>{Element("D2"), Element("D1")};
        actions.Merge();
        EXPECT_EQ(ui.messages, (std::vector<std::string>{"Done!"}));
        std::vector<LineElement*> dampers;
        for (LineElement* e : ElementDB::Instance()->GetAllLineElements())
            if (e->kind == kDamper) dampers.push_back(e);
        ASSERT_EQ(dampers.size(), 1U);
        EXPECT_TRUE(dampers[0]->outputResponse);
        EXPECT_EQ(NodeDB::Instance()->FindNode("M"), nullptr);

        const std::string saved = SaveText();
        const auto lines = EngineElementLines(saved, "Damper");
        ASSERT_EQ(lines.size(), 1U) << saved;
        // name, I, J, material, area 1, c 90, exponent 1, OutCode 1, no groups, Kelvin model
        const std::vector<std::string> tail(lines[0].begin() + 6, lines[0].end());
        EXPECT_EQ(tail, (std::vector<std::string>{"1", "90", "1", "1", "0", "0", "0"})) << saved;
        const EngineRun run = EngineRun::Run(saved, "MODEL", kPulse);
        ASSERT_EQ(run.exitStatus, 0) << run.err << saved;
        const auto history = DamperHistory(run, dampers[0]->name);
        ASSERT_EQ(history.size(), expected.size()) << saved;
        double largest = 0.0;
        for (const auto& row : expected) largest = std::max(largest, std::fabs(row[1]));
        ASSERT_GT(largest, 1.0);
        for (std::size_t step = 0; step < expected.size(); ++step) {
            SCOPED_TRACE(step);
            EXPECT_EQ(history[step][0], expected[step][0]);                    // time
            EXPECT_NEAR(history[step][1], expected[step][1], 1e-3 * largest);  // total force
        }
    }
}

// Whichever part the user selected first: the message names both in that order, and the model,
// its save, the selection and the undo history are as they were.
TEST_F(MergeDampersTest, ADamperMeetingAPartOfAnotherSetOrKindMergesNothingInEitherOrder)
{
    struct Case {
        const char* name;
        std::string second;       // the lines of the element from N2 to N3
        const char* secondName;   // its name
        const char* refusal;      // the damper D1 selected first
        const char* refusalBack;  // the element from N2 to N3 selected first
        std::string first = kFirstOfVD1;
    };
    const Case cases[] = {
        {"two sets",
         "Element  Damper  D2 N2 N3 GUI_dp0xMat0f_of_D2 1  50  0.5  0 0  0  0\n"
         "Material Elastic GUI_dp0xMat0f_of_D2  8000  0\n"
         "GUI_Element  VD_Element  D2 N2 N3 VD2  0 0  0\n",
         "D2",
         "Dampers D1 and D2 carry different property sets, VD1 and VD2; a damper merged of them would carry one of "
         "them over the length of both",
         "Dampers D2 and D1 carry different property sets, VD2 and VD1; a damper merged of them would carry one of "
         "them over the length of both"},
        {"a set and none", "GUI_Element  VD_Element  D2 N2 N3 Undefined!  0 0  0\n", "D2",
         "Dampers D1 and D2 carry different property sets, VD1 and none; a damper merged of them would carry one of "
         "them over the length of both",
         "Dampers D2 and D1 carry different property sets, none and VD1; a damper merged of them would carry one of "
         "them over the length of both"},
        {"a spring no file holds over both lengths", "GUI_Element  VD_Element  D2 N2 N3 VD3  0 0  0\n", "D2",
         "Dampers D1 and D2, merged: its spring's modulus (length 8 x stiffness 5e+37 of VD3): a number of the model "
         "(4e+38) is beyond the range of the model's numbers: no model file can hold it",
         "Dampers D2 and D1, merged: its spring's modulus (length 8 x stiffness 5e+37 of VD3): a number of the model "
         "(4e+38) is beyond the range of the model's numbers: no model file can hold it",
         "GUI_Element  VD_Element  D1 N1 N2 VD3  0 0  0\n"},
        {"another output code",
         "Element  Damper  D2 N2 N3 GUI_dp0xMat0f_of_D2 1  35  0.4  1 0  0  0\n"
         "Material Elastic GUI_dp0xMat0f_of_D2  4000  0\n"
         "GUI_Element  VD_Element  D2 N2 N3 VD1  1 0  0\n",
         "D2",
         "Dampers D1 and D2 carry different output codes, 0 and 1; a damper merged of them would carry one of them "
         "over the length of both",
         "Dampers D2 and D1 carry different output codes, 1 and 0; a damper merged of them would carry one of them "
         "over the length of both"},
        {"a truss", "Element Truss T2 N2 N3 STEEL 0.01\n", "T2",
         "Damper D1 and truss T2 are elements of two kinds; an element merged of them would be one of the kinds over "
         "the length of both",
         "Truss T2 and damper D1 are elements of two kinds; an element merged of them would be one of the kinds over "
         "the length of both"},
        {"a beam-column", "Element BeamColumn B2 N2 N3 S1\n", "B2",
         "Damper D1 and beam-column B2 are elements of two kinds; an element merged of them would be one of the kinds "
         "over the length of both",
         "Beam-column B2 and damper D1 are elements of two kinds; an element merged of them would be one of the kinds "
         "over the length of both"},
    };
    for (const Case& c : cases) {
        for (const bool damperFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (damperFirst ? ", the damper first" : ", the damper second"));
            OpenText(TwoDampers(c.second, c.first));
            const std::string before = SaveText("before.ipt");
            ui.messages.clear();
            PushEdit();  // an edit the user may still undo
            LineElement* const second = Element(c.secondName);
            ASSERT_NE(second, nullptr);
            const std::vector<LineElement*> chosen = damperFirst ? std::vector<LineElement*>{Element("D1"), second}
                                                                 : std::vector<LineElement*>{second, Element("D1")};
            selection.SelectedLineElements = chosen;
            actions.Merge();
            EXPECT_EQ(ui.messages, (std::vector<std::string>{std::string(damperFirst ? c.refusal : c.refusalBack) +
                                                             "\nNo element was merged."}));
            EXPECT_NE(Element("D1"), nullptr);
            EXPECT_TRUE(ElementDB::Instance()->Contains(second));
            EXPECT_NE(NodeDB::Instance()->FindNode("N2"), nullptr);
            EXPECT_EQ(selection.SelectedLineElements, chosen);
            EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), 1U);
            EXPECT_TRUE(CommandHistoryCenter::Instance()->CanUndo());
            EXPECT_EQ(SaveText(), before);
        }
    }
}

}  // namespace
