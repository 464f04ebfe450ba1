/*
 * Builds a specimen boundary-condition element whose stiffness comes from a text file. Execute
 * checks the nodes, opens the file and hands it to ReadStiffness, which draws its lines through
 * Tokenize and ReadLine. They share the position in the open file, so each call goes on where the
 * last one stopped. The filled matrix then goes into the element, which is registered in the
 * model.
 */
#include "Commander/HybridBCCommander.h"

#include "Commander/ElementCommandProcedure.h"
#include "Element/HybridBC.h"
#include "Model/SpaceModel.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"
#include "Utility/Console.h"
#include "Utility/Matrix.h"
#include "Utility/NameText.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>

namespace {

// Same threshold as the beam-column's: the element's axes need a length.
constexpr double kCoincident = 1e-12;

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r'; }

// Lets unique_ptr close the file; unique_ptr does not call its deleter on a null pointer, so a
// failed open never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool HybridBCCommander::ReadLine(std::FILE* file, std::string& line)
{
    assert(file != NULL && "File != NULL");
    line.clear();
    // Kept as an int so that EOF stays distinct from every character read.
    int c = std::fgetc(file);
    // Only the end of the file gives false. A blank line gives true with an empty string, so the
    // loops that read lines do not stop at it.
    if (c == EOF) return false;
    for (; c != EOF && c != '\n'; c = std::fgetc(file))
        if (static_cast<int>(line.size()) < kLineLength) line.push_back(static_cast<char>(c));
    return true;
}

bool HybridBCCommander::Tokenize(std::FILE* file, std::vector<std::string>& tokens, int& count)
{
    assert(file != NULL && "File != NULL");
    tokens.clear();
    count = 0;
    std::string line;
    if (!ReadLine(file, line)) return false;
    std::size_t k = 0;
    while (k < line.size()) {
        while (k < line.size() && IsSeparator(line[k])) ++k;
        if (k >= line.size()) break;
        const std::size_t start = k;
        while (k < line.size() && !IsSeparator(line[k])) ++k;
        // Tokens past the limit are counted but not stored: a line of 20 leaves 15 in tokens and
        // 20 in count, so a caller can still tell that the line was too long.
        if (count < kMaxTokens) tokens.push_back(line.substr(start, k - start));
        ++count;
    }
    return true;
}

bool HybridBCCommander::ReadStiffness(std::FILE* file, const std::string& name, Matrix& K, Recorder& recorder)
{
    std::vector<std::string> tokens;
    int count = 0;
    bool found = false;
    while (Tokenize(file, tokens, count)) {
        // The count is tested first because tokens[0] exists only when the line holds a token.
        if (count != 1 || !NameText::Same(tokens[0], name)) continue;
        found = true;
        int row = 0;
        // The row test stands before the read: after row 11 no further line is taken, and the
        // outer loop gets the next one, which may head another block. If the file ends early, the
        // rows not reached keep what K held.
        while (row < 12 && Tokenize(file, tokens, count)) {
            if (count == 0) continue;
            // A row has twelve columns, however many tokens the line holds.
            if (count > 12) recorder.Fatal(Msg::kStiffnessRowTooLong);
            // Only the columns that have a token are written; the count check above keeps c below
            // 12.
            for (std::size_t c = 0; c < tokens.size(); ++c)
                K(row, static_cast<int>(c)) = std::strtod(tokens[c].c_str(), nullptr);
            ++row;
        }
    }
    return found;
}

void HybridBCCommander::Execute(SpaceModel& theModel)
{
    using P = ElementCommandProcedure;
    const int count = std::min(n, static_cast<int>(Command.size()));
    Recorder& recorder = theModel.GetRecorder();
    if (count < 6) recorder.Fatal(Msg::kElementParameterCount);

    const Format::ElementReferences& refs = Format::ElementReferencesOf("SpecimenBC");
    const std::vector<Node*> ends = P::Nodes(theModel, Command, refs);
    Command[2] = NameText::Upper(Command[2]);
    // This refers to the token itself, so the messages, the block search and the element all use
    // the upper-cased name.
    const std::string& name = Command[2];
    double length2 = 0.0;
    for (int axis = 0; axis < 3; ++axis) {
        const double d = ends[1]->GetCoord(axis) - ends[0]->GetCoord(axis);
        length2 += d * d;
    }
    // Written as a negated comparison so that a NaN length is refused too.
    if (!(std::sqrt(length2) > kCoincident))
        recorder.Fatal(Msg::kEndNodesAtOnePosition, ends[0]->GetName(), ends[1]->GetName(), name);

    Matrix K;
    // K needs its size before ReadStiffness, which writes entries by index and does not resize.
    K.Resize(12, 12);
    const std::string& fileToken = Command[5];
    const std::filesystem::path path(fileToken);
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "r"));
    if (!file) recorder.Fatal(Msg::kStiffnessFileNotOpened, name, fileToken);
    const bool found = ReadStiffness(file.get(), name, K, recorder);
    file.reset();
    if (!found) {
        recorder.Say(Msg::kBlankLineAhead);
        recorder.Fatal(Msg::kStiffnessBlockMissing, name, fileToken);
    }

    const int outCode = P::SwitchNonzero(Command, count, 6, 1);
    auto* element = new HybridBC(name, ends[0], ends[1], K, outCode, P::Name(Command, count, 7, "0"),
                                 P::Name(Command, count, 8, "0"));
    P::Register(theModel, element);
}
