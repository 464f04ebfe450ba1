#include "Element/Damper.h"
#include "../Model/ModelTestSupport.h"
#include "Element/BDH.h"
#include "Format/ElementLayouts.h"
#include "Link/OSigCategory.h"
#include "Material/Elastic.h"
#include "ModelPart/GroupData.h"
#include "Node/SpaceNode.h"
#include "Utility/InertiaForceFlag.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A damper from (1, 2, 3) to (4, 6, 3) (length 5, axis (0.6, 0.8, 0)), its six DOFs numbered 1
// to 6, driven by axial velocities of node J.
struct DamperFixture {
    explicit DamperFixture(double E) : I("n1", 1, 2, 3), J("n2", 4, 6, 3), prototype(new Elastic(name, E, 0.0))
    {
        table.Resize(2, 6);
        for (int k = 0; k < 3; ++k) {
            table(0, k) = k + 1;
            table(1, k) = k + 4;
        }
    }
    template <class Element>
    Element& Attach(std::unique_ptr<Element> e)
    {
        const std::vector<Node*> nodes = {&I, &J};
        e->SetLocationArray(table, nodes);
        element = std::move(e);
        return static_cast<Element&>(*element);
    }
    // One dynamic determination at axial velocity v and axial displacement increment d.
    void Drive(double v, double d = 0.0, double coefK = 0.0, double coefK0 = 0.0)
    {
        DriveStep(++step, v, d, coefK, coefK0);
    }
    void DriveStep(int s, double v, double d = 0.0, double coefK = 0.0, double coefK0 = 0.0)
    {
        const std::array<double, 6> du = {0, 0, 0, 0.6 * d, 0.8 * d, 0};
        const std::array<double, 6> vel = {0, 0, 0, 0.6 * v, 0.8 * v, 0};
        const std::array<double, 6> dv = {};
        element->UpdateDynamicState(strain, damping, groups, kModified, cModified, du.data(), vel.data(), dv.data(),
                                    coefK, coefK0, s);
    }

    std::string name = "S";
    CapturedRecorder cap;
    SpaceNode I, J;
    std::unique_ptr<Material> prototype;
    std::unique_ptr<Damper> element;
    Matrix table;
    GroupData groups;
    double strain = 0.0, damping = 0.0;
    bool kModified = false, cModified = false;
    int step = 0;
};

}  // namespace

