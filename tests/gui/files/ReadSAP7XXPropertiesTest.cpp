#include "base/units/ForceUnit.h"
#include "base/units/LengthUnit.h"
#include "files/ReadSAP7XX.h"
#include "files/support/ReaderTestSupport.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/support/RecordingUi.h"
#include "records/BCSectionFlyweight.h"
#include "records/InteractionSurface.h"
#include "records/MaterialFlyweight.h"
#include "records/MaterialKinds.h"
#include "records/REZ.h"
#include "records/ShapeSectionFlyweight.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kRelative = 1e-4;

// Reads s2k models into empty stores; the units are kN and m unless the body says otherwise.
class S2kPropertiesTest : public ReaderFileTest {
protected:
    ReadResult ReadPath(const std::string& path)
    {
        reader = std::make_unique<ReadSAP7XX>();
        return reader->ReadFile(path);
    }
    // A joint closes the file, so that it gives a model.
    ReadResult Read(const std::string& body)
    {
        return ReadPath(WriteFile("model.s2k", "SYSTEM\n  DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=M  FORCE=KN\n" + body +
                                                   "JOINT\n  1  X=0  Y=0  Z=0\nEND\n"));
    }
    static std::string Fixture(const std::string& name)
    {
        return (std::filesystem::path(TestPaths::GoldenModel()).parent_path() / name).string();
    }
    static MaterialFlyweight* Material(const std::string& tag)
    {
        return MaterialFlyweightFactory::Instance()->Find(tag);
    }
    static SectionFlyweight* Section(const std::string& tag) { return SectionFlyweightFactory::Instance()->Find(tag); }
    // The file lines of the records passed over.
    std::vector<unsigned> PassedOverLines() const
    {
        std::vector<unsigned> lines;
        for (const auto& record : reader->PassedOver()) lines.push_back(record.fileLine);
        return lines;
    }

    RecordingUi ui;
    std::unique_ptr<ReadSAP7XX> reader;
};

void ExpectNear(double actual, double expected, const std::string& what)
{
    EXPECT_NEAR(actual, expected, std::fabs(expected) * kRelative + 1e-15) << what;
}

// The steel surface is there after every import, with or without sections, for the user to
// assign; one of that tag already kept is left as it is.
TEST_F(S2kPropertiesTest, SteelSurfaceScolIsOffered)
{
    for (const bool kept : {false, true}) {
        ClearStores();
        InteractionSurface* before = nullptr;
        if (kept) {
            before = new SteelInteractionSurface("SCOL", 9, 9, 9, 9, 9, 9, 9, 9, 9, 9);
            ASSERT_TRUE(InteractionSurfaceDB::Instance()->Add(before));
        }
        ASSERT_TRUE(Read("").completed);
        InteractionSurface* surface = InteractionSurfaceDB::Instance()->Find("SCOL");
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(InteractionSurfaceDB::Instance()->GetSurfaces().size(), 1U);
        const InteractionSurface::Numbers expected =
            kept ? InteractionSurface::Numbers{9, 9, 9, 9, 9, 9, 9, 9, 9, 9}
                 : InteractionSurface::Numbers{1.0, 0.15, -1.0, 0.15, 1.0, 0.4, -1.0, 0.4, 2.0, 2.0};
        EXPECT_EQ(surface->numbers, expected) << "kept " << kept;
        if (kept) {
            EXPECT_EQ(surface, before);
        }
        EXPECT_TRUE(SectionFlyweightFactory::Instance()->GetSections().empty());
    }
}

TEST_F(S2kPropertiesTest, MaterialsAreElasticOrBilinearByTheirPropertyLine)
{
    const ReadResult result = ReadPath(Fixture("props_sections.s2k"));
    ASSERT_TRUE(result.completed) << result.message;
    const struct {
        const char* tag;
        const char* typeWord;
        std::vector<double> parameters;
    } cases[] = {
        {"CONC", "Elastic", {2.5e7, 0.2}},
        // SHR 0.02, tension and compression yield both FY.
        {"STEEL", "Bilinear", {2.0e8, 0.02, 350000, 350000, 0.3}},
        // No "U=": Poisson's ratio of the material before.
        {"GROUT", "Elastic", {3.0e7, 0.3}},
    };
    ASSERT_EQ(MaterialFlyweightFactory::Instance()->Records().size(), 3U);
    for (const auto& c : cases) {
        const MaterialFlyweight* material = Material(c.tag);
        ASSERT_NE(material, nullptr) << c.tag;
        EXPECT_EQ(material->GetTypeWord(), c.typeWord) << c.tag;
        EXPECT_EQ(material->GetParameters(), c.parameters) << c.tag;
        ASSERT_NE(material->GetForceUnit(), nullptr);
        ASSERT_NE(material->GetLengthUnit(), nullptr);
        EXPECT_EQ(material->GetForceUnit()->symbol, "kN") << c.tag;
        EXPECT_EQ(material->GetLengthUnit()->symbol, "m") << c.tag;
    }
    // No material line is passed over: only the fixture's two sections are.
    EXPECT_EQ(reader->PassedOver().size(), 2U);
}

