// Every example model opens, saves, opens again and saves to the same bytes, and every node, DOF,
// mass, material, section, element and nodal load of the example is in the saved file under its
// name with its values (numbers compared as numbers): those of kinds the program holds no record
// for (the engine's parallel and OpenSees materials, fibres, fibre sections, fibre and laboratory
// elements) as the lines kept as text. No example leaves an entry in the reader's error log.
#include "files/ModelFile.h"
#include "files/ReadKORVAL.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/support/RecordingUi.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Tokens = std::vector<std::string>;

std::vector<Tokens> CommandLines(const std::string& text)
{
    std::vector<Tokens> lines;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        if (++number <= 2) continue;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Tokens tokens = AbsReader::SplitTokens(line);
        if (tokens.empty() || tokens[0][0] == '%' || tokens[0][0] == '/') continue;
        lines.push_back(std::move(tokens));
    }
    return lines;
}

bool AsNumber(const std::string& text, double& value)
{
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end != nullptr && *end == '\0';
}

bool SameToken(const std::string& a, const std::string& b)
{
    double x = 0, y = 0;
    if (AsNumber(a, x) && AsNumber(b, y)) return std::fabs(x - y) <= 1e-5 * std::max(std::fabs(x), std::fabs(y));
    return Format::SameName(a, b) && (a == b || a.size() < 16);
}

// The record kinds an example line belongs to, and how many leading tokens name the record.
struct Kind {
    const char* keyword;
    const char* second;  // null: any
    std::size_t keyTokens;
};
const Kind kKinds[] = {
    {"Node", nullptr, 2},
    {"DOF", nullptr, 2},
    {"Mass", nullptr, 2},
    {"Material", nullptr, 3},
    {"Section", nullptr, 3},
    {"Element", nullptr, 3},
    {"LoadPattern", "NodalLoad", 4},
    {"Fiber", nullptr, 3},
    {"Output", "NodeFile", 3},
    {"Output", "ElementFile", 3},
};

// Records the program does not yet give back, each with the reason: the test expects them to be
// missing, so that it fails (and this entry goes) once they come back.
struct KnownLoss {
    const char* example;
    const char* record;  // keyword and name, "Element D"
    const char* reason;
};
const std::vector<KnownLoss> kKnownLosses = {};

// True when a saved line carries the example line: the same keyword (the GUI form of a nodal
// load counts too), the example's tokens as its leading tokens.
bool Carries(const Tokens& saved, const Tokens& example)
{
    if (saved.size() < example.size()) return false;
    const bool keywordMatches =
        Format::SameName(saved[0], example[0]) ||
        (Format::SameName(example[0], "LoadPattern") && Format::SameName(saved[0], "GUI_LoadPattern"));
    if (!keywordMatches) return false;
    for (std::size_t k = 1; k < example.size(); ++k)
        if (!SameToken(saved[k], example[k])) return false;
    return true;
}

class ModelFileExamplesTest : public ModelFileTest {};

TEST_F(ModelFileExamplesTest, ExamplesOpenSaveAndKeepTheirRecords)
{
    std::vector<std::filesystem::path> examples;
    for (const auto& entry : std::filesystem::directory_iterator(TestPaths::Examples()))
        if (entry.path().extension() == ".ipt") examples.push_back(entry.path());
    std::sort(examples.begin(), examples.end());
    ASSERT_FALSE(examples.empty());

    for (const auto& example : examples) {
        SCOPED_TRACE(example.filename().string());
        RecordingUi ui;
        ModelFile::ClearModel(session);
        const std::string original = ReadWhole(example.string());
        const std::string copy = WriteFile(example.filename().string(), original);

        ModelFile::OpenResult opened = ModelFile::Open(session, copy);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        const std::string first = (directory / "first.ipt").string();
        ASSERT_EQ(ModelFile::SaveAs(session, first), ModelFile::SaveStatus::Saved);
        const std::string firstText = ReadWhole(first);

        ASSERT_TRUE(ModelFile::Open(session, first).read.completed);
        const std::string second = (directory / "second.ipt").string();
        ASSERT_EQ(ModelFile::SaveAs(session, second), ModelFile::SaveStatus::Saved);
        // The path of the file written is part of the analysis cases' lines.
        std::string secondText = ReadWhole(second);
        for (std::size_t at = 0; (at = secondText.find(second, at)) != std::string::npos; at += first.size())
            secondText.replace(at, second.size(), first);
        EXPECT_EQ(secondText, firstText);

        std::string errors;
        for (const auto& [operation, entries] : opened.read.errorLog)
            for (const auto& entry : entries) errors += operation + " " + entry + "\n";
        const std::vector<Tokens> saved = CommandLines(firstText);
        const std::vector<Tokens> exampleLines = CommandLines(original);
        EXPECT_EQ(errors, "");
        for (const Tokens& line : exampleLines) {
            for (const Kind& kind : kKinds) {
                if (!Format::SameName(line[0], kind.keyword)) continue;
                if (kind.second != nullptr && (line.size() < 2 || !Format::SameName(line[1], kind.second))) continue;
                bool found = false;
                for (const Tokens& candidate : saved) found = found || Carries(candidate, line);
                const KnownLoss* known = nullptr;
                for (const KnownLoss& loss : kKnownLosses)
                    if (example.filename() == loss.example && line.size() > 2 && line[0] + " " + line[2] == loss.record)
                        known = &loss;
                if (known != nullptr) {
                    EXPECT_FALSE(found) << known->record << " is back: drop its entry from the known losses";
                    continue;
                }
                std::string text;
                for (const auto& token : line) text += token + " ";
                std::string near;
                for (const Tokens& candidate : saved)
                    if (line.size() > 2 && candidate.size() > 2 &&
                        std::find(candidate.begin(), candidate.end(), line[2]) != candidate.end()) {
                        for (const auto& token : candidate) near += token + " ";
                        near += "\n";
                    }
                EXPECT_TRUE(found) << "missing from the saved file: " << text << "\nsaved lines naming "
                                   << (line.size() > 2 ? line[2] : "") << ":\n"
                                   << near << errors;
            }
        }
    }
}

}  // namespace