// C1 = 2, Fr = 10 (vy = 5), C2 = 0.5 or -1, side by side with the spring.
TEST(BilinearDamper, ForceVelocityLaw)
{
    struct Row {
        double C2, v, Fd;
    };
    const Row rows[] = {
        {0.5, 3.0, 6.0}, {0.5, -3.0, -6.0}, {0.5, -8.0, -11.5}, {0.5, 5.0, 10.0},
        {0.5, 0.0, 0.0}, {-1.0, 20.0, 0.0}, {-1.0, 7.0, 8.0},   {-1.0, -15.0, 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("C2 " + std::to_string(row.C2) + " v " + std::to_string(row.v));
        DamperFixture f(100.0);
        BDH& bdh = f.Attach(std::make_unique<BDH>("b", &f.I, &f.J, f.prototype.get(), 1.0, 10.0, 2.0, row.C2, 1, "0",
                                                  "0", f.cap.recorder.get(), 0));
        EXPECT_DOUBLE_EQ(bdh.GetYieldVelocity(), 5.0);
        // The Rayleigh coefficients of the call have no part in the bilinear law.
        f.Drive(row.v, 0.0, 0.3, 0.2);
        EXPECT_DOUBLE_EQ(bdh.GetDampingAxialForce(), row.Fd);
        // The damping force acts along the axis, against the motion of J.
        const Matrix& force = bdh.GetDampingForce();
        EXPECT_DOUBLE_EQ(force(3, 0), 0.6 * row.Fd);
        EXPECT_DOUBLE_EQ(force(4, 0), 0.8 * row.Fd);
        EXPECT_DOUBLE_EQ(force(0, 0), -0.6 * row.Fd);
    }
}

// The series damper's secant coefficient decides c_eq = k c dt / (k dt + 2 c): C1 up to vy
// inclusive, then the secant, capped at C1 only when C1 > C2.
TEST(BilinearDamper, SeriesSecantCoefficient)
{
    struct Row {
        double C2, v, c;
    };
    const Row rows[] = {{0.5, 5.0, 2.0}, {0.5, -3.0, 2.0}, {0.5, 10.0, 1.25}, {4.0, 10.0, 3.0}, {-1.0, 20.0, 2.0}};
    for (const Row& row : rows) {
        SCOPED_TRACE("C2 " + std::to_string(row.C2) + " v " + std::to_string(row.v));
        DamperFixture f(100.0);  // k = 100 x 1 / 5 = 20
        BDH& bdh = f.Attach(std::make_unique<BDH>("b", &f.I, &f.J, f.prototype.get(), 1.0, 10.0, 2.0, row.C2, 1, "0",
                                                  "0", f.cap.recorder.get(), 1));
        bdh.SetTimeStep(0.1);
        f.Drive(row.v);
        const double k = 20.0, dt = 0.1;
        EXPECT_DOUBLE_EQ(bdh.GetEquivalentCoefficient(), k * row.c * dt / (k * dt + 2.0 * row.c));
    }
}

// Trapezoidal recurrence of a spring k and dashpot c in series, step by step by hand:
// F1 = c_eq v1 (F0 = v0 = 0); F2 = alpha F1 + beta v1 + c_eq v2; the device force of a step is the
// history term still to come, negated: -(alpha F + beta v).
TEST(Damper, SeriesRecurrenceByHand)
{
    DamperFixture f(250.0);  // k = 50
    Damper& d = f.Attach(std::make_unique<Damper>("d", &f.I, &f.J, f.prototype.get(), 1.0, 4.0, 1.0, 1, "0", "0",
                                                  f.cap.recorder.get(), 1));
    EXPECT_EQ(InertiaForceFlag, 1);
    const double k = 50.0, c = 4.0, dt = 0.02;
    const double ceq = k * c * dt / (k * dt + 2 * c), alpha = (2 * c - k * dt) / (2 * c + k * dt);
    d.SetTimeStep(dt);
    f.Drive(0.3, 0.003);
    EXPECT_DOUBLE_EQ(d.GetSeriesForce(), ceq * 0.3);
    EXPECT_DOUBLE_EQ(d.GetAxialDeviceForce(), -(alpha * ceq * 0.3 + ceq * 0.3));
    f.Drive(-0.1, 0.001);
    const double F2 = alpha * ceq * 0.3 + ceq * 0.3 + ceq * -0.1;
    EXPECT_DOUBLE_EQ(d.GetSeriesForce(), F2);
    EXPECT_DOUBLE_EQ(d.GetDampingAxialForce(), ceq * -0.1);
    // No stiffness, no resisting force; the damping matrix is c_eq along the axis.
    EXPECT_EQ(d.GetTangentStiffness()(3, 3), 0.0);
    EXPECT_EQ(d.GetResistingForce()(3, 0), 0.0);
    EXPECT_DOUBLE_EQ(d.GetDampingMatrix(0, 0)(3, 3), ceq * 0.36);
    EXPECT_TRUE(d.IsDampingModified());
    EXPECT_TRUE(f.cModified);

    // A corrected step is determined again with the same step number: the recurrence starts
    // again from the state before the step and advances once.
    f.DriveStep(3, 0.7, 0.002);
    f.DriveStep(3, 0.25, 0.001);
    const double F3 = alpha * F2 + ceq * -0.1 + ceq * 0.25;
    EXPECT_DOUBLE_EQ(d.GetSeriesForce(), F3);
    EXPECT_DOUBLE_EQ(d.GetAxialDeviceForce(), alpha * F2 + ceq * -0.1 - (alpha * F3 + ceq * 0.25));
}

// A dashpot of no coefficient in series with a spring of no stiffness carries nothing: zero
// force, never NaN.
TEST(Damper, SeriesDamperWithoutCoefficientOrStiffnessCarriesNothing)
{
    DamperFixture f(0.0);
    Damper& d = f.Attach(std::make_unique<Damper>("d", &f.I, &f.J, f.prototype.get(), 1.0, 0.0, 1.0, 1, "0", "0",
                                                  f.cap.recorder.get(), 1));
    d.SetTimeStep(0.01);
    for (double v : {0.5, -0.2, 0.0}) {
        f.Drive(v, 0.01);
        EXPECT_EQ(d.GetSeriesForce(), 0.0);
        EXPECT_EQ(d.GetAxialDeviceForce(), 0.0);
        EXPECT_EQ(d.GetDampingMatrix(0, 0)(3, 3), 0.0);
    }
    EXPECT_EQ(f.damping, 0.0);
}

// Side by side, eta = 1: the damping coefficient is C + a k + b k0 while the velocity is not
// negligible, 0 at rest until a commit restores C; eta = 0 at rest gives +C.
TEST(Damper, SideBySideCoefficient)
{
    DamperFixture f(250.0);  // k = 50
    Damper& d = f.Attach(std::make_unique<Damper>("d", &f.I, &f.J, f.prototype.get(), 1.0, 4.0, 1.0, 1, "0", "0",
                                                  f.cap.recorder.get(), 0));
    f.Drive(0.5, 0.0, 0.01, 0.02);
    EXPECT_DOUBLE_EQ(d.GetDampingCoefficient(), 4.0 + 0.01 * 50 + 0.02 * 50);
    f.Drive(0.0);
    EXPECT_EQ(d.GetDampingCoefficient(), 0.0);
    EXPECT_TRUE(d.IsDampingModified());
    d.CommitState();
    EXPECT_EQ(d.GetDampingCoefficient(), 4.0);
    EXPECT_FALSE(d.IsDampingModified());

    DamperFixture g(250.0);
    Damper& zero = g.Attach(std::make_unique<Damper>("z", &g.I, &g.J, g.prototype.get(), 1.0, 4.0, 0.0, 1, "0", "0",
                                                     g.cap.recorder.get(), 0));
    g.Drive(0.0);
    EXPECT_EQ(zero.GetDampingAxialForce(), 4.0);
}

TEST(Damper, OutputCategoryOfBothKinds)
{
    DamperFixture f(1.0);
    std::unique_ptr<Damper> kinds[] = {std::make_unique<Damper>("d", &f.I, &f.J, f.prototype.get(), 1.0, 4.0, 1.0, 1,
                                                                "0", "0", f.cap.recorder.get(), 0),
                                       std::make_unique<BDH>("b", &f.I, &f.J, f.prototype.get(), 1.0, 10.0, 2.0, 0.5, 1,
                                                             "0", "0", f.cap.recorder.get(), 0)};
    for (auto& element : kinds) {
        OSigCategory* category = nullptr;
        element->CreateOutputCategory(category);
        ASSERT_NE(category, nullptr);
        std::unique_ptr<OSigCategory> owned(category);
        EXPECT_EQ(category->GetName(), element->GetTag());
        ASSERT_EQ(category->GetChildCount(), 3);
        const char* names[] = {"STIFFNESS FORCE", "DAMPING FORCE", "DEFORMATION"};
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(category->GetChild(k)->GetName(), names[k]);
            EXPECT_EQ(category->GetChild(k)->GetLabel(0), "Axial");
        }
    }
}

