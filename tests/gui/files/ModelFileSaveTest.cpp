// Saving the model: the file body's fixed frame, the output-request lines, the save variants, the
// progress stages, the undo history and saves that fail.
#include "files/ModelFile.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/GroupStore.h"
#include "model/LoadCaseFactory.h"
#include "model/NodeDB.h"
#include "model/support/RecordingUi.h"
#include "records/AnalysisFactory.h"
#include "records/support/CommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sstream>
#include <sys/resource.h>

namespace {

using ModelFileSaveTest = ModelFileTest;

// Renders the session into a string, so a test can check the text directly or compare it with a
// file a save has just written. The session's own path is handed over by address. The call also
// changes state outside the string: WriteBody passes the first node's name to the analysis store.
std::string Body(const ModelFileSession& session, ModelFile::BodyForm form = ModelFile::BodyForm::Full)
{
    std::ostringstream out;
    ModelFile::WriteBody(session, out, form, &session.InputFilePath);
    return out.str();
}

TEST_F(ModelFileSaveTest, OutputRequestLinesCarryTheFileOrder)
{
    struct Case {
        // The file does not use this order: it writes storage positions 0, 1, 2, 5, 6, 3, 4. So
        // {3, 4, 5, 6, 7, 8, 9} comes out as 3 4 5 8 9 6 7, and with seven distinct values a swap
        // of two of them shows.
        std::array<std::int32_t, 7> flags;  // storage order
        // Zero leaves the GUI_Output line alone. The rows with 1 and with 2 both add the Output
        // line with the same values, so this is tested as zero or nonzero, not as equal to 1.
        std::int32_t toEngine;
        std::string expected;
    };
    const Case cases[] = {
        {{1, 1, 0, 1, 1, 2, 2}, 1, "GUI_Output  OutFlag  1  1  0  2  2  1  1\nOutput  OutFlag  1  1  0  2  2  1  1\n"},
        // node 3, element 4, envelope 5, energy 6, force 7, node file 8, element file 9
        {{3, 4, 5, 6, 7, 8, 9}, 1, "GUI_Output  OutFlag  3  4  5  8  9  6  7\nOutput  OutFlag  3  4  5  8  9  6  7\n"},
        {{3, 4, 5, 6, 7, 8, 9}, 0, "GUI_Output  OutFlag  3  4  5  8  9  6  7\n"},
        {{-1, 0, 10, 0, 0, 0, 1},
         2,
         "GUI_Output  OutFlag  -1  0  10  0  1  0  0\nOutput  OutFlag  -1  0  10  0  1  0  0\n"},
    };
    for (const Case& c : cases) {
        session.OutputFlags = c.flags;
        session.OutputToEngine = c.toEngine;
        std::ostringstream out;
        ModelFile::WriteOutputFlags(session, out);
        EXPECT_EQ(out.str(), c.expected);
    }
}

// Large integers keep no digit grouping under a locale that groups them.
TEST_F(ModelFileSaveTest, OutputRequestsAndCodeIgnoreTheProcessLocale)
{
    CommaDecimalLocale comma;
    session.OutputFlags = {1000, 25000, 0, 1, 1, 2, 2};
    session.GeometricNLCode = 1000;
    std::ostringstream out;
    // std::locale() copies the global locale, so the stream itself is set to group digits when
    // WriteBody gets it. The plain 1000 and 25000 below therefore show that the writer does not
    // format with the stream's own locale.
    out.imbue(std::locale());
    // The path argument is a pointer and may be null: the body is complete without one.
    ModelFile::WriteBody(session, out, ModelFile::BodyForm::Full, nullptr);
    const std::string body = out.str();
    EXPECT_NE(body.find("ControlData    GeometricNL  1000\n"), std::string::npos) << body;
    EXPECT_NE(body.find("GUI_Output  OutFlag  1000  25000  0  2  2  1  1\n"), std::string::npos) << body;
    // The caller's stream keeps its own locale.
    EXPECT_EQ(out.getloc().name(), std::locale().name());
}

TEST_F(ModelFileSaveTest, EmptyModelBodyOpensWithTheHeaderAndEndsWithStop)
{
    session.AnalysisTitle = "Two storey frame";
    session.GeometricNLCode = 0;
    const std::string body = Body(session);
    // rfind with start position 0 can match only at index 0, so this is a "starts with" check.
    // Text found further down the body gives npos and fails.
    EXPECT_EQ(body.rfind("KORVAL\nTwo storey frame\nkgf\nm\nControlData    GeometricNL  0\n", 0), 0u) << body;
    // Guards the next line: for a shorter body size() - 5 would wrap round to a huge position and
    // substr would throw.
    ASSERT_GE(body.size(), 5u);
    EXPECT_EQ(body.substr(body.size() - 5), "STOP\n");
    // No load case, force group or energy group: none of their lines.
    for (const char* word : {"GUI_LoadCase", "GUI_AREA_LOAD_ASSIGNED_TYPE", "GUI_ForceGp", "GUI_EnergyGp"})
        EXPECT_EQ(body.find(word), std::string::npos) << word;
    // The analysis store learns the first node's name and the model path.
    EXPECT_EQ(AnalysisFactory::Instance()->firstNodeName, "GUI_EMPTY_NODE");
    // Every line ends with a line feed alone.
    EXPECT_EQ(body.find('\r'), std::string::npos);
}

TEST_F(ModelFileSaveTest, EmptyTitleStillWritesItsLine)
{
    const std::string body = Body(session);
    // The blank second line holds the title's place, so the units stay on lines three and four.
    // The code 1 is what a session has before anything sets it.
    EXPECT_EQ(body.rfind("KORVAL\n\nkgf\nm\nControlData    GeometricNL  1\n", 0), 0u) << body;
}

TEST_F(ModelFileSaveTest, LoadCasesAndGroupsComeBetweenSurfacesAndOutputRequests)
{
    LoadCaseFactory::Instance()->AddLoadCase("DL");
    LoadCaseFactory::Instance()->areaLoadMode = "BY_NODAL_LOAD";
    ForceGpDB::Instance()->AddGroup("F1");
    EnergyGpDB::Instance()->AddGroup("E1");
    const std::string body = Body(session);
    // The search text spans two lines, so it also requires the area-load mode to follow directly
    // after the load case. The two spaces after the name belong to the format.
    const std::size_t loadCases = body.find("GUI_LoadCase  DL  \nGUI_AREA_LOAD_ASSIGNED_TYPE  BY_NODAL_LOAD\n");
    const std::size_t force = body.find("GUI_ForceGp  F1  \n");
    const std::size_t energy = body.find("GUI_EnergyGp  E1  \n");
    const std::size_t output = body.find("GUI_Output  OutFlag  ");
    const std::size_t materials = body.find("% MATERIAL DATA %");
    // find returns npos for absent text, and npos would take part in the order checks below as a
    // very large position. Presence is settled first, so that those checks compare real positions.
    ASSERT_NE(loadCases, std::string::npos) << body;
    ASSERT_NE(force, std::string::npos) << body;
    ASSERT_NE(energy, std::string::npos) << body;
    ASSERT_NE(materials, std::string::npos) << body;
    EXPECT_LT(materials, loadCases);
    EXPECT_LT(loadCases, force);
    EXPECT_LT(force, energy);
    EXPECT_LT(energy, output);
}

TEST_F(ModelFileSaveTest, FirstNodeNameGoesToTheAnalysisStore)
{
    NodeDB::Instance()->SetViewPlane(ViewPlaneXY, 1);
    Node* node = NodeDB::Instance()->AddNodeAt(0.0F, 0.0F, 0.0F);
    ASSERT_NE(node, nullptr);
    // Called only for its effect on the analysis store; the returned text is not needed.
    Body(session);
    EXPECT_EQ(AnalysisFactory::Instance()->firstNodeName, NodeDB::Instance()->GetFirstNodeName());
    EXPECT_NE(AnalysisFactory::Instance()->firstNodeName, "GUI_EMPTY_NODE");
}

TEST_F(ModelFileSaveTest, SaveAsTakesThePathShowsSixteenStagesAndEmptiesTheHistory)
{
    RecordingUi ui;
    PushEdit();
    const std::string path = (directory / "frame.ipt").string();
    // Starts below zero, so the check that follows passes only if SaveAs really stored a duration.
    double seconds = -1;
    EXPECT_EQ(ModelFile::SaveAs(session, path, &seconds), ModelFile::SaveStatus::Saved);
    EXPECT_GE(seconds, 0.0);
    EXPECT_EQ(session.InputFilePath, path);
    EXPECT_EQ(session.ModelBasePath, (directory / "frame").string());
    EXPECT_EQ(AnalysisFactory::Instance()->modelFilePath, path);
    // Stage i of 16 shows i * 100 / 16 cut to a whole number: stage 1 gives 6.25 and shows 6,
    // stage 3 gives 18.75 and shows 18, stage 16 gives 100.
    EXPECT_EQ(ui.progress, (std::vector<int>{6, 12, 18, 25, 31, 37, 43, 50, 56, 62, 68, 75, 81, 87, 93, 100}));
    EXPECT_EQ(ui.progressClosed, 1);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(CommandHistoryCenter::Instance()->CanUndo());
    EXPECT_FALSE(CommandHistoryCenter::Instance()->CanRedo());
    EXPECT_EQ(ReadWhole(path), Body(session));
    // Nothing is left beside the file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory), std::filesystem::directory_iterator()), 1);
}

TEST_F(ModelFileSaveTest, SaveAsWithoutExtensionWritesThatNameAndDropsFourCharacters)
{
    RecordingUi ui;
    const std::string path = (directory / "portal_frame").string();
    EXPECT_EQ(ModelFile::SaveAs(session, path), ModelFile::SaveStatus::Saved);
    EXPECT_TRUE(std::filesystem::exists(path));
    // The base path is the path less its last four characters, whatever they are: "frame.ipt"
    // gives "frame", but "portal_frame" gives "portal_f". The file itself keeps its full name.
    EXPECT_EQ(session.ModelBasePath, (directory / "portal_f").string());
}

TEST_F(ModelFileSaveTest, SaveWithoutFileOrWithItsFileGoneDoesNothing)
{
    RecordingUi ui;
    PushEdit();
    EXPECT_EQ(ModelFile::Save(session), ModelFile::SaveStatus::NothingToSave);
    // Now the session has a path but no file exists there. Save has to give the same answer as
    // with no path at all and must not create the file.
    session.SetInputFilePath((directory / "gone.ipt").string());
    EXPECT_EQ(ModelFile::Save(session), ModelFile::SaveStatus::NothingToSave);
    const std::string variant = (directory / "variant.ipt").string();
    // Both variants are given a usable target of their own, yet they too depend on the session's
    // model file being there.
    for (auto save : {ModelFile::SaveGravityOnly, ModelFile::SaveWithoutBraces})
        EXPECT_EQ(save(session, variant), ModelFile::SaveStatus::NothingToSave);
    EXPECT_FALSE(std::filesystem::exists(session.InputFilePath));
    EXPECT_FALSE(std::filesystem::exists(variant));
    EXPECT_TRUE(CommandHistoryCenter::Instance()->CanUndo());
    // NothingToSave is silent, unlike Failed, which puts up a message.
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.progress.empty());
}

