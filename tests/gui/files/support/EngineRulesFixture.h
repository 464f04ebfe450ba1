#pragma once

#include "files/ModelFile.h"
#include "files/support/ModelFileTestSupport.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// The last line of a run's error stream, leaving out the warnings of an object defined again (a
// file's own, which its save, holding one definition, does not repeat), those of a token that is
// not the number it stands for (the save writes the number read), the places of the input lines
// the messages name ("Input line 12: ..."), which stand elsewhere in a save, and the end of a stop
// ("Exit execute!"), so that a stop is told by its message. A stop on a pattern the file defines
// nowhere is told without the pattern's name: a case writes its patterns in the order of their
// names, so of several such patterns the engine may name another on a save.
inline std::string LastErrorLineOfTheModel(const EngineRun& run)
{
    std::string kept;
    std::istringstream lines(run.err);
    bool numberError = false;
    for (std::string line; std::getline(lines, line);) {
        // "Warning: number error in command ...!" and the "Token k: ..." line after it.
        const bool tokenLine = numberError && line.rfind("Token ", 0) == 0;
        numberError = line.rfind("Warning: number error in command ", 0) == 0;
        if (numberError || tokenLine) continue;
        const bool redefined = line.rfind(" Warning: ", 0) == 0 && line.find(" is redefined!") != std::string::npos;
        const bool replaced =
            line.rfind("          The previous ", 0) == 0 && line.find(" would be replaced!") != std::string::npos;
        const bool exit = line == "Exit execute!" || line == "Exit execution!";
        if (!redefined && !replaced && !exit && line.rfind("Input line ", 0) != 0) kept += line + "\n";
    }
    while (!kept.empty() && (kept.back() == '\n' || kept.back() == ' ')) kept.pop_back();
    const std::size_t newline = kept.rfind('\n');
    std::string last = kept.substr(newline == std::string::npos ? 0 : newline + 1);
    const std::string place = run.folder.string();
    for (std::size_t at; !place.empty() && (at = last.find(place)) != std::string::npos;) last.erase(at, place.size());
    // "Load Pattern: ZZZ is undefined!" is "Load Pattern: ... is undefined!".
    const std::string pattern = "Load Pattern: ";
    if (const std::size_t end = last.find(' ', pattern.size());
        last.rfind(pattern, 0) == 0 && end != std::string::npos && last.find("undefined!", end) != std::string::npos)
        last.replace(pattern.size(), end - pattern.size(), "...");
    return last;
}

// The engine runs both texts alike: the same exit status, the same stop text, and the same bytes
// in each of the result files named (a file one run writes the other writes too).
inline void ExpectRunsAlike(const std::string& original, const std::string& saved,
                            std::initializer_list<const char*> results = {".showNode1"})
{
    const EngineRun before = EngineRun::Run(original);
    const EngineRun after = EngineRun::Run(saved);
    ASSERT_EQ(after.exitStatus, before.exitStatus) << before.err << "\n---\n" << after.err << "\n---\n" << saved;
    EXPECT_EQ(LastErrorLineOfTheModel(after), LastErrorLineOfTheModel(before)) << saved;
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

    // The reopen of the save names nothing the open of the file did not (the line numbers the notes
    // name apart: a save places lines otherwise).
    void ExpectTheReopenNamesNothingNew(const std::vector<std::string>& openNotes, const std::string& saved) const
    {
        static const std::regex numbers(R"(([Ll]ines? )\d+( and \d+)?)");
        std::set<std::string> named;
        for (const std::string& note : openNotes) named.insert(std::regex_replace(note, numbers, "$1#"));
        for (const std::string& note : againNotes)
            EXPECT_EQ(named.count(std::regex_replace(note, numbers, "$1#")), 1U)
                << "the reopen names what the open did not: " << note << "\n"
                << saved;
    }
};
