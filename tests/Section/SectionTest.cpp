#include "Section/Section.h"
#include "Material/Elastic.h"
#include "support/PrintedText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Counts live instances, to show that a section releases the materials it owns.
class CountedElastic : public Elastic {
public:
    static int alive;
    CountedElastic(std::string& name) : Elastic(name, 1.0, 0.0) { ++alive; }
    ~CountedElastic() override { --alive; }
};
int CountedElastic::alive = 0;

// The smallest beam-column kind: it uses only what the base gives and overrides nothing that
// the base supplies, so the base's own answers can be seen.
class BareSection : public Section {
public:
    BareSection(std::string& name, int materialCount) : Section(name, 10, materialCount, 0)
    {
        typeWord = "BC Section";
        for (int i = 0; i < materialCount; ++i) {
            std::string mname = "m" + std::to_string(i);
            materials.emplace_back(new CountedElastic(mname));
        }
        stiffness.Resize(6, 6);
        force.Resize(10, 1);
    }
    Section* GetCopy(double, double, const EndStiffness&) override
    {
        std::string copyName = name;
        return new BareSection(copyName, materialCount);
    }
    void GetEventFactor(double& factor, const Matrix&, double remainingFraction, int) override
    {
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
    for (int i = 0; i < 10; ++i) EXPECT_EQ(capacities(i, 0), 1e50) << i;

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
        std::string token = "s";
        auto s = std::make_unique<BareSection>(token, 3);
        EXPECT_EQ(CountedElastic::alive, 3);
        std::unique_ptr<Section> copy(s->GetCopy(3.0, 1e-12, EndStiffness{}));
        EXPECT_EQ(CountedElastic::alive, 6);
        EXPECT_EQ(copy->GetName(), "S");
    }
    EXPECT_EQ(CountedElastic::alive, 0);
}
