// An element whose section, rigid end zone or property set the file does not define keeps the
// missing name on its record: the open names it, and every save writes the element as it now
// stands, so renaming it, converting it, giving it a defined zone or renaming one of its nodes
// reaches the save, and defining the missing record mends it. The engine runs each save as the
// user sees the model.
#include "base/units/UnitControlCenter.h"
#include "files/ModelFile.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/ModelEditActions.h"
#include "model/NodeDB.h"
#include "model/Selection.h"
#include "model/support/QuietEditHost.h"
#include "model/support/RecordingUi.h"
#include "records/BCSectionFlyweight.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/REZFactory.h"
#include "records/SectionFlyweightFactory.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Tokens = std::vector<std::string>;

// Column C1 on a section S9 the file does not define, beam B1 on a zone Z9 it does not define.
const std::string kModel = "KORVAL\nMissing references\nkN\nm\n"
                           "Material Elastic STEEL 2e8\n"
                           "Section BCSection S1 STEEL 0 0.01 2e-4 2e-4 1e-5 1e-3 1e-3 0 0\n"
                           "RigidEndZone Z1 0.1 0.1 0 0 0 0\n"
                           "Node N1 0 0 0\nNode N2 0 3 0\nNode N3 4 3 0\n"
                           "DOF N1 -1 -1 -1 -1 -1 -1\nDOF N3 -1 -1 -1 -1 -1 -1\n"
                           "Element BeamColumn C1 N1 N2 S9\n"
                           "Element BeamColumn B1 N2 N3 S1 Z9\n"
                           "LoadPattern NodalLoad DL N2 10 0 0 0 0 0\n"
                           "Analysis Gravity DL 1\n"
                           "STOP\n";

const std::string kTail =
    " is not defined, and the engine refuses such an element; a save writes it as the record stands";

class ModelFileMissingReferencesTest : public ModelFileTest {
protected:
    // Opens text as name, expecting it to complete; gives the read.
    ModelFile::OpenResult OpenText(const std::string& name, const std::string& text)
    {
        ModelFile::ClearModel(session);
        ModelFile::OpenResult opened = ModelFile::Open(session, WriteFile(name, text));
        EXPECT_TRUE(opened.read.completed) << opened.read.message;
        return opened;
    }

    // Saves the model as name and gives the bytes.
    std::string SaveText(const std::string& name)
    {
        const std::string path = (directory / name).string();
        EXPECT_EQ(ModelFile::SaveAs(session, path), ModelFile::SaveStatus::Saved);
        return ReadWhole(path);
    }

    // The element lines (Element and GUI_Element) of a text naming the element, tokenized.
    static std::vector<Tokens> ElementLines(const std::string& text, const std::string& name)
    {
        std::vector<Tokens> lines;
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            Tokens tokens = AbsReader::SplitTokens(line);
            if (tokens.size() > 2 && (tokens[0] == "Element" || tokens[0] == "GUI_Element") && tokens[2] == name)
                lines.push_back(tokens);
        }
        return lines;
    }

    static Tokens Head(const Tokens& tokens, std::size_t count)
    {
        return Tokens(tokens.begin(), tokens.begin() + static_cast<long>(std::min(count, tokens.size())));
    }

public:
    // The main window's edits, with the answers the user gives.
    RecordingUi ui;
    Selection selection;
    QuietEditHost host;
    ModelEditActions actions{selection, host};
};

// Untouched: the open names both missing references, the save writes them where the file had
// them, the engine stops on the save as on the file, and a second save gives the same bytes.
TEST_F(ModelFileMissingReferencesTest, TheMissingNamesAreNamedAndSavedAsTheFileGaveThem)
{
    const ModelFile::OpenResult opened = OpenText("model.ipt", kModel);
    for (const std::string& note :
         {"Element C1 of line 13: its section S9" + kTail, "Element B1 of line 14: its rigid end zone Z9" + kTail})
        EXPECT_NE(std::find(opened.read.notes.begin(), opened.read.notes.end(), note), opened.read.notes.end()) << note;
    const std::string first = SaveText("first.ipt");
    ASSERT_EQ(ElementLines(first, "C1").size(), 1U) << first;
    EXPECT_EQ(Head(ElementLines(first, "C1")[0], 6), (Tokens{"Element", "BeamColumn", "C1", "N1", "N2", "S9"}));
    ASSERT_EQ(ElementLines(first, "B1").size(), 1U) << first;
    EXPECT_EQ(Head(ElementLines(first, "B1")[0], 7), (Tokens{"Element", "BeamColumn", "B1", "N2", "N3", "S1", "Z9"}));

    OpenText("first.ipt", first);
    EXPECT_EQ(SaveText("second.ipt"), first);

    const EngineRun file = EngineRun::Run(kModel);
    const EngineRun save = EngineRun::Run(first);
    EXPECT_NE(file.exitStatus, 0);
    EXPECT_EQ(save.exitStatus, file.exitStatus) << save.err;
    EXPECT_EQ(save.LastErrorLine(), file.LastErrorLine());
}