TEST(Damper, DefinitionLines)
{
    DamperFixture f(1.0);
    Damper d("d1", &f.I, &f.J, f.prototype.get(), 0.25, 12.5, 0.5, 1, "e", "f", f.cap.recorder.get(), 1);
    EXPECT_EQ(f.cap.EchoOf([&](std::FILE* file) { d.PrintDefinition(file); }),
              "   D1        Damper         I=N1 J=N2 Mat.=S A=2.500E-01  E_Gp=E F_Gp=F\n"
              "                            C=1.25000E+01  η=0.50 OutCode=1 model_type=1\n");
    BDH b("b1", &f.I, &f.J, f.prototype.get(), 2.0, 10.0, 2.0, -0.5, 0, "0", "0", f.cap.recorder.get(), 0);
    EXPECT_EQ(f.cap.EchoOf([&](std::FILE* file) { b.PrintDefinition(file); }),
              "   B1        BilinearDamper I=N1 J=N2 Mat.=S A=2.000E+00  E_Gp=0 F_Gp=0\n"
              "                            Fr=1.00000E+01  C1=2.00 C2=-0.50 OutCode=0 model_type=0\n");
}

namespace {

std::string Printed(const std::function<void(std::FILE*)>& print)
{
    std::FILE* file = std::tmpfile();
    print(file);
    std::rewind(file);
    std::string text;
    char buffer[512];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    std::fclose(file);
    return text;
}

}  // namespace

