// "Element SpecimenBC": the stiffness-file rules (blocks found by a one-token header line in any
// case, twelve non-empty row lines, later blocks overwriting what they reach), the command's
// failure texts, and an element read from its line that carries a static load by its stiffness.

#include "AnalysisMethod/StaticResults.h"
#include "Element/HybridBC.h"
#include "support/ModelBuild.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace static_results;

namespace {

// Row r of a block whose entries are base + 12 r + c + 1, twelve tokens.
std::string Row(int r, double base, const char* separator = " ")
{
    std::string line;
    for (int c = 0; c < 12; ++c) {
        if (c > 0) line += separator;
        char number[32];
        // The six significant digits of %g write the whole numbers used here exactly (the largest
        // is 1036), so the tests can compare what was read with EXPECT_EQ.
        std::snprintf(number, sizeof number, "%g", base + 12 * r + c + 1);
        line += number;
    }
    return line;
}

// A header line and rows [first, last) of a block.
std::string Block(const std::string& header, double base, int first = 0, int last = 12)
{
    std::string text = header + "\n";
    for (int r = first; r < last; ++r) text += Row(r, base) + "\n";
    return text;
}

// Must stay the same formula as in Row, because the expected values come from here and the file
// text from there. Entry(2, 3, 0) is 28.
double Entry(int r, int c, double base) { return base + 12 * r + c + 1; }

// Builds two nodes and one HybridBC whose stiffness file holds the given text.
struct SpecimenBuild {
    // The tail is appended directly to the file token, so it has to begin with a space, as in " 0
    // eg fg".
    explicit SpecimenBuild(const std::string& fileText, const std::string& name = "SBC1",
                           const std::string& nodeJ = "Node B 2 0 0", const std::string& tail = "")
        : build({})
    {
        const std::filesystem::path file = build.folder / "k.txt";
        WriteFileText(file, fileText);
        fileToken = file.string();
        // The input lines can only be set now, after ModelBuild was constructed without any,
        // because the stiffness file lies in the folder that ModelBuild provides.
        build.inputer.lines = {"Node A 0 0 0", nodeJ, "Element SpecimenBC " + name + " A B " + fileToken + tail};
        built = build.Build();
    }
    // Gives nullptr when the build failed, when the model does not hold exactly one element, or
    // when that element is of another type. K does not check for this, so a test asserts the
    // pointer before it reads entries.
    const HybridBC* Element() const
    {
        if (!built || build.model->numElements != 1) return nullptr;
        return dynamic_cast<const HybridBC*>(build.model->elements[0]);
    }
    double K(int r, int c) const { return Element()->GetLocalStiffness()(r, c); }

    ModelBuild build;
    std::string fileToken;
    bool built = false;
};

struct FileCase {
    const char* name;
    std::string text;
    // expected(r, c) of the element SBC1's local stiffness
    std::function<double(int, int)> expected;
};

std::vector<FileCase> FileCases()
{
    std::vector<FileCase> cases;
    // The row based on 900 stands before the header and must leave no trace, and the "end" line
    // after the twelfth row must change nothing.
    cases.push_back({"header in lower case, comment lines around",
                     "stiffness of the specimen\nOTHER\n" + Row(0, 900) + "\n" + Block("sbc1", 0) + "end\n",
                     [](int r, int c) { return Entry(r, c, 0); }});
    // Rows 0 to 2 come from the second block and the others keep the first: K(2, 0) is 1025 and
    // K(3, 0) is 37.
    cases.push_back({"second block of only three rows before the end of the file",
                     Block("SBC1", 0) + Block("Sbc1", 1000, 0, 3),
                     [](int r, int c) { return Entry(r, c, r < 3 ? 1000 : 0); }});
    {
        // If a line of blanks, tabs and commas counted as a row, the matrix would get zero rows
        // and the later rows would move down.
        std::string text = "SBC1\n\n";
        for (int r = 0; r < 12; ++r) text += Row(r, 0) + "\n \t , \n\n";
        cases.push_back(
            {"blank and separator-only lines between rows", text, [](int r, int c) { return Entry(r, c, 0); }});
    }
    // Rows are taken by count, not by content: the line "SBC2" is the twelfth non-empty line after
    // the header, so it is used up as row 11. Its single token is no number and reads as 0, and
    // the columns without a token are 0 too.
    cases.push_back({"eleven rows, then another element's header becomes row 11",
                     Block("SBC1", 0, 0, 11) + Block("SBC2", 500),
                     [](int r, int c) { return r < 11 ? Entry(r, c, 0) : 0.0; }});
    cases.push_back({"a header line with a second token is no header", Block("SBC1 first try", 300) + Block("SBC1", 0),
                     [](int r, int c) { return Entry(r, c, 0); }});
    {
        // Row 0 ends up as 1 to 6 followed by six zeros; the missing numbers are not taken from
        // the next line, so row 1 still starts at 13.
        std::string text = "SBC1\n1 2 3 4 5 6\n";
        for (int r = 1; r < 12; ++r) text += Row(r, 0) + "\n";
        cases.push_back({"a row of six numbers leaves columns 6 to 11 at 0", text,
                         [](int r, int c) { return r == 0 ? (c < 6 ? c + 1.0 : 0.0) : Entry(r, c, 0); }});
    }
    {
        // Even rows use a comma with a tab, odd rows a comma between blanks. Each such run has to
        // act as one separator, since an empty token between two numbers would shift the columns.
        // Only the first eleven rows end with a line end.
        std::string text = "SBC1\n";
        for (int r = 0; r < 12; ++r) text += Row(r, 0, r % 2 == 0 ? ",\t" : " , ") + (r < 11 ? "\r\n" : "");
        cases.push_back({"commas, tabs, line ends with carriage returns and no new-line at the end", text,
                         [](int r, int c) { return Entry(r, c, 0); }});
    }
    {
        // A token that is no number still takes up its column: "x" gives 0 in column 0 and -7
        // stays in column 2.
        std::string text = "SBC1\nx 2.5e3 -7 .5 abc\n";
        for (int r = 1; r < 12; ++r) text += Row(r, 0) + "\n";
        const double row0[5] = {0, 2500, -7, 0.5, 0};
        // The lambda copies row0, because the case is called after this block and its local array
        // are gone.
        cases.push_back({"text that is no number reads as 0", text,
                         [row0](int r, int c) { return r == 0 ? (c < 5 ? row0[c] : 0.0) : Entry(r, c, 0); }});
    }
    return cases;
}

}  // namespace