// A beam that names both a section and a zone the file lacks: each is named at the open, as the
// open of its save names them.
TEST_F(ModelFileMissingReferencesTest, EachMissingNameOfAnElementIsNamed)
{
    std::string model = kModel;
    model.insert(model.find("LoadPattern"), "Element BeamColumn B2 N2 N3 S8 Z8\n");
    const std::vector<std::string> notes = {"Element B2 of line 15: its section S8" + kTail,
                                            "Element B2 of line 15: its rigid end zone Z8" + kTail};
    const ModelFile::OpenResult opened = OpenText("model.ipt", model);
    for (const std::string& note : notes)
        EXPECT_NE(std::find(opened.read.notes.begin(), opened.read.notes.end(), note), opened.read.notes.end()) << note;
    const std::string saved = SaveText("first.ipt");
    const ModelFile::OpenResult again = OpenText("first.ipt", saved);
    for (const std::string& note : again.read.notes) {
        if (note.find("Element B2 ") == 0) {
            EXPECT_NE(note.find(kTail), std::string::npos) << note;
        }
    }
    EXPECT_EQ(std::count_if(again.read.notes.begin(), again.read.notes.end(),
                            [](const std::string& note) { return note.find("Element B2 ") == 0; }),
              2);
}

// Every edit of the main window reaches the save, and the saved file opens to the same element.
TEST_F(ModelFileMissingReferencesTest, EveryEditReachesTheSave)
{
    struct Case {
        const char* what;
        std::function<void(ModelFileMissingReferencesTest&)> edit;
        std::string element;  // the element after the edit
        Tokens head;          // the beginning of its first line in the save
        std::string engine;   // what the engine's stop on the save names: the column as the user sees it
    };
    // The beam given its defined zone first, so that the engine stops at the column.
    const auto mendBeam = [] {
        ElementDB::Instance()->FindLineElementByName("B1")->SetRigidEndZone(REZFactory::Instance()->Find("Z1"));
    };
    const Case cases[] = {
        {"element renamed",
         [&mendBeam](ModelFileMissingReferencesTest& t) {
             mendBeam();
             t.selection.SelectedLineElements = {ElementDB::Instance()->FindLineElementByName("C1")};
             t.ui.inputs.push_back("C7");
             t.actions.RenameLineElement();
         },
         "C7",
         {"Element", "BeamColumn", "C7", "N1", "N2", "S9"},
         "Element C7"},
        {"converted to a truss",
         [&mendBeam](ModelFileMissingReferencesTest& t) {
             mendBeam();
             t.selection.SelectedLineElements = {ElementDB::Instance()->FindLineElementByName("C1")};
             t.actions.ConvertToTruss();
         },
         "C1",
         {"Element", "Truss", "C1", "N1", "N2", "Undefined!", "Undefined!"},
         "C1"},
        {"node renamed",
         [&mendBeam](ModelFileMissingReferencesTest& t) {
             mendBeam();
             t.selection.SelectedNodes = {NodeDB::Instance()->FindNode("N1")};
             t.ui.inputs.push_back("N7");
             t.actions.RenameNode();
         },
         "C1",
         {"Element", "BeamColumn", "C1", "N7", "N2", "S9"},
         "Element C1"},
        {"given a defined zone",
         [&mendBeam](ModelFileMissingReferencesTest&) { mendBeam(); },
         "B1",
         {"Element", "BeamColumn", "B1", "N2", "N3", "S1", "Z1"},
         "Element C1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenText("model.ipt", kModel);
        c.edit(*this);
        const std::string first = SaveText("first.ipt");
        const std::vector<Tokens> lines = ElementLines(first, c.element);
        ASSERT_FALSE(lines.empty()) << first;
        EXPECT_EQ(Head(lines[0], c.head.size()), c.head) << first;
        // The column's section is still missing: the engine stops on the save at the column as edited.
        const EngineRun run = EngineRun::Run(first);
        EXPECT_NE(run.exitStatus, 0);
        EXPECT_NE(run.err.find(c.engine), std::string::npos) << run.err;
        // The saved file opens to the element as edited, and saves the same bytes again.
        OpenText("first.ipt", first);
        EXPECT_NE(ElementDB::Instance()->FindLineElementByName(c.element), nullptr);
        EXPECT_EQ(SaveText("second.ipt"), first);
    }
    // A converted element keeps its missing section on its record.
    OpenText("model.ipt", kModel);
    selection.SelectedLineElements = {ElementDB::Instance()->FindLineElementByName("C1")};
    actions.ConvertToTruss();
    const std::vector<Tokens> lines = ElementLines(SaveText("truss.ipt"), "C1");
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(Head(lines[1], 6), (Tokens{"GUI_Element", "Truss", "C1", "N1", "N2", "S9"}));
}

// Defining the missing section and giving the beam a defined zone mends the model: the engine
// runs the save, and the column uses the section now defined.
TEST_F(ModelFileMissingReferencesTest, DefiningTheMissingRecordMendsTheModel)
{
    OpenText("model.ipt", kModel);
    auto section = std::make_unique<BCSectionFlyweight>("S9", 0.01, 2e-4, 2e-4, 1e-5, 1e-3, 1e-3, 0.0, 0.0);
    section->SetLengthUnit(UnitControlCenter::Instance()->CloneLengthUnit());
    section->SetMaterial(MaterialFlyweightFactory::Instance()->Find("STEEL"));
    ASSERT_TRUE(SectionFlyweightFactory::Instance()->Add(section.get()));
    section.release();
    ElementDB::Instance()->FindLineElementByName("B1")->SetRigidEndZone(REZFactory::Instance()->Find("Z1"));
    const std::string first = SaveText("first.ipt");
    const EngineRun save = EngineRun::Run(first);
    EXPECT_EQ(save.exitStatus, 0) << save.err << "\n" << first;

    const ModelFile::OpenResult again = OpenText("first.ipt", first);
    const LineElement* column = ElementDB::Instance()->FindLineElementByName("C1");
    ASSERT_NE(column, nullptr);
    ASSERT_NE(column->section, nullptr);
    EXPECT_EQ(column->section->GetTag(), "S9");
    EXPECT_TRUE(column->missingSection.empty());
    EXPECT_EQ(SaveText("second.ipt"), first);
}

// An element on an undefined section whose name the file gives twice: each element writes its own
// lines, so a save of the save gives the same bytes (the lines do not double).
TEST_F(ModelFileMissingReferencesTest, AnElementNamedTwiceSavesTheSameLinesAgain)
{
    const std::string text = "KORVAL\nTwice\nkN\nm\nMaterial Elastic STEEL 2e8\n"
                             "Node N1 0 0 0\nNode N2 4 0 0\nNode N3 8 0 0\n"
                             "Element Truss T2 N1 N2 STEEL 0.01\nGUI_Element Truss T2 N1 N2 S9 0 1 0 0 0 0\n"
                             "Element Truss T2 N2 N3 STEEL 0.01\nGUI_Element Truss T2 N2 N3 S9 0 1 0 0 0 0\n"
                             "STOP\n";
    OpenText("twice.ipt", text);
    const std::string first = SaveText("first.ipt");
    const std::size_t count = ElementLines(first, "T2").size();
    EXPECT_LE(count, 4U) << first;
    for (int round = 0; round < 2; ++round) {
        OpenText("again.ipt", first);
        const std::string again = SaveText("again_saved.ipt");
        EXPECT_EQ(again, first);
        EXPECT_EQ(ElementLines(again, "T2").size(), count);
    }
}

}  // namespace