// Values a first material leaves out start at 0; a material named with the word MATERIAL, a
// property line of three or six tokens and a repeated tag make no material, without a message.
TEST_F(S2kPropertiesTest, MaterialScratchStartsAtZeroAndOddLinesMakeNothing)
{
    const ReadResult result = Read("MATERIAL\n"
                                   "  NAME=FIRST  IDES=S\n"
                                   "    T=0  X=1  Y=2  A=1  Z=3\n"
                                   "  NAME=MATERIAL1  IDES=C\n"
                                   "    T=0  E=1  U=0.1  A=1\n"
                                   "  NAME=SIX  IDES=C\n"
                                   "    T=0  E=1  U=0.1  A=1  FY=2  B=3\n"
                                   "  NAME=FIRST  IDES=C\n"
                                   "    T=0  E=5  U=0.25  A=1\n"
                                   "  NAME=THREE  IDES=C\n"
                                   "    T=0  E=5  U=0.25\n");
    ASSERT_TRUE(result.completed) << result.message;
    ASSERT_EQ(MaterialFlyweightFactory::Instance()->Records().size(), 1U);
    const MaterialFlyweight* first = Material("FIRST");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTypeWord(), "Bilinear");
    EXPECT_EQ(first->GetParameters(), (std::vector<double>{0, 0, 0, 0, 0}));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(reader->PassedOver().empty());
}

// Sz = I(file) S(kind) / I(kind): the file's second moment over the shape's own extreme-fibre
// distance; the general section has no dimensions and keeps S = I.
TEST_F(S2kPropertiesTest, SectionsKeepTheFilePropertiesWithModuliOfTheirShape)
{
    const ReadResult result = ReadPath(Fixture("props_sections.s2k"));
    ASSERT_TRUE(result.completed) << result.message;
    // Tee t3 0.3, t2 0.2, tf 0.02, tw 0.01: flange 0.004 at 0.29 and stem 0.0028 at 0.14 above
    // the stem's tip give a centroid 0.001552 / 0.0068 = 0.2282353 from the tip, the farther fibre.
    const double teeFibre = 0.001552 / 0.0068;
    const struct {
        const char* tag;
        const char* typeWord;
        std::vector<double> dimensions;
        std::vector<double> properties;  // A, Iz, Iy, J, Sz, Sy, Avy, Avz
        const char* baseMaterial;        // null: none
        const char* hingeMaterial;
    } cases[] = {
        {"COL",
         "RECTANGULAR_SECTION",
         {0.5, 0.4},
         {0.2, 0.0041667, 0.0026667, 0.0043, 0.0041667 / 0.25, 0.0026667 / 0.2, 0.1666667, 0.1666667},
         nullptr,
         "CONC"},
        {"BEAM",
         "I_SHAPE_SECTION",
         {0.3, 0.15, 0.01, 0.006, 0.15, 0.01},
         {0.0047, 7.6e-5, 5.6e-6, 1.2e-7, 7.6e-5 / 0.15, 5.6e-6 / 0.075, 0.0018, 0.0025},
         nullptr,
         "STEEL"},
        {"TEE",
         "TEE_SECTION",
         {0.3, 0.2, 0.02, 0.01},
         {0.0068, 5e-5, 1.3e-5, 5e-7, 5e-5 / teeFibre, 1.3e-5 / 0.1, 0.003, 0.0033},
         nullptr,
         "STEEL"},
        {"GEN", "BCSection", {}, {0.01, 2e-4, 3e-5, 1e-6, 2e-4, 3e-5, 0.004, 0.005}, "STEEL", "STEEL"},
        // The circle and the pipe of diameter 0.2: the extreme fibre at 0.1 about both axes.
        {"DISK",
         "CIRCLE_SECTION",
         {0.2},
         {0.0314, 7.9e-5, 7.9e-5, 1.6e-4, 7.9e-4, 7.9e-4, 0.028, 0.028},
         nullptr,
         "STEEL"},
        {"TUBE",
         "PIPE_SECTION",
         {0.2, 0.01},
         {0.006, 2.7e-5, 2.7e-5, 5.4e-5, 2.7e-4, 2.7e-4, 0.003, 0.003},
         nullptr,
         "STEEL"},
    };
    std::vector<std::string> tags;
    for (const SectionFlyweight* section : SectionFlyweightFactory::Instance()->GetSections())
        tags.push_back(section->GetTag());
    // "P" of six tokens makes nothing; a line without NAME repeats the name before and is refused;
    // a section without area or stiffness, or whose material the file does not define, is passed
    // over and named. The shape sections come first, then the general one, as the model file
    // gives them back.
    EXPECT_EQ(tags, (std::vector<std::string>{"COL", "BEAM", "TEE", "DISK", "TUBE", "GEN"}));
    EXPECT_EQ(reader->PassedOverText("props.s2k"),
              "2 records of props.s2k were not imported:\n"
              "line 15: Section RNOKEY: its area (A=) is zero or negative; the section is not imported\n"
              "line 23: Section NOMAT: material WOOD does not exist; the section is not imported");
    for (const auto& c : cases) {
        const SectionFlyweight* section = Section(c.tag);
        ASSERT_NE(section, nullptr) << c.tag;
        EXPECT_EQ(section->GetTypeWord(), c.typeWord) << c.tag;
        if (const auto* shaped = dynamic_cast<const ShapeSectionFlyweight*>(section))
            EXPECT_EQ(shaped->GetDimensions(), c.dimensions) << c.tag;
        else
            EXPECT_TRUE(c.dimensions.empty()) << c.tag;
        ASSERT_EQ(section->properties.size(), 8U) << c.tag;
        for (std::size_t k = 0; k < 8; ++k)
            ExpectNear(section->properties[k], c.properties[k], std::string(c.tag) + " property " + std::to_string(k));
        EXPECT_EQ(section->GetMaterial(), c.baseMaterial ? Material(c.baseMaterial) : nullptr) << c.tag;
        for (int slot = 0; slot < SectionFlyweight::HingeSlotCount; ++slot)
            EXPECT_EQ(section->GetHingeMaterial(static_cast<SectionFlyweight::HingeSlot>(slot)),
                      c.hingeMaterial ? Material(c.hingeMaterial) : nullptr)
                << c.tag << " slot " << slot;
        ASSERT_NE(section->GetLengthUnit(), nullptr);
        EXPECT_EQ(section->GetLengthUnit()->symbol, "m") << c.tag;
        EXPECT_EQ(section->GetInteractionSurface(), nullptr) << c.tag;
    }
    EXPECT_TRUE(ui.messages.empty());
}

