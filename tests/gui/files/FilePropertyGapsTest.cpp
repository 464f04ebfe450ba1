// The elements a model file gives the analysis program without their properties, read from the
// file alone, as the lines stand (a file the program saved gives the note its save showed:
// PropertyGapsTest): checked against the analysis program's own run of the file.
#include "files/FilePropertyGaps.h"

#include "files/support/ReaderTestSupport.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using FilePropertyGapsTest = ReaderFileTest;

// A file edited by hand: names written in another letter case, a section and a material it does
// not define, a panel and a joint as a save writes them without a property set, and lines after
// STOP, which nothing reads.
const std::string kEdited = "KORVAL\nElement BeamColumn T0 N1 N2 S9 (a title, not a line)\nkN\nm\n"
                            "Material Elastic STEEL 2e8\n"
                            "Section BCSection S1 steel 0 0.01 2e-4 2e-4 1e-5 1e-3 1e-3 0 0\n"
                            "Node N1 0 0 0\nNode N2 0 3 0\nNode N3 4 3 0\nNode N4 4 0 0\nNode N1T 0 0 0\n"
                            "DOF N1 -1 -1 -1 -1 -1 -1\nDOF N4 -1 -1 -1 -1 -1 -1\n"
                            "Element BeamColumn B1 N1 N2 s1\n"
                            "Element  Panel  P1 N1 N4 N3 N2 !MATERIAL  !THICKNESS  0 0  0\n"
                            "GUI_Element  Panel  P1 N1 N4 N3 N2 !PEP  0 0  0\n"
                            "Element BeamColumn B2 N4 N3 S9\n"
                            "GUI_Element  Joint  J1  N1  N1T  Undefined!  0 0\n"
                            "Element Truss T1 N1 N3 IRON 0.01\n"
                            "LoadPattern NodalLoad DL N2 10 0 0 0 0 0\n"
                            "Analysis Gravity DL 1\n"
                            "STOP\n"
                            "Element BeamColumn B3 N2 N3 Undefined!\n";

TEST_F(FilePropertyGapsTest, TheFilesOwnLinesNameTheElementsInTheirOrderAsTheAnalysisProgramMeetsThem)
{
    const std::string expected =
        "These elements lack a material or a section, and the analysis program stops at the first of them:\n"
        "Panel P1: no property set.\nBeam-column B2: section S9 is not defined.\n"
        "Truss T1: material IRON is not defined.\n\n"
        "These joints lack a property set, and the analysis program runs without them:\nJoint J1: no property set.";
    EXPECT_EQ(FilePropertyGaps::Note(kEdited), expected);
    // The first one named is where the analysis program stops.
    const EngineRun run = EngineRun::Run(kEdited);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("Material: !MATERIAL doesn't exist!\nMaterial assigned error in Element P1!\n"),
              std::string::npos)
        << run.err;

    // Read from its path alike; a file that cannot be read gives no note at all.
    EXPECT_EQ(FilePropertyGaps::NoteOfFile(WriteFile("edited.ipt", kEdited)), std::optional<std::string>(expected));
    EXPECT_EQ(FilePropertyGaps::NoteOfFile((directory / "missing.ipt").string()), std::nullopt);
}

// A file that gives every element its records, carriage returns and all, gives no note.
TEST_F(FilePropertyGapsTest, AFileOfCompleteElementsGivesNoNote)
{
    const std::string text = "KORVAL\r\nComplete\r\nkN\r\nm\r\nMaterial Elastic STEEL 2e8\r\n"
                             "Section BCSection S1 STEEL 0 0.01 2e-4 2e-4 1e-5 1e-3 1e-3 0 0\r\n"
                             "Node N1 0 0 0\r\nNode N2 0 3 0\r\nDOF N1 -1 -1 -1 -1 -1 -1\r\n"
                             "Element BeamColumn C1 N1 N2 S1\r\n"
                             "LoadPattern NodalLoad DL N2 10 0 0 0 0 0\r\nAnalysis Gravity DL 1\r\nSTOP\r\n";
    EXPECT_EQ(FilePropertyGaps::Note(text), "");
    EXPECT_EQ(EngineRun::Run(text).exitStatus, 0);
}

}  // namespace
