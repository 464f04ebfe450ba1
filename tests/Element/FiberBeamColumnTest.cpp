// FiberBeamColumn driven directly: the element flexibility of an elastic prismatic member against
// the closed form for every point count, the one-pass state determination that carries the
// section forces not taken to the next call, a member without torsional rigidity, and the output
// (record, text, history and envelope lines, ductility line, output category, single responses).

#include "Element/FiberBeamColumn.h"
#include "../Model/ModelTestSupport.h"
#include "Format/ElementLayouts.h"
#include "Link/OSigCategory.h"
#include "Material/Bilinear.h"
#include "Material/Elastic.h"
#include "ModelPart/GroupData.h"
#include "Node/SpaceNode.h"
#include "Section/FiberSection.h"
#include "Section/UniaxialFiber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using R = Format::FiberBeamColumnRecord;

namespace {

constexpr double E = 2.0e8, G = 8.0e7;

std::string Written(const std::function<void(std::FILE*)>& fn)
{
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* file = open_memstream(&buffer, &size);
    fn(file);
    std::fclose(file);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

// A member from (0, 0, 0) to (L, 0, 0) on a section of four fibres at (+-a, +-b) of area Af, of
// one material, with node J free and node I fixed: equations 1 to 6 are node J's UX to RZ.
struct Member {
    Member(std::unique_ptr<Material> law, int points, double GJ = 1.0e4, double yGA = 0.0, double zGA = 0.0,
           int outCode = 1)
        : material(std::move(law))
    {
        nodeI = std::make_unique<SpaceNode>("i", 0, 0, 0);
        nodeJ = std::make_unique<SpaceNode>("j", L, 0, 0);
        const double at[4][2] = {{a, b}, {-a, b}, {a, -b}, {-a, -b}};
        for (int k = 0; k < 4; ++k) {
            std::string name = "f" + std::to_string(k + 1);
            fibres.push_back(std::make_unique<UniaxialFiber>(name, at[k][0], at[k][1], Af, material.get()));
        }
        std::vector<Fiber*> list;
        for (auto& f : fibres) list.push_back(f.get());
        std::string name = "fs";
        section = std::make_unique<FiberSection>(name, 4, list);
        element =
            std::make_unique<FiberBeamColumn>("e1", nodeI.get(), nodeJ.get(), points, section.get(), nullptr, 0,
                                              outCode, nullptr, 0.0, "0", "0", 0.0, GJ, yGA, zGA, cap.recorder.get());
        Matrix table;
        table.Resize(2, 6);
        for (int d = 0; d < 6; ++d) table(1, d) = d + 1;
        element->SetLocationArray(table, {nodeI.get(), nodeJ.get()});
    }
    // One state determination with node J moving by du (UX ... RZ).
    void Move(const std::array<double, 6>& du, int step = 1)
    {
        element->UpdateStaticState(strainEnergy, groups, modified, du.data(), step);
    }

    static constexpr double L = 3.0, a = 0.15, b = 0.08, Af = 0.005;
    static constexpr double EA = 4 * E * Af, EIz = 4 * E * Af * a * a, EIy = 4 * E * Af * b * b;
    CapturedRecorder cap;
    std::unique_ptr<Material> material;
    std::unique_ptr<SpaceNode> nodeI, nodeJ;
    std::vector<std::unique_ptr<Fiber>> fibres;
    std::unique_ptr<FiberSection> section;
    std::unique_ptr<FiberBeamColumn> element;
    GroupData groups;
    double strainEnergy = 0.0;
    bool modified = false;
};

std::unique_ptr<Material> ElasticSteel()
{
    std::string name = "steel";
    return std::make_unique<Elastic>(name, E, 0.25);
}

// Elastic-perfectly-plastic steel yielding at fy.
std::unique_ptr<Material> PlasticSteel(double fy)
{
    std::string name = "steel";
    return std::make_unique<Bilinear>(name, E, 0.0, fy, -fy, 0.25);
}

}  // namespace

// The flexibility of an elastic prismatic member, for every point count: axial L / EA, torsion
// L / GJ, in each bending plane (L / 3 EI) [[1, -1/2], [-1/2, 1]], and shear 1 / (GA L) added to
// the whole 2 x 2 block of its plane; nothing couples the components.
TEST(FiberBeamColumn, ElasticFlexibilityIsThatOfThePrismaticMemberForEveryPointCount)
{
    const double GJ = 1.2e4, yGA = 9.0e5, zGA = 6.0e5, L = Member::L;
    for (int n = 2; n <= 9; ++n) {
        SCOPED_TRACE(n);
        Member m(ElasticSteel(), n, GJ, yGA, zGA);
        double want[6][6] = {};
        want[0][0] = L / Member::EA;
        want[1][1] = L / GJ;
        const double fz = L / (3 * Member::EIz), fy = L / (3 * Member::EIy);
        const double blocks[2][2] = {{fz, 1 / (yGA * L)}, {fy, 1 / (zGA * L)}};
        for (int p = 0; p < 2; ++p)
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 2; ++c)
                    want[2 + 2 * p + r][2 + 2 * p + c] = (r == c ? blocks[p][0] : -0.5 * blocks[p][0]) + blocks[p][1];
        const Matrix& F = m.element->GetFlexibility();
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c) EXPECT_NEAR(F(r, c), want[r][c], 1e-9 * std::fabs(want[r][r])) << r << c;
        ASSERT_EQ(static_cast<int>(m.element->GetLocations().size()), n);
        EXPECT_NEAR(m.element->GetLocations().back(), L - m.element->GetLocations().front(), 1e-12);
    }
}

