/*
 * Tests what Section gives its derived kinds, then runs real beam-column sections through long
 * random histories. BareSection answers with stored zeros and stubs, so names, component arrays
 * and default answers seen through it come from the base, while CountedElastic shows when owned
 * materials are destroyed. The last test builds eight section set-ups from shared materials, takes
 * a fresh copy for each seed and passes increments to SectionDriver::Step. Commits follow at
 * random, and the step number moves on only with a commit.
 */
#include "Section/Section.h"
#include "Material/Bilinear.h"
#include "Material/Degrading.h"
#include "Material/Elastic.h"
#include "Material/Fracture02.h"
#include "Material/Hardening.h"
#include "Section/BCSection.h"
#include "Section/BCSection03.h"
#include "Section/BilinearSection.h"
#include "Section/SteelYieldSurface.h"
#include "SectionDriver.h"
#include "support/PrintedText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>

namespace {

// Counts live instances, to show that a section releases the materials it owns.
class CountedElastic : public Elastic {
public:
    // Shared by all tests in the program. The tests that do not study ownership build their
    // sections with no materials, so the count is zero when the ownership test starts.
    static int alive;
    CountedElastic(std::string& name) : Elastic(name, 1.0, 0.0) { ++alive; }
    ~CountedElastic() override { --alive; }
};
int CountedElastic::alive = 0;

// The smallest beam-column kind: it uses only what the base gives and overrides nothing that
// the base supplies, so the base's own answers can be seen.
class BareSection : public Section {
public:
    // The name is a non-const reference because the base upper-cases the caller's string through
    // it; a temporary cannot be passed.
    BareSection(std::string& name, int materialCount) : Section(name, 10, materialCount, 0)
    {
        typeWord = "BC Section";
        for (int i = 0; i < materialCount; ++i) {
            std::string mname = "m" + std::to_string(i);
            // The section takes ownership of the new material here. Its name is a named local
            // because the constructor needs a modifiable string.
            materials.emplace_back(new CountedElastic(mname));
        }
        stiffness.Resize(6, 6);
        force.Resize(10, 1);
    }
    Section* GetCopy(double, double, const EndStiffness&) override
    {
        // The copy gets its own string, so the constructor writes to that and not to this
        // section's name. The new section builds its own materials instead of sharing these, and
        // the caller owns the returned pointer.
        std::string copyName = name;
        return new BareSection(copyName, materialCount);
    }
    void GetEventFactor(double& factor, const Matrix&, double remainingFraction, int) override
    {
        // Accepting all that remains means no event interrupts the step.
        factor = remainingFraction;
    }
    void UpdateState(const Matrix&, int, double) override {}
    void CommitState() override {}
    const Matrix& GetStiffness() override { return stiffness; }
    const Matrix& GetFlexibility() override { return stiffness; }
    const Matrix& GetForce() override { return force; }
    const int* GetStateCodes() override { return stateCodes.data(); }
    const double* GetDeformation() override { return deformations.data(); }
    const double* GetAccumPlasticDeform() override { return accumPlasticDeform.data(); }
    const double* GetPosPlasticDeform() override { return posPlasticDeform.data(); }
    const double* GetNegPlasticDeform() override { return negPlasticDeform.data(); }
    bool IsYielded() override { return false; }
    void Print(std::FILE* file) override
    {
        PrintNameAndType(file);
        std::fprintf(file, "A=1\n");
    }
    SectionProperties GetProperties() override { return {}; }

private:
    Matrix stiffness;
    Matrix force;
};

std::string EchoOf(Section& s) { return PrintedText(s); }

}  // namespace

TEST(Section, NameIsUpperCasedInPlaceAndEchoedWithTheTypeWord)
{
    std::string token = "col1";
    BareSection s(token, 0);
    EXPECT_EQ(token, "COL1");
    EXPECT_EQ(s.GetName(), "COL1");
    EXPECT_STREQ(s.GetTypeWord(), "BC Section");
    // The name is padded to ten characters and the type word to fifteen, after three leading
    // blanks; Print then adds its own text.
    EXPECT_EQ(EchoOf(s), "   COL1      BC Section     A=1\n");
}

TEST(Section, ComponentArraysStartAtZero)
{
    std::string token = "s";
    BareSection s(token, 0);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(s.GetStateCodes()[i], 0) << i;
        EXPECT_EQ(s.GetDeformation()[i], 0.0) << i;
        EXPECT_EQ(s.GetAccumPlasticDeform()[i], 0.0) << i;
        EXPECT_EQ(s.GetPosPlasticDeform()[i], 0.0) << i;
        EXPECT_EQ(s.GetNegPlasticDeform()[i], 0.0) << i;
    }
}

