// The end forces of members that carry element loads (fixed-end forces of a uniform load w over
// the member), run by the engine program and checked against closed forms: every printed and
// recorded end force is that of the member's deformations plus the fixed-end forces of its
// loads, and members with plastic hinges at their ends yield on those whole end moments.
//
// The frame members of the closed-form tests come in the variants of kMembers: BeamColumn and
// BeamColumn02 on a BCSection of an Elastic law, whose shear springs carry the loads' end shears,
// and on one of a Bilinear law, whose shear is elastic and whose end shears get the loads'
// simple-span reactions when they are written; and the two fibre members. Their end forces are
// read three ways: the element step files (.showElem), the printed lines of ".Element" and the
// force groups (".SectionX", ".SectionY", ".SectionZ").
//
// Element records: BeamColumn and BeamColumn02 hold the hinge codes at 1 to 8 and the force of
// component i at 10 + 2i (Mz_I, Mz_J, My_I, My_J, Vy_I, Vy_J, Vz_I, Vz_J, axial, torque); the
// fibre members hold their basic forces (N, T, Mz_I, Mz_J, My_I, My_J) at 1 to 6. End moments
// are counterclockwise about the local axis at both ends; end forces act on the member.

#include "AnalysisMethod/StaticResults.h"
#include "Format/ElementLayouts.h"
#include "Format/InputText.h"

#include "support/InputLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace static_results;
using namespace input_lines;

namespace {

using Vec = std::array<double, 3>;

double Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec Scaled(const Vec& a, double s) { return {a[0] * s, a[1] * s, a[2] * s}; }
Vec Cross(const Vec& a, const Vec& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

int ForceAt(int i) { return 10 + 2 * i; }
enum Component { MzI = 0, MzJ, MyI, MyJ, VyI, VyJ, VzI, VzJ, Axial, Torsion };
enum Basic { bN = 0, bT, bMzI, bMzJ, bMyI, bMyJ };

constexpr double E = 2.0e8, nu = 0.25;
constexpr double Ar = 1000.0, Iz = 4.0e-4, Iy = 1.5e-4, Jt = 2.0e-4;

// A stiff elastic member without shear deformation: the closed forms of Euler-Bernoulli beams.
std::string ElasticSection(const std::string& name, const std::string& material = "STEEL")
{
    return "Section BCSection " + name + " " + material + " 0 " + Num(Ar) + " " + Num(Iz) + " " + Num(Iy) + " " +
           Num(Jt) + " 1e-3 1e-3 0 0";
}

// "ElementLoad FEF <name> <direction>" and the twelve fixed-end forces.
std::string FefLine(const std::string& name, bool global, const Vec& fI, const Vec& mI, const Vec& fJ, const Vec& mJ)
{
    std::string line = "ElementLoad FEF " + name + (global ? " 1" : " 0");
    for (const Vec* v : {&fI, &mI, &fJ, &mJ})
        for (double x : *v) line += " " + Num(x);
    return line;
}

// The fixed-end forces record of a uniform load w along a member of length a (local y, down).
std::string UniformLoad(const std::string& name, double w, double a)
{
    return FefLine(name, false, {0, w * a / 2, 0}, {0, 0, w * a * a / 12}, {0, w * a / 2, 0}, {0, 0, -w * a * a / 12});
}

// A frame member variant: its element type and section; the Bilinear law (yield stress fy far
// beyond these loads) stays elastic.
struct Member {
    const char* kind;
    const char* section;  // S: Elastic law, SB: Bilinear law, FS: fibres
    bool fibre;
};
const Member kMembers[] = {
    {"BeamColumn", "S", false},    {"BeamColumn", "SB", false},     {"BeamColumn02", "S", false},
    {"BeamColumn02", "SB", false}, {"FiberBeamColumn", "FS", true}, {"FiberBeamColumn02", "FS", true},
};
constexpr double kFarYield = 1.0e12;

std::string BilinearLaw(const std::string& name, double poisson = nu)
{
    return "Material Bilinear " + name + " " + Num(E) + " 0 " + Num(kFarYield) + " -" + Num(kFarYield) + " " +
           Num(poisson);
}

// The materials and the sections S, SB and FS. The four fibres at (+-a, +-b) give the fibre
// section the BCSections' Iz and Iy; torsion GJ is given with the member.
std::vector<std::string> MemberSections()
{
    const double a = 0.1, b = a * std::sqrt(Iy / Iz), Af = Iz / (4 * a * a);
    return {
        "Material Elastic STEEL " + Num(E) + " " + Num(nu),
        BilinearLaw("BILINEAR"),
        ElasticSection("S"),
        ElasticSection("SB", "BILINEAR"),
        "Fiber UniaxialFiber F1 " + Num(a) + " " + Num(b) + " " + Num(Af) + " STEEL",
        "Fiber UniaxialFiber F2 " + Num(-a) + " " + Num(b) + " " + Num(Af) + " STEEL",
        "Fiber UniaxialFiber F3 " + Num(a) + " " + Num(-b) + " " + Num(Af) + " STEEL",
        "Fiber UniaxialFiber F4 " + Num(-a) + " " + Num(-b) + " " + Num(Af) + " STEEL",
        "Section FiberSection FS 4 F1 F4",
    };
}

// The element line of a member of this variant with an element load case and a force group.
std::string MemberLine(const Member& m, const std::string& name, const std::string& i, const std::string& j,
                       const std::string& loadCase, const std::string& group)
{
    const std::string head = "Element " + std::string(m.kind) + " " + name + " " + i + " " + j + " ";
    const std::string tail = " 0 0 1 " + loadCase + " 1.0 0 " + group;
    if (!m.fibre) return head + m.section + tail;
    return head + "3 " + m.section + " " + Num(E / (2 * (1 + nu)) * Jt) + " 0 0" + tail;
}

std::string Describe(const Member& m) { return std::string(m.kind) + " on " + m.section; }

// A number as the result files print it, read in any process locale.
double Parse(const std::string& word)
{
    const char* end = nullptr;
    const double value = Format::ParseReal(word.c_str(), &end);
    EXPECT_EQ(*end, '\0') << word;
    return value;
}

std::vector<std::string> Words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The numbers that ".Element" prints after an element's name (the models here run one output
// step): for BeamColumn and BeamColumn02 the eight yield codes, then the ten components at
// PrintedAt; for the fibre members the six basic forces, then their deformations.
std::vector<double> PrintedLine(const std::string& text, const std::string& tag)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> words = Words(line);
        if (words.empty() || words[0] != tag) continue;
        std::vector<double> values;
        for (std::size_t w = 1; w < words.size(); ++w) values.push_back(Parse(words[w]));
        return values;
    }
    ADD_FAILURE() << "\".Element\" prints no line of " << tag;
    return {};
}

// Where PrintedLine holds component i: the end moments and shears after the codes, then the
// elongation, the axial force, the twist and the torque.
std::size_t PrintedAt(int i) { return i < 8 ? 8 + i : (i == Axial ? 17 : 19); }