TEST_F(ModelFileSaveTest, SaveRewritesTheFileWithoutProgressAndEmptiesTheHistory)
{
    RecordingUi ui;
    // The file must exist beforehand, or Save would return NothingToSave and write nothing.
    const std::string path = WriteFile("m.ipt", "old contents\n");
    session.SetInputFilePath(path);
    session.AnalysisTitle = "Rewritten";
    PushEdit();
    EXPECT_EQ(ModelFile::Save(session), ModelFile::SaveStatus::Saved);
    EXPECT_EQ(ReadWhole(path), Body(session));
    EXPECT_TRUE(ui.progress.empty());
    EXPECT_EQ(ui.progressClosed, 0);
    EXPECT_FALSE(CommandHistoryCenter::Instance()->CanUndo());
}

TEST_F(ModelFileSaveTest, SaveKeepsThePermissionsOfTheModelFile)
{
    RecordingUi ui;
    const std::string path = WriteFile("m.ipt", "old\n");
    // This is mode 0640. A newly created file under the common umask 022 gets 0644, so a save that
    // puts a new file in place of the old one has to carry the mode over.
    const auto mode =
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::group_read;
    std::filesystem::permissions(path, mode);
    session.SetInputFilePath(path);
    ASSERT_EQ(ModelFile::Save(session), ModelFile::SaveStatus::Saved);
    EXPECT_EQ(std::filesystem::status(path).permissions(), mode);
}

