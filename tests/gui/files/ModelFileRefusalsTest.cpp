// The table of the forms of a model file the open refuses, row by row: what the analysis program
// does with each example (it stops on the example's line or form, or it runs the file and the
// message says what the model cannot hold), the open's message for it, whole, and the model held
// before, whose save stays the same bytes. The reader refuses only through the table: no reader
// source builds a refusal's text of its own. The maintainers' reference lists every example: its
// rule, its lines and its message.
#include "files/ModelFileRefusals.h"

#include "files/ModelFile.h"
#include "files/ReadSAP7XX.h"
#include "files/support/EngineRulesFixture.h"
#include "files/support/RefusalExamples.h"
#include "model/support/RecordingUi.h"
#include "support/EngineRun.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

using ModelFileRefusals::Refusal;
using ModelFileRefusals::Row;
using RefusalExamples::Base;
using RefusalExamples::Example;
using RefusalExamples::Premise;
using RefusalExamples::RowExample;

struct Case {
    const Row* row;
    Premise premise;
    const Example* example;
};

// Every example of the table: each row's own, then the further ones.
std::vector<Case> AllExamples()
{
    std::vector<Case> cases;
    const std::vector<RowExample>& own = RefusalExamples::RowExamples();
    for (const RowExample& example : own)
        cases.push_back({&ModelFileRefusals::RowOf(example.id), example.premise, &example.example});
    for (const RefusalExamples::MoreExample& more : RefusalExamples::MoreExamples())
        cases.push_back(
            {&ModelFileRefusals::RowOf(more.id), own[static_cast<std::size_t>(more.id)].premise, &more.example});
    return cases;
}

// The highest blank ("%k") a form holds, 0 for none.
int HighestBlank(const std::string& form)
{
    int highest = 0;
    for (std::size_t k = 0; k + 1 < form.size(); ++k)
        if (form[k] == '%' && form[k + 1] >= '1' && form[k + 1] <= '9') highest = std::max(highest, form[k + 1] - '0');
    return highest;
}

// A pattern of the texts a form gives: its words as they stand, any text for a blank.
std::regex FormPattern(const std::string& form)
{
    std::string pattern;
    for (std::size_t k = 0; k < form.size(); ++k) {
        if (form[k] == '%' && k + 1 < form.size() && form[k + 1] >= '1' && form[k + 1] <= '9') {
            pattern += "[\\s\\S]*";
            ++k;
            continue;
        }
        if (std::string_view("\\^$.|?*+()[]{}").find(form[k]) != std::string_view::npos) pattern += '\\';
        pattern += form[k];
    }
    return std::regex(pattern);
}

class ModelFileRefusalsTest : public EngineRulesFileTest {
protected:
    RecordingUi ui;

    // Opens the example's file over the model held now, as the main window opens it.
    ReadResult OpenExample(const Example& example, const std::string& file)
    {
        if (example.base == Base::S2kColumn) {
            const std::string path = (directory / "REFUSED.s2k").string();
            WriteFileText(path, file);
            return ModelFile::OpenForeign(session, path, std::make_unique<ReadSAP7XX>()).read;
        }
        const std::string path = (directory / "REFUSED.ipt").string();
        WriteFileText(path, file);
        return ModelFile::Open(session, path).read;
    }
};

// Row k is the row of Refusal k, and so is the k-th row's own example; each form fills its blanks
// in order, from %1, and holds words of its own beside them.
TEST_F(ModelFileRefusalsTest, EachRowStandsAtItsRefusalAndItsFormNumbersItsBlanks)
{
    const std::vector<Row>& rows = ModelFileRefusals::Rows();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(Refusal::NameNotHeld) + 1);
    ASSERT_EQ(RefusalExamples::RowExamples().size(), rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const std::string form = rows[k].form;
        SCOPED_TRACE(form);
        EXPECT_EQ(rows[k].id, static_cast<Refusal>(k));
        EXPECT_EQ(RefusalExamples::RowExamples()[k].id, static_cast<Refusal>(k));
        for (int blank = 1; blank <= HighestBlank(form); ++blank)
            EXPECT_NE(form.find("%" + std::to_string(blank)), std::string::npos) << blank;
        EXPECT_GE(form.size() - 2 * static_cast<std::size_t>(HighestBlank(form)), 15u);
    }
    EXPECT_EQ(ModelFileRefusals::Fill(Refusal::DiaphragmMasterMissing, {"F1", "N9"}),
              "diaphragm F1: its master node N9 is not defined; the analysis program stops on the line (\"Error "
              "Master Node specified in Diaphragm F1!\"), and the model holds no diaphragm without its master");
}

TEST_F(ModelFileRefusalsTest, EachExampleIsRefusedWithItsRowsMessageAndTheModelHeldStays)
{
    // The model held while the examples are opened: the loaded cantilever, with records and
    // engine lines of both kinds.
    ASSERT_TRUE(Open(RefusalExamples::BaseText(Base::LoadedCantilever)).read.completed);
    const std::string held = SaveTwice();
    for (const Case& c : AllExamples()) {
        const Example& example = *c.example;
        SCOPED_TRACE(example.rule);
        const std::string file = RefusalExamples::ExampleFile(example);
        ASSERT_NE(file, RefusalExamples::BaseText(example.base)) << "the example's lines did not go in";

        ASSERT_TRUE(Open(held).read.completed);
        const ReadResult read = OpenExample(example, file);
        EXPECT_FALSE(read.completed);
        std::string message = example.message;
        if (const std::size_t at = message.find("<path>"); at != std::string::npos)
            message.replace(at, 6,
                            (directory / (example.base == Base::S2kColumn ? "REFUSED.s2k" : "REFUSED.ipt")).string());
        EXPECT_EQ(read.message, message);
        // The reason is the row's form, filled; a refusal of the whole file is its form alone.
        EXPECT_TRUE(read.opened || read.reason.empty());
        const std::string& reason = read.reason.empty() ? read.message : read.reason;
        EXPECT_TRUE(std::regex_match(reason, FormPattern(c.row->form))) << reason;
        EXPECT_EQ(SaveTwice(), held);
    }
}