// The force of each force group at the last step of a group force file, by the group's name.
std::map<std::string, double> GroupForces(const EngineRun& run, const char* suffix)
{
    std::istringstream lines(run.ReadText(suffix));
    std::vector<std::string> names, values;
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        if (words[0] == "Time/Step")
            names = std::move(words);
        else if (!names.empty())
            values = std::move(words);
    }
    EXPECT_EQ(names.size(), values.size()) << suffix;
    std::map<std::string, double> forces;
    for (std::size_t g = 1; g < names.size() && g < values.size(); ++g)
        forces[names[g].substr(std::string("Group-").size())] = Parse(values[g]);
    return forces;
}

// The force of one group along global X, Y and Z; a group the files lack fails the test.
Vec GroupForce(const std::array<std::map<std::string, double>, 3>& groups, const std::string& name)
{
    Vec f = {};
    for (int d = 0; d < 3; ++d) {
        const auto found = groups[d].find(name);
        if (found == groups[d].end())
            ADD_FAILURE() << "no force group " << name;
        else
            f[d] = found->second;
    }
    return f;
}

std::array<std::map<std::string, double>, 3> AllGroupForces(const EngineRun& run)
{
    return {GroupForces(run, ".SectionX"), GroupForces(run, ".SectionY"), GroupForces(run, ".SectionZ")};
}

// The printed files carry four digits.
constexpr double kPrinted = 1e-3;

