// The input reference (docs/input-reference.md) names every column heading of the text result
// files. The headings are taken from the files the engine writes: one run of a model that holds
// every element kind that writes text lines, a mode-shape, a static and a time-history analysis,
// force and energy groups, relative node output and the named history files, with every table
// asked for. Each word of each heading line (a line without a number, the file's title line
// aside) must stand in a code span of the reference's sections on the result files, with the
// model's own names written as <node>, <element>, <group> and a node-DOF file's DOF as <DOF>.

#include "support/EngineRun.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Nodes ND<k>, elements EL<k>, groups GRP<letter>: names no heading holds, so that they can be
// told apart from the headings' own words.
std::string EveryKindModel()
{
    std::ostringstream m;
    m << "KORVAL\nEvery element kind that writes result lines\nkN\nm\n";
    // Thirteen two-node elements, each from a fixed node ND<k> up to a free node ND<100 + k> held
    // by springs; a ThreeDRotationalJoint's third node and a panel's four corners besides.
    for (int k = 1; k <= 13; ++k) {
        m << "Node ND" << k << " " << 5 * k << " 0 0\n";
        m << "Node ND" << 100 + k << " " << 5 * k << " 3 0\n";
        m << "DOF ND" << k << " -1 -1 -1 -1 -1 -1\n";
    }
    m << "Node ND200 61 3 0\nNode ND201 70 0 0\nNode ND202 72 0 0\nNode ND203 72 3 0\nNode ND204 70 3 0\n";
    m << "DOF ND201 -1 -1 -1 -1 -1 -1\nDOF ND202 -1 -1 -1 -1 -1 -1\n";
    std::vector<std::string> free;
    for (int k = 101; k <= 113; ++k) free.push_back("ND" + std::to_string(k));
    for (const char* n : {"ND200", "ND203", "ND204"}) free.emplace_back(n);
    for (const std::string& n : free) m << "Spring " << n << " 100 100 100 100 100 100\nMass " << n << " 1 1 1 1 1 1\n";
    m << "Material Elastic STEEL 2.0e8 0.3\n"
         "Material Bilinear BIL 2.0e8 0.02 2.0e5\n"
         "Material Bilinear02 B02 2.0e8 0.02 2.0e5\n"
         "Section BCSection SEC STEEL 0 1.0e-2 1.0e-4 1.0e-4 1.0e-4 1.0e-3 1.0e-3 5e-3 5e-3\n"
         "Section BCSection HINGES BIL 0 1.0e-2 1.0e-4 1.0e-4 1.0e-4 1.0e-3 1.0e-3 5e-3 5e-3\n"
         "Section BCSection02 SPRINGS B02 B02 B02 B02 STEEL 0 1.0e-2 1.0e-4 1.0e-4 1.0e-4 1.0e-3 1.0e-3 5e-3 5e-3\n"
         "Fiber UniaxialFiber FB1 -0.1 0 0.005 BIL\n"
         "Fiber UniaxialFiber FB2 0.1 0 0.005 BIL\n"
         "Fiber UniaxialFiber FB3 0 -0.1 0.005 BIL\n"
         "Fiber UniaxialFiber FB4 0 0.1 0.005 BIL\n"
         "Section FiberSection FS 4 FB1 FB4\n"
         "Element BeamColumn EL1 ND1 ND101 HINGES 0 0 1 0 0 GRPE GRPF\n"
         "Element BeamColumn EL2 ND2 ND102 SPRINGS 0 0 1 0 0 GRPE GRPF\n"
         "Element BeamColumn02 EL3 ND3 ND103 SEC\n"
         "Element FiberBeamColumn EL4 ND4 ND104 3 FS 1e4 1e5 1e5\n"
         "Element FiberBeamColumn02 EL5 ND5 ND105 3 FS 1e4 1e5 1e5\n"
         "Element Truss EL6 ND6 ND106 STEEL 0.001\n"
         "Element Damper EL7 ND7 ND107 STEEL 0.001 10\n"
         "Element BilinearDamper EL8 ND8 ND108 STEEL 0.001 10 5 1\n"
         "Element Gap EL9 ND9 ND109 STEEL 1 0\n"
         "Element Joint EL10 ND10 ND110 STEEL 1 RZ\n"
         "Element SixDJoint EL11 ND11 ND111 STEEL STEEL STEEL STEEL STEEL STEEL 1 1 1 1 1 1\n"
         "Element ThreeDRotationalJoint EL12 ND112 ND200 ND12 STEEL STEEL STEEL 1 1 1\n"
         "Element SpecimenBC EL13 ND13 ND113 k.txt\n"
         "Element Panel EL14 ND201 ND202 ND203 ND204 STEEL 0.01\n";
    for (const std::string& n : free) m << "LoadPattern NodalLoad P " << n << " 10 1 1 1 1 1\n";
    m << "LoadPattern GroundAccel EQ eq.txt 1 1\n"
         "Output OutFlag 1 1 0 1 1\n"
         "Output NodeRel All ND101 ND1\n"
         "Output NodeFile nodes.txt ND101\n"
         "Output NodeDofFile dofs.txt ND101 UX\n"
         "Output ElementFile elements.txt EL1 EL4 EL6 EL7 EL10 EL11 EL13 EL14\n"
         "Analysis ModeShape 1 1 1 0.05 0.05\n"
         "Analysis LoadControl P 1.0 2\n"
         "Analysis Dynamic Newmark EQ 1.0 None 0 None 0 0.01 3 0.1 0.001\n"
         "STOP\n";
    return m.str();
}