// GJ = 0: the twist has no stiffness (exactly 0, and nothing is NaN), a twist carries no torque,
// and the other components keep their stiffness.
TEST(FiberBeamColumn, ZeroTorsionalRigidityGivesZeroTorsionalStiffnessWithoutNaN)
{
    Member m(ElasticSteel(), 4, 0.0);
    const Matrix& Kb = m.element->GetBasicStiffness();
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) EXPECT_TRUE(std::isfinite(Kb(r, c))) << r << c;
    EXPECT_EQ(Kb(1, 1), 0.0);
    EXPECT_NEAR(Kb(0, 0), Member::EA / Member::L, 1e-6 * Member::EA / Member::L);
    const Matrix& K = m.element->GetTangentStiffness();
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 12; ++c) EXPECT_TRUE(std::isfinite(K(r, c))) << r << c;
    m.Move({1e-4, 0, 0, 0.01, 0, 0});
    EXPECT_EQ(m.element->GetBasicForces()(1, 0), 0.0);
    EXPECT_NEAR(m.element->GetBasicDeformations()(1, 0), 0.01, 1e-15);
    EXPECT_NEAR(m.element->GetBasicForces()(0, 0), Member::EA * 1e-4 / Member::L, 1e-6);
    EXPECT_NE(Written([&](std::FILE* f) { m.element->PrintDefinition(f); }).find("GJ=0.000     \n"), std::string::npos);
}

// Elastic sections: every call gives dQ = K0b dq, the flag stays clear and nothing is left over.
// A yielding section: the call that yields it sets the flag, re-forms Kb and K within the call,
// corrects Q once and keeps the section forces the sections did not take as unbalanced section
// forces (bi Q - section force) instead of iterating them away; the next call, even with no
// displacement, hands them to the sections, which then stand closer to bi Q.
TEST(FiberBeamColumn, OnePassStateDeterminationCarriesTheUnbalancedSectionForcesToTheNextCall)
{
    {
        Member m(ElasticSteel(), 5);
        m.Move({2e-4, 1e-3, 0, 0, 0, 4e-4});
        m.Move({-1e-4, 5e-4, 0, 0, 0, 4e-4}, 2);
        EXPECT_FALSE(m.modified);
        Matrix want = m.element->GetInitialBasicStiffness() * m.element->GetBasicDeformations();
        for (int j = 0; j < 6; ++j)
            EXPECT_NEAR(m.element->GetBasicForces()(j, 0), want(j, 0), 1e-9 * (1 + std::fabs(want(j, 0))));
        for (int i = 0; i < 5; ++i)
            for (int c = 0; c < 3; ++c) EXPECT_EQ(m.element->GetUnbalancedSectionForce(i)(c, 0), 0.0);
    }

    const double fy = 2.5e5;
    Member m(PlasticSteel(fy), 3);
    // A tip rotation theta about z gives the elastic moments MzI = 2 EI theta / L, MzJ = 4 EI theta
    // / L, so kappa = (6 s - 2) theta / L: half the yield curvature's rotation yields the point
    // nearest J (s = 0.887, 1.66 kappa_y) and leaves the middle one (0.5 kappa_y) elastic.
    const double kappaY = fy / E / Member::a;
    m.Move({0, 0, 0, 0, 0, 0.5 * kappaY * Member::L});
    EXPECT_TRUE(m.modified);
    EXPECT_TRUE(m.element->IsStiffnessModified());
    const Matrix& K = m.element->GetTangentStiffness();
    const Matrix& K0 = m.element->GetInitialStiffness();
    EXPECT_LT(K(11, 11), K0(11, 11));
    const Matrix Q = m.element->GetBasicForces();
    double leftOver = 0.0;
    for (int i = 0; i < 3; ++i) {
        const double sMid = m.element->GetLocations()[static_cast<std::size_t>(i)] / Member::L;
        const double Mz = (sMid - 1) * Q(2, 0) + sMid * Q(3, 0);
        const Matrix& force = m.element->GetSectionCopy(i).GetForce();
        const Matrix& unbalanced = m.element->GetUnbalancedSectionForce(i);
        EXPECT_NEAR(unbalanced(0, 0), Mz - force(0, 0), 1e-9 * std::fabs(Mz));
        EXPECT_NEAR(unbalanced(2, 0), Q(0, 0) - force(2, 0), 1e-9 * (1 + std::fabs(Q(0, 0))));
        leftOver += std::fabs(unbalanced(0, 0));
    }
    // One pass leaves a clear equilibrium error; an iteration would have removed it.
    const double Mp = 4 * Member::Af * fy * Member::a;
    EXPECT_GT(leftOver, 1e-3 * Mp);

    m.element->CommitState();
    m.modified = false;
    std::vector<Matrix> before;
    for (int i = 0; i < 3; ++i) before.push_back(m.element->GetSectionCopy(i).GetForce());
    m.Move({0, 0, 0, 0, 0, 0}, 2);
    double moved = 0.0;
    for (int i = 0; i < 3; ++i) moved += std::fabs(m.element->GetSectionCopy(i).GetForce()(0, 0) - before[i](0, 0));
    EXPECT_GT(moved, 0.1 * leftOver);
    double after = 0.0;
    for (int i = 0; i < 3; ++i) {
        const Matrix& force = m.element->GetSectionCopy(i).GetForce();
        const double sMid = m.element->GetLocations()[static_cast<std::size_t>(i)] / Member::L;
        const Matrix& Qn = m.element->GetBasicForces();
        after += std::fabs((sMid - 1) * Qn(2, 0) + sMid * Qn(3, 0) - force(0, 0));
    }
    EXPECT_LT(after, leftOver);
}

