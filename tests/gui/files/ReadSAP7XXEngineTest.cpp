// A foreign text model imported, given a mode-shape case, saved as an input file and run by the
// engine program: a concrete cantilever column 3 m high (kN, m) with a lumped mass of 10 at its
// top in both horizontal directions. Its two lateral periods are those of a single mass on a
// Timoshenko cantilever, T = 2 pi sqrt(m (L^3 / (3 E I) + L / (G Av))), G = E / 2.4 (Poisson's
// ratio 0.2), about the two principal axes:
//   L = 3:   I = 0.0041667 -> 0.18652 s,  I = 0.0026667 -> 0.23233 s;
//   a rigid end zone of 0.5 at the base leaves a clear length 2.5:  0.14251 s and 0.17723 s.
#include "files/ModelFile.h"
#include "files/ReadSAP7XX.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/support/RecordingUi.h"
#include "records/AnalysisFactory.h"
#include "records/MaterialFlyweight.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/ModalAnalysisCommand.h"
#include "records/REZ.h"
#include "records/SectionFlyweight.h"
#include "records/SectionFlyweightFactory.h"
#include "support/EngineRun.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string DataFile(const std::string& name)
{
    return (std::filesystem::path(TestPaths::GoldenModel()).parent_path() / name).string();
}

// The periods the engine printed, ascending.
std::vector<double> Periods(const EngineRun& run)
{
    std::vector<double> periods;
    std::istringstream in(run.ReadText(".Eigen"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.find("Period of Mode") == std::string::npos) continue;
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) periods.push_back(std::stod(line.substr(equals + 1)));
    }
    std::sort(periods.begin(), periods.end());
    return periods;
}

// The mode-shape case the tests give the imported model: its two first modes.
void AddModes()
{
    auto modes = std::make_unique<ModalAnalysisCommand>();
    modes->name = "MODES";
    modes->numberOfModes = 2;
    modes->firstModeId = 1;
    modes->secondModeId = 2;
    modes->firstModeDamping = 0.05F;
    modes->secondModeDamping = 0.05F;
    ASSERT_TRUE(AnalysisFactory::Instance()->Add(std::move(modes)));
}

// Each section of the model: tag, kind, the eight properties (six digits, as a save keeps them),
// the base material and the nine hinge materials.
std::string DescribeSections()
{
    std::string text;
    const auto tagOf = [](const MaterialFlyweight* m) { return m == nullptr ? std::string("-") : m->GetTag(); };
    for (const SectionFlyweight* section : SectionFlyweightFactory::Instance()->GetSections()) {
        text += section->GetTag() + " " + section->GetTypeWord();
        for (const double value : section->properties) {
            char number[32];
            std::snprintf(number, sizeof number, " %g", value);
            text += number;
        }
        text += " base " + tagOf(section->GetMaterial()) + " hinges";
        for (int slot = 0; slot < SectionFlyweight::HingeSlotCount; ++slot)
            text += " " + tagOf(section->GetHingeMaterial(static_cast<SectionFlyweight::HingeSlot>(slot)));
        text += "\n";
    }
    return text;
}

class ReadSAP7XXEngine : public ModelFileTest {
protected:
    // Gives the imported model its mode-shape case, saves it as MODEL.ipt (its text in saved) and
    // runs it: the two periods are the expected ones.
    void ExpectSavedModelPeriods(const double (&expected)[2], std::string& saved)
    {
        AddModes();
        const std::string path = (directory / "MODEL.ipt").string();
        ASSERT_EQ(ModelFile::SaveAs(session, path), ModelFile::SaveStatus::Saved);
        saved = ReadFileText(path);
        const EngineRun run = EngineRun::Run(saved);
        ASSERT_EQ(run.exitStatus, 0) << run.out << run.err << saved;
        const std::vector<double> periods = Periods(run);
        ASSERT_EQ(periods.size(), 2U) << run.ReadText(".Eigen");
        for (int k = 0; k < 2; ++k) EXPECT_NEAR(periods[k], expected[k], 1e-4 * expected[k]) << saved;
    }
};