std::string SpecimenStiffness()
{
    std::string text = "EL13\n";
    for (int i = 0; i < 12; ++i) {
        for (int j = 0; j < 12; ++j) text += i == j ? "1000 " : "0 ";
        text += "\n";
    }
    return text;
}

// A token that starts a number: a digit, or a sign or point before one.
bool IsNumeric(const std::string& token)
{
    std::size_t k = 0;
    while (k < token.size() && (token[k] == '-' || token[k] == '+' || token[k] == '.')) ++k;
    return k < token.size() && std::isdigit(static_cast<unsigned char>(token[k])) != 0;
}

// The words of a heading text: split at blanks, with the dashes of the banners around them taken
// off ("------Z_axis_I_end---" is "Z_axis_I_end"); words of dashes alone are none.
std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        const std::size_t first = token.find_first_not_of('-');
        if (first == std::string::npos) continue;
        const std::size_t last = token.find_last_not_of('-');
        words.push_back(token.substr(first, last - first + 1));
    }
    return words;
}

// The model's names as the reference writes them.
std::string Placeholders(std::string line)
{
    line = std::regex_replace(line, std::regex("ND[0-9]+"), "<node>");
    line = std::regex_replace(line, std::regex("EL[0-9]+"), "<element>");
    line = std::regex_replace(line, std::regex("GRP[A-Z]"), "<group>");
    return std::regex_replace(line, std::regex("<node>_(UX|UY|UZ|RX|RY|RZ)_"), "<node>_<DOF>_");
}

// Every heading word of a result file with the first line that holds it.
void CollectHeadings(const std::string& file, const std::string& text, std::map<std::string, std::string>& headings)
{
    std::istringstream lines(text);
    std::string line;
    bool title = true;
    while (std::getline(lines, line)) {
        if (title) {  // "KORVAL  <title>"; the named files have none
            title = false;
            if (line.find("KORVAL") != std::string::npos) continue;
        }
        std::istringstream tokens(line);
        std::string token;
        bool numbers = false;
        while (tokens >> token && !numbers) numbers = IsNumeric(token);
        if (numbers) continue;
        for (const std::string& word : Words(Placeholders(line)))
            headings.emplace(word, file + ": \"" + line.substr(0, 160) + "\"");
    }
}

// The words of the inline code spans of the reference from its section "Result files" to the end
// of "Reading the results".
std::set<std::string> ReferenceCodeWords(const std::string& reference)
{
    const std::size_t from = reference.find("\n## Result files\n");
    const std::size_t reading = reference.find("\n## Reading the results\n");
    EXPECT_NE(from, std::string::npos);
    EXPECT_NE(reading, std::string::npos);
    if (from == std::string::npos || reading == std::string::npos) return {};
    const std::size_t to = reference.find("\n## ", reading + 1);
    const std::string part = reference.substr(from, to == std::string::npos ? std::string::npos : to - from);
    std::set<std::string> words;
    for (std::size_t open = part.find('`'); open != std::string::npos;) {
        const std::size_t close = part.find('`', open + 1);
        if (close == std::string::npos) break;
        for (const std::string& word : Words(part.substr(open + 1, close - open - 1))) words.insert(word);
        open = part.find('`', close + 1);
    }
    return words;
}

}  // namespace

TEST(ResultColumnsReference, NamesEveryColumnHeadingOfTheTextResultFiles)
{
    const EngineRun run = EngineRun::Run(EveryKindModel(), "MODEL",
                                         {{"k.txt", SpecimenStiffness()}, {"eq.txt", "0 0\n0.01 1\n0.02 -1\n"}});
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;

    // Every text result file, the named history files included.
    const std::vector<std::string> files = {
        ".NodeAbsDisp",  ".NodeAbsVel", ".NodeAcc",    ".NodeDisRecord", ".NodeVelRecord", ".NodeAccRecord",
        ".NodeRelDisp",  ".NodeRelVel", ".NodeRelAcc", ".NodeEnvelope",  ".Element",       ".ElemRecord",
        ".ElemEnvelope", ".SectionX",   ".SectionY",   ".SectionZ",      ".Energy",        ".Eigen",
        "nodes.txt",     "dofs.txt",    "elements.txt"};
    std::map<std::string, std::string> headings;
    for (const std::string& file : files) {
        const bool named = file.front() != '.';
        const std::filesystem::path path = named ? run.folder / file : run.ResultPath(file);
        ASSERT_TRUE(std::filesystem::exists(path)) << file;
        CollectHeadings(file, ReadFileText(path), headings);
    }
    // The run wrote the lines of every element kind that writes any.
    const std::string elements = run.ReadText(".Element");
    for (const char* kind : {"BeamColumn", "Fiber BeamColumn", "Truss", "Damper", "BilinearDamper", "Joint",
                             "SixDJoint", "SpecimenBC", "Panel"})
        EXPECT_NE(elements.find(std::string("\n  ") + kind + " Element"), std::string::npos) << kind;

    const std::set<std::string> named = ReferenceCodeWords(ReadFileText(TestPaths::InputReference()));
    std::string missing;
    for (const auto& [word, where] : headings)
        if (named.count(word) == 0) missing += "  " + word + "    (" + where + ")\n";
    EXPECT_TRUE(missing.empty()) << "Headings of the result files that no code span of the sections \"Result files\" "
                                    "and \"Reading the results\" of "
                                 << TestPaths::InputReference() << " names:\n"
                                 << missing;
}