// The general section's engine line names its material, so the saved model runs.
TEST_F(S2kPropertiesTest, GeneralSectionWritesItsMaterial)
{
    ASSERT_TRUE(Read("MATERIAL\n  NAME=STEEL  IDES=S\n    T=0  E=2E+08  U=0.3  A=1\n"
                     "FRAME SECTION\n  NAME=GEN  MAT=STEEL  SH=W  A=0.01  J=1E-06  I=2E-04,3E-05  AS=0.004,0.005\n")
                    .completed);
    const SectionFlyweight* section = Section("GEN");
    ASSERT_NE(section, nullptr);
    std::ostringstream out;
    section->Write(out);
    EXPECT_EQ(out.str().rfind("Section BCSection GEN STEEL ", 0), 0U) << out.str();
}

// A section refused for its name leaves no trace in the material it was given: the material
// lists only the sections the store keeps.
TEST_F(S2kPropertiesTest, RefusedSectionLeavesItsMaterialUnused)
{
    ASSERT_TRUE(
        Read("MATERIAL\n  NAME=M1  IDES=S\n    T=0  E=2E+08  U=0.3  A=1\n"
             "  NAME=M2  IDES=S\n    T=0  E=2E+08  U=0.3  A=1\n"
             "FRAME SECTION\n  NAME=S  MAT=M1  SH=W  A=1  I=1,1\n  NAME=S  MAT=M2  SH=R  T=0.5,0.4  A=1  I=1,1\n")
            .completed);
    ASSERT_EQ(SectionFlyweightFactory::Instance()->GetSections().size(), 1U);
    EXPECT_EQ(Material("M1")->SectionUsers(), (std::vector<SectionFlyweight*>{Section("S")}));
    EXPECT_FALSE(Material("M2")->IsInUse());
    EXPECT_TRUE(MaterialFlyweightFactory::Instance()->Remove(Material("M2")));
}