TEST_F(ReadSAP7XXEngine, ImportedCantileverHasTheClosedFormPeriods)
{
    struct Case {
        const char* file;
        double zoneI;  // the base zone's vertical length
        double periods[2];
    };
    const Case cases[] = {
        {"elems_closed_form.s2k", 0.0, {0.18652, 0.23233}},
        {"elems_closed_form_ioff.s2k", 0.5, {0.14251, 0.17723}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        RecordingUi ui;
        const ModelFile::ForeignOpenResult imported =
            ModelFile::OpenForeign(session, DataFile(c.file), std::make_unique<ReadSAP7XX>());
        ASSERT_TRUE(imported.read.completed) << imported.read.message;
        EXPECT_EQ(imported.passedOver, "");

        // Joint 1 fixed at the origin; joint 2 three up (file Z is the model's Y) with its mass
        // in the two horizontal directions (file U1, U2: the model's X and Z).
        const Node* base = NodeDB::Instance()->FindNode("1");
        const Node* top = NodeDB::Instance()->FindNode("2");
        ASSERT_NE(base, nullptr);
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(base->dofFlags, (std::vector<std::int32_t>(6, Node::kRestrained)));
        EXPECT_EQ((std::array<float, 3>{top->x, top->y, top->z}), (std::array<float, 3>{0.0F, 3.0F, 0.0F}));
        EXPECT_EQ(top->lumpedMass, (std::vector<double>{10, 0, 10, 0, 0, 0}));
        const MaterialFlyweight* concrete = MaterialFlyweightFactory::Instance()->Find("CONC");
        ASSERT_NE(concrete, nullptr);
        EXPECT_EQ(concrete->GetTypeWord(), "Elastic");

        // The column stands on the fixed joint with its mass at the top.
        LineElement* column = ElementDB::Instance()->FindLineElementByName("C1");
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->GetMemberType(), "COLUMN");
        ASSERT_NE(column->section, nullptr);
        EXPECT_EQ(column->section->GetTag(), "COL");
        // The file's area, second moments, torsion constant and shear areas; the moduli from the
        // file's second moments over the rectangle's half depth 0.25 and half width 0.2.
        const double expected[8] = {0.2,       0.0041667, 0.0026667, 0.0043, 0.0041667 / 0.25, 0.0026667 / 0.2,
                                    0.1666667, 0.1666667};
        ASSERT_EQ(column->section->properties.size(), 8U);
        for (int k = 0; k < 8; ++k)
            EXPECT_NEAR(column->section->properties[k], expected[k], 1e-6 * expected[k]) << "property " << k;
        if (c.zoneI > 0) {
            ASSERT_NE(column->rigidEndZone, nullptr);
            EXPECT_EQ(column->rigidEndZone->GetTag(), "C1_REZ");
            EXPECT_EQ(column->rigidEndZone->offsetI, (std::vector<double>{0.0F, 0.5F, 0.0F}));
            EXPECT_EQ(column->rigidEndZone->offsetJ, (std::vector<double>{0.0F, 0.0F, 0.0F}));
        } else {
            EXPECT_EQ(column->rigidEndZone, nullptr);
        }

        std::string saved;
        ASSERT_NO_FATAL_FAILURE(ExpectSavedModelPeriods(c.periods, saved));
    }
}