// The gravity variants are no saves: the model path the last save gave and the undo history stay.
TEST_F(ModelFileSaveTest, GravityVariantsKeepTheModelPathTheLastSaveGaveAndTheUndoHistory)
{
    RecordingUi ui;
    const std::string path = WriteFile("m.ipt", "old\n");
    const std::string variant = (directory / "variant.ipt").string();
    session.SetInputFilePath(path);
    // A marker that no path in this test equals, so a variant that stored its own path or the
    // session's would be noticed.
    AnalysisFactory::Instance()->modelFilePath = "earlier.ipt";
    PushEdit();
    EXPECT_EQ(ModelFile::SaveGravityOnly(session, variant), ModelFile::SaveStatus::Saved);
    EXPECT_EQ(AnalysisFactory::Instance()->modelFilePath, "earlier.ipt");
    EXPECT_TRUE(CommandHistoryCenter::Instance()->CanUndo());
    PushEdit();
    EXPECT_EQ(ModelFile::SaveWithoutBraces(session, variant), ModelFile::SaveStatus::Saved);
    EXPECT_EQ(AnalysisFactory::Instance()->modelFilePath, "earlier.ipt");
    // CanUndo could not tell one edit from two. A size of 2 shows that the first edit survived
    // both variants and the second survived SaveWithoutBraces.
    EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), 2U);
    // The variants went to their own file.
    EXPECT_EQ(ReadWhole(path), "old\n");
    EXPECT_EQ(ModelFile::Save(session), ModelFile::SaveStatus::Saved);
    EXPECT_EQ(AnalysisFactory::Instance()->modelFilePath, path);
}