TEST_F(S2kPropertiesTest, ShapeWordsMakeTheirKinds)
{
    const struct {
        const char* line;
        const char* typeWord;  // null: no section
    } cases[] = {
        {"NAME=S  MAT=M  SH=I  T=0.3,0.15,0.01,0.006,0.15,0.01  A=1  I=1,1", "I_SHAPE_SECTION"},
        {"NAME=S  MAT=M  SH=i  T=0.3,0.15,0.01,0.006,0.15,0.01  A=1  I=1,1", "I_SHAPE_SECTION"},
        {"NAME=S  MAT=M  SH=B  T=0.3,0.2,0.01,0.01  A=1  I=1,1", "BOX_SECTION"},
        {"NAME=S  MAT=M  SH=L  T=0.1,0.1,0.01,0.01  A=1  I=1,1", "ANGLE_SECTION"},
        {"NAME=S  MAT=M  SH=r  T=0.5,0.4  A=1  I=1,1", "RECTANGULAR_SECTION"},
        {"NAME=S  MAT=M  SH=C  T=0.3,0.1,0.01,0.008  A=1  I=1,1", "CHANNEL_SECTION"},
        {"NAME=S  MAT=M  SH=T  T=0.3,0.2,0.02,0.01  A=1  I=1,1", "TEE_SECTION"},
        {"NAME=S  MAT=M  SH=2C  T=0.3,0.2,0.01,0.008,0.02  A=1  I=1,1", "DbChannelSection"},
        {"NAME=S  MAT=M  SH=P  T=0.2  A=1  J=1  I=1,1  AS=1,1", "CIRCLE_SECTION"},
        {"NAME=S  MAT=M  SH=P  T=0.2,0.01  A=1  J=1  I=1,1  AS=1,1", "PIPE_SECTION"},
        {"NAME=S  MAT=M  SH=P  T=0.2,0.01,0.3  A=1  J=1  I=1,1  AS=1,1", nullptr},
        // A "P" line of four or five tokens names no area nor second moment: passed over.
        {"NAME=S  MAT=M  SH=P  T=0.2", nullptr},
        {"NAME=S  MAT=M  SH=P  T=0.2,0.01", nullptr},
        {"NAME=S  MAT=M  SH=W  A=1  I=1,1", "BCSection"},
        {"NAME=S  MAT=M  A=1  I=1,1", "BCSection"},
        {"SH=R  MAT=M  NAME=S  T=0.5,0.4  A=1  I=1,1", "RECTANGULAR_SECTION"},
    };
    for (const auto& c : cases) {
        ClearStores();
        const ReadResult result = Read(std::string("MATERIAL\n  NAME=M  IDES=S\n    T=0  E=2E+08  U=0.3  A=1\n"
                                                   "FRAME SECTION\n  ") +
                                       c.line + "\n");
        ASSERT_TRUE(result.completed) << c.line << ": " << result.message;
        const SectionFlyweight* section = Section("S");
        if (c.typeWord == nullptr) {
            EXPECT_EQ(section, nullptr) << c.line;
            continue;
        }
        ASSERT_NE(section, nullptr) << c.line;
        EXPECT_EQ(section->GetTypeWord(), c.typeWord) << c.line;
        // The double channel's and the general section's engine lines name the base material.
        const bool named = std::string(c.typeWord) == "BCSection" || std::string(c.typeWord) == "DbChannelSection";
        EXPECT_EQ(section->GetMaterial(), named ? Material("M") : nullptr) << c.line;
        EXPECT_EQ(section->GetHingeMaterial(SectionFlyweight::PT), Material("M")) << c.line;
    }
}

// Lines shorter than the positions read are passed over and named with their file line; the
// import goes on.
TEST_F(S2kPropertiesTest, ShortRecordsArePassedOverAndNamed)
{
    const struct {
        const char* body;
        unsigned fileLine;  // of the record passed over (SYSTEM takes lines 1 and 2)
        const char* what;   // a word the note names
        const char* material;
        const char* section;  // made by a later, complete line
    } cases[] = {
        {"MATERIAL\n  NAME=LAST  IDES=C\n", 4, "LAST", nullptr, nullptr},
        {"MATERIAL\n  NAME=SHORT  IDES=C\n  NAME=OK  IDES=C\n    T=0  E=1  U=0.1  A=1\n", 4, "SHORT", "OK", nullptr},
        {"MATERIAL\n  NAME=HEAD  IDES=C\nFRAME SECTION\n  NAME=S2  MAT=M  SH=W  A=1  I=1,1\n", 4, "HEAD", nullptr,
         "S2"},
        {"FRAME SECTION\n  NAME=S1  SH=W  A=1  I=0.5\n  NAME=S2  MAT=M  SH=W  A=1  I=1,1\n", 4, "S1", nullptr, "S2"},
        {"FRAME SECTION\n  NAME=S1  SH=W  A=1  AS=0.5\n  NAME=S2  MAT=M  SH=W  A=1  I=1,1\n", 4, "S1", nullptr, "S2"},
        {"FRAME SECTION\n  NAME=S1  MAT=M  SH=R  T=0.5\n  NAME=S2  MAT=M  SH=W  A=1  I=1,1\n", 4, "S1", nullptr, "S2"},
        {"FRAME SECTION\n  NAME=S1  MAT=M  SH=I  T=0.3,0.15,0.01,0.006,0.15\n  NAME=S2  MAT=M  SH=W  A=1  I=1,1\n", 4,
         "S1", nullptr, "S2"},
        {"FRAME SECTION\n  NAME=S1  MAT=M  SH=2C  T=0.3,0.2,0.01,0.008\n  NAME=S2  MAT=M  SH=W  A=1  I=1,1\n", 4, "S1",
         nullptr, "S2"},
        {"FRAME SECTION\n  NAME=S1  MAT=M  SH=B\n  NAME=S2  MAT=M  SH=W  A=1  I=1,1\n", 4, "S1", nullptr, "S2"},
    };
    // The complete section's material, after the lines of the case.
    const std::string sectionMaterial = "MATERIAL\n  NAME=M  IDES=S\n    T=0  E=2E+08  U=0.3  A=1\n";
    for (const auto& c : cases) {
        ClearStores();
        const ReadResult result = Read(c.body + (c.section ? sectionMaterial : std::string()));
        ASSERT_TRUE(result.completed) << c.body << result.message;
        ASSERT_EQ(reader->PassedOver().size(), 1U) << c.body;
        EXPECT_EQ(reader->PassedOver()[0].fileLine, c.fileLine) << c.body;
        EXPECT_NE(reader->PassedOver()[0].what.find(c.what), std::string::npos) << reader->PassedOver()[0].what;
        EXPECT_NE(reader->PassedOverText("model.s2k").find("line " + std::to_string(c.fileLine) + ": "),
                  std::string::npos);
        EXPECT_EQ(MaterialFlyweightFactory::Instance()->Records().size(),
                  (c.material ? 1U : 0U) + (c.section ? 1U : 0U))
            << c.body;
        if (c.material) {
            EXPECT_NE(Material(c.material), nullptr) << c.body;
        }
        EXPECT_EQ(SectionFlyweightFactory::Instance()->GetSections().size(), c.section ? 1U : 0U) << c.body;
        if (c.section) {
            EXPECT_NE(Section(c.section), nullptr) << c.body;
        }
        EXPECT_EQ(Section("S1"), nullptr) << c.body;
    }
}