// The record holds time, Q, q and the three energies at their places and zeros elsewhere; the
// ".Element" line shows the same numbers, and the history line made from the record the same
// columns; the envelope has one row per point. With OutCode 0 only the record is written (and the
// history line, which the recorder asks for).
TEST(FiberBeamColumnOutput, RecordTextHistoryAndEnvelopeLines)
{
    Member m(ElasticSteel(), 3);
    m.Move({1e-4, 2e-3, 0, 0, 0, 4e-4});
    m.element->CommitState();
    m.element->UpdateEnvelope(1.0);
    Element::ResultRecord record = {};
    m.element->FillResultRecord(record, 1.0);
    const std::string text = Written([&](std::FILE* file) { m.element->PrintResponse(file, true); });
    const Matrix& Q = m.element->GetBasicForces();
    const Matrix& q = m.element->GetBasicDeformations();
    EXPECT_EQ(record[R::kTime], 1.0);
    for (int j = 0; j < 6; ++j) {
        EXPECT_EQ(record[static_cast<std::size_t>(R::Force(j))], Q(j, 0)) << j;
        EXPECT_EQ(record[static_cast<std::size_t>(R::Deformation(j))], q(j, 0)) << j;
    }
    EXPECT_GT(m.element->GetStrainEnergy(), 0.0);
    EXPECT_EQ(record[R::kStrainEnergy], m.element->GetStrainEnergy());
    EXPECT_EQ(record[R::kHystereticEnergy], 0.0);
    for (int i = 13; i < 19; ++i) EXPECT_EQ(record[static_cast<std::size_t>(i)], 0.0) << i;
    for (int i = R::kUsed; i < Element::kRecordSize; ++i) EXPECT_EQ(record[static_cast<std::size_t>(i)], 0.0) << i;

    char expected[400];
    int at = std::snprintf(expected, sizeof expected, "  %s", "E1");
    for (int j = 0; j < 6; ++j) at += std::snprintf(expected + at, sizeof expected - at, "%13.3E", Q(j, 0));
    for (int j = 0; j < 6; ++j) at += std::snprintf(expected + at, sizeof expected - at, "%13.3E", q(j, 0));
    std::snprintf(expected + at, sizeof expected - at, "%14.3E%13.3E%14.3E\n", m.element->GetStrainEnergy(), 0.0, 0.0);
    EXPECT_EQ(text.rfind("\n  Fiber BeamColumn Element \n             Q1            Q2", 0), 0u);
    EXPECT_EQ(text.substr(text.rfind("  E1 ")), expected);

    const std::string history = Written([&](std::FILE* file) { m.element->PrintHistoryLine(file, record, true); });
    EXPECT_EQ(history.rfind("\n  Fiber BeamColumn Element  E1\n      Time          Q1", 0), 0u);
    const std::string historyLine = history.substr(history.rfind("     1.000   "));
    // The same Q and q columns; the energies follow in widths 13, 13, 14.
    EXPECT_EQ(historyLine.substr(13, 12 * 13), std::string(expected).substr(4, 12 * 13));

    const std::string envelope = Written([&](std::FILE* file) { m.element->PrintEnvelope(file, false); });
    EXPECT_EQ(envelope.rfind("\n  Fiber BeamColumn Element  E1\n  Sec.  Intg.", 0), 0u);
    for (int i = 1; i <= 3; ++i) EXPECT_NE(envelope.find("  FS    " + std::to_string(i) + "   "), std::string::npos);
    const Matrix& f1 = m.element->GetSectionCopy(0).GetForce();
    char row[80];
    std::snprintf(row, sizeof row, "  FS    1   %13.3E%10.3f", std::max(f1(0, 0), 0.0), 1.0);
    EXPECT_NE(envelope.find(row), std::string::npos) << row << "\n" << envelope;

    Member quiet(ElasticSteel(), 3, 1.0e4, 0.0, 0.0, 0);
    EXPECT_EQ(Written([&](std::FILE* file) {
                  quiet.element->PrintResponse(file, true);
                  quiet.element->PrintEnvelope(file, true);
              }),
              "");
    Element::ResultRecord quietRecord = {};
    quiet.element->FillResultRecord(quietRecord, 2.0);
    EXPECT_EQ(quietRecord[R::kTime], 2.0);
    EXPECT_NE(Written([&](std::FILE* file) { quiet.element->PrintHistoryLine(file, record, false); }), "");
}