// The premise of each row, shown by the analysis program's run of the example: it stops on the
// file and its stop names what the row shows (not another fault of the file), or it runs the file
// and the message says what the model cannot hold. A file of another program is not run.
TEST_F(ModelFileRefusalsTest, TheAnalysisProgramStopsOnEachExampleOfAStopAndRunsEveryOther)
{
    for (const Case& c : AllExamples()) {
        const Example& example = *c.example;
        SCOPED_TRACE(example.rule);
        const std::string evidence = example.evidence;
        ASSERT_FALSE(evidence.empty());
        if (c.premise == Premise::ModelCannotHold) {
            EXPECT_NE(std::string(example.message).find(evidence), std::string::npos) << example.message;
        }
        if (example.base == Base::S2kColumn) {
            EXPECT_EQ(c.premise, Premise::ModelCannotHold);
            continue;
        }
        const EngineRun run = EngineRun::Run(RefusalExamples::ExampleFile(example));
        if (c.premise == Premise::EngineStops) {
            EXPECT_EQ(run.exitStatus, 1) << run.out << run.err;
            // (The one stop the engine prints on standard output: a law it does not adapt.)
            EXPECT_NE((run.err + run.out).find(evidence), std::string::npos) << run.err;
        } else {
            EXPECT_EQ(run.exitStatus, 0) << run.err;
        }
    }
}

// Each base opens whole and its save runs as the file ran: the examples differ from a file the
// program takes by their lines alone.
TEST_F(ModelFileRefusalsTest, EachBaseOpensAndItsSaveRunsAsTheFileRan)
{
    for (const auto base :
         {Base::Portal, Base::LoadedCantilever, Base::FloorOnBars, Base::FloorOnBeams, Base::Dampers}) {
        const std::string file = RefusalExamples::BaseText(base);
        const ModelFile::OpenResult opened = Open(file);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        EXPECT_TRUE(opened.read.notes.empty());
        EXPECT_EQ(EngineRun::Run(file).exitStatus, 0);
        ExpectRunsAlike(file, SaveTwice(), {".showNode1", ".Element"});
    }
    const std::string path = (directory / "COLUMN.s2k").string();
    WriteFileText(path, RefusalExamples::BaseText(Base::S2kColumn));
    EXPECT_TRUE(ModelFile::OpenForeign(session, path, std::make_unique<ReadSAP7XX>()).read.completed);
}

// The readers refuse a file only by a row of the table: no source of the model-file readers gives
// a ReaderError anything but a Refusal.
TEST_F(ModelFileRefusalsTest, TheReadersRefuseOnlyThroughTheTable)
{
    const std::filesystem::path files = std::filesystem::path(TestPaths::Examples()).parent_path() / "gui" / "files";
    const std::regex construction(R"(ReaderError\s*\((?!\s*(ModelFileRefusals::)?Refusal::|\s*engineLine \?))");
    const std::regex quoted(R"((ReaderError|NumberOutOfRange)\s*\(\s*")");
    unsigned readers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(files)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("Read") && !name.starts_with("AbsReader") && !name.starts_with("ModelFileOpen")) continue;
        ++readers;
        SCOPED_TRACE(name);
        const std::string text = ReadFileText(entry.path());
        std::string code;
        // The code without its comments and without the class's own declaration.
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = std::min(text.find('\n', at), text.size());
            std::string line = text.substr(at, end - at);
            if (const std::size_t comment = line.find("//"); comment != std::string::npos) line.erase(comment);
            code += line + "\n";
            at = end + 1;
        }
        EXPECT_FALSE(std::regex_search(code, quoted));
        for (std::sregex_iterator it(code.begin(), code.end(), construction), none; it != none; ++it) {
            const std::size_t at = static_cast<std::size_t>(it->position());
            const std::string context = code.substr(at, 80);
            // The constructor's declaration alone names ReaderError otherwise.
            EXPECT_TRUE(context.starts_with("ReaderError(ModelFileRefusals::Refusal refusal")) << context;
        }
    }
    EXPECT_GE(readers, 10u);
}

// The maintainers' reference names every example's rule, each of its lines and its message.
TEST_F(ModelFileRefusalsTest, TheReferenceListsEveryExample)
{
    const std::string reference =
        ReadFileText(std::filesystem::path(TestPaths::InputReference()).parent_path() / "model-file-refusals.md");
    for (const Case& c : AllExamples()) {
        const Example& example = *c.example;
        SCOPED_TRACE(example.rule);
        EXPECT_NE(reference.find(example.rule), std::string::npos);
        std::string lines(example.lines);
        for (std::size_t end; (end = lines.find('\n')) != std::string::npos; lines.erase(0, end + 1)) {
            std::string line = lines.substr(0, end);
            for (char& ch : line)
                if (static_cast<unsigned char>(ch) < 32) ch = '?';
            if (!line.empty()) {
                EXPECT_NE(reference.find(line), std::string::npos) << line;
            }
        }
        std::string message = example.message;
        for (std::size_t end; (end = message.find('\n')) != std::string::npos;) message.replace(end, 1, " / ");
        for (char& ch : message)
            if (static_cast<unsigned char>(ch) < 32) ch = '?';
        EXPECT_NE(reference.find(message), std::string::npos) << message;
    }
}

}  // namespace
