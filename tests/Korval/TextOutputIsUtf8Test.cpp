// Every text the engine writes is UTF-8: the echo with the Greek letters of the elements' and the
// materials' definition lines, every text result file, the named history files and what it
// prints on the console.

#include "AnalysisMethod/StaticResults.h"
#include "Format/ResultLayout.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

using static_results::InputFile;

namespace {

// The offset of the first byte that does not belong to a well-formed UTF-8 sequence (no overlong
// forms, no surrogates, nothing above U+10FFFF), or npos when the whole text is UTF-8.
std::size_t FirstNonUtf8Byte(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int more = 0;
        unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
        if (lead < 0x80)
            more = 0;
        else if (lead >= 0xC2 && lead <= 0xDF)
            more = 1;
        else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else
            return i;
        if (i + static_cast<std::size_t>(more) >= text.size()) return i;  // cut short
        for (int k = 1; k <= more; ++k) {
            const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if (k == 1 ? (c < low || c > high) : (c < 0x80 || c > 0xBF)) return i;
        }
        i += static_cast<std::size_t>(more) + 1;
    }
    return std::string_view::npos;
}

TEST(TextOutputIsUtf8, TheCheckFindsTheFirstByteOutOfPlace)
{
    const struct {
        std::string text;
        std::size_t at;
    } cases[] = {
        {"C=1.0 \xCE\xB7=0.50 \xCE\xBD=0.30 \xCE\xB1"
         "1=1.00 \xE7\x9B\xAE \xF0\x9F\x98\x80",
         std::string_view::npos},
        {"C=1.0 \xA3\x62=0.50", 6},  // the letter eta in the Big5 code page
        {"\xE9t\xE9", 0},            // Latin-1
        {"ab\xCE", 2},               // cut short
        {"ab\xE7\x9B", 2},
        {"\xC0\xAF", 0},  // overlong
        {"\xE0\x80\xAF", 0},
        {"\xED\xA0\x80", 0},      // a surrogate
        {"\xF4\x90\x80\x80", 0},  // above U+10FFFF
        {"\xCE\xB7\xB7", 2},      // a continuation byte without a lead
    };
    for (const auto& c : cases) EXPECT_EQ(FirstNonUtf8Byte(c.text), c.at) << c.text;
}

bool IsBinaryResult(const std::string& name)
{
    for (std::string_view suffix : {Format::kNodeStepSuffix, Format::kElementStepSuffix, Format::kEnergySuffix,
                                    Format::kModeShapeSuffix, Format::kStepTotalsSuffix})
        if (name.find(suffix) != std::string::npos) return true;
    return false;
}

// Each text the run wrote, with its name: the console streams and every file of the run's folder
// but the binary result files.
std::vector<std::pair<std::string, std::string>> Texts(const EngineRun& run)
{
    std::vector<std::pair<std::string, std::string>> texts = {{"standard output", run.out}, {"error stream", run.err}};
    for (const std::string& name : run.Files())
        if (!IsBinaryResult(name)) texts.emplace_back(name, ReadFileText(run.folder / name));
    return texts;
}

void ExpectUtf8(const EngineRun& run)
{
    for (const auto& [name, text] : Texts(run)) {
        const std::size_t at = FirstNonUtf8Byte(text);
        EXPECT_EQ(at, std::string_view::npos)
            << name << " at byte " << at << ": " << text.substr(at == std::string_view::npos ? 0 : at, 40);
    }
}

