// The specimen boundary-condition element: local axes from its two nodes (hand-derived triads),
// the given local stiffness turned to global axes, linear increments without trial state, the
// force group's end chosen by the sign of dy, no damping or restoring force of its own, and its
// output lines and record.

#include "Element/HybridBC.h"
#include "../Model/ModelTestSupport.h"
#include "Format/ElementLayouts.h"
#include "ModelPart/GroupData.h"
#include "Node/SpaceNode.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using Vec3 = std::array<double, 3>;
using Vector12 = std::array<double, 12>;

Matrix Identity12()
{
    Matrix K;
    K.Resize(12, 12);
    for (int i = 0; i < 12; ++i) K(i, i) = 1.0;
    return K;
}

// An element from I to J whose twelve DOFs are numbered 1 to 12 (I's six, then J's).
struct SpecimenFixture {
    SpecimenFixture(Vec3 i, Vec3 j, const Matrix& K, int outCode = 1, std::string eGp = "0", std::string fGp = "0")
        : I("n1", i[0], i[1], i[2]), J("n2", j[0], j[1], j[2])
    {
        element = std::make_unique<HybridBC>("s1", &I, &J, K, outCode, eGp, fGp);
        table.Resize(2, 6);
        for (int k = 0; k < 6; ++k) {
            table(0, k) = k + 1;
            table(1, k) = k + 7;
        }
        element->SetLocationArray(table, {&I, &J});
    }
    void Move(const Vector12& d)
    {
        bool modified = false;
        element->UpdateStaticState(strainEnergy, groups, modified, d.data(), 1);
        EXPECT_FALSE(modified);
    }

    CapturedRecorder cap;  // console streams captured
    SpaceNode I, J;
    std::unique_ptr<HybridBC> element;
    Matrix table;
    GroupData groups;
    double strainEnergy = 0.0;
};

struct AxesCase {
    const char* name;
    Vec3 i, j;
    Vec3 ex, ey, ez;
};