// A model file reads a material "0" as none (a section's empty slot), and a record without a name
// could never be named: such a material or section is imported under a free name, MAT<n> or
// SEC<n> with the smallest n that no token of the file holds, and a note names it. The file's
// names "0" and "" then stand for the first record renamed; a second material "0" is a repeated
// tag and makes nothing.
TEST_F(S2kPropertiesTest, MaterialsAndSectionsNamedZeroOrNothingTakeFreeNames)
{
    const ReadResult result = Read("MATERIAL\n"
                                   "  NAME=0  IDES=S\n    T=0  E=2E+08  U=0.3  A=1\n"
                                   "  NAME=  IDES=C\n    T=0  E=3E+07  U=0.2  A=1\n"
                                   "  NAME=  IDES=C\n    T=0  E=4E+07  U=0.2  A=1\n"
                                   "  NAME=0  IDES=S\n    T=0  E=9E+08  U=0.3  A=1\n"
                                   "FRAME SECTION\n"
                                   "  NAME=S  MAT=0  SH=W  A=0.01  I=2E-04,3E-05\n"
                                   "  NAME=  MAT=  SH=W  A=0.02  I=2E-04,3E-05\n"
                                   "  NAME=MAT3  MAT=MAT1  SH=W  A=0.03  I=2E-04,3E-05\n"
                                   "  NAME=SEC1  MAT=WOOD  SH=W  A=0.04  I=2E-04,3E-05\n");
    ASSERT_TRUE(result.completed) << result.message;
    std::vector<std::string> materials;
    for (const MaterialFlyweight* material : MaterialFlyweightFactory::Instance()->Records())
        materials.push_back(material->GetTag() + " " + std::to_string(static_cast<int>(material->GetParameter(0))));
    // MAT3 names a section of the file: the third material passes over it.
    EXPECT_EQ(materials, (std::vector<std::string>{"MAT2 200000000", "MAT4 30000000", "MAT5 40000000"}));
    std::vector<std::string> sections;
    for (const SectionFlyweight* section : SectionFlyweightFactory::Instance()->GetSections())
        sections.push_back(section->GetTag() + " " + section->GetMaterial()->GetTag());
    // MAT1 names no material of the file (the third section's MAT=): that section has none.
    EXPECT_EQ(sections, (std::vector<std::string>{"S MAT2", "SEC2 MAT4"}));
    EXPECT_EQ(result.notes, (std::vector<std::string>{
                                "Material 0 of line 4: the model file reads \"0\" as none; it is imported as MAT2",
                                "Material of line 6 has no name; it is imported as MAT4",
                                "Material of line 8 has no name; it is imported as MAT5",
                                "Section of line 14 has no name; it is imported as SEC2",
                            }));
    EXPECT_EQ(reader->PassedOverText("model.s2k"),
              "2 records of model.s2k were not imported:\n"
              "line 15: Section MAT3: material MAT1 does not exist; the section is not imported\n"
              "line 16: Section SEC1: material WOOD does not exist; the section is not imported\n"
              "model.s2k: Material 0 of line 4: the model file reads \"0\" as none; it is imported as MAT2\n"
              "model.s2k: Material of line 6 has no name; it is imported as MAT4\n"
              "model.s2k: Material of line 8 has no name; it is imported as MAT5\n"
              "model.s2k: Section of line 14 has no name; it is imported as SEC2");
}

// A number that is none stops the read at its line; the sections of the lines before it stay,
// the general ones (stored after the shapes) among them.
TEST_F(S2kPropertiesTest, ABadNumberStopsTheReadAndKeepsTheSectionsBeforeIt)
{
    const ReadResult result = Read("MATERIAL\n  NAME=STEEL  IDES=S\n    T=0  E=2E+08  U=0.3  A=1\n"
                                   "FRAME SECTION\n"
                                   "  NAME=G  MAT=STEEL  SH=W  A=0.01  I=2E-04,3E-05\n"
                                   "  NAME=R  MAT=STEEL  SH=R  T=0.5,0.4  A=0.2  I=1,1\n"
                                   "  NAME=BAD  MAT=STEEL  SH=W  A=x  I=1,1\n"
                                   "  NAME=LATER  MAT=STEEL  SH=W  A=0.01  I=2E-04,3E-05\n");
    EXPECT_FALSE(result.completed);
    EXPECT_EQ(result.failedStep, "ReadSection");
    std::vector<std::string> tags;
    for (const SectionFlyweight* section : SectionFlyweightFactory::Instance()->GetSections())
        tags.push_back(section->GetTag());
    EXPECT_EQ(tags, (std::vector<std::string>{"R", "G"}));
}