// A rectangle of no width has no properties of its dimensions, and the model file would name it
// at every open: the import names it, with its line and dimensions, and makes it the general
// section of its engine line with the file's properties (the moduli as the file's second
// moments). The saved model runs with the closed-form periods, as the shape's engine line ran;
// opened again it brings no note and saves the same bytes.
TEST_F(ReadSAP7XXEngine, AShapeWhoseDimensionsGiveNoPropertiesIsNamedAndRunsWithTheFilesOwn)
{
    std::string text = ReadFileText(DataFile("elems_closed_form_ioff.s2k"));
    const std::string dimensions = "T=0.5,0.4";
    ASSERT_NE(text.find(dimensions), std::string::npos);
    text.replace(text.find(dimensions), dimensions.size(), "T=0.5,0");
    const std::string source = (directory / "no_width.s2k").string();
    WriteFileText(source, text);

    RecordingUi ui;
    const ModelFile::ForeignOpenResult imported =
        ModelFile::OpenForeign(session, source, std::make_unique<ReadSAP7XX>());
    ASSERT_TRUE(imported.read.completed) << imported.read.message;
    EXPECT_EQ(imported.passedOver, source +
                                       ": Section COL of line 14 (shape R, dimensions 0.5 0): its dimension t2 (0) is "
                                       "not a positive finite number; it is imported as a general section with the "
                                       "line's properties");
    const SectionFlyweight* section = SectionFlyweightFactory::Instance()->Find("COL");
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->GetTypeWord(), "BCSection03");
    const std::vector<double> properties = {0.2,       0.0041667, 0.0026667, 0.0043,
                                            0.0041667, 0.0026667, 0.1666667, 0.1666667};
    ASSERT_EQ(section->properties.size(), 8U);
    for (int k = 0; k < 8; ++k) EXPECT_DOUBLE_EQ(section->properties[k], properties[k]) << "property " << k;
    const MaterialFlyweight* concrete = MaterialFlyweightFactory::Instance()->Find("CONC");
    for (int slot = 0; slot < SectionFlyweight::HingeSlotCount; ++slot)
        EXPECT_EQ(section->GetHingeMaterial(static_cast<SectionFlyweight::HingeSlot>(slot)), concrete) << slot;
    const LineElement* column = ElementDB::Instance()->FindLineElementByName("C1");
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->section, section);

    // The rigid end zone of the file leaves the clear length 2.5.
    std::string saved;
    ASSERT_NO_FATAL_FAILURE(ExpectSavedModelPeriods({0.14251, 0.17723}, saved));
    // One record of the section: its engine line, nine hinge materials, no surface, the file's
    // eight properties.
    EXPECT_EQ(saved.find("GUI_Section"), std::string::npos) << saved;
    std::istringstream lines(saved);
    std::vector<std::vector<std::string>> sectionLines;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream tokens(line);
        std::vector<std::string> words;
        for (std::string word; tokens >> word;) words.push_back(word);
        if (!words.empty() && words[0] == "Section") sectionLines.push_back(words);
    }
    ASSERT_EQ(sectionLines.size(), 1U) << saved;
    const std::vector<std::string>& line = sectionLines[0];
    ASSERT_EQ(line.size(), 21U) << saved;
    EXPECT_EQ(std::vector<std::string>(line.begin(), line.begin() + 3),
              (std::vector<std::string>{"Section", "BCSection03", "COL"}));
    EXPECT_EQ(std::vector<std::string>(line.begin() + 3, line.begin() + 12), std::vector<std::string>(9, "CONC"));
    EXPECT_EQ(line[12], "0");
    for (int k = 0; k < 8; ++k) EXPECT_NEAR(std::stod(line[13 + k]), properties[k], 1e-5 * properties[k]) << k;

    ModelFile::ClearModel(session);
    const ModelFile::OpenResult opened = ModelFile::Open(session, (directory / "MODEL.ipt").string());
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    EXPECT_EQ(opened.read.notes, std::vector<std::string>{});
    const std::string again = (directory / "AGAIN.ipt").string();
    ASSERT_EQ(ModelFile::SaveAs(session, again), ModelFile::SaveStatus::Saved);
    EXPECT_EQ(ReadFileText(again), saved);
}

