#include "../Model/ModelTestSupport.h"
#include "Commander/BCSection02Commander.h"
#include "Commander/BCSection03Commander.h"
#include "Commander/BCSectionCommander.h"
#include "Commander/BeamColumnCommander.h"
#include "Commander/ConcreteYieldSurfaceCommander.h"
#include "Commander/FiberSectionCommander.h"
#include "Commander/SteelYieldSurfaceCommander.h"
#include "Commander/UniaxialFiberCommander.h"
#include "Element/BeamColumn.h"
#include "LoadPattern/ElemLoadCase.h"
#include "Material/Bilinear.h"
#include "Material/Elastic.h"
#include "Model/SpaceModel.h"
#include "ModelPart/SpaceREZ.h"
#include "Node/SpaceNode.h"
#include "Section/BCSection.h"
#include "Section/BilinearSection.h"
#include "Section/Fiber.h"
#include "Section/FiberSection.h"
#include "Section/InteractionSurface.h"
#include "Utility/EngineExit.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace {

// A model with nodes N1..N3, an elastic material "EL", a bilinear material "BL", a rigid end zone
// "R1" and an empty element load case "LC".
struct CommandFixture {
    CommandFixture() : model(*cap.recorder)
    {
        model.AddNode(new SpaceNode("N1", 0, 0, 0));
        model.AddNode(new SpaceNode("N2", 0, 3, 0));
        model.AddNode(new SpaceNode("N3", 4, 3, 0));
        std::string el = "EL", bl = "BL";
        model.materials.push_back(new Elastic(el, 2e8, 0.3));
        model.materials.push_back(new Bilinear(bl, 2e8, 0.01, 2.5e5, -2.5e5, 0.3));
        model.numMaterials = 2;
        const double zone[6] = {0, 0, 0.2, 0.3, 0, 0};
        model.AddRigidEndZone(new SpaceREZ("R1", zone));
        model.AddElemLoadCase(new ElemLoadCase("LC"));
    }
    TokenArray& Line(std::string text)
    {
        auto tokens = std::make_unique<TokenArray>();
        std::istringstream in(text);
        for (std::string t; in >> t;) tokens->push_back(t);
        lines.push_back(std::move(tokens));
        return *lines.back();
    }
    template <class C>
    void Run(const std::string& text)
    {
        TokenArray& t = Line(text);
        C commander(t, static_cast<int>(t.size()));
        commander.Execute(model);
    }
    void Section(const std::string& rest) { Run<BCSectionCommander>("Section BCSection " + rest); }
    BeamColumn* Element(int k) { return dynamic_cast<BeamColumn*>(model.elements[static_cast<size_t>(k)]); }

    CapturedRecorder cap;
    SpaceModel model;
    TokenArrayList lines;
};

constexpr const char* kProps = " 0.02 4e-4 1.5e-4 2e-4 1e-3 8e-4 0.012 0.008";

}  // namespace