// The ".Element" line and the history line read back from the record give the same numbers;
// a series damper shows its series force in all three force columns and its accumulated
// deformation as the extension.
TEST(Damper, ElementAndHistoryLines)
{
    DamperFixture f(250.0);  // k = 50
    Damper& d = f.Attach(std::make_unique<Damper>("d1", &f.I, &f.J, f.prototype.get(), 1.0, 4.0, 1.0, 1, "0", "0",
                                                  f.cap.recorder.get(), 1));
    d.SetTimeStep(0.02);
    f.Drive(0.3, 0.003);
    d.UpdateEnvelope(0.02);
    const double F = d.GetSeriesForce();
    Element::ResultRecord record = {};
    d.FillResultRecord(record, 0.02);
    const std::string text = Printed([&](std::FILE* file) { d.PrintResponse(file, true); });
    char line[300];
    std::snprintf(line, sizeof line,
                  "  %-6s%12.3E%13.3E%13.3E%13.3E%13.3E      %-2d   %13.3E %13.3E %13.3E%13.3E%13.3E%13.3E\n", "D1", F,
                  0.003, F, F, 0.3, 0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.5 * F * 0.003);
    EXPECT_EQ(text, std::string("\n  Damper Element\n"
                                "  Elem.     Total        Total       Damping     Stiffness     relative     Stiff.    "
                                "Now_Plas.     Accum._Plastic Extension     Total      Hysteresis    Damping\n"
                                "  Tag       Force      Extension      Force        Force       Velocity    Yie.Code   "
                                "Extension      Positive      Negative    StrainEngy   StrainEngy    Energy\n") +
                        line);
    using R = Format::DamperRecord;
    EXPECT_EQ(record[R::kTotalForce], F);
    EXPECT_EQ(record[R::kMaxTotalForce], F);
    EXPECT_EQ(record[R::kTimeMaxTotalForce], 0.02);
    EXPECT_EQ(record[R::kVelocity], 0.3);
    for (int k = R::kUsed; k < Element::kRecordSize; ++k) EXPECT_EQ(record[k], 0.0);

    const std::string history = Printed([&](std::FILE* file) { d.PrintHistoryLine(file, record, true); });
    std::snprintf(line, sizeof line,
                  " %9.3f  %12.3E%13.3E%13.3E%13.3E%13.3E      %-2d   %13.3E %13.3E %13.3E%13.3E%13.3E%13.3E\n", 0.02,
                  F, 0.003, F, F, 0.3, 0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.5 * F * 0.003);
    EXPECT_EQ(history.substr(0, history.find('\n', 3) + 1), "\n\n  D1 : Damper Element\n");
    EXPECT_EQ(history.substr(history.rfind('\n', history.size() - 2) + 1), line);

    // The bilinear damper names itself in the same places.
    DamperFixture g(1.0);
    BDH& b = g.Attach(std::make_unique<BDH>("b", &g.I, &g.J, g.prototype.get(), 1.0, 10.0, 2.0, 0.5, 1, "0", "0",
                                            g.cap.recorder.get(), 0));
    EXPECT_EQ(
        Printed([&](std::FILE* file) { b.PrintEnvelope(file, true); }).rfind("\n  BilinearDamper Element\n  Elem.", 0),
        0u);
    EXPECT_EQ(Printed([&](std::FILE* file) {
                  b.PrintHistoryLine(file, record, true);
              }).rfind("\n\n  B : BilinearDamper Element\n  Analysis", 0),
              0u);
}