// Responses without data answer 0: Q has six entries, a section three; a fibre section gives no
// yield rotations, so the ductility line shows 0 for every ratio instead of deformation / 0.
TEST(FiberBeamColumnOutput, ResponsesDuctilityLineAndOutputCategory)
{
    Member m(ElasticSteel(), 4);
    m.Move({1e-4, 2e-3, 0, 0, 0, 4e-4});
    const Matrix& Q = m.element->GetBasicForces();
    for (int j = 0; j < 6; ++j) EXPECT_EQ(m.element->GetResponse(0, j), Q(j, 0));
    const double* D = m.element->GetSectionCopy(0).GetDeformation();
    for (int c = 0; c < 3; ++c) EXPECT_EQ(m.element->GetResponse(1, c), D[c]);
    EXPECT_NE(m.element->GetResponse(1, 0), 0.0);
    for (int j = 6; j <= 9; ++j) EXPECT_EQ(m.element->GetResponse(0, j), 0.0) << j;
    for (int kind : {1, 2})
        for (int c = 3; c <= 9; ++c) EXPECT_EQ(m.element->GetResponse(kind, c), 0.0) << kind << c;
    EXPECT_EQ(m.element->GetResponse(3, 0), 0.0);

    EXPECT_EQ(Written([&](std::FILE* file) { m.element->PrintDuctilityIndex(file, true); }),
              "\n  BeamColumn Element\n"
              "  Elem.      Mz_I         Mz_J         My_I         My_J\n"
              "  Tag         DI           DI           DI           DI\n"
              "  E1        0.000E+00    0.000E+00    0.000E+00    0.000E+00\n");

    OSigCategory* category = nullptr;
    m.element->CreateOutputCategory(category);
    std::unique_ptr<OSigCategory> owner(category);
    EXPECT_EQ(category->GetName(), "E1");
    ASSERT_EQ(category->GetChildCount(), 3);
    EXPECT_EQ(category->GetChild(0)->GetName(), "FORCE");
    EXPECT_EQ(category->GetChild(1)->GetName(), "DEFORMATION");
    EXPECT_EQ(category->GetChild(2)->GetName(), "PLASTIC DEFORMATION");
    ASSERT_EQ(category->GetChild(1)->GetLabelCount(), 6);
    EXPECT_EQ(category->GetChild(0)->GetLabel(0), "Axial");
    EXPECT_EQ(category->GetChild(2)->GetLabel(5), "Bending-Y-J");

    EXPECT_EQ(Written([&](std::FILE* file) { m.element->PrintDefinition(file); }),
              "   E1        FiberBeamColumn  I=I J=J Sec.=FS NoOfIntgPts=4 GJ=10000.000 \n"
              "                              yGA=0.000     zGA=0.000     \n"
              "                              REZ=None E_Gp=0 F_Gp=0 GeoK=0 OutCode=1 PhiY=0 \n");
}