// "BeamColumn" with the six required tokens takes every default; optional tokens follow their
// rules (GeoK switch-one, OutCode switch-nonzero, "0" records, coefficients in order).
TEST(BeamColumnCommander, DefaultsAndOptionalTokens)
{
    CommandFixture f;
    f.Section(std::string("c1 EL 0") + kProps);
    f.Run<BeamColumnCommander>("Element BeamColumn b1 n1 n2 C1");
    ASSERT_EQ(f.model.numElements, 1);
    BeamColumn* e = f.Element(0);
    EXPECT_EQ(e->GetTag(), "B1");
    EXPECT_EQ(e->GetGeoK(), 0);
    EXPECT_EQ(e->GetOutCode(), 1);
    EXPECT_EQ(e->GetRigidEndZone(), nullptr);
    EXPECT_EQ(e->GetLoadCase(), nullptr);
    EXPECT_EQ(e->GetLoadFactor(), 0.0);
    EXPECT_EQ(e->GetEnergyGroup(), "0");
    EXPECT_EQ(e->GetRollAngle(), 0.0);
    const EndStiffness& defaults = e->GetCoefficients();
    const double got[6] = {defaults.zII, defaults.zJJ, defaults.zIJ, defaults.yII, defaults.yJJ, defaults.yIJ};
    const double want[6] = {4, 4, 2, 4, 4, 2};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(got[i], want[i]) << i;

    f.Section("c0 EL 0 0.02 4e-4 1.5e-4 2e-4 1e-3 8e-4 0 0");  // no shear flexibility
    f.Run<BeamColumnCommander>("Element BeamColumn b2 N1 N2 c0 r1 2 2 lc 1.5 eg fg 30 3 5");
    BeamColumn* g = f.Element(1);
    EXPECT_EQ(g->GetGeoK(), 0);
    EXPECT_EQ(g->GetOutCode(), 1);
    EXPECT_NE(g->GetRigidEndZone(), nullptr);
    EXPECT_NE(g->GetLoadCase(), nullptr);
    EXPECT_EQ(g->GetLoadFactor(), 1.5);
    EXPECT_EQ(g->GetEnergyGroup(), "EG");
    EXPECT_EQ(g->GetForceGroup(), "FG");
    EXPECT_EQ(g->GetRollAngle(), 30.0);
    const EndStiffness& c = g->GetCoefficients();
    EXPECT_EQ(c.zII, 3.0);
    EXPECT_EQ(c.zJJ, 5.0);
    EXPECT_EQ(c.zIJ, 2.0);
    EXPECT_EQ(c.yII, 4.0);
    EXPECT_EQ(c.yJJ, 4.0);
    EXPECT_EQ(c.yIJ, 2.0);
    // The coefficients reach the section copy: k(2,2) = 3 E Iz / L, k(3,3) = 5 E Iz / L.
    EXPECT_NEAR(g->GetBasicStiffness()(2, 2) / g->GetBasicStiffness()(3, 3), 3.0 / 5.0, 1e-12);

    f.Run<BeamColumnCommander>("Element BeamColumn b3 N1 N2 C1 0 1 0 0");
    EXPECT_EQ(f.Element(2)->GetGeoK(), 1);
    EXPECT_EQ(f.Element(2)->GetOutCode(), 0);
    EXPECT_EQ(f.Element(2)->GetRigidEndZone(), nullptr);
}

// A later line of the same name (any case) replaces the element at its position with a warning.
TEST(BeamColumnCommander, RedefinitionReplacesWithAWarning)
{
    CommandFixture f;
    f.Section(std::string("C1 EL 0") + kProps);
    f.Run<BeamColumnCommander>("Element BeamColumn B1 N1 N2 C1");
    f.Run<BeamColumnCommander>("Element BeamColumn B2 N1 N2 C1");
    f.Run<BeamColumnCommander>("Element BeamColumn b1 N2 N3 C1");
    ASSERT_EQ(f.model.numElements, 2);
    EXPECT_EQ(f.Element(0)->GetNodes()[0]->GetName(), "N2");
    // On the error stream (and in the echo), like every other warning.
    EXPECT_NE(f.cap.err.str().find(" Warning: Element B1 is redefined!\n"), std::string::npos);
    EXPECT_NE(f.cap.err.str().find("          The previous element B1 would be replaced!\n"), std::string::npos);
    EXPECT_EQ(f.cap.out.str().find("Warning"), std::string::npos);
    EXPECT_EQ(f.cap.out.str().find("Press any key"), std::string::npos);
}