// A section the engine could not run with is passed over and named with its file line; the
// members that name it are made without a section and named too.
TEST_F(S2kPropertiesTest, SectionsWithoutMaterialAreaOrStiffnessArePassedOver)
{
    const struct {
        const char* line;
        const char* what;  // null: the section is made
    } cases[] = {
        {"NAME=S  MAT=M  SH=W  A=1  I=1,1", nullptr},
        {"NAME=S  MAT=M  SH=W  A=0  J=0  I=0,0  AS=0,0", "Section S: its area (A=) is zero or negative"},
        {"NAME=S  MAT=M  SH=W  A=-1  I=1,1", "Section S: its area (A=) is zero or negative"},
        {"NAME=S  MAT=M  SH=W  A=1  I=1,0", "Section S: a second moment (I=) is zero or negative"},
        {"NAME=S  MAT=M  SH=R  T=0.5,0.4  A=1  I=0,1", "Section S: a second moment (I=) is zero or negative"},
        {"NAME=S  MAT=M  SH=R  T=0.5,0.4", "Section S: its area (A=) is zero or negative"},
        {"NAME=S  MAT=  SH=W  A=1  I=1,1", "Section S: no material (MAT=) is given"},
        {"NAME=S  SH=W  A=1  I=1,1", "Section S: no material (MAT=) is given"},
        {"NAME=S  MAT=WOOD  SH=W  A=1  I=1,1", "Section S: material WOOD does not exist"},
    };
    for (const auto& c : cases) {
        ClearStores();
        const ReadResult result =
            Read(std::string("MATERIAL\n  NAME=M  IDES=S\n    T=0  E=2E+08  U=0.3  A=1\nFRAME SECTION\n  ") + c.line +
                 "\nFRAME\n  F1  J=1,2  SEC=S  NSEG=2  ANG=0\n  F2  J=1,2  SEC=OTHER  NSEG=2  ANG=0\n"
                 "JOINT\n  2  X=0  Y=0  Z=3\n");
        ASSERT_TRUE(result.completed) << c.line << ": " << result.message;
        const LineElement* f1 = ElementDB::Instance()->FindLineElementByName("F1");
        ASSERT_NE(f1, nullptr) << c.line;
        if (c.what == nullptr) {
            EXPECT_NE(Section("S"), nullptr) << c.line;
            EXPECT_EQ(f1->section, Section("S"));
            EXPECT_TRUE(reader->PassedOver().empty()) << reader->PassedOverText("model.s2k");
            continue;
        }
        EXPECT_EQ(Section("S"), nullptr) << c.line;
        EXPECT_EQ(f1->section, nullptr) << c.line;
        // The section's line (7) and its member's (9); a tag the file never defines is not named.
        EXPECT_EQ(reader->PassedOverText("model.s2k"),
                  "2 records of model.s2k were not imported:\nline 7: " + std::string(c.what) +
                      "; the section is not imported\nline 9: FRAME F1: section S is not imported; the element has "
                      "no section")
            << c.line;
    }
}

// The modulus of a shape section follows the file's second moment over the shape's own fibre
// distance; a kind without a ratio (a dimension of zero) leaves S = I.
TEST(ReadSAP7XXModuli, RescaleSectionModuliScalesTheKindsRatioToTheFilesSecondMoment)
{
    // Rectangle depth 0.5, width 0.4: Iz = 0.4 x 0.5^3 / 12, Sz = 0.4 x 0.5^2 / 6 (ratio 1 / 0.25);
    // Iy = 0.5 x 0.4^3 / 12, Sy = 0.5 x 0.4^2 / 6 (ratio 1 / 0.2).
    const std::vector<double> rectangle = {
        0.2, 0.4 * 0.125 / 12, 0.5 * 0.064 / 12, 0, 0.4 * 0.25 / 6, 0.5 * 0.16 / 6, 0, 0};
    std::array<double, 8> file = {1, 0.003, 0.002, 0, 9, 9, 0, 0};
    ReadSAP7XX::RescaleSectionModuli(file, rectangle);
    EXPECT_NEAR(file[SectionFlyweight::Sz], 0.003 / 0.25, 1e-15);
    EXPECT_NEAR(file[SectionFlyweight::Sy], 0.002 / 0.2, 1e-15);
    EXPECT_EQ(file[SectionFlyweight::A], 1);

    const std::vector<double> flat = {0, 0, 0, 0, 0, 0, 0, 0};
    ReadSAP7XX::RescaleSectionModuli(file, flat);
    EXPECT_EQ(file[SectionFlyweight::Sz], 0.003);
    EXPECT_EQ(file[SectionFlyweight::Sy], 0.002);
}

