/*
 * Checks how an input file becomes a list of command lines. The tokenizer is tried alone on single
 * lines. The reader is then run on files in a temporary folder: its constructor looks for the file
 * and checks the header, and ReadCommands fills the list up to a stop word or the end of the file.
 * The last test covers a separate splitter that takes one line per call from an open stream and
 * has its own rules for brackets and length.
 */
#include "Inputer/FullFreeFormat.h"
#include "Inputer/CommandCatcher.h"
#include "Recorder/Recorder.h"
#include "Utility/EngineExit.h"
#include "support/CaptureConsole.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

TEST(Tokenizer, SplitsOnBlanksTabsAndCommasWithBracketedTokens)
{
    struct Case {
        std::string line;
        std::vector<std::string> tokens;
    };
    // Runs of separators give no empty tokens; an empty token comes from "<>". In "<a b,c> d" the
    // bracket keeps the blank, the comma closes the token as "a b", and "c>" is then read as an
    // ordinary token.
    const std::vector<Case> cases = {
        {"Node  N1, 0.0,0.0 ,3.5", {"Node", "N1", "0.0", "0.0", "3.5"}},
        {"Material <Steel A> Elastic", {"Material", "Steel A", "Elastic"}},
        {"a\tb,,c", {"a", "b", "c"}},
        {"", {}},
        {"   \t ", {}},
        {"<>", {""}},
        {"x <> y", {"x", "", "y"}},
        {"ab<cd>ef", {"ab<cd>ef"}},         // "<" inside a token is an ordinary character
        {"a > b", {"a", ">", "b"}},         // ">" outside a bracket is too
        {"<a b,c> d", {"a b", "c>", "d"}},  // a comma ends a bracketed token
        {"<a\tb>", {"a", "b>"}},            // so does a tab
        {"k <unclosed token", {"k"}},       // an unclosed bracket is not counted
        {"trailing ", {"trailing"}},
    };
    for (const Case& c : cases) EXPECT_EQ(FullFreeFormat::Split(c.line), c.tokens) << '"' << c.line << '"';
}

class InputFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = MakeTemporaryFolder();
        // The path has no suffix; the reader finds the suffix itself, and its messages show it.
        path = (folder / "bldg").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    // Reads the file written with the given text and returns its stored command lines.
    TokenArrayList Read(const std::string& text, const std::string& suffix = ".ipt")
    {
        WriteFileText(path + suffix, text);
        recorder = std::make_unique<Recorder>(path);
        // The reader stays a member so that a test can ask it for the title and units after the
        // commands are returned.
        reader = std::make_unique<FullFreeFormat>(path, *recorder);
        TokenArrayList commands;
        reader->ReadCommands(commands);
        return commands;
    }

    static std::vector<std::string> FirstTokens(const TokenArrayList& commands)
    {
        std::vector<std::string> words;
        // front() needs at least one token in a stored line, which holds because blank lines are
        // not stored.
        for (const auto& c : commands) words.push_back(c->front());
        return words;
    }

    // Opens the file with the given text, expecting the fatal exit; returns the error text.
    std::string OpenFails(const std::string& text)
    {
        WriteFileText(path + ".ipt", text);
        CaptureConsole console;
        recorder = std::make_unique<Recorder>(path);
        // The constructor alone must throw, before any call of ReadCommands.
        EXPECT_THROW(FullFreeFormat(path, *recorder), EngineExit);
        return console.Err();
    }

    fs::path folder;
    std::string path;
    // Declared before the reader, which is given a reference to it, so that the reader is
    // destroyed first.
    std::unique_ptr<Recorder> recorder;
    std::unique_ptr<FullFreeFormat> reader;
};

TEST_F(InputFileTest, HeaderTitleAndUnits)
{
    // The header word is accepted in lower case and with text after it. The title keeps its comma
    // and blanks, as it is not split into tokens, and the carriage returns must not end up in the
    // title, the units or the last tokens.
    const auto commands =
        Read("korval 2011 input\r\nOffice building, 3 storeys\r\nkgf\r\nm\r\nNode N1 0 0 0\r\nSTOP\r\n");
    EXPECT_EQ(reader->GetTitle(), "Office building, 3 storeys");
    EXPECT_EQ(reader->GetForceUnit(), "kgf");
    EXPECT_EQ(reader->GetLengthUnit(), "m");
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(*commands[0], (TokenArray{"Node", "N1", "0", "0", "0"}));
    EXPECT_EQ(*commands[1], (TokenArray{"STOP"}));
}

TEST_F(InputFileTest, WrongHeaderIsFatal)
{
    const std::string expected = "\n" + path + ".ipt is not a KORVAL input file!\nExit execute!\n";
    // The word must be complete and start in the first column; an empty file and an empty first
    // line get the same message.
    for (const std::string header : {"KORV\nT\nkN\nm\nSTOP\n", " KORVAL\nT\nkN\nm\nSTOP\n", "", "\n"}) {
        EXPECT_EQ(OpenFails(header), expected) << header;
    }
}

TEST_F(InputFileTest, MissingInputFileIsFatal)
{
    CaptureConsole console;
    recorder = std::make_unique<Recorder>(path);
    EXPECT_THROW(FullFreeFormat(path, *recorder), EngineExit);
    EXPECT_EQ(console.Err(), "\nInput file doesn't exist!\nFile: " + path + ".ipt\nExit execute!\n");
}