TEST(Section, BaseAnswersOfKindsThatDoNotOverride)
{
    std::string token = "s";
    BareSection s(token, 0);
    const Matrix capacities = s.GetYieldCapacities();
    ASSERT_EQ(capacities.RowSize(), 10);
    ASSERT_EQ(capacities.ColSize(), 1);
    // A capacity of 1e50 is so large that it acts as no limit on any component.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(capacities(i, 0), 1e50) << i;

    // Distinct values of both signs go in, so a base that cleared, swapped or changed the sign of
    // an entry would be noticed.
    double rotations[4] = {1.5, -2.5, 3.5, -4.5};
    s.GetYieldRotations(rotations);
    EXPECT_EQ(rotations[0], 1.5);
    EXPECT_EQ(rotations[1], -2.5);
    EXPECT_EQ(rotations[2], 3.5);
    EXPECT_EQ(rotations[3], -4.5);

    EXPECT_EQ(s.GetFiberCount(), 0);
}

TEST(Section, OwnedMaterialsAreReleasedWithTheSection)
{
    {
        // The inner scope destroys both the section and its copy before the final count is read.
        std::string token = "s";
        auto s = std::make_unique<BareSection>(token, 3);
        EXPECT_EQ(CountedElastic::alive, 3);
        std::unique_ptr<Section> copy(s->GetCopy(3.0, 1e-12, EndStiffness{}));
        // Three materials per section: six alive shows that the copy made its own set, so either
        // section can be destroyed first.
        EXPECT_EQ(CountedElastic::alive, 6);
        EXPECT_EQ(copy->GetName(), "S");
    }
    EXPECT_EQ(CountedElastic::alive, 0);
}

