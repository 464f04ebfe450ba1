/*
 * Checks what Element gives its subclasses: the values its constructor stores, the default
 * responses, the ownership of material copies, and the drive and commit of one material. A minimal
 * subclass stubs out the overrides and republishes the two material helpers, so the tests can call
 * them directly. In the drive test the calls alternate, one commit after each of the first two
 * increments, because the expected stresses build up from one increment to the next.
 */
#include "Element/Element.h"
#include "Material/Bilinear.h"
#include "Material/Elastic.h"
#include "Utility/Matrix.h"

#include <gtest/gtest.h>

namespace {

// The smallest concrete element: only what the base needs, with one owned material copy.
class BareElement : public Element {
public:
    BareElement(std::string tag, int outCode, std::string eGp, std::string fGp, Material* copy)
        : Element(std::move(tag), 2, 3, 6, copy ? 1 : 0, 0, 1, outCode, std::move(eGp), std::move(fGp))
    {
        // The element takes over this pointer, so a caller passes a fresh copy from GetCopy and
        // not the prototype itself. Null leaves the list empty, in step with the material count of
        // 0 given to the base.
        if (copy != nullptr) materials.emplace_back(copy);
    }
    void SetLocationArray(const Matrix&, const std::vector<Node*>&) override {}
    void UpdateStaticState(double&, GroupData&, bool&, const double*, int) override {}
    void UpdateDynamicState(double&, double&, GroupData&, bool&, bool&, const double*, const double*, const double*,
                            double, double, int) override
    {
    }
    void CommitState() override {}
    void UpdateEnvelope(double) override {}
    const Matrix& GetInitialStiffness() override { return m; }
    const Matrix& GetTangentStiffness() override { return m; }
    const Matrix& GetStiffnessChange() override { return m; }
    const Matrix& GetDampingMatrix(double, double) override { return m; }
    const Matrix& GetDampingChange(double) override { return m; }
    const Matrix& GetGeometricStiffness() override { return m; }
    const Matrix& GetTotalGeometricStiffness() const override { return m; }
    const Matrix& GetResistingForce() override { return m; }
    const Matrix& GetDampingForce() override { return m; }
    const Matrix& GetDeviceForce() override { return m; }
    const Matrix& GetElementLoadVector() override { return m; }
    void FillResultRecord(ResultRecord&, double) override {}
    void PrintResponse(std::FILE*, bool) override {}
    void PrintEnvelope(std::FILE*, bool) override {}
    void PrintHistoryLine(std::FILE*, const double*, bool) override {}
    void PrintDefinition(std::FILE*) override {}
    bool IsStiffnessModified() const override { return false; }
    bool IsDampingModified() const override { return false; }
    using Element::CommitMaterial;
    using Element::DriveMaterial;
    // Returned by reference from each matrix getter above, so it has to be a member that lives as
    // long as the element; a local would leave the references dangling.
    Matrix m;
};

}  // namespace

TEST(ElementBase, ConstructorUpperCasesNamesKeepsOutCodeMagnitudeAndZeroLocations)
{
    // Lower-case names and a negative code make the conversions visible: the digit in the tag
    // passes unchanged, and -2 is kept as 2.
    BareElement e("t1a", -2, "eg", "fg", nullptr);
    EXPECT_EQ(e.GetTag(), "T1A");
    EXPECT_EQ(e.GetEnergyGroup(), "EG");
    EXPECT_EQ(e.GetForceGroup(), "FG");
    EXPECT_EQ(e.GetOutCode(), 2);
    EXPECT_EQ(e.GetGeoK(), 1);
    EXPECT_EQ(e.GetNumLocalDOF(), 3);
    EXPECT_EQ(e.GetLocationArray(), std::vector<int>(6, 0));
    EXPECT_DOUBLE_EQ(e.GetTimeStep(), 1.0);
    e.SetTimeStep(0.01);
    EXPECT_DOUBLE_EQ(e.GetTimeStep(), 0.01);
}

TEST(ElementBase, BaseResponseIsZeroForEveryKindAndDuctilityPrintsNothing)
{
    BareElement e("A", 1, "0", "0", nullptr);
    for (int kind : {0, 1, 2, 3, 7})
        for (int dof = 0; dof < 3; ++dof) EXPECT_EQ(e.GetResponse(kind, dof), 0.0);
    std::FILE* f = std::tmpfile();
    e.PrintDuctilityIndex(f, true);
    // Writing would have advanced the position of the new file, so 0 means that not even a header
    // was printed.
    EXPECT_EQ(std::ftell(f), 0);
    std::fclose(f);
}

TEST(ElementBase, OwnedMaterialCopyIsReleasedWithTheElement)
{
    // The leak checker of the sanitized build reports the copy if the base does not delete it.
    std::string name = "steel";
    Elastic prototype(name, 200.0, 0.3);
    auto* e = new BareElement("B", 1, "0", "0", prototype.GetCopy());
    EXPECT_EQ(e->GetMaterials().size(), 1u);
    delete e;
}

// A bilinear copy (Ei 200, hardening ratio 0.1, yield 0.4: yield strain 0.002) driven through whole
// increments, each committed: the stress of every increment is the closed-form one even when an
// increment crosses the yield point, and the crossing reports the changed tangent.
TEST(ElementBase, DriveMaterialTakesAWholeIncrementAcrossTheYieldPoint)
{
    std::string name = "steel";
    Bilinear prototype(name, 200.0, 0.1, 0.4, 0.4, 0.3);
    BareElement e("C", 1, "0", "0", prototype.GetCopy());
    Material& m = *e.GetMaterials()[0];

    // 200 x 0.001 gives 0.2, below the yield stress 0.4, so the tangent stays at 200 and the call
    // returns false.
    EXPECT_FALSE(e.DriveMaterial(m, 0.001, 1));  // elastic
    EXPECT_NEAR(m.GetStress(), 0.2, 1e-12);
    EXPECT_NEAR(m.GetTangent(), 200.0, 1e-12);
    EXPECT_FALSE(e.CommitMaterial(m));

    // The total strain becomes 0.001 + 0.003 = 0.004. The part beyond 0.002 follows the hardening
    // tangent 0.1 x 200 = 20, so the stress is 0.4 + 0.04 = 0.44; using the old tangent for the
    // whole increment would give 0.8.
    EXPECT_TRUE(e.DriveMaterial(m, 0.003, 2));  // yields at 0.002 and hardens 0.002 further
    EXPECT_NEAR(m.GetStress(), 0.4 + 20.0 * 0.002, 1e-12);
    EXPECT_NEAR(m.GetTangent(), 20.0, 1e-12);
    (void)e.CommitMaterial(m);

    // Already past yield, the whole increment follows the tangent 20 and adds 0.02, giving 0.46.
    e.DriveMaterial(m, 0.001, 3);  // keeps hardening
    EXPECT_NEAR(m.GetStress(), 0.44 + 20.0 * 0.001, 1e-12);
}