// A save that cannot complete says so, leaves the model file as it was (no truncated file) and
// keeps the undo history.
TEST_F(ModelFileSaveTest, FailedSaveIsReportedAndCostsNeitherFileNorHistory)
{
    RecordingUi ui;
    // The file's folder does not exist: nothing can be created.
    const std::string missingFolder = (directory / "no_such_folder" / "m.ipt").string();
    PushEdit();
    EXPECT_EQ(ModelFile::SaveAs(session, missingFolder), ModelFile::SaveStatus::Failed);
    ASSERT_EQ(ui.messages.size(), 1u);
    // Only the start of the message is compared; what follows the path is left open.
    EXPECT_EQ(ui.messages[0].rfind("Cannot save file " + missingFolder, 0), 0u) << ui.messages[0];
    // The progress display has to be closed on the failing way out as well.
    EXPECT_EQ(ui.progressClosed, 1);
    EXPECT_TRUE(CommandHistoryCenter::Instance()->CanUndo());

    // The model path names a folder with a file in it: the write completes but cannot replace it.
    const std::filesystem::path folder = directory / "taken.ipt";
    std::filesystem::create_directories(folder);
    WriteFile("taken.ipt/keep.txt", "kept\n");
    // The folder exists under the model path, so Save gets past its check for a file that is gone
    // and ends in Failed, not NothingToSave.
    session.SetInputFilePath(folder.string());
    EXPECT_EQ(ModelFile::Save(session), ModelFile::SaveStatus::Failed);
    EXPECT_EQ(ui.messages.size(), 2u);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(ReadWhole((folder / "keep.txt").string()), "kept\n");
    EXPECT_TRUE(CommandHistoryCenter::Instance()->CanUndo());
    // The temporary file is gone again.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory)) ++entries;
    // Only taken.ipt counts: the iterator does not descend, so keep.txt inside it is not an entry
    // here.
    EXPECT_EQ(entries, 1u);
}