// Every beam-column section kind, driven through random histories the way the elements drive it
// (event-to-event sub-steps over large back-and-forth increments of the end rotations and the
// axial deformation, steps committed now and then, empty components), finishes every step within
// the sub-steps an element allows, with finite forces. Such histories found sections that cycled
// through events of no fraction (a fall that the other end's yielding turned back; a hardening
// spring's zero sub-step at a reversal) or crept by slivers of round-off (a bilinear hinge that a
// shrinking capacity held back at its onset).
TEST(Section, EveryKindFinishesEveryStepOfRandomHistories)
{
    using SectionDriver::Vector;
    constexpr double E = 200.0, nu = 0.25, L = 3.0, fy = 500.0;
    constexpr double A = 0.02, Iz = 2e-4, Iy = 1e-4, Sz = 1e-3, Sy = 6e-4, J = 5e-5;
    // These scale the random increments to yield. With both ends turned equally the end moment is
    // 6 E Iz / L times the rotation, which reaches fy Sz at 500 * 0.001 * 3 / (6 * 200 * 0.0002) =
    // 6.25; axial yield comes at 500 / 200 * 3 = 7.5.
    const double thetaY = fy * Sz * L / (6 * E * Iz), axialY = fy / E * L;
    std::string sn = "S1";
    SteelYieldSurface surface(sn, 1, 0.2, 1, 0.2, 1, 0.2, 1, 0.2, 2, 2);
    std::string bn = "BL", fn = "FR", hn = "HD", dn = "DG", sp = "SNAP", en = "EL";
    Bilinear bilinear(bn, E, 0.02, fy, -fy, nu);
    const double points[16] = {1, 1, 3, 1.1, 5, 0.3, 20, 0.3, -1, -1, -3, -1.1, -5, -0.3, -20, -0.3};
    // Taken in pairs, the second value drops from 1 to 0.2 while the first moves by only 0.005; in
    // the array above, the drop from 1.1 to 0.3 takes 2.
    const double snap[16] = {1,  1,  3.29833,  1,  3.30333,  0.2,  33.0333,  0.2,
                             -1, -1, -3.29833, -1, -3.30333, -0.2, -33.0333, -0.2};
    Fracture02 fracture(fn, E, fy, nu, 1.0, points), snapping(sp, E, fy, nu, 1.0, snap);
    const double hardening[9] = {fy, -fy, 0.5, 0, 0.5, 0, 1, 0, 1};
    const double degrading[11] = {fy, -fy, 0.02, 0.02, 1, 0.8, 0.5, 0, 1, 0.8, 0.5};
    Hardening hard(hn, E, 4, hardening, nu);
    Degrading degr(dn, E, degrading, nu);
    Elastic elastic(en, E, nu);
    const SectionProperties hinge{.A = A, .Iz = Iz, .Iy = Iy, .Sz = Sz, .Sy = Sy, .J = J, .Avy = 0.0, .Avz = 0.0};
    const SectionProperties sheared{.A = A, .Iz = Iz, .Iy = Iy, .Sz = Sz, .Sy = Sy, .J = J, .Avy = 0.01, .Avz = 0.012};
    std::string name = "H1";
    // The prototype dies when the lambda returns, so the copy must stand on its own. The same
    // stack-held material fills all five places and serves other sections too, so no section may
    // delete it.
    const auto bc = [&](Material* m, InteractionSurface* s) {
        BCSection prototype(name, std::vector<Material*>(5, m), s, sheared);
        return prototype.GetCopy(L, L, EndStiffness{4, 4, 2, 4, 4, 2});
    };
    const auto ends = [&](Material* m) {
        // Only the first two materials are the one under test; the other seven stay elastic, which
        // confines yielding and fracture to those two.
        BCSection03 prototype(name, {m, m, &elastic, &elastic, &elastic, &elastic, &elastic, &elastic, &elastic},
                              nullptr, sheared);
        return prototype.GetCopy(L, L, EndStiffness{});
    };
    // Factories rather than finished sections, because every seed needs one with no history.
    const struct {
        const char* what;
        std::function<Section*()> make;
    } kinds[] = {
        {"BilinearSection",
         [&] { return BilinearSection(name, &bilinear, nullptr, hinge).GetCopy(L, 1e-12, EndStiffness{}); }},
        {"BilinearSection on a surface",
         [&] { return BilinearSection(name, &bilinear, &surface, hinge).GetCopy(L, 1e-12, EndStiffness{}); }},
        {"BCSection, Bilinear, on a surface", [&] { return bc(&bilinear, &surface); }},
        {"BCSection, Fracture02, on a surface", [&] { return bc(&fracture, &surface); }},
        {"BCSection, Hardening, on a surface", [&] { return bc(&hard, &surface); }},
        {"BCSection, Degrading, on a surface", [&] { return bc(&degr, &surface); }},
        {"BCSection03, snapping Fracture02 ends", [&] { return ends(&snapping); }},
        {"BCSection03, Hardening ends", [&] { return ends(&hard); }},
    };
    for (const auto& kind : kinds) {
        int broken = 0;
        std::string first;
        // A kind stops at its first failing seed, but the remaining kinds still run.
        for (unsigned seed = 0; seed < 300 && broken == 0; ++seed) {
            std::unique_ptr<Section> s(kind.make());
            // No draw depends on the section's response, so every kind meets the same histories
            // and a reported seed can be replayed. Adding or reordering draws changes all that
            // follow.
            std::mt19937 random(seed);
            // The reach cycles through 1.5, 3, 4.5, 6 and 7.5 times yield, so both mild and severe
            // histories occur.
            const double reach = 1.5 * (1 + seed % 5);
            std::uniform_real_distribution<double> turn(-reach, reach);
            int step = 1;
            for (int n = 0; n < 30; ++n) {
                double d[6];
                d[0] = (random() % 3 == 0 ? 0.0 : 0.3 * turn(random)) * axialY;
                d[1] = (random() % 3 == 0 ? 0.0 : turn(random)) * thetaY;
                for (int i = 2; i < 6; ++i) d[i] = (random() % 4 == 0 ? 0.0 : turn(random)) * thetaY;
                const std::vector<double> fractions =
                    SectionDriver::Step(*s, Vector({d[0], d[1], d[2], d[3], d[4], d[5]}), step);
                bool finite = true;
                for (int i = 0; i < 10; ++i) finite = finite && std::isfinite(s->GetForce()(i, 0));
                // The driver gives up at 1000 sub-steps, so that count is treated as unfinished.
                // The force check is needed as well: a NaN fraction makes the driver's loop
                // condition false and would pass for a completed step.
                if (fractions.size() >= 1000 || !finite) {
                    ++broken;
                    first = "seed " + std::to_string(seed) + ", step " + std::to_string(n) +
                            (finite ? ": 1000 sub-steps" : ": forces not finite");
                    break;
                }
                // About half the steps are committed. Otherwise the next increment arrives under
                // the same step number, on top of uncommitted state.
                if (random() % 2) {
                    s->CommitState();
                    ++step;
                }
            }
        }
        EXPECT_EQ(broken, 0) << kind.what << ", first at " << first;
    }
}