// Hand-derived triads: ez is normal to the plane of the element and global Y; an element along Y
// takes ey normal to the plane of the element and global Z.
const AxesCase kAxes[] = {
    {"along +Y", {0, 0, 0}, {0, 3, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
    {"along -Y", {0, 0, 0}, {0, -2, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {"along X", {0, 0, 0}, {4, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {"along Z", {1, 1, 1}, {1, 1, 6}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
    {"in the XY plane", {0, 0, 0}, {3, 4, 0}, {0.6, 0.8, 0}, {-0.8, 0.6, 0}, {0, 0, 1}},
};

}  // namespace

TEST(HybridBC, LocalAxesFollowTheNodes)
{
    for (const AxesCase& c : kAxes) {
        SCOPED_TRACE(c.name);
        SpecimenFixture f(c.i, c.j, Identity12());
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(f.element->GetAxisX()[k], c.ex[static_cast<std::size_t>(k)], 1e-15);
            EXPECT_NEAR(f.element->GetAxisY()[k], c.ey[static_cast<std::size_t>(k)], 1e-15);
            EXPECT_NEAR(f.element->GetAxisZ()[k], c.ez[static_cast<std::size_t>(k)], 1e-15);
        }
    }
}

// A local stiffness of an axial spring k (entries (0,0), (6,6) = k, (0,6), (6,0) = -k) becomes,
// on an element along Y, the spring between the two UY DOFs and nothing else; with a shear-y
// stiffness s it acts between the two UX DOFs (local y is global -X there).
TEST(HybridBC, LocalStiffnessIsTurnedToGlobalAxes)
{
    const double k = 250.0, s = 7.0;
    Matrix K;
    K.Resize(12, 12);
    K(0, 0) = K(6, 6) = k;
    K(0, 6) = K(6, 0) = -k;
    K(1, 1) = K(7, 7) = s;
    K(1, 7) = K(7, 1) = -s;
    SpecimenFixture f({0, 0, 0}, {0, 3, 0}, K);
    const Matrix& K0 = f.element->GetInitialStiffness();
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 12; ++c) {
            double expected = 0.0;
            const int dofR = r % 6, dofC = c % 6;
            const double sign = (r < 6) == (c < 6) ? 1.0 : -1.0;
            if (dofR == 1 && dofC == 1) expected = sign * k;  // UY
            if (dofR == 0 && dofC == 0) expected = sign * s;  // UX
            EXPECT_NEAR(K0(r, c), expected, 1e-12) << r << "," << c;
        }
    // The tangent is the same and never changes; the local matrix is kept as given.
    const Matrix& Kt = f.element->GetTangentStiffness();
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 12; ++c) EXPECT_EQ(Kt(r, c), K0(r, c));
    EXPECT_EQ(f.element->GetLocalStiffness()(0, 6), -k);
}

// K the identity, element along X, 0.01 in UX at J only: du(6) = F(6) = 0.01 and the strain
// energy grows by 0.5 x 0.01 x 0.01. A second equal increment accumulates at once (no trial
// state): F(6) = 0.02 and the energy is 0.5 k u^2 = 2e-4.
TEST(HybridBC, IdentityStiffnessIncrementAndItsEnergy)
{
    SpecimenFixture f({0, 0, 0}, {4, 0, 0}, Identity12(), 1, "eg", "0");
    f.groups.AddEnergyGroup("EG");
    Vector12 d{};
    d[6] = 0.01;
    f.Move(d);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f.element->GetDisplacementIncrement(i), i == 6 ? 0.01 : 0.0);
        EXPECT_EQ(f.element->GetForce(i), i == 6 ? 0.01 : 0.0);
        EXPECT_EQ(f.element->GetDeformation(i), i == 6 ? 0.01 : 0.0);
    }
    EXPECT_NEAR(f.strainEnergy, 5e-5, 1e-20);
    EXPECT_NEAR(f.groups.energySum[0], 5e-5, 1e-20);
    f.Move(d);
    EXPECT_NEAR(f.element->GetForce(6), 0.02, 1e-17);
    EXPECT_NEAR(f.element->GetDeformation(6), 0.02, 1e-17);
    EXPECT_NEAR(f.strainEnergy, 2e-4, 1e-19);
}

// With K the identity the end forces in global axes are the global increments of that end, so
// the force group receives node J's three translations when dy >= 0 and node I's when dy < 0.
TEST(HybridBC, ForceGroupTakesTheUpperEnd)
{
    struct Case {
        const char* name;
        Vec3 i, j;
        bool endJ;
    };
    const Case cases[] = {
        {"dy > 0", {0, 0, 0}, {1, 3, 2}, true},
        {"dy < 0", {0, 3, 0}, {1, 0, 2}, false},
        {"dy = 0", {0, 0, 0}, {4, 0, 1}, true},
    };
    Vector12 d{};
    for (int k = 0; k < 12; ++k) d[static_cast<std::size_t>(k)] = 0.001 * (k + 1) * (k % 2 == 0 ? 1 : -1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpecimenFixture f(c.i, c.j, Identity12(), 1, "0", "fg");
        f.groups.AddForceGroup("FG");
        f.Move(d);
        const std::size_t end = c.endJ ? 6 : 0;
        EXPECT_NEAR(f.groups.forceSumX[0], d[end], 1e-15);
        EXPECT_NEAR(f.groups.forceSumY[0], d[end + 1], 1e-15);
        EXPECT_NEAR(f.groups.forceSumZ[0], d[end + 2], 1e-15);
    }
}

// No damping and no restoring force of its own, whatever the Rayleigh coefficients: damping
// matrix, damping, resisting and device forces are zero, and the damping energy stays 0 while
// the displacement part still moves the element.
TEST(HybridBC, NoDampingOrRestoringForce)
{
    SpecimenFixture f({0, 0, 0}, {0, 3, 0}, Identity12());
    Vector12 d{}, v{}, dv{};
    for (int k = 0; k < 12; ++k) {
        d[static_cast<std::size_t>(k)] = 0.01 * (k + 1);
        v[static_cast<std::size_t>(k)] = 0.5 * (k + 1);
    }
    double damping = 0.0;
    bool kModified = false, cModified = false;
    f.element->UpdateDynamicState(f.strainEnergy, damping, f.groups, kModified, cModified, d.data(), v.data(),
                                  dv.data(), 0.3, 0.7, 1);
    EXPECT_FALSE(kModified);
    EXPECT_FALSE(cModified);
    EXPECT_EQ(damping, 0.0);
    // Along Y: local x is global Y, local y is global -X.
    EXPECT_EQ(f.element->GetVelocity(6), v[7]);
    EXPECT_EQ(f.element->GetVelocity(7), -v[6]);
    EXPECT_EQ(f.element->GetForce(6), d[7]);
    EXPECT_GT(f.strainEnergy, 0.0);
    for (const Matrix* m : {&f.element->GetDampingMatrix(0.3, 0.7), &f.element->GetDampingChange(0.3),
                            &f.element->GetStiffnessChange(), &f.element->GetGeometricStiffness()})
        for (int r = 0; r < 12; ++r)
            for (int c = 0; c < 12; ++c) EXPECT_EQ((*m)(r, c), 0.0);
    for (const Matrix* m : {&f.element->GetResistingForce(), &f.element->GetDampingForce(),
                            &f.element->GetDeviceForce(), &f.element->GetElementLoadVector()})
        for (int r = 0; r < 12; ++r) EXPECT_EQ((*m)(r, 0), 0.0);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(f.element->GetDampingForceOf(i), 0.0);
    EXPECT_FALSE(f.element->IsStiffnessModified());
    EXPECT_FALSE(f.element->IsDampingModified());
}

namespace {

std::string Text(std::FILE* file)
{
    std::fflush(file);
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;) text.push_back(static_cast<char>(c));
    return text;
}

}  // namespace

