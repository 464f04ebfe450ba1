#pragma once

#include "files/ModelFile.h"
#include "files/support/ModelFileTestSupport.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

// The engine runs both texts alike: the same exit status, the same stop text, and the same bytes
// in each of the result files named (a file one run writes the other writes too).
inline void ExpectRunsAlike(const std::string& original, const std::string& saved,
                            std::initializer_list<const char*> results = {".showNode1"})
{
    const EngineRun before = EngineRun::Run(original);
    const EngineRun after = EngineRun::Run(saved);
    ASSERT_EQ(after.exitStatus, before.exitStatus) << before.err << "\n---\n" << after.err << "\n---\n" << saved;
    EXPECT_EQ(after.LastErrorLine(), before.LastErrorLine()) << saved;
    for (const char* suffix : results) {
        SCOPED_TRACE(suffix);
        ASSERT_EQ(after.HasResult(suffix), before.HasResult(suffix));
        if (before.HasResult(suffix)) {
            EXPECT_TRUE(after.ReadBytes(suffix) == before.ReadBytes(suffix)) << saved;
        }
    }
}

// Model-file tests that open a text as the main window opens a file, save the model twice and
// run the engine on the file and the saves.
class EngineRulesFileTest : public ModelFileTest {
protected:
    // Opens the text as a model file (into an emptied model); the open's result.
    ModelFile::OpenResult Open(const std::string& text, const std::string& name = "ORIGINAL.ipt")
    {
        ModelFile::ClearModel(session);
        const std::string path = (directory / name).string();
        WriteFileText(path, text);
        return ModelFile::Open(session, path);
    }
    // Saves the model, opens the save and saves it again: the same bytes; the save's text. The
    // open of the save gives againNotes.
    std::string SaveTwice()
    {
        const std::string saved = (directory / "MODEL.ipt").string();
        EXPECT_EQ(ModelFile::SaveAs(session, saved), ModelFile::SaveStatus::Saved);
        const std::string text = ReadFileText(saved);
        ModelFile::ClearModel(session);
        const ModelFile::OpenResult again = ModelFile::Open(session, saved);
        EXPECT_TRUE(again.read.completed) << again.read.message;
        againNotes = again.read.notes;
        const std::string second = (directory / "AGAIN.ipt").string();
        EXPECT_EQ(ModelFile::SaveAs(session, second), ModelFile::SaveStatus::Saved);
        EXPECT_EQ(ReadFileText(second), text);
        return text;
    }
    std::vector<std::string> againNotes;
};