// The shapes the model file could not give back, each in the cantilever's section line: a
// dimension of zero, below zero or no number (read as 0), dimensions whose properties are beyond
// the model's numbers, a width so small that the moduli scaled to it are. Each is named with its
// line, its dimensions and why, and imported as the general section of its engine line (the
// double channel's names the base material alone) with the file's eight properties, the moduli its
// second moments; a shape that computes stays a shape. Every save runs with the closed-form
// periods of the 3 m cantilever, and opens again without a note, giving the same sections and the
// same bytes at its save.
TEST_F(ReadSAP7XXEngine, ShapesTheModelFileCouldNotGiveBackAreNamedAndSavedAsTheyRun)
{
    const std::string fileLine = "SH=R  T=0.5,0.4";
    const std::string fileProperties = "0.2 0.0041667 0.0026667 0.0043 0.0041667 0.0026667 0.166667 0.166667";
    const std::string hinges = " hinges CONC CONC CONC CONC CONC CONC CONC CONC CONC\n";
    const struct {
        const char* shape;  // in place of "SH=R  T=0.5,0.4"
        const char* note;   // after "Section COL of line 14 ", "" for none
    } cases[] = {
        {"SH=R  T=0.5,0.4", ""},
        {"SH=R  T=0.5,0", "(shape R, dimensions 0.5 0): its dimension t2 (0) is not a positive finite number"},
        {"SH=r  T=0,0.4", "(shape r, dimensions 0 0.4): its dimension t3 (0) is not a positive finite number"},
        {"SH=I  T=0.5,0.4,0.02,-0.01,0.4,0.02",
         "(shape I, dimensions 0.5 0.4 0.02 -0.01 0.4 0.02): its dimension tw (-0.01) is not a positive finite "
         "number"},
        {"SH=L  T=0.5,0.4,abc,0.02",
         "(shape L, dimensions 0.5 0.4 abc 0.02): its dimension tf (abc) is not a positive finite number"},
        {"SH=P  T=0", "(shape P, dimensions 0): its dimension t3 (0) is not a positive finite number"},
        {"SH=2C  T=0.5,0.4,0.02,0.01,0",
         "(shape 2C, dimensions 0.5 0.4 0.02 0.01 0): its dimension s (0) is not a positive finite number"},
        {"SH=R  T=1e20,1e20",
         "(shape R, dimensions 1e20 1e20): the properties of its dimensions are beyond the range of the model's "
         "numbers"},
        {"SH=R  T=0.5,1e-42",
         "(shape R, dimensions 0.5 1e-42): its moduli scaled to its shape are beyond the range of the model's "
         "numbers"},
    };
    const std::string original = ReadFileText(DataFile("elems_closed_form.s2k"));
    ASSERT_NE(original.find(fileLine), std::string::npos);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        ModelFile::ClearModel(session);
        std::string text = original;
        text.replace(text.find(fileLine), fileLine.size(), c.shape);
        const std::string source = (directory / "shape.s2k").string();
        WriteFileText(source, text);

        RecordingUi ui;
        const ModelFile::ForeignOpenResult imported =
            ModelFile::OpenForeign(session, source, std::make_unique<ReadSAP7XX>());
        ASSERT_TRUE(imported.read.completed) << imported.read.message;
        const std::string note = c.note;
        const bool general = !note.empty();
        EXPECT_EQ(imported.passedOver, general ? source + ": Section COL of line 14 " + note +
                                                     "; it is imported as a general section with the line's properties"
                                               : std::string());
        const std::string sections = DescribeSections();
        if (general) {
            const bool doubleChannel = std::string(c.shape).rfind("SH=2C", 0) == 0;
            EXPECT_EQ(sections, doubleChannel
                                    ? "COL BCSection " + fileProperties + " base CONC hinges - - - - - - - - -\n"
                                    : "COL BCSection03 " + fileProperties + " base -" + hinges);
        } else {
            EXPECT_EQ(sections.rfind("COL RECTANGULAR_SECTION ", 0), 0U) << sections;
        }

        std::string saved;
        ASSERT_NO_FATAL_FAILURE(ExpectSavedModelPeriods({0.18652, 0.23233}, saved));

        ModelFile::ClearModel(session);
        const ModelFile::OpenResult opened = ModelFile::Open(session, (directory / "MODEL.ipt").string());
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        EXPECT_EQ(opened.read.notes, std::vector<std::string>{});
        EXPECT_EQ(DescribeSections(), sections);
        const std::string again = (directory / "AGAIN.ipt").string();
        ASSERT_EQ(ModelFile::SaveAs(session, again), ModelFile::SaveStatus::Saved);
        EXPECT_EQ(ReadFileText(again), saved);
    }
}

}  // namespace