// Failed lookups stop the run with the messages of the element command procedure, in the order
// nodes, section, rigid end zone, load case.
TEST(BeamColumnCommander, FailedLookupsAreFatal)
{
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"Element BeamColumn B9 X1 X2 NOPE", "End Node assigned error in Element B9!\nExit execute!"},
        {"Element BeamColumn B9 N1 N2 NOPE", "Section assigned error in Element B9!\nExit execute!"},
        {"Element BeamColumn B9 N1 N2 C1 RX", "RigidEndZone assigned error in Element B9!\n"},
        {"Element BeamColumn B9 N1 N2 C1 0 0 1 LX", "LoadCase: LX doesn't exist!\nExit execute!"},
        {"Element BeamColumn B9 N1 N1 C1", "End nodes N1 and N1 of Element B9 are at the same position!"},
        {"Element BeamColumn B9 N2 N3 C1 R1", "RigidEndZone R1 of Element B9 is not shorter than the member!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        CommandFixture f;
        f.Section(std::string("C1 EL 0") + kProps);
        EXPECT_THROW(f.Run<BeamColumnCommander>(c.line), EngineExit);
        EXPECT_NE(f.cap.err.str().find(c.message), std::string::npos) << f.cap.err.str();
        EXPECT_EQ(f.model.numElements, 0);
    }
    CommandFixture f;
    f.Section(std::string("C1 EL 0") + kProps);
    EXPECT_THROW(f.Run<BeamColumnCommander>("Element BeamColumn B9 N1 N2 C1 RX"), EngineExit);
    EXPECT_NE(f.cap.err.str().find("RigidEndZone: RX doesn't exist!\nExit execute!"), std::string::npos);
}

// "BCSection" builds a BilinearSection for a "Bilinear" material and a BCSection otherwise;
// properties are magnitudes in the constructors' order; redefinition warns and replaces.
TEST(SectionCommanders, BCSectionKindsPropertiesAndRedefinition)
{
    CommandFixture f;
    f.Section("c1 BL 0 -0.02 4e-4 1.5e-4 2e-4 1e-3 8e-4 0.012 0.008");
    f.Section(std::string("c2 EL 0") + kProps);
    ASSERT_EQ(f.model.numSections, 2);
    EXPECT_NE(dynamic_cast<BilinearSection*>(f.model.sections[0]), nullptr);
    EXPECT_EQ(dynamic_cast<BilinearSection*>(f.model.sections[1]), nullptr);
    EXPECT_EQ(f.model.sections[0]->GetName(), "C1");
    const SectionProperties p = f.model.sections[0]->GetProperties();
    EXPECT_EQ(p.A, 0.02);
    EXPECT_EQ(p.J, 2e-4);
    EXPECT_EQ(p.Sz, 1e-3);
    EXPECT_EQ(p.Sy, 8e-4);
    EXPECT_EQ(p.Avz, 0.008);
    f.Section(std::string("C1 BL 0") + kProps);
    EXPECT_EQ(f.model.numSections, 2);
    EXPECT_NE(dynamic_cast<BilinearSection*>(f.model.sections[0]), nullptr);
    EXPECT_NE(f.cap.err.str().find(" Warning: Section C1 is redefined!\n"), std::string::npos);
    EXPECT_NE(f.cap.err.str().find("          The previous section C1 would be replaced!\n"), std::string::npos);
    EXPECT_EQ(f.cap.out.str().find("Warning"), std::string::npos);
}