// A column on a viscous damper and a six-spring joint, their materials and both kinds of
// yield surface, run as a time history that writes every text table and record.
TEST(TextOutputIsUtf8, EveryTextOfATimeHistoryOfDampersJointsAndYieldSurfacesIsUtf8)
{
    const std::vector<std::string> lines = {
        "Node 1 0 0 0",
        "Node 2 0 3 0",
        "Node 3 1 3 0",
        "DOF 1 -1 -1 -1 -1 -1 -1",
        "DOF 2 0 -1 0 -1 -1 -1",
        "DOF 3 0 -1 0 -1 -1 -1",
        "Mass 2 10 10 10",
        "Mass 3 5 5 5",
        "Material Elastic S 1000 0.3",
        "Material Bilinear STEEL 2.0e8 0.02 2.5e5 -2.5e5 0.3",
        "InteractionSurface Steel AISC 1 0.15 1 0.15",
        "InteractionSurface RC ACI 0.8 0.3 0.8 -0.2",
        "Section BCSection COL STEEL AISC 0.01 1e-4 1e-4 1e-5 1e-3 1e-3 0 0",
        "Section BCSection RCCOL STEEL ACI 0.01 1e-4 1e-4 1e-5 1e-3 1e-3 0 0",
        "Element BeamColumn C 1 2 COL",
        "Element BeamColumn R 1 3 RCCOL",
        "Element Damper D 1 3 S 1 90 0.5",
        "Element SixDJoint J 2 3 S S S S S S 1 2 3 4 5 6 0.5 0.6 0.7 0.8 0.9 1.1",
        "LoadPattern GroundAccel EQ eq.txt 1 1",
        "Analysis ModeShape 2 1 2 0 0",
        "Analysis Dynamic Newmark EQ 1 EQ 0.5 None 0 0.01 20 0 0",
        "Output OutFlag 1 1 1 1 1 1 1",
        "Output NodeRel UX 2 3",
        "Output NodeFile top.txt 2 3",
        "Output NodeDofFile topx.txt 2 UX",
        "Output ElementFile devices.txt D J C",
    };
    const EngineRun run =
        EngineRun::Run(InputFile(lines), "MODEL", {{"eq.txt", "Time Acc\n0 0\n0.05 1\n0.1 -1\n0.2 0\n"}});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // The lines with the Greek letters are there.
    const std::string echo = run.ReadText(".Echo");
    for (const char* letters : {"η=0.50", "η1=0.50 η2=0.60", "η6=1.10", "ν=0.30", "α1=", "α2="})
        EXPECT_NE(echo.find(letters), std::string::npos) << letters << "\n--- echo:\n" << echo;
    for (const char* file : {".Element", ".ElemRecord", ".NodeAbsDisp", ".NodeDisRecord", ".NodeRelDisp", ".Eigen"})
        EXPECT_TRUE(run.HasResult(file)) << file;
    for (const char* file : {"top.txt", "topx.txt", "devices.txt"})
        EXPECT_TRUE(std::filesystem::exists(run.folder / file)) << file;
    ExpectUtf8(run);
}

// A fibre element of a number of integration points that has no rule: the console line that
// says so, and the stop.
TEST(TextOutputIsUtf8, TheMessageOfAnIntegrationRuleThatDoesNotExistIsUtf8)
{
    const std::vector<std::string> lines = {
        "Node 1 0 0 0",
        "Node 2 0 3 0",
        "DOF 1 -1 -1 -1 -1 -1 -1",
        "Material Elastic S 2.0e8",
        "Fiber UniaxialFiber F1 0.1 0.1 0.001 S",
        "Fiber UniaxialFiber F2 -0.1 -0.1 0.001 S",
        "Section FiberSection FS 2 F1 F2",
        "Element FiberBeamColumn F 1 2 10 FS 1000 1000 1000",
        "LoadPattern NodalLoad P 2 1",
        "Analysis LoadControl P 1.0 1",
    };
    const EngineRun run = EngineRun::Run(InputFile(lines));
    EXPECT_EQ(run.exitStatus, 1);
    // "目前沒有提供" 10 "個積分點" in UTF-8.
    EXPECT_NE(run.out.find("\xE7\x9B\xAE\xE5\x89\x8D\xE6\xB2\x92\xE6\x9C\x89\xE6\x8F\x90\xE4\xBE\x9B"
                           "10\xE5\x80\x8B\xE7\xA9\x8D\xE5\x88\x86\xE9\xBB\x9E\n"),
              std::string::npos)
        << run.out;
    ExpectUtf8(run);
}

}  // namespace