// A write that stops half-way (here at a file-size limit, as on a full disk) leaves the model file
// whole and the undo history as it was.
TEST_F(ModelFileSaveTest, WriteStoppedHalfWayLeavesTheModelFileWhole)
{
    RecordingUi ui;
    const std::string old = "KORVAL\nthe model saved before\n" + std::string(4000, '%') + "\nSTOP\n";
    const std::string path = WriteFile("m.ipt", old);
    session.SetInputFilePath(path);
    // The title is the second line of the body, so the write passes 8192 bytes while still in the
    // header. The old contents, a little over 4000 bytes, stay below the limit.
    session.AnalysisTitle = std::string(20000, 'T');  // longer than the limit below
    PushEdit();

    struct rlimit previous {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    // The default action of SIGXFSZ ends the process. With the signal ignored, a write past the
    // limit fails with an error instead, which Save can report. This has to be in place before the
    // limit is lowered.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = previous;
    // Only the soft limit drops. The hard limit keeps its value, so the process may raise the soft
    // one again afterwards.
    limit.rlim_cur = 8192;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    // The limit holds for the whole process, so nothing but the save runs under it. The status is
    // kept and checked after the limit and the handler are restored, since a failed ASSERT here
    // would return with both still changed.
    const ModelFile::SaveStatus status = ModelFile::Save(session);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(status, ModelFile::SaveStatus::Failed);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].rfind("Cannot save file " + path, 0), 0u) << ui.messages[0];
    EXPECT_EQ(ReadWhole(path), old);
    EXPECT_TRUE(CommandHistoryCenter::Instance()->CanUndo());
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory)) ++entries;
    EXPECT_EQ(entries, 1u);
}

TEST_F(ModelFileSaveTest, ClearModelResetsSettingsAndStoresButKeepsUnitsAndPaths)
{
    // Neither unit is one an untouched model writes (kgf and m), so the last check can tell kept
    // units from reset ones.
    UnitControlCenter::Instance()->Read("kN", "mm");
    session.SetInputFilePath("/models/frame.ipt");
    session.AnalysisTitle = "T";
    session.GeometricNLCode = 0;
    // Like the other settings here, these values differ from the defaults, so that each reset is
    // visible.
    session.OutputFlags = {5, 5, 5, 5, 5, 5, 5};
    session.OutputToEngine = 0;
    LoadCaseFactory::Instance()->AddLoadCase("DL");
    ForceGpDB::Instance()->AddGroup("F1");
    NodeDB::Instance()->SetViewPlane(ViewPlaneXY, 1);
    NodeDB::Instance()->AddNodeAt(1.0F, 2.0F, 0.0F);
    PushEdit();

    ModelFile::ClearModel(session);
    EXPECT_EQ(session.AnalysisTitle, "");
    EXPECT_EQ(session.GeometricNLCode, 1);
    EXPECT_EQ(session.OutputFlags, ModelFileSession::DefaultOutputFlags);
    EXPECT_EQ(session.OutputToEngine, 1);
    // The path survives the clearing; it is only compared as text, and the test creates no file
    // there.
    EXPECT_EQ(session.InputFilePath, "/models/frame.ipt");
    EXPECT_TRUE(LoadCaseFactory::Instance()->IsEmpty());
    EXPECT_TRUE(ForceGpDB::Instance()->groups.empty());
    EXPECT_TRUE(NodeDB::Instance()->IsEmpty());
    EXPECT_FALSE(CommandHistoryCenter::Instance()->CanUndo());
    std::ostringstream units;
    UnitControlCenter::Instance()->Write(units);
    EXPECT_EQ(units.str(), "kN\nmm\n");
}

}  // namespace