TEST(SectionCommanders, FailedLookupsAreFatal)
{
    struct Case {
        bool separate;
        std::string line;
        const char* message;
    } cases[] = {
        {false, std::string("C1 XX 0") + kProps, "Material assigned error in Section C1!\nExit execute!"},
        {false, std::string("C1 EL S9") + kProps, "InteractionSurface: S9 doesn't exist!\nExit execute!"},
        {true, std::string("C2 EL EL XX EL EL 0") + kProps, "!\nThe specified material XX doesn't exist.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        CommandFixture f;
        if (c.separate)
            EXPECT_THROW(f.Run<BCSection02Commander>("Section BCSection02 " + c.line), EngineExit);
        else
            EXPECT_THROW(f.Section(c.line), EngineExit);
        EXPECT_NE(f.cap.err.str().find(c.message), std::string::npos) << f.cap.err.str();
        EXPECT_EQ(f.model.numSections, 0);
    }
}

// Fibres keep their order and duplicates; "FiberSection" takes N fibres from the first fibre's
// position; a missing last fibre (or a run beyond the list) is fatal.
TEST(SectionCommanders, FibresAndFibreSections)
{
    CommandFixture f;
    f.Run<UniaxialFiberCommander>("Fiber UniaxialFiber f1 -0.2 0.1 -0.0005 EL");
    f.Run<UniaxialFiberCommander>("Fiber UniaxialFiber F2 0.2 0.1 0.0005 EL");
    f.Run<UniaxialFiberCommander>("Fiber UniaxialFiber F3 0.2 -0.1 0.0005 EL");
    f.Run<UniaxialFiberCommander>("Fiber UniaxialFiber F1 -0.2 -0.1 0.0005 EL");
    ASSERT_EQ(f.model.numFibers, 4);
    EXPECT_EQ(f.model.fibers[0]->GetName(), "F1");
    EXPECT_EQ(f.model.fibers[0]->GetY(), -0.2);
    EXPECT_EQ(f.model.fibers[0]->GetZ(), 0.1);
    EXPECT_EQ(f.model.fibers[0]->GetArea(), 0.0005);
    f.Run<FiberSectionCommander>("Section FiberSection FS -3 F2 F1");
    ASSERT_EQ(f.model.numSections, 1);
    EXPECT_EQ(f.model.sections[0]->GetFiberCount(), 3);

    for (const char* line : {"Section FiberSection FS 2 F1 F9", "Section FiberSection FS 3 F3 F1"}) {
        CommandFixture g;
        g.Run<UniaxialFiberCommander>("Fiber UniaxialFiber F1 0 0 1 EL");
        g.Run<UniaxialFiberCommander>("Fiber UniaxialFiber F3 0 0 1 EL");
        EXPECT_THROW(g.Run<FiberSectionCommander>(line), EngineExit);
        EXPECT_NE(g.cap.err.str().find("Fiber assigned error in Section FS!\nExit execute!"), std::string::npos);
    }
    CommandFixture h;
    EXPECT_THROW(h.Run<UniaxialFiberCommander>("Fiber UniaxialFiber F1 0 0 1 XX"), EngineExit);
    EXPECT_NE(h.cap.err.str().find("Material assigned error in Fiber F1!\nExit execute!"), std::string::npos);
}

// Surfaces: defaults for the optional points and exponents; a second line of a name replaces it
// in place without a word.
TEST(SectionCommanders, InteractionSurfaces)
{
    CommandFixture f;
    f.Run<SteelYieldSurfaceCommander>("InteractionSurface Steel s1 1 0.9 1 0.9");
    f.Run<ConcreteYieldSurfaceCommander>("InteractionSurface RC R1 1 0.5 0.8 0.3 1 0.5 0.8 0.3 2");
    f.Run<ConcreteYieldSurfaceCommander>("InteractionSurface RC r1 1 0.5 0.8 0.3");
    EXPECT_EQ(f.model.numInterSurfaces, 2);
    EXPECT_EQ(f.model.interSurfaces[0]->GetName(), "S1");
    EXPECT_EQ(f.model.interSurfaces[1]->GetName(), "R1");
    EXPECT_EQ(f.cap.out.str().find("redefined"), std::string::npos);
    // A section refers to it by name; the surface token "0" means none.
    f.Section(std::string("C1 EL s1") + kProps);
    EXPECT_NE(dynamic_cast<BCSection*>(f.model.sections[0])->GetSurface(), nullptr);
    f.Section(std::string("C2 EL 0") + kProps);
    EXPECT_EQ(dynamic_cast<BCSection*>(f.model.sections[1])->GetSurface(), nullptr);
}

// Every beam-column section command reads its eight properties in the line's order A Iz Iy J Sz
// Sy Avy Avz, each as its magnitude, into the property of that name, whatever kind it builds;
// the echo shows them in its own order.
TEST(SectionCommanders, EveryKindTakesEachPropertyFromItsOwnToken)
{
    // Eight different values, one negative, so that any exchange of two tokens shows.
    const std::string properties = " 1.1 2.2 3.3 -4.4 5.5 6.6 7.7 8.8";
    const struct Case {
        const char* kind;
        std::string line;
    } cases[] = {
        {"BC Section", "Section BCSection S BL 0" + properties},
        {"BCSection", "Section BCSection S EL 0" + properties},
        {"BCSection02", "Section BCSection02 S EL BL EL EL EL 0" + properties},
        {"BCSection03", "Section BCSection03 S EL EL BL EL EL EL EL EL EL 0" + properties},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        CommandFixture f;
        if (c.line.rfind("Section BCSection02 ", 0) == 0)
            f.Run<BCSection02Commander>(c.line);
        else if (c.line.rfind("Section BCSection03 ", 0) == 0)
            f.Run<BCSection03Commander>(c.line);
        else
            f.Run<BCSectionCommander>(c.line);
        ASSERT_EQ(f.model.numSections, 1);
        Section& section = *f.model.sections[0];
        EXPECT_STREQ(section.GetTypeWord(), c.kind);
        const SectionProperties p = section.GetProperties();
        EXPECT_EQ(p.A, 1.1);
        EXPECT_EQ(p.Iz, 2.2);
        EXPECT_EQ(p.Iy, 3.3);
        EXPECT_EQ(p.J, 4.4);
        EXPECT_EQ(p.Sz, 5.5);
        EXPECT_EQ(p.Sy, 6.6);
        EXPECT_EQ(p.Avy, 7.7);
        EXPECT_EQ(p.Avz, 8.8);
        const std::string echo = f.cap.EchoOf([&](std::FILE* file) { section.Print(file); });
        EXPECT_NE(echo.find("A=1.100E+00 Iz=2.200E+00 Iy=3.300E+00 J=4.400E+00\n"), std::string::npos) << echo;
        EXPECT_NE(echo.find(" Sz=5.500E+00 Sy=6.600E+00 Avy=7.700E+00 Avz=8.800E+00\n"), std::string::npos) << echo;
    }
}

// The six end-stiffness coefficients of a "BeamColumn" line, KZii KZjj KZij KYii KYjj KYij, reach
// the element and its section copy each in its own place: without shear flexibility the basic
// bending stiffness is (E I / L) [[ii, ij], [ij, jj]] in each plane.
TEST(BeamColumnCommander, EachEndStiffnessCoefficientReachesItsPlace)
{
    CommandFixture f;
    f.Section("c0 EL 0 0.02 4e-4 1.5e-4 2e-4 1e-3 8e-4 0 0");  // no shear areas
    f.Run<BeamColumnCommander>("Element BeamColumn b1 N1 N2 c0 0 0 1 0 0 0 0 0 3.1 3.2 1.1 3.3 3.4 1.2");
    const BeamColumn* e = f.Element(0);
    const EndStiffness& c = e->GetCoefficients();
    EXPECT_EQ(c.zII, 3.1);
    EXPECT_EQ(c.zJJ, 3.2);
    EXPECT_EQ(c.zIJ, 1.1);
    EXPECT_EQ(c.yII, 3.3);
    EXPECT_EQ(c.yJJ, 3.4);
    EXPECT_EQ(c.yIJ, 1.2);
    const double L = 3.0, EIz = 2e8 * 4e-4, EIy = 2e8 * 1.5e-4;
    const Matrix& k = e->GetBasicStiffness();
    const struct {
        int row, column;
        double value;
    } entries[] = {{2, 2, 3.1 * EIz / L}, {3, 3, 3.2 * EIz / L}, {2, 3, 1.1 * EIz / L},
                   {4, 4, 3.3 * EIy / L}, {5, 5, 3.4 * EIy / L}, {4, 5, 1.2 * EIy / L}};
    for (const auto& entry : entries)
        EXPECT_NEAR(k(entry.row, entry.column), entry.value, 1e-9 * entry.value) << entry.row << "," << entry.column;
}