// The record: time, then F(i), u(i) pairs from entry 1, then per component the largest and
// smallest force and deformation with their times from entry 25 (8 entries each), the rest 0.
// Equal largest values keep the later time. OutCode 0 writes no text but still the record.
TEST(HybridBC, RecordLayoutAndEnvelope)
{
    for (int outCode : {1, 0}) {
        SCOPED_TRACE(outCode);
        SpecimenFixture f({0, 0, 0}, {4, 0, 0}, Identity12(), outCode);
        Vector12 d{};
        d[6] = 0.01;
        d[0] = 0.03;
        f.Move(d);
        f.element->UpdateEnvelope(0.5);
        d[0] = -0.05;
        d[6] = 0.0;
        f.Move(d);  // F(0) = -0.02, F(6) = 0.01 again
        f.element->UpdateEnvelope(1.5);
        std::FILE* text = std::tmpfile();
        f.element->PrintResponse(text, true);
        f.element->PrintEnvelope(text, true);
        Element::ResultRecord r = {};
        f.element->FillResultRecord(r, 1.5);
        EXPECT_EQ(r[0], 1.5);
        EXPECT_NEAR(r[1], -0.02, 1e-17);  // F(0)
        EXPECT_NEAR(r[2], -0.02, 1e-17);  // u(0)
        EXPECT_NEAR(r[13], 0.01, 1e-17);  // F(6)
        EXPECT_NEAR(r[14], 0.01, 1e-17);  // u(6)
        // Component 0: largest 0.03 at 0.5, smallest -0.02 at 1.5, the same for u.
        const double c0[8] = {0.03, 0.5, -0.02, 1.5, 0.03, 0.5, -0.02, 1.5};
        for (int k = 0; k < 8; ++k) EXPECT_NEAR(r[static_cast<std::size_t>(25 + k)], c0[k], 1e-17) << k;
        // Component 6: the equal largest value at 0.5 and 1.5 keeps 1.5.
        const double c6[8] = {0.01, 1.5, 0.0, 0.0, 0.01, 1.5, 0.0, 0.0};
        for (int k = 0; k < 8; ++k) EXPECT_NEAR(r[static_cast<std::size_t>(25 + 48 + k)], c6[k], 1e-17) << k;
        for (std::size_t k = 121; k < 200; ++k) EXPECT_EQ(r[k], 0.0);
        using Rec = Format::HybridBCRecord;
        EXPECT_EQ(Rec::Force(6), 13);
        EXPECT_EQ(Rec::Extremes(6) + Rec::kTimeMaxDeformation, 25 + 48 + 5);

        const std::string written = Text(text);
        if (outCode == 0) {
            EXPECT_EQ(written, "");
        } else {
            EXPECT_EQ(written.rfind("\n  SpecimenBC Element\n  Elem.    AxialForce  AxialExten.", 0), 0u) << written;
            char line[400];
            std::snprintf(line, sizeof line, "  %-6s%13.3E%13.3E%13.3E%13.3E", "S1", -0.02, -0.02, 0.0, 0.0);
            EXPECT_NE(written.find(line), std::string::npos) << written;
            std::snprintf(line, sizeof line, "  %-5s %13.3E%10.3f%13.3E%10.3f %13.3E%10.3f%13.3E%10.3f", "S1", 0.03,
                          0.5, -0.02, 1.5, 0.03, 0.5, -0.02, 1.5);
            EXPECT_NE(written.find(line), std::string::npos) << written;
            EXPECT_NE(written.find("-- AxialForce (Fx_I) --"), std::string::npos);
            EXPECT_NE(written.find("-- BendingRotation (Rz_J) --"), std::string::npos);
        }
        std::fclose(text);
    }
}

// The history line reads back the record: " %9.3f " with the time, then F(i), u(i) in "%13.3E".
TEST(HybridBC, HistoryLineAndDefinition)
{
    SpecimenFixture f({0, 0, 0}, {4, 0, 0}, Identity12(), 1, "e1", "f1");
    double record[200] = {};
    record[0] = 2.25;
    for (int k = 1; k <= 24; ++k) record[k] = k * 0.5;
    std::string expected = "     2.250 ";
    for (int k = 1; k <= 24; ++k) {
        char part[20];
        std::snprintf(part, sizeof part, "%13.3E", k * 0.5);
        expected += part;
    }
    const std::string history = f.cap.EchoOf([&](std::FILE* file) { f.element->PrintHistoryLine(file, record, true); });
    EXPECT_EQ(history.rfind("\n\n  S1 : SpecimenBC Element\n  Analysis    AxialForce", 0), 0u) << history;
    EXPECT_NE(history.find("\n  Time/Step       (Fx_I)       (Ux_I)"), std::string::npos) << history;
    EXPECT_NE(history.find("\n" + expected + "\n"), std::string::npos) << history;
    EXPECT_EQ(f.cap.EchoOf([&](std::FILE* file) { f.element->PrintDefinition(file); }),
              "   S1        SpecimenBC     I=N1 J=N2 E_Gp=E1 F_Gp=F1\n");
}