// A member along each global axis with the local axes of the documented rule (no roll).
struct Axes {
    const char* what;
    Vec x, y, z;
};
const Axes kAxes[] = {
    {"along X", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {"along Y", {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
    {"along Z", {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
};

// Member k of a model of many, of length L along ax, starting at a point of its own: appends the
// lines of its end nodes "I<k>" and "J<k>" and gives their names and k as text.
struct MemberEnds {
    std::string i, j, n;
};
MemberEnds AddMemberNodes(std::vector<std::string>& lines, std::size_t k, const Axes& ax, double L)
{
    const std::string n = std::to_string(k);
    MemberEnds ends{"I" + n, "J" + n, n};
    const Vec base = {static_cast<double>(k), 2.0 * static_cast<double>(k % 3), 0.5 * static_cast<double>(k)};
    lines.push_back(NodeLine(ends.i, base));
    lines.push_back(NodeLine(ends.j, {base[0] + L * ax.x[0], base[1] + L * ax.x[1], base[2] + L * ax.x[2]}));
    return ends;
}

}  // namespace

// One member per case and member variant, all in one model, each carrying a uniform load w = 12
// along a global direction d across it (its local y or z, either sign), entered as fixed-end
// forces in the member's local axes or in global axes. With the reactions r = -d w L / 2 at both
// ends and the fixed-end moment m = w L^2 / 12 about x cross (-d) at I (its opposite at J):
//   both ends fixed: the member's end forces are the fixed-end forces (no node moves);
//   simply supported: end shears w L / 2 against d, end moments 0, end rotations
//   w L^3 / 24 EI about x cross d at I and the opposite at J.
// The recorded and the printed end moments and end shears (the fibre members print no shears)
// and each member's force group, which takes its end force at J, r in global axes, are checked
// for every variant.
TEST(MemberEndForces, UniformLoadOnFixedAndSimplySupportedMembersInLocalAndGlobalAxes)
{
    const double L = 5.0, w = 12.0;
    struct Case {
        int axes;
        Vec d;  // the load's direction, in global axes
        bool global;
        bool fixed;
    };
    std::vector<Case> cases;
    for (int a = 0; a < 3; ++a)
        for (bool fixed : {true, false}) {
            cases.push_back({a, Scaled(kAxes[a].y, -1), false, fixed});
            cases.push_back({a, kAxes[a].z, true, fixed});
            cases.push_back({a, kAxes[a].y, true, fixed});
            cases.push_back({a, Scaled(kAxes[a].z, -1), false, fixed});
        }
    std::vector<std::string> lines = MemberSections();
    std::size_t k = 0;
    for (const Member& member : kMembers)
        for (const Case& c : cases) {
            const Axes& ax = kAxes[c.axes];
            const auto [i, j, n] = AddMemberNodes(lines, k++, ax, L);
            if (c.fixed) {
                lines.push_back(DofLine(i, {true, true, true, true, true, true}));
                lines.push_back(DofLine(j, {true, true, true, true, true, true}));
            } else {
                // Translations held at both ends, the twist at I.
                lines.push_back(DofLine(i, {true, true, true, ax.x[0] != 0, ax.x[1] != 0, ax.x[2] != 0}));
                lines.push_back(DofLine(j, {true, true, true, false, false, false}));
            }
            const Vec r = Scaled(c.d, -w * L / 2);
            const Vec m = Scaled(Cross(ax.x, Scaled(c.d, -1)), w * L * L / 12);
            if (c.global) {
                lines.push_back(FefLine("W" + n, true, r, m, r, Scaled(m, -1)));
            } else {
                const Vec rl = {0, Dot(r, ax.y), Dot(r, ax.z)}, ml = {0, Dot(m, ax.y), Dot(m, ax.z)};
                lines.push_back(FefLine("W" + n, false, rl, ml, rl, Scaled(ml, -1)));
            }
            lines.push_back("ElemLoadCase C" + n + " W" + n + " 1.0");
            lines.push_back(MemberLine(member, "M" + n, i, j, "C" + n, "G" + n));
        }
    lines.push_back("Output OutFlag 1 1 0 0 0");
    lines.push_back("Analysis Gravity");
    const EngineRun run = EngineRun::Run(InputFile(lines));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const int count = static_cast<int>(k);
    const ElementSteps elements(run, count);
    const NodeSteps nodes(run, 2 * count);
    ASSERT_EQ(elements.Steps(), 1);
    const std::string printed = run.ReadText(".Element");
    const auto groups = AllGroupForces(run);
    const double V = w * L / 2, M = w * L * L / 12;
    for (int e = 0; e < count; ++e) {
        const Member& member = kMembers[static_cast<std::size_t>(e) / cases.size()];
        const Case& c = cases[static_cast<std::size_t>(e) % cases.size()];
        const Axes& ax = kAxes[c.axes];
        const std::string n = std::to_string(e);
        SCOPED_TRACE(Describe(member) + " " + ax.what + (c.global ? " global" : " local") +
                     (c.fixed ? " fixed" : " simple") + " member M" + n);
        const double dy = Dot(c.d, ax.y), dz = Dot(c.d, ax.z);
        const double moment = c.fixed ? M : 0.0;
        const double expected[10] = {-moment * dy, moment * dy, moment * dz, -moment * dz, -V * dy,
                                     -V * dy,      -V * dz,     -V * dz,     0.0,          0.0};
        const std::vector<double> line = PrintedLine(printed, "M" + n);
        if (member.fibre) {
            const double basic[6] = {0.0, 0.0, expected[MzI], expected[MzJ], expected[MyI], expected[MyJ]};
            ASSERT_GE(line.size(), 6u);
            for (int b = 0; b < 6; ++b) {
                EXPECT_NEAR(elements.At(0, e, 1 + b), basic[b], 1e-9 * M) << b;
                EXPECT_NEAR(line[static_cast<std::size_t>(b)], basic[b], kPrinted * M) << b;
            }
        } else {
            ASSERT_GE(line.size(), 20u);
            for (int i = 0; i < 10; ++i) {
                EXPECT_NEAR(elements.At(0, e, ForceAt(i)), expected[i], 1e-9 * M) << i;
                EXPECT_NEAR(line[PrintedAt(i)], expected[i], kPrinted * M) << i;
            }
        }
        const Vec group = GroupForce(groups, "G" + n), reaction = Scaled(c.d, -V);
        for (int d = 0; d < 3; ++d) EXPECT_NEAR(group[d], reaction[d], kPrinted * V) << d;
        // End rotations (global) of the simply supported members; none at fixed ends.
        const double EI = E * (std::fabs(dy) > 0.5 ? Iz : Iy);
        const Vec theta = Scaled(Cross(ax.x, c.d), c.fixed ? 0.0 : w * L * L * L / (24 * EI));
        for (int r = 0; r < 3; ++r) {
            EXPECT_NEAR(nodes.Disp(0, 2 * e, 3 + r), theta[r], 1e-9 * w * L * L * L / (24 * E * Iy)) << r;
            EXPECT_NEAR(nodes.Disp(0, 2 * e + 1, 3 + r), -theta[r], 1e-9 * w * L * L * L / (24 * E * Iy)) << r;
        }
    }
}

// A propped cantilever (fixed at I, pinned at J, span L along X) under w down (-Y), in every
// member variant: the support moment w L^2 / 8 (the fixed-end moment w L^2 / 12 plus that of the
// deformation, w L^2 / 24), no moment at the pin, end shears 5 w L / 8 and 3 w L / 8 (the
// simple-span reaction w L / 2 plus and less the shear of the end moments, w L / 8), the rotation
// at the pin w L^3 / 48 EI; the member's force group takes 3 w L / 8 up, at J.
TEST(MemberEndForces, ProppedCantileverOfEveryFrameMemberKind)
{
    const double L = 6.0, w = 20.0;
    std::vector<std::string> lines = MemberSections();
    lines.push_back(UniformLoad("W", w, L));
    lines.push_back("ElemLoadCase C W 1.0");
    const int count = static_cast<int>(std::size(kMembers));
    for (int k = 0; k < count; ++k) {
        const std::string n = std::to_string(k), i = "I" + n, j = "J" + n;
        lines.push_back(NodeLine(i, {0, 3.0 * k, 0}));
        lines.push_back(NodeLine(j, {L, 3.0 * k, 0}));
        lines.push_back(DofLine(i, {true, true, true, true, true, true}));
        lines.push_back(DofLine(j, {true, true, true, false, false, false}));
        lines.push_back(MemberLine(kMembers[k], "M" + n, i, j, "C", "G" + n));
    }
    lines.push_back("Output OutFlag 1 1 0 0 0");
    lines.push_back("Analysis Gravity");
    const EngineRun run = EngineRun::Run(InputFile(lines));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const ElementSteps elements(run, count);
    const NodeSteps nodes(run, 2 * count);
    const std::string printed = run.ReadText(".Element");
    const auto groups = AllGroupForces(run);
    const double M = w * L * L / 8, VI = 5 * w * L / 8, VJ = 3 * w * L / 8;
    for (int k = 0; k < count; ++k) {
        const Member& member = kMembers[k];
        const std::string n = std::to_string(k);
        SCOPED_TRACE(Describe(member));
        EXPECT_NEAR(nodes.Disp(0, 2 * k + 1, 5), w * L * L * L / (48 * E * Iz), 1e-9 * w * L * L * L / (E * Iz));
        const std::vector<double> line = PrintedLine(printed, "M" + n);
        if (member.fibre) {
            ASSERT_GE(line.size(), 6u);
            EXPECT_NEAR(elements.At(0, k, 1 + bMzI), M, 1e-9 * M);
            EXPECT_NEAR(elements.At(0, k, 1 + bMzJ), 0.0, 1e-9 * M);
            EXPECT_NEAR(line[bMzI], M, kPrinted * M);
            EXPECT_NEAR(line[bMzJ], 0.0, kPrinted * M);
        } else {
            ASSERT_GE(line.size(), 20u);
            const std::pair<int, double> ends[] = {{MzI, M}, {MzJ, 0.0}, {VyI, VI}, {VyJ, VJ}};
            for (const auto& [c, value] : ends) {
                EXPECT_NEAR(elements.At(0, k, ForceAt(c)), value, 1e-9 * M) << c;
                EXPECT_NEAR(line[PrintedAt(c)], value, kPrinted * M) << c;
            }
        }
        const Vec group = GroupForce(groups, "G" + n);
        EXPECT_NEAR(group[0], 0.0, kPrinted * VJ);
        EXPECT_NEAR(group[1], VJ, kPrinted * VJ);
        EXPECT_NEAR(group[2], 0.0, kPrinted * VJ);
    }
}

// A portal: columns h = 4 (Ic = 2e-4), beam L = 6 (Ib = 3e-4), fixed bases, the beam under
// w = 20 as fixed-end forces, no sway (symmetry) and no axial or shear deformation, built of
// each BeamColumn kind on sections of each law, as small-displacement members (GeoK 0).
// Slope-deflection with kc = E Ic / h, kb = E Ib / L: the joint rotation
// theta = -(w L^2 / 12) / (4 kc + 2 kb) at the left top (its opposite at the right); the beam's
// end moments w L^2 / 12 + 2 kb theta and its opposite, end shears w L / 2; the columns' end
// moments 2 kc theta (base) and 4 kc theta (top), axial force -w L / 2. The beam's force group
// (its end J) takes w L / 2 along Y.
TEST(MemberEndForces, PortalWithALoadedBeamMatchesTheStiffnessMethod)
{
    const double h = 4.0, L = 6.0, w = 20.0, Ic = 2.0e-4, Ib = 3.0e-4;
    const double kc = E * Ic / h, kb = E * Ib / L;
    const double theta = -(w * L * L / 12) / (4 * kc + 2 * kb);
    const std::string section = " 1000 " + Num(Ic) + " " + Num(Ic) + " 1e-4 1e-3 1e-3 0 0";
    for (const Member& member : kMembers) {
        if (member.fibre) continue;
        SCOPED_TRACE(Describe(member));
        const std::string kind = member.kind;
        const bool bilinear = std::string(member.section) == "SB";
        const EngineRun run = EngineRun::Run(InputFile({
            "Node 1 0 0 0",
            "Node 2 0 4 0",
            "Node 3 6 4 0",
            "Node 4 6 0 0",
            "DOF 1 -1 -1 -1 -1 -1 -1",
            "DOF 4 -1 -1 -1 -1 -1 -1",
            "DOF 2 0 0 -1 -1 -1 0",
            "DOF 3 0 0 -1 -1 -1 0",
            bilinear ? BilinearLaw("STEEL", 0.3) : "Material Elastic STEEL " + Num(E) + " 0.3",
            "Section BCSection COLUMN STEEL 0" + section,
            "Section BCSection BEAM STEEL 0 1000 " + Num(Ib) + " " + Num(Ib) + " 1e-4 1e-3 1e-3 0 0",
            UniformLoad("W", w, L),
            "ElemLoadCase DEAD W 1.0",
            "Element " + kind + " C1 1 2 COLUMN 0 0",
            "Element " + kind + " B1 2 3 BEAM 0 0 1 DEAD 1.0 0 BEAMS",
            "Element " + kind + " C2 4 3 COLUMN 0 0",
            "Output OutFlag 1 1 0 0 0",
            "Analysis Gravity",
        }));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const NodeSteps nodes(run, 4);
        const ElementSteps elements(run, 3);
        // The members' axial stiffness is large, not infinite: the beam's shortening sways the
        // columns by parts in 1e7.
        const double M = w * L * L / 12, V = w * L / 2, tolerance = 1e-6;
        EXPECT_NEAR(nodes.Disp(0, 1, 5), theta, tolerance * std::fabs(theta));
        EXPECT_NEAR(nodes.Disp(0, 2, 5), -theta, tolerance * std::fabs(theta));
        EXPECT_NEAR(elements.At(0, 1, ForceAt(MzI)), M + 2 * kb * theta, tolerance * M);
        EXPECT_NEAR(elements.At(0, 1, ForceAt(MzJ)), -M - 2 * kb * theta, tolerance * M);
        EXPECT_NEAR(elements.At(0, 1, ForceAt(VyI)), V, tolerance * M);
        EXPECT_NEAR(elements.At(0, 1, ForceAt(VyJ)), V, tolerance * M);
        EXPECT_NEAR(elements.At(0, 0, ForceAt(MzI)), 2 * kc * theta, tolerance * M);
        EXPECT_NEAR(elements.At(0, 0, ForceAt(MzJ)), 4 * kc * theta, tolerance * M);
        EXPECT_NEAR(elements.At(0, 0, ForceAt(Axial)), -V, tolerance * M);
        // The joint balances: the beam's end moment against the column's top moment.
        EXPECT_NEAR(elements.At(0, 1, ForceAt(MzI)) + elements.At(0, 0, ForceAt(MzJ)), 0.0, 1e-9 * M);
        // The text files say the same (four digits): end moments 40.00 and -40.00, end shears 60.00.
        const std::string text = run.ReadText(".Element");
        EXPECT_NE(text.find("  B1      0   0   0   0   0   0   0   0      4.000E+01   -4.000E+01"), std::string::npos)
            << text;
        const std::vector<double> beam = PrintedLine(text, "B1"), column = PrintedLine(text, "C1");
        ASSERT_GE(beam.size(), 20u);
        ASSERT_GE(column.size(), 20u);
        EXPECT_NEAR(beam[PrintedAt(VyI)], V, kPrinted * V);
        EXPECT_NEAR(beam[PrintedAt(VyJ)], V, kPrinted * V);
        EXPECT_NEAR(column[PrintedAt(Axial)], -V, kPrinted * V);
        const std::string group = run.ReadText(".SectionY");
        EXPECT_NE(group.find("Group-BEAMS\n         0    6.000E+01"), std::string::npos) << group;
    }
}

namespace {

// A fixed-ended beam of span L = 6 in two members (nodes 1, 2, 3 along X, the midspan node 2
// free in UY and RZ) on a bilinear hinge section: Mp = fy Sz = 500; no shear deformation. Under a
// uniform load w (the fixed-end forces of each half, a = L / 2: w a / 2 and w a^2 / 12):
//   elastic:  support moment w L^2 / 12, midspan moment w L^2 / 24, deflection w L^4 / 384 EI;
//   the support hinges form at w1 = 12 Mp / L^2;
//   then the beam spans simply supported under end moments Mp: the midspan moment is
//   w L^2 / 8 - Mp and the midspan deflects further by 5 (w - w1) L^4 / 384 EI, until the
//   midspan hinge forms at w2 = 16 Mp / L^2.
constexpr double kSpan = 6.0, kFy = 2.5e5, kSz = 2.0e-3, kMp = kFy * kSz, kEI = E * Iz;
constexpr double kW1 = 12 * kMp / (kSpan * kSpan), kW2 = 16 * kMp / (kSpan * kSpan);

double Pow4(double x) { return x * x * x * x; }

double DeflectionUnderUniformLoad(double w)
{
    if (w <= kW1) return w * Pow4(kSpan) / (384 * kEI);
    return kW1 * Pow4(kSpan) / (384 * kEI) + 5 * (w - kW1) * Pow4(kSpan) / (384 * kEI);
}

// The fixed-ended span in two halves (nodes 1, 2, 3; the midspan free in Y and RZ) on the
// section B of the material STEEL of the given line, then the rest.
std::vector<std::string> FixedEndedHalves(const std::string& steel, const std::vector<std::string>& rest)
{
    std::vector<std::string> lines = {
        "Node 1 0 0 0",
        "Node 2 " + Num(kSpan / 2) + " 0 0",
        "Node 3 " + Num(kSpan) + " 0 0",
        "DOF 1 -1 -1 -1 -1 -1 -1",
        "DOF 3 -1 -1 -1 -1 -1 -1",
        "DOF 2 -1 0 -1 -1 -1 0",
        steel,
        "Section BCSection B STEEL 0 " + Num(Ar) + " " + Num(Iz) + " " + Num(Iy) + " " + Num(Jt) + " " + Num(kSz) +
            " " + Num(kSz) + " 0 0",
    };
    lines.insert(lines.end(), rest.begin(), rest.end());
    return lines;
}

std::vector<std::string> HingedBeam(const std::string& kind, double w, const std::vector<std::string>& analysis)
{
    std::vector<std::string> rest = {
        UniformLoad("W", w, kSpan / 2),
        "ElemLoadCase DEAD W 1.0",
        "Element " + kind + " B1 1 2 B 0 0 1 DEAD 1.0",
        "Element " + kind + " B2 2 3 B 0 0 1 DEAD 1.0",
    };
    rest.insert(rest.end(), analysis.begin(), analysis.end());
    return FixedEndedHalves("Material Bilinear STEEL " + Num(E) + " 0 " + Num(kFy) + " -" + Num(kFy) + " " + Num(nu),
                            rest);
}

}  // namespace

// The element loads alone, applied before a Gravity analysis of no load, for loads on either side
// of w1: below it the beam is elastic; above it the support hinges have formed (codes at B1's I
// end and B2's J end), the support moments stay at Mp, the midspan moment is w L^2 / 8 - Mp
// (sagging: Mz_J of B1 positive) and the midspan deflection follows the bilinear path; the
// midspan stays elastic below w2. The hinges form on the whole support moment w L^2 / 12, so at
// w1 = 12 Mp / L^2 (the moments of the deformations alone, w L^2 / 16, would reach Mp only at
// 16 Mp / L^2). The yielded springs keep 1e-6 of their stiffness (a hardening ratio of 0):
// parts in 1e5 of tolerance past the hinges.
TEST(MemberEndForces, FixedEndedBeamFormsItsSupportHingesAtTwelveMpOverLSquaredUnderGravity)
{
    const double ratios[] = {0.5, 0.95, 1.05, 1.2, 1.3};  // w / w1; w2 = 1.333 w1
    for (const char* kind : {"BeamColumn", "BeamColumn02"}) {
        for (double ratio : ratios) {
            const double w = ratio * kW1;
            SCOPED_TRACE(std::string(kind) + " w/w1 = " + Num(ratio));
            const EngineRun run = EngineRun::Run(
                InputFile(HingedBeam(kind, w, {"LoadPattern NodalLoad NONE 2 0", "Analysis Gravity NONE 1.0"})));
            ASSERT_EQ(run.exitStatus, 0) << run.err;
            const ElementSteps elements(run, 2);
            const NodeSteps nodes(run, 3);
            const bool hinged = w > kW1;
            const double support = hinged ? kMp : w * kSpan * kSpan / 12;
            const double midspan = hinged ? w * kSpan * kSpan / 8 - kMp : w * kSpan * kSpan / 24;
            EXPECT_NEAR(elements.At(0, 0, ForceAt(MzI)), support, 1e-5 * kMp);
            EXPECT_NEAR(elements.At(0, 1, ForceAt(MzJ)), -support, 1e-5 * kMp);
            EXPECT_NEAR(elements.At(0, 0, ForceAt(MzJ)), midspan, 1e-5 * kMp);
            EXPECT_NEAR(elements.At(0, 1, ForceAt(MzI)), -midspan, 1e-5 * kMp);
            EXPECT_NEAR(elements.At(0, 0, ForceAt(VyI)), w * kSpan / 2, 1e-5 * kMp);
            // The midspan node balances: the loads' nodal part keeps the members' initial axes
            // however far the midspan has moved when it is formed again after the hinges.
            EXPECT_NEAR(elements.At(0, 0, ForceAt(VyJ)) + elements.At(0, 1, ForceAt(VyI)), 0.0, 1e-9 * kMp);
            EXPECT_NEAR(-nodes.Disp(0, 1, 1), DeflectionUnderUniformLoad(w), 1e-5 * DeflectionUnderUniformLoad(kW2));
            EXPECT_EQ(elements.At(0, 0, 1) != 0.0, hinged);  // Mz_I code at the left support
            EXPECT_EQ(elements.At(0, 1, 2) != 0.0, hinged);  // Mz_J code at the right support
            EXPECT_EQ(elements.At(0, 0, 2), 0.0);            // the midspan stays elastic
            EXPECT_EQ(Count(run.out, "K is modified in Element Load!"), hinged ? 1 : 0) << run.out;
        }
    }
}

// The two-member beam with the left half under w = 1.4 w1 and the right half under 0.6 w: the
// left support hinge forms first, the right one some sub-steps later, on springs with 2 %
// hardening. The midspan node carries no load: the halves' end moments and end shears there
// balance however the hinges formed (each sub-step of the pre-step is balanced against the load
// the nodes carry, not against the part of the load vector that a yielded member's tangent
// adds), and the support shears carry the whole load.
TEST(MemberEndForces, MidspanBalancesAfterSupportHingesFormInTurnUnderElementLoads)
{
    const double a = kSpan / 2, w = 1.4 * kW1, w2 = 0.6 * w;
    for (const char* kind : {"BeamColumn", "BeamColumn02"}) {
        SCOPED_TRACE(kind);
        const EngineRun run = EngineRun::Run(InputFile(FixedEndedHalves(
            "Material Bilinear02 STEEL " + Num(E) + " 0.02 " + Num(kFy) + " -" + Num(kFy) + " " + Num(nu),
            {
                UniformLoad("W", w, kSpan / 2),
                UniformLoad("V", w2, kSpan / 2),
                "ElemLoadCase LEFT W 1.0",
                "ElemLoadCase RIGHT V 1.0",
                "Element " + std::string(kind) + " B1 1 2 B 0 0 1 LEFT 1.0",
                "Element " + std::string(kind) + " B2 2 3 B 0 0 1 RIGHT 1.0",
                "LoadPattern NodalLoad NONE 2 0",
                "Analysis Gravity NONE 1.0",
            })));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_EQ(Count(run.out, "K is modified in Element Load!"), 2) << run.out;
        const ElementSteps elements(run, 2);
        EXPECT_NE(elements.At(0, 0, 1), 0.0);  // Mz_I of B1
        EXPECT_NE(elements.At(0, 1, 2), 0.0);  // Mz_J of B2
        EXPECT_EQ(elements.At(0, 0, 2), 0.0);
        EXPECT_NEAR(elements.At(0, 0, ForceAt(MzJ)) + elements.At(0, 1, ForceAt(MzI)), 0.0, 1e-9 * kMp);
        EXPECT_NEAR(elements.At(0, 0, ForceAt(VyJ)) + elements.At(0, 1, ForceAt(VyI)), 0.0, 1e-9 * kMp);
        // The support shears carry the whole load.
        EXPECT_NEAR(elements.At(0, 0, ForceAt(VyI)) + elements.At(0, 1, ForceAt(VyJ)), (w + w2) * a, 1e-9 * kMp);
    }
}

// A single member between two fixed ends, whose fixed-end moment 600 passes its Mp = 500: the
// member forms both end hinges and holds its end moments at Mp, its end shears at w L / 2, with
// no node free to move under the loads (only the twist at J is free, and unloaded).
TEST(MemberEndForces, MemberBetweenFixedEndsYieldsOnItsFixedEndMoment)
{
    const double L = 6.0, w = 200.0;  // w L^2 / 12 = 600
    const EngineRun run = EngineRun::Run(InputFile({
        "Node 1 0 0 0",
        "Node 2 " + Num(L) + " 0 0",
        "DOF 1 -1 -1 -1 -1 -1 -1",
        "DOF 2 -1 -1 -1 0 -1 -1",
        "Material Bilinear STEEL " + Num(E) + " 0 " + Num(kFy) + " -" + Num(kFy) + " " + Num(nu),
        "Section BCSection B STEEL 0 " + Num(Ar) + " " + Num(Iz) + " " + Num(Iy) + " " + Num(Jt) + " " + Num(kSz) +
            " " + Num(kSz) + " 0 0",
        UniformLoad("W", w, L),
        "ElemLoadCase DEAD W 1.0",
        "Element BeamColumn B 1 2 B 0 0 1 DEAD 1.0",
        "Analysis Gravity",
    }));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const ElementSteps elements(run, 1);
    EXPECT_NEAR(elements.At(0, 0, ForceAt(MzI)), kMp, 1e-5 * kMp);
    EXPECT_NEAR(elements.At(0, 0, ForceAt(MzJ)), -kMp, 1e-5 * kMp);
    EXPECT_NEAR(elements.At(0, 0, ForceAt(VyI)), w * L / 2, 1e-9 * kMp);
    EXPECT_NEAR(elements.At(0, 0, ForceAt(VyJ)), w * L / 2, 1e-9 * kMp);
    EXPECT_NE(elements.At(0, 0, 1), 0.0);
    EXPECT_NE(elements.At(0, 0, 2), 0.0);
}

// The same two-member beam under w0 = w1 / 2 (support moment Mp / 2), then a point load P down
// at midspan under load control to P = 400 in 25 steps of 16. Closed form: support moment
// w0 L^2 / 12 + P L / 8, which reaches Mp at P1 = 8 (Mp - w0 L^2 / 12) / L = 333.3 (in step 21);
// then the midspan moment w0 L^2 / 8 + P L / 4 - Mp grows to Mp at P2 = 416.7, after the last
// step. Midspan deflection: w0 L^4 / 384 EI + P L^3 / 192 EI up to P1, then (P - P1) L^3 / 48 EI
// more. The hinges form on the whole end moment, fixed-end moment included, at P1 (on the
// deformations' moments alone they would form later, at P = 354).
TEST(MemberEndForces, FixedEndedBeamUnderAnElementLoadYieldsAtTheWholeEndMomentUnderLoadControl)
{
    const double w0 = kW1 / 2, L = kSpan, L3 = L * L * L;
    const double P1 = 8 * (kMp - w0 * L * L / 12) / L;
    const int steps = 25;
    const double dP = 16.0;
    for (const char* kind : {"BeamColumn", "BeamColumn02"}) {
        SCOPED_TRACE(kind);
        const EngineRun run = EngineRun::Run(InputFile(HingedBeam(
            kind, w0, {"LoadPattern NodalLoad P 2 0 " + Num(-dP * steps), "Analysis LoadControl P 1.0 25"})));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_NE(run.out.find(" K is modified at step 21 "), std::string::npos) << run.out;
        const ElementSteps elements(run, 2);
        const NodeSteps nodes(run, 3);
        ASSERT_EQ(nodes.Steps(), steps);
        const double base = w0 * Pow4(L) / (384 * kEI);
        for (int s = 0; s < steps; ++s) {
            SCOPED_TRACE(s + 1);
            const double P = dP * (s + 1);
            const bool hinged = P > P1;
            const double support = hinged ? kMp : w0 * L * L / 12 + P * L / 8;
            const double deflection =
                hinged ? base + P1 * L3 / (192 * kEI) + (P - P1) * L3 / (48 * kEI) : base + P * L3 / (192 * kEI);
            EXPECT_NEAR(elements.At(s, 0, ForceAt(MzI)), support, 1e-6 * kMp);
            EXPECT_NEAR(elements.At(s, 1, ForceAt(MzJ)), -support, 1e-6 * kMp);
            EXPECT_NEAR(-nodes.Disp(s, 1, 1), deflection, 1e-6 * deflection);
            EXPECT_EQ(elements.At(s, 0, 1) != 0.0, hinged);
            EXPECT_EQ(elements.At(s, 0, 2), 0.0);
        }
    }
}

// Truss bars under an axial point load P at midspan along +x (fixed-end forces -P/2 along x at
// both ends) with a transverse load across them (reactions only), along X, Y and Z, in local and
// global axes, on a Bilinear material of yield force Ny = fy A. The printed axial force is that
// at end I:
//   both ends fixed: P/2 (tension; the half beyond the load is in compression P/2), no node
//   moves; past Ny the bar yields on it and holds Ny;
//   end J free along the axis: the free end moves by (P/2) L / EA and end I carries P.
// A bar along Y with a force group gives the group its force at the upper end J, P/2 - P.
// So the printed force and the yielding include the axial fixed-end forces: not the force of
// the elongation alone (0 between fixed ends, P/2 with the free end).
TEST(MemberEndForces, TrussCarriesTheAxialFixedEndForcesOfItsLoads)
{
    const double L = 4.0, At = 0.01, fy = 2.5e5, Ny = fy * At, T = 300.0;
    struct Case {
        int axes;
        bool global;
        bool freeJ;
        double P;
    };
    std::vector<Case> all;
    for (int a = 0; a < 3; ++a)
        for (bool global : {false, true}) {
            all.push_back({a, global, false, 0.8 * Ny});
            all.push_back({a, global, true, 0.8 * Ny});
            all.push_back({a, global, false, 3.0 * Ny});
        }
    // All the bars in one model, then the fixed bars alone: a model in which no node is free to
    // take the loads.
    std::vector<Case> fixedOnly;
    for (const Case& c : all)
        if (!c.freeJ) fixedOnly.push_back(c);
    for (const std::vector<Case>* model : {&all, &fixedOnly}) {
        SCOPED_TRACE(model == &all ? "all bars" : "fixed bars alone");
        const std::vector<Case>& cases = *model;
        std::vector<std::string> lines = {"Material Bilinear STEEL " + Num(E) + " 0 " + Num(fy) + " -" + Num(fy) + " " +
                                          Num(nu)};
        int grouped = -1;
        for (std::size_t k = 0; k < cases.size(); ++k) {
            const Case& c = cases[k];
            const Axes& ax = kAxes[c.axes];
            const auto [i, j, n] = AddMemberNodes(lines, k, ax, L);
            lines.push_back(DofLine(i, {true, true, true, true, true, true}));
            if (c.freeJ)
                lines.push_back(DofLine(j, {ax.x[0] == 0, ax.x[1] == 0, ax.x[2] == 0, true, true, true}));
            else
                lines.push_back(DofLine(j, {true, true, true, true, true, true}));
            // Reactions of the axial load and of T across the bar along its local y.
            const Vec r = {-c.P / 2, -T / 2, 0.0};
            if (c.global) {
                Vec g = {};
                for (int d = 0; d < 3; ++d) g[d] = r[0] * ax.x[d] + r[1] * ax.y[d];
                lines.push_back(FefLine("W" + n, true, g, {}, g, {}));
            } else {
                lines.push_back(FefLine("W" + n, false, r, {}, r, {}));
            }
            lines.push_back("ElemLoadCase C" + n + " W" + n + " 1.0");
            std::string group = "0";
            if (c.axes == 1 && !c.global && !c.freeJ && c.P < Ny) {
                group = "BARY";
                grouped = static_cast<int>(k);
            }
            lines.push_back("Element Truss T" + n + " " + i + " " + j + " STEEL " + Num(At) + " 0 1 C" + n + " 1.0 0 " +
                            group);
        }
        // The fixed bars alone: an unloaded bar with a free end, so that the model has a free node.
        const bool extra = model == &fixedOnly;
        if (extra) {
            lines.push_back(NodeLine("F1", {-10, 0, 0}));
            lines.push_back(NodeLine("F2", {-10 + L, 0, 0}));
            lines.push_back(DofLine("F1", {true, true, true, true, true, true}));
            lines.push_back(DofLine("F2", {false, true, true, true, true, true}));
            lines.push_back("Element Truss FREE F1 F2 STEEL " + Num(At));
        }
        lines.push_back("Output OutFlag 1 1 0 0 0");
        lines.push_back("Analysis Gravity");
        const EngineRun run = EngineRun::Run(InputFile(lines));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const int count = static_cast<int>(cases.size());
        const ElementSteps elements(run, extra ? count + 1 : count);
        const NodeSteps nodes(run, extra ? 2 * count + 2 : 2 * count);
        ASSERT_EQ(elements.Steps(), 1);
        using R = Format::TrussRecord;
        for (int k = 0; k < count; ++k) {
            const Case& c = cases[static_cast<std::size_t>(k)];
            const Axes& ax = kAxes[c.axes];
            SCOPED_TRACE(std::string(ax.what) + (c.global ? " global" : " local") + (c.freeJ ? " free J" : " fixed") +
                         " P/Ny " + Num(c.P / Ny));
            const bool yields = c.P / 2 > Ny;
            const double N = c.freeJ ? c.P : std::min(c.P / 2, Ny);
            // A yielded Bilinear law of no hardening keeps 1e-6 of its stiffness.
            EXPECT_NEAR(elements.At(0, k, R::kAxialForce), N, (yields ? 1e-6 : 1e-9) * Ny);
            EXPECT_EQ(elements.At(0, k, R::kStateCode) != 0.0, yields);
            const double u = c.freeJ ? (c.P / 2) * L / (E * At) : 0.0;
            for (int d = 0; d < 3; ++d)
                EXPECT_NEAR(nodes.Disp(0, 2 * k + 1, d), u * ax.x[d], 1e-9 * Ny * L / (E * At)) << d;
        }
        ASSERT_GE(grouped, 0);
        // 0.8 Ny / 2 - 0.8 Ny = -1000 along Y.
        const std::string group = run.ReadText(".SectionY");
        EXPECT_NE(group.find("Group-BARY\n         0   -1.000E+03"), std::string::npos) << group;
        // The text results print the whole force: the fixed bars of the elastic load 1.000E+03.
        const std::string text = run.ReadText(".Element");
        EXPECT_NE(text.find("  T0       0      1.000E+03"), std::string::npos) << text;
    }
}

namespace {

// A fixed-ended beam of span L = 6 whose bending stays elastic and whose shear springs (shear
// area Avy, G = E / 2 (1 + nu)) follow a Bilinear02 law of yield stress fv and hardening ratio
// r: Vy = fv Avy = 200. Under a uniform load w its support shears are w L / 2, which reach Vy at
// wy = 2 Vy / L; the end moments w L^2 / 12 stay far below any capacity. A yielded spring of
// tangent r G at the end of a member of length a slips by a (1 / r - 1) dV / (G Avy) under a
// shear increment dV beyond Vy; at a support of the two-member beam that is a translation of
// the half (its midspan end slides, its end rotations stay those of the elastic beam), which
// adds to the midspan deflection and changes no moment.
constexpr double kShearFy = 2.0e5, kAvy = 1.0e-3, kVy = kShearFy * kAvy, kHardening = 0.05;
constexpr double kG = E / (2 * (1 + nu));
constexpr double kWy = 2 * kVy / kSpan;

double SlipAtSupport(double member, double V)
{
    return V > kVy ? member * (1 / kHardening - 1) * (V - kVy) / (kG * kAvy) : 0.0;
}

// One member between fixed ends (halves false) or two halves with the midspan node free in UY
// and RZ, each carrying the fixed-end forces of w over its own length; the shear law is the
// Bilinear02 one or, with elasticShear, an Elastic law of the same modulus.
std::vector<std::string> ShearBeam(const std::string& kind, double w, bool halves, bool elasticShear,
                                   const std::vector<std::string>& analysis, double hardening = kHardening)
{
    const double a = halves ? kSpan / 2 : kSpan;
    std::vector<std::string> lines = {
        "Node 1 0 0 0",
        "Node 3 " + Num(kSpan) + " 0 0",
        "DOF 1 -1 -1 -1 -1 -1 -1",
        // One member: only the unloaded twist at its end J is free.
        halves ? "DOF 3 -1 -1 -1 -1 -1 -1" : "DOF 3 -1 -1 -1 0 -1 -1",
        "Material Elastic ELASTIC " + Num(E) + " " + Num(nu),
        elasticShear ? "Material Elastic SHEAR " + Num(E) + " " + Num(nu)
                     : "Material Bilinear02 SHEAR " + Num(E) + " " + Num(hardening) + " " + Num(kShearFy) + " -" +
                           Num(kShearFy) + " " + Num(nu),
        "Section BCSection02 B ELASTIC ELASTIC SHEAR SHEAR ELASTIC 0 " + Num(Ar) + " " + Num(Iz) + " " + Num(Iy) + " " +
            Num(Jt) + " " + Num(kSz) + " " + Num(kSz) + " " + Num(kAvy) + " 0",
        UniformLoad("W", w, a),
        "ElemLoadCase DEAD W 1.0",
    };
    if (halves) {
        lines.push_back("Node 2 " + Num(a) + " 0 0");
        lines.push_back("DOF 2 -1 0 -1 -1 -1 0");
        lines.push_back("Element " + kind + " B1 1 2 B 0 0 1 DEAD 1.0");
        lines.push_back("Element " + kind + " B2 2 3 B 0 0 1 DEAD 1.0");
    } else {
        lines.push_back("Element " + kind + " B1 1 3 B 0 0 1 DEAD 1.0");
    }
    lines.insert(lines.end(), analysis.begin(), analysis.end());
    return lines;
}

// The yield codes of the shear springs at the supports: B1's Vy_I and the last member's Vy_J.
constexpr int kCodeVyI = 5, kCodeVyJ = 6;

}  // namespace

// The element loads alone, before a Gravity analysis of no load, on either side of wy, for both
// member kinds, as one member and as two halves: the support springs yield exactly when
// w L / 2 passes Vy, and the printed support shears are w L / 2 either way. Below wy the results
// are those of the same beam with an elastic shear law, to the bit; above it the midspan of the
// two halves deflects further by the slip of the support springs. The springs carry the whole end
// shear, not only the shear of the end moments (0 for one member, w L / 4 for the halves), which
// stays below Vy here.
TEST(MemberEndForces, ShearSpringsYieldOnTheWholeEndShearOfAUniformLoadUnderGravity)
{
    const std::vector<std::string> gravity = {"LoadPattern NodalLoad NONE 1 0", "Analysis Gravity NONE 1.0"};
    for (const char* kind : {"BeamColumn", "BeamColumn02"})
        for (bool halves : {false, true})
            for (double ratio : {0.6, 0.98, 1.02, 1.3}) {
                const double w = ratio * kWy, V = w * kSpan / 2;
                SCOPED_TRACE(std::string(kind) + (halves ? " halves" : " one member") + " w/wy = " + Num(ratio));
                const EngineRun run = EngineRun::Run(InputFile(ShearBeam(kind, w, halves, false, gravity)));
                const EngineRun elastic = EngineRun::Run(InputFile(ShearBeam(kind, w, halves, true, gravity)));
                ASSERT_EQ(run.exitStatus, 0) << run.err;
                ASSERT_EQ(elastic.exitStatus, 0) << elastic.err;
                const int members = halves ? 2 : 1;
                const ElementSteps elements(run, members), reference(elastic, members);
                const NodeSteps nodes(run, halves ? 3 : 2), referenceNodes(elastic, halves ? 3 : 2);
                const bool yields = V > kVy;
                EXPECT_EQ(elements.At(0, 0, kCodeVyI) != 0.0, yields);
                EXPECT_EQ(elements.At(0, members - 1, kCodeVyJ) != 0.0, yields);
                EXPECT_NEAR(elements.At(0, 0, ForceAt(VyI)), V, 1e-9 * V);
                EXPECT_NEAR(elements.At(0, members - 1, ForceAt(VyJ)), V, 1e-9 * V);
                // The bending stays elastic and the moments are those of the elastic beam.
                for (int m = 0; m < members; ++m) {
                    EXPECT_EQ(elements.At(0, m, 1), 0.0);
                    EXPECT_EQ(elements.At(0, m, 2), 0.0);
                    for (int c : {MzI, MzJ})
                        EXPECT_NEAR(elements.At(0, m, ForceAt(c)), reference.At(0, m, ForceAt(c)),
                                    1e-9 * w * kSpan * kSpan)
                            << m << " " << c;
                }
                EXPECT_NEAR(elements.At(0, 0, ForceAt(MzI)), w * kSpan * kSpan / 12, 1e-9 * w * kSpan * kSpan);
                if (!yields) {
                    ASSERT_EQ(nodes.values.size(), referenceNodes.values.size());
                    for (std::size_t v = 0; v < nodes.values.size(); ++v)
                        EXPECT_NEAR(nodes.values[v], referenceNodes.values[v], 1e-12) << v;
                    for (int m = 0; m < members; ++m)
                        for (int c = 0; c < 10; ++c)
                            EXPECT_NEAR(elements.At(0, m, ForceAt(c)), reference.At(0, m, ForceAt(c)), 1e-12 * V)
                                << m << " " << c;
                } else if (halves) {
                    const double slip = SlipAtSupport(kSpan / 2, V);
                    const double deflection = -referenceNodes.Disp(0, 2, 1) + slip;
                    EXPECT_NEAR(-nodes.Disp(0, 2, 1), deflection, 1e-6 * deflection);
                }
                EXPECT_EQ(Count(run.out, "K is modified in Element Load!"), yields ? 1 : 0) << run.out;
            }
}

// The two halves under w0 = Vy / L (support shears w0 L / 2 = Vy / 2), then a point load P down
// at midspan under load control, 25 steps of 11.5. Statics: the support shears are
// w0 L / 2 + P / 2, which reach Vy at P1 = Vy = 200 (in step 18); the midspan springs carry
// P / 2 and stay elastic. Up to P1 the beam is that with an elastic shear law; after it the
// midspan deflects further by the slip of the support springs. The springs yield on the whole
// end shear, not on the shear of the end moments alone, w0 L / 4 + P / 2, which would stay below
// Vy up to P = 300.
TEST(MemberEndForces, ShearSpringsYieldOnTheWholeEndShearUnderLoadControl)
{
    const double w0 = kVy / kSpan, P1 = 2 * (kVy - w0 * kSpan / 2), dP = 11.5;
    const int steps = 25;
    const std::vector<std::string> control = {"LoadPattern NodalLoad P 2 0 " + Num(-dP * steps),
                                              "Analysis LoadControl P 1.0 " + std::to_string(steps)};
    for (const char* kind : {"BeamColumn", "BeamColumn02"}) {
        SCOPED_TRACE(kind);
        const EngineRun run = EngineRun::Run(InputFile(ShearBeam(kind, w0, true, false, control)));
        const EngineRun elastic = EngineRun::Run(InputFile(ShearBeam(kind, w0, true, true, control)));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        ASSERT_EQ(elastic.exitStatus, 0) << elastic.err;
        EXPECT_EQ(Count(run.out, "K is modified"), 1) << run.out;
        EXPECT_NE(run.out.find(" K is modified at step 18 "), std::string::npos) << run.out;
        const ElementSteps elements(run, 2);
        const NodeSteps nodes(run, 3), referenceNodes(elastic, 3);
        ASSERT_EQ(nodes.Steps(), steps);
        for (int s = 0; s < steps; ++s) {
            SCOPED_TRACE(s + 1);
            const double P = dP * (s + 1), V = w0 * kSpan / 2 + P / 2;
            const bool yields = P > P1;
            EXPECT_EQ(elements.At(s, 0, kCodeVyI) != 0.0, yields);
            EXPECT_EQ(elements.At(s, 1, kCodeVyJ) != 0.0, yields);
            EXPECT_EQ(elements.At(s, 0, kCodeVyJ), 0.0);
            EXPECT_EQ(elements.At(s, 1, kCodeVyI), 0.0);
            EXPECT_NEAR(elements.At(s, 0, ForceAt(VyI)), V, 1e-9 * V);
            EXPECT_NEAR(elements.At(s, 1, ForceAt(VyJ)), V, 1e-9 * V);
            EXPECT_NEAR(elements.At(s, 0, ForceAt(VyJ)), -P / 2, 1e-9 * V);
            const double deflection = -referenceNodes.Disp(s, 2, 1) + SlipAtSupport(kSpan / 2, V);
            EXPECT_NEAR(-nodes.Disp(s, 2, 1), deflection, 1e-9 * deflection);
        }
    }
}

// Both support springs yielded with no stiffness left (no hardening, or less than the solver's
// mechanism threshold of 1e-4 of the elastic stiffness) while the span load still grows: the
// member has no shear strength left, and the element-load pre-step before Gravity stops as a
// mechanism. One member between fixed ends has no free DOF: the message names the member and
// its plane; the two halves stop on their midspan equation. Just below wy, or with hardening,
// the run finishes with the support shears at w L / 2. A stopped run ends with exit status 1 and
// names the pre-step's last sub-step.
TEST(MemberEndForces, LoadedMemberWhoseShearSpringsHaveNoStrengthLeftStopsTheStep)
{
    const std::vector<std::string> gravity = {"LoadPattern NodalLoad NONE 1 0", "Analysis Gravity NONE 1.0"};
    struct Case {
        double hardening, ratio;
        bool stops;
    };
    const Case cases[] = {{0.0, 0.98, false}, {0.0, 1.3, true},   {1e-6, 0.98, false},
                          {1e-6, 1.3, true},  {0.05, 1.3, false}, {1e-3, 1.3, false}};
    for (const char* kind : {"BeamColumn", "BeamColumn02"})
        for (bool halves : {false, true})
            for (const Case& c : cases) {
                const double w = c.ratio * kWy;
                SCOPED_TRACE(std::string(kind) + (halves ? " halves" : " one member") + " r = " + Num(c.hardening) +
                             " w/wy = " + Num(c.ratio));
                const EngineRun run =
                    EngineRun::Run(InputFile(ShearBeam(kind, w, halves, false, gravity, c.hardening)));
                const std::string all = run.out + run.err;
                if (!c.stops) {
                    ASSERT_EQ(run.exitStatus, 0) << all;
                    const int members = halves ? 2 : 1;
                    const ElementSteps elements(run, members);
                    EXPECT_NEAR(elements.At(0, 0, ForceAt(VyI)), w * kSpan / 2, 1e-9 * kVy);
                    continue;
                }
                EXPECT_EQ(run.exitStatus, 1) << all;
                EXPECT_NE(all.find(" of the element-load pre-step (PreAnalysis) pass what the structure can carry!\n"),
                          std::string::npos)
                    << all;
                EXPECT_NE(all.find("\nStructural system is unstable!\n"), std::string::npos) << all;
                if (halves) continue;  // the midspan node's equation shows the mechanism
                // The share 1 / 1.3 of the load, where the springs pass Vy, lies in sub-step
                // ceil(200 / 1.3) = 154.
                EXPECT_NE(all.find("The loads of sub-step 154 of 200 of the element-load pre-step (PreAnalysis) pass "
                                   "what the structure can carry!\nElement B1: both shear springs along its local y "
                                   "keep "),
                          std::string::npos)
                    << all;
                EXPECT_NE(all.find(" of their elastic stiffness and its span load still grows: the member has no "
                                   "shear strength left.\nStructural system is unstable!\nExit execute!"),
                          std::string::npos)
                    << all;
            }
}