TEST_F(InputFileTest, SuffixIsFoundWhateverItsCase)
{
    const auto commands = Read("KORVAL\nT\nkN\nm\nNode A\nSTOP\n", ".IPT");
    EXPECT_EQ(FirstTokens(commands), (std::vector<std::string>{"Node", "STOP"}));
}

TEST_F(InputFileTest, CommentBlankAndOtherLinesAreNotStored)
{
    // The first character decides: a letter, a digit or an opening bracket starts a command, while
    // %, -, # and _ do not. The closing "stop" is stored too.
    const auto commands = Read("KORVAL\nT\nkN\nm\n%%%%%%%%\n-- comment\n   \n\n<Steel A> is bracketed\n# note\n"
                               "Node A\n2ndWord x\n_under\nstop\n");
    EXPECT_EQ(FirstTokens(commands), (std::vector<std::string>{"Steel A", "Node", "2ndWord", "stop"}));
}

TEST_F(InputFileTest, ReadingEndsAtTheFirstStopWord)
{
    // The first word need only begin with STOP in any case, so STOPPED ends the reading and "Node
    // B" is not reached. Without a stop word the end of the file ends it, and a file that breaks
    // off before its units gives an empty list, not an error.
    EXPECT_EQ(FirstTokens(Read("KORVAL\nT\nkN\nm\nNode A\nSTOPPED here\nNode B\nSTOP\n")),
              (std::vector<std::string>{"Node", "STOPPED"}));
    EXPECT_EQ(FirstTokens(Read("KORVAL\nT\nkN\nm\nNode A\nStop")), (std::vector<std::string>{"Node", "Stop"}));
    EXPECT_EQ(FirstTokens(Read("KORVAL\nT\nkN\nm\nNode A\nNode B")), (std::vector<std::string>{"Node", "Node"}));
    EXPECT_EQ(FirstTokens(Read("KORVAL\nT\nkN\nm\nNode A\n")), (std::vector<std::string>{"Node"}));
    EXPECT_TRUE(Read("KORVAL\nT\n").empty());
}

TEST_F(InputFileTest, HeaderTitleAndUnitLinesAreCutCommandLinesAreWhole)
{
    const std::string title(500, 't');
    const std::string longWord(2100, 'x');
    const std::string longStop = "STOP" + std::string(2500, 'P');
    // The cut part of a line must be dropped, not read as the next line. Otherwise the 141
    // characters left of the title would become the force unit, and the 11 left of the length unit
    // would be stored as a command.
    const auto commands = Read("KORVAL" + std::string(60, '-') + "\n" + title + "\nkN\n" + std::string(100, 'm') +
                               "\nNode A " + longWord + " tail\n" + longStop + "\nNode Z\n");
    EXPECT_EQ(reader->GetTitle(), std::string(359, 't'));
    EXPECT_EQ(reader->GetForceUnit(), "kN");
    EXPECT_EQ(reader->GetLengthUnit(), std::string(89, 'm'));
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(*commands[0], (TokenArray{"Node", "A", longWord, "tail"}));
    // The stop line is a command line like any other: whole, and it still ends the reading.
    EXPECT_EQ(*commands[1], (TokenArray{longStop}));
}

TEST_F(InputFileTest, LinesOfAnyLengthAndTokenCountAreReadWhole)
{
    // Lines far past the old 1999-character and 500-token limits, in both line-end conventions,
    // the last one without a line feed at the end of the file.
    std::string wide = "Constraint Diaphragm F1 M";
    TokenArray expected = {"Constraint", "Diaphragm", "F1", "M"};
    for (int k = 1; k <= 20000; ++k) {
        // Every third number follows a comma, the others a blank: " 1 2,3 4 5,6".
        wide += (k % 3 == 0 ? "," : " ") + std::to_string(k);
        expected.push_back(std::to_string(k));
    }
    const std::string bracketed = "Material <" + std::string(3000, 'b') + " c> Elastic 1";
    const auto commands = Read("KORVAL\nT\nkN\nm\n" + wide + "\r\n" + bracketed + "\n" + wide);
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(*commands[0], expected);
    EXPECT_EQ(*commands[1], (TokenArray{"Material", std::string(3000, 'b') + " c", "Elastic", "1"}));
    EXPECT_EQ(*commands[2], expected);
}

TEST(CommandCatcher, SplitsOnSeparatorsAndKeepsAtMostNTokens)
{
    const fs::path folder = MakeTemporaryFolder();
    const fs::path file = folder / "forces.txt";
    WriteFileText(file, "1.5, 2.5\t<3> 4\r\n" + std::string(900, 'a') + " b\n5 6 7\n");
    std::FILE* in = std::fopen(file.c_str(), "r");
    ASSERT_NE(in, nullptr);
    // Brackets are ordinary characters here, so "<3>" keeps them, unlike in FullFreeFormat::Split.
    EXPECT_EQ(CommandCatcher::Tokenize(40, in), (TokenArray{"1.5", "2.5", "<3>", "4"}));
    // Each call takes the next line, so the order of these calls matters. Of 900 letters 799 are
    // kept; the rest of that line, with its "b", is skipped, as the next call starts at "5".
    EXPECT_EQ(CommandCatcher::Tokenize(40, in), (TokenArray{std::string(799, 'a')}));
    EXPECT_EQ(CommandCatcher::Tokenize(2, in), (TokenArray{"5", "6"}));
    std::fclose(in);
    fs::remove_all(folder);
}