TEST(HybridBCCommand, StiffnessFileRules)
{
    for (const FileCase& c : FileCases()) {
        SCOPED_TRACE(c.name);
        const SpecimenBuild b(c.text);
        ASSERT_TRUE(b.built) << b.build.Err();
        ASSERT_NE(b.Element(), nullptr);
        // The matrices are not symmetric (with base 0, entry (0, 1) is 2 and entry (1, 0) is 13),
        // so reading rows as columns would fail here.
        for (int r = 0; r < 12; ++r)
            for (int col = 0; col < 12; ++col) EXPECT_EQ(b.K(r, col), c.expected(r, col)) << r << "," << col;
    }
}

// OutCode and the groups: defaults 1, "0", "0"; given ones upper-cased; the definition line.
TEST(HybridBCCommand, OptionalTokensAndEcho)
{
    const SpecimenBuild plain(Block("SBC1", 0));
    ASSERT_NE(plain.Element(), nullptr);
    EXPECT_EQ(plain.Element()->GetOutCode(), 1);
    EXPECT_EQ(plain.Element()->GetEnergyGroup(), "0");
    EXPECT_EQ(plain.Element()->GetForceGroup(), "0");
    const SpecimenBuild given(Block("SBC1", 0), "SBC1", "Node B 2 0 0", " 0 eg fg");
    ASSERT_NE(given.Element(), nullptr);
    EXPECT_EQ(given.Element()->GetOutCode(), 0);
    EXPECT_EQ(given.Element()->GetEnergyGroup(), "EG");
    EXPECT_EQ(given.Element()->GetForceGroup(), "FG");
    // Element() returns a pointer to const; the cast is there to call PrintDefinition through it.
    auto* element = const_cast<HybridBC*>(given.Element());
    EXPECT_EQ(given.build.EchoOf([&](std::FILE* file) { element->PrintDefinition(file); }),
              "   SBC1      SpecimenBC     I=A J=B E_Gp=EG F_Gp=FG\n");
}