// The six properties of each shape from its dimensions, against values worked by hand from the
// textbook formulas (an I shape and a box as the outer rectangle less the inside, the unequal I
// by parallel axes about its centroid); pi is 3.141596.
TEST(ReadSAP7XXModuli, ComputeSectionModuliGivesEachShapesPropertiesFromItsDimensions)
{
    // The unequal I: D 300, top flange 200 x 20, web 10, bottom flange 100 x 20. Area 8600, first
    // moment about the bottom 1 570 000, second moment about the bottom 14 846 666.67 (own) +
    // 395 100 000 (transfer); half the area (4300) lies below 250.
    const double ybar = 1570000.0 / 8600.0;
    const double unequalIz = 14846666.0 + 2.0 / 3.0 + 395100000.0 - 8600.0 * ybar * ybar;
    const struct Case {
        const char* shape;
        std::vector<double> dimensions;
        std::array<double, 6> expected;  // Iz, Iy, Sz, Sy, Zz, Zy
    } cases[] = {
        // D 0.5 x B 0.3: B D^3 / 12, D B^3 / 12, B D^2 / 6, D B^2 / 6, B D^2 / 4, D B^2 / 4.
        {"R", {0.5, 0.3}, {0.003125, 0.001125, 0.0125, 0.0075, 0.01875, 0.01125}},
        // D 300, B 200, tf 20, tw 10: Iz = (200 x 300^3 - 190 x 260^3) / 12, Sz = Iz / 150,
        // Zz = (200 x 300^2 - 190 x 260^2) / 4; Iy = (2 x 20 x 200^3 + 260 x 10^3) / 12,
        // Sy = Iy / 100, Zy = (2 x 20 x 200^2 + 260 x 10^2) / 4.
        {"I", {300, 200, 20, 10}, {171713333.3333, 26688333.3333, 1144755.5556, 266883.3333, 1289000, 406500}},
        {"w", {300, 200, 20, 10}, {171713333.3333, 26688333.3333, 1144755.5556, 266883.3333, 1289000, 406500}},
        // The six dimensions of the line, bottom flange equal to the top one: the same shape.
        {"W", {300, 200, 20, 10, 200, 20}, {171713333.3333, 26688333.3333, 1144755.5556, 266883.3333, 1289000, 406500}},
        // Zz = 2000 x 240 + 10 x 230 x 115 + 10 x 30 x 15 + 4000 x 40 = 909 000;
        // Iy = (20 x 200^3 + 260 x 10^3 + 20 x 100^3) / 12, Sy = Iy / 100,
        // Zy = (20 x 200^2 + 260 x 10^2 + 20 x 100^2) / 4.
        {"I", {300, 200, 20, 10, 100, 20}, {unequalIz, 15021666.6667, unequalIz / ybar, 150216.6667, 909000, 256500}},
        // D 0.4: pi D^4 / 64, pi D^3 / 32, D^3 / 6.
        {"P", {0.4}, {0.0012566384, 0.0012566384, 0.006283192, 0.006283192, 0.0106666667, 0.0106666667}},
        // D 0.4, wall 0.02 (d 0.36): pi (D^4 - d^4) / 64, I / 0.2, (D^3 - d^3) / 6.
        {"p",
         {0.4, 0.02},
         {0.000432157946, 0.000432157946, 0.00216078973, 0.00216078973, 0.00289066667, 0.00289066667}},
        // D 0.4, B 0.3, tf 0.02, tw 0.01 (inside 0.28 x 0.36): Iz = (0.3 x 0.4^3 - 0.28 x 0.36^3) / 12,
        // Iy = (0.4 x 0.3^3 - 0.36 x 0.28^3) / 12, Sz = Iz / 0.2, Sy = Iy / 0.15,
        // Zz = (0.3 x 0.4^2 - 0.28 x 0.36^2) / 4, Zy = (0.4 x 0.3^2 - 0.36 x 0.28^2) / 4.
        {"B", {0.4, 0.3, 0.02, 0.01}, {0.00051136, 0.00024144, 0.0025568, 0.0016096, 0.002928, 0.001944}},
        {"T", {0.4, 0.3, 0.02, 0.01}, {0.00051136, 0.00024144, 0.0025568, 0.0016096, 0.002928, 0.001944}},
        // No properties: another shape word, too few dimensions, a dimension that is not positive,
        // flanges as deep as the shape, a web wider than a flange, a wall over half the diameter,
        // a box whose webs meet.
        {"L", {0.4, 0.3, 0.02, 0.01}, {0, 0, 0, 0, 0, 0}},
        {"", {0.5, 0.3}, {0, 0, 0, 0, 0, 0}},
        {"R", {0.5}, {0, 0, 0, 0, 0, 0}},
        {"R", {0.5, -0.3}, {0, 0, 0, 0, 0, 0}},
        {"R", {0.5, 0}, {0, 0, 0, 0, 0, 0}},
        {"I", {300, 200, 20}, {0, 0, 0, 0, 0, 0}},
        {"I", {40, 200, 20, 10}, {0, 0, 0, 0, 0, 0}},
        {"I", {300, 200, 20, 210}, {0, 0, 0, 0, 0, 0}},
        {"I", {300, 200, 20, 10, 100, 0}, {0, 0, 0, 0, 0, 0}},
        {"P", {0.4, 0.21}, {0, 0, 0, 0, 0, 0}},
        {"P", {}, {0, 0, 0, 0, 0, 0}},
        {"B", {0.4, 0.3, 0.02, 0.15}, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::array<float, 6> got;
        got.fill(-1.0F);
        ReadSAP7XX::ComputeSectionModuli(c.shape, c.dimensions, got[0], got[1], got[2], got[3], got[4], got[5]);
        for (std::size_t k = 0; k < 6; ++k)
            EXPECT_NEAR(got[k], c.expected[k], 2e-6 * c.expected[k])
                << c.shape << " " << c.dimensions.size() << " dimensions, property " << k;
    }
}

// A value that must be a number and is not stops the import in its step.
TEST_F(S2kPropertiesTest, MalformedNumbersStopTheirStep)
{
    const struct {
        const char* body;
        const char* step;
    } cases[] = {
        {"MATERIAL\n  NAME=M  IDES=C\n    T=0  E=2.5E+07x  U=0.2  A=1\n", "ReadMaterial"},
        {"MATERIAL\n  NAME=M  IDES=C\n    T=0  E=2E+07  U=  A=1\n", "ReadMaterial"},
        {"MATERIAL\n  NAME=M  IDES=S\n    T=0  E=2E+07  U=0.3  A=1  FY=high\n", "ReadMaterial"},
        {"FRAME SECTION\n  NAME=S  SH=W  A=0.2x\n", "ReadSection"},
        {"FRAME SECTION\n  NAME=S  SH=W  I=1,big\n", "ReadSection"},
        {"FRAME SECTION\n  NAME=S  MAT=M  SH=R  T=,0.4\n", "ReadSection"},
    };
    for (const auto& c : cases) {
        ClearStores();
        const ReadResult result = Read(c.body);
        EXPECT_FALSE(result.completed) << c.body;
        EXPECT_EQ(result.failedStep, c.step) << c.body;
    }
}

// The model-file forms the reader keeps outside the s2k order, called directly.
class S2kKeptFormsReader : public ReadSAP7XX {
public:
    using ReadSAP7XX::ReadGUISection;
    using ReadSAP7XX::ReadRigidEndZone;
    void FileUnder(const std::string& keyword, std::vector<std::string> tokens)
    {
        const auto line = static_cast<unsigned>(tokenLines.size());
        tokenCounts.push_back(static_cast<unsigned>(tokens.size()));
        tokenLines.push_back(std::move(tokens));
        fileLines.push_back(line + 1);
        lineCount = line + 1;
        commandIndex[keyword].push_back(line);
    }
};

TEST_F(S2kPropertiesTest, KeptModelFileFormsOutsideTheOrder)
{
    S2kKeptFormsReader kept;
    auto* material = new ElasticFlyweight("STEEL", 2e8, 0.3);
    ASSERT_TRUE(MaterialFlyweightFactory::Instance()->Add(material));
    kept.FileUnder("RIGIDENDZONE", {"RigidEndZone", "Z1", "0.5", "0.25", "0", "0.1"});
    kept.FileUnder("RIGIDENDZONE", {"RigidEndZone", "Z2"});
    kept.FileUnder("GUI_SECTION", {"GUI_SECTION", "rectsection", "R1", "STEEL", "0", "0.5", "0.4"});
    kept.FileUnder("GUI_SECTION", {"GUI_SECTION", "BoxSection", "B1", "STEEL", "0", "0.5", "0.4", "0.02"});
    kept.ReadRigidEndZone();
    kept.ReadGUISection();

    const REZ* zone = REZFactory::Instance()->Find("Z1");
    ASSERT_NE(zone, nullptr);
    // Xi, Xj, Yi, Yj on the line; the missing Zi and Zj are 0.
    EXPECT_EQ(zone->offsetI, (std::vector<double>{0.5, 0.0, 0.0}));
    EXPECT_EQ(zone->offsetJ, (std::vector<double>{0.25, 0.1, 0.0}));
    EXPECT_EQ(REZFactory::Instance()->Find("Z2"), nullptr);
    const SectionFlyweight* rect = Section("R1");
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->GetTypeWord(), "RECTANGULAR_SECTION");
    EXPECT_EQ(rect->GetMaterial(), material);
    EXPECT_EQ(Section("B1"), nullptr);
    EXPECT_EQ(ui.messages,
              (std::vector<std::string>{"Failure of Rigid End Zone Initialization!", "BoxSection data is lack!"}));
}

}  // namespace