// Each failure ends the input phase with status 1 and its text.
TEST(HybridBCCommand, FailuresStopTheRunWithTheirText)
{
    // The extra number is in row 1 here and in row 0 below. In both texts the block has fewer than
    // twelve rows, yet the run must stop with the bounds text.
    std::string thirteen = "SBC1\n" + Row(0, 0) + "\n" + Row(1, 0) + " 99\n";
    std::string twenty = "SBC1\n" + Row(0, 0) + " 1 2 3 4 5 6 7 8\n";
    struct Case {
        const char* name;
        std::string text;
        std::string nodeJ;
        bool removeFile;
        std::string expected;  // with "<FILE>" for the file token
    };
    const Case cases[] = {
        {"no stiffness file", "", "Node B 2 0 0", true,
         "\nOpen stiffness file of element SBC1 failure.\nFile: <FILE>\nExit execute!\n"
         "Check the existence of this file!\n\nPress any key to close this window\n"},
        {"no block for the element", Block("SBC2", 0) + "SBC1 comment\n", "Node B 2 0 0", false,
         "KORVAL does not find [K] of element SBC1 in stiffness file <FILE>!\nExit execute!"},
        {"a row of thirteen numbers", thirteen, "Node B 2 0 0", false,
         "The matrix index exceeded the bounds! Exit execute!"},
        {"a row of twenty numbers", twenty, "Node B 2 0 0", false,
         "The matrix index exceeded the bounds! Exit execute!"},
        {"nodes at the same position", Block("SBC1", 0), "Node B 0 0 0", false,
         "End nodes A and B of Element SBC1 are at the same position!\nExit execute!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelBuild build({});
        const std::filesystem::path file = build.folder / "k.txt";
        // With removeFile set the file is never written, so the path names nothing.
        if (!c.removeFile) WriteFileText(file, c.text);
        // The element is written as "sbc1" while the expected texts say SBC1, so the name must be
        // upper-cased before the file is searched and the messages are made.
        build.inputer.lines = {"Node A 0 0 0", c.nodeJ, "Element SpecimenBC sbc1 A B " + file.string()};
        EXPECT_FALSE(build.Build());
        EXPECT_EQ(build.status, 1);
        std::string expected = c.expected;
        // The path is known only at run time, so it is put in here. One replacement is enough, as
        // no expected text holds the placeholder twice.
        const std::size_t at = expected.find("<FILE>");
        if (at != std::string::npos) expected.replace(at, 6, file.string());
        // The text only has to occur somewhere in the error output, and the same text has to reach
        // the echo.
        EXPECT_NE(build.Err().find(expected), std::string::npos) << build.Err();
        EXPECT_NE(build.Echo().find(expected), std::string::npos);
    }

    // No k.txt is written for this build, yet the node text is the one expected: the end nodes
    // have to be resolved before the file is opened.
    ModelBuild missingNode({"Node A 0 0 0", "Element SpecimenBC SBC1 A NOSUCH k.txt"});
    EXPECT_FALSE(missingNode.Build());
    EXPECT_NE(missingNode.Err().find("End Node assigned error in Element SBC1!\nExit execute!"), std::string::npos);
}

// Node A fixed, B free in UX only; the local axial stiffness k between the two UX DOFs (element
// along X) carries P: u = P / k at each of two load steps; the record and the ".Element" line
// give the end forces -P, +P and J's displacement, the echo the definition line.
TEST(HybridBCCommand, StaticLoadOnTheSpecimenStiffness)
{
    const double k = 400.0, P = 10.0;
    std::string block = "SBC1\n";
    for (int r = 0; r < 12; ++r) {
        for (int c = 0; c < 12; ++c) {
            double value = (r == c) ? 1.0 : 0.0;
            // Indices 0 and 6 are the UX DOFs of the two ends. They get the pattern k, -k, -k, k;
            // elsewhere the diagonal is 1 and the rest 0.
            if (r % 6 == 0 && c % 6 == 0) value = r == c ? k : -k;
            block += (c ? " " : "") + std::to_string(value);
        }
        block += "\n";
    }
    const EngineRun run = EngineRun::Run(
        static_results::InputFile({"Node A 0 0 0", "Node B 2 0 0", "DOF A -1 -1 -1 -1 -1 -1", "DOF B 0 -1 -1 -1 -1 -1",
                                   "Element SpecimenBC SBC1 A B k.txt", "LoadPattern NodalLoad P B 10 0 0 0 0 0",
                                   "Analysis LoadControl P 1.0 2", "Output OutFlag 1 1 0 0 0"}),
        "MODEL", {{"k.txt", block}});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const NodeSteps nodes(run, 2);
    const ElementSteps elements(run, 1);
    ASSERT_EQ(elements.Steps(), 2);
    using R = Format::HybridBCRecord;
    for (int s = 0; s < 2; ++s) {
        // The load grows evenly over the two steps: 5, then 10, which gives displacements of
        // 0.0125 and 0.025.
        const double load = P * (s + 1) / 2;
        EXPECT_NEAR(nodes.Disp(s, 1, 0), load / k, 1e-15);
        EXPECT_NEAR(elements.At(s, 0, R::Force(0)), -load, 1e-12);
        EXPECT_NEAR(elements.At(s, 0, R::Force(6)), load, 1e-12);
        EXPECT_NEAR(elements.At(s, 0, R::Deformation(6)), load / k, 1e-15);
        // Node A is fixed, so its displacement must be exactly 0, without a tolerance.
        EXPECT_EQ(elements.At(s, 0, R::Deformation(0)), 0.0);
    }
    // The load only grows, so the extremes belong to the second step, at time 2: +10 at end J and
    // -10 at end I.
    EXPECT_EQ(elements.At(1, 0, R::Extremes(6) + R::kMaxForce), P);
    EXPECT_EQ(elements.At(1, 0, R::Extremes(6) + R::kTimeMaxForce), 2.0);
    EXPECT_EQ(elements.At(1, 0, R::Extremes(0) + R::kMinForce), -P);

    char line[200];
    // The widths and the E format must match those of the ".Element" table exactly, as the line is
    // searched for as text. The table heading is expected once per load step, hence twice.
    std::snprintf(line, sizeof line, "  %-6s%13.3E%13.3E", "SBC1", -P, 0.0);
    const std::string text = run.ReadText(".Element");
    EXPECT_EQ(Count(text, "\n  SpecimenBC Element\n  Elem.    AxialForce"), 2) << text;
    EXPECT_NE(text.find(line), std::string::npos) << text;
    EXPECT_NE(run.ReadText(".Echo").find("   SBC1      SpecimenBC     I=A J=B E_Gp=0 F_Gp=0\n"), std::string::npos);
}
