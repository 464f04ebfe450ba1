// A foreign text model of a one-bay, one-storey frame (an elastic concrete and a bilinear steel,
// five section shapes, end offsets, a slab shell, restraints and masses) imported, saved as an
// input file, opened and saved again: the second file is byte for byte the first, and every
// node, restraint, mass, material, section, member and area of the import is there after the
// open, as the import made it.
#include "files/ModelFile.h"
#include "files/ReadSAP7XX.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/AREA.h"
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
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string DataFile(const std::string& name)
{
    return (std::filesystem::path(TestPaths::GoldenModel()).parent_path() / name).string();
}

// Numbers as the model file writes them (six significant digits): what a save can keep.
std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// One line per object of the model, sorted within each kind.
struct Description {
    std::vector<std::string> nodes, materials, sections, members, areas;
    bool operator==(const Description&) const = default;
};

Description Describe()
{
    Description d;
    for (const Node* node : NodeDB::Instance()->GetPrimaryNodes()) {
        std::string line =
            node->name + " at " + Number(node->x) + " " + Number(node->y) + " " + Number(node->z) + " dof";
        for (const std::int32_t flag : node->dofFlags) line += " " + std::to_string(flag);
        line += " mass";
        for (const double mass : node->lumpedMass) line += " " + Number(mass);
        d.nodes.push_back(line);
    }
    for (const MaterialFlyweight* material : MaterialFlyweightFactory::Instance()->Records()) {
        std::string line = material->GetTag() + " " + material->GetTypeWord();
        for (std::size_t k = 0; k < material->ParameterCount(); ++k) line += " " + Number(material->GetParameter(k));
        d.materials.push_back(line);
    }
    for (const SectionFlyweight* section : SectionFlyweightFactory::Instance()->GetSections()) {
        std::string line = section->GetTag() + " " + section->GetTypeWord();
        for (const double value : section->properties) line += " " + Number(value);
        for (int slot = 0; slot < SectionFlyweight::HingeSlotCount; ++slot) {
            const MaterialFlyweight* m = section->GetHingeMaterial(static_cast<SectionFlyweight::HingeSlot>(slot));
            line += " " + (m == nullptr ? std::string("-") : m->GetTag());
        }
        d.sections.push_back(line);
    }
    for (const LineElement* member : ElementDB::Instance()->GetAllLineElements()) {
        std::string line = member->name + " " + member->GetMemberType() + " " + member->nodeI->name + "-" +
                           member->nodeJ->name + " section " +
                           (member->section == nullptr ? "-" : member->section->GetTag()) + " angle " +
                           Number(member->angle) + " zone";
        if (const REZ* zone = member->rigidEndZone) {
            line += " " + zone->GetTag();
            for (const float v : zone->offsetI) line += " " + Number(v);
            for (const float v : zone->offsetJ) line += " " + Number(v);
        }
        d.members.push_back(line);
    }
    for (const AREA* area : ElementDB::Instance()->areas) {
        std::string line = area->name;
        for (const Node* corner : area->corners) line += " " + corner->name;
        d.areas.push_back(line);
    }
    for (auto* list : {&d.nodes, &d.materials, &d.sections, &d.members, &d.areas})
        std::sort(list->begin(), list->end());
    return d;
}

std::string Text(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

class ReadSAP7XXRoundTrip : public ModelFileTest {};

TEST_F(ReadSAP7XXRoundTrip, ImportedModelSavesOpensAndSavesTheSameBytes)
{
    RecordingUi ui;
    const ModelFile::ForeignOpenResult opened0 =
        ModelFile::OpenForeign(session, DataFile("elems_round_trip.s2k"), std::make_unique<ReadSAP7XX>());
    ASSERT_TRUE(opened0.read.completed) << opened0.read.message;
    EXPECT_EQ(opened0.passedOver, "");
    const Description imported = Describe();

    // What the file holds came in: eight joints, two materials, five sections, nine members (two
    // with zones at both or one end), one slab.
    EXPECT_EQ(imported.nodes.size(), 8U) << Text(imported.nodes);
    EXPECT_EQ(imported.materials.size(), 2U) << Text(imported.materials);
    EXPECT_EQ(imported.sections.size(), 5U) << Text(imported.sections);
    ASSERT_EQ(imported.members.size(), 9U) << Text(imported.members);
    EXPECT_EQ(imported.areas, std::vector<std::string>{"AREA_1 5 6 8 7"});
    // File U1, U2, U3 are the model's X, Z, Y; R3 turns about the model's Y.
    for (const std::string& node : {std::string("4 at 6 0 -5 dof 0 -1 0 0 0 0 mass"),
                                    std::string("8 at 6 3.5 -5 dof 0 0 0 0 0 0 mass 3 0 3 0 0.4 0")})
        EXPECT_NE(std::find(imported.nodes.begin(), imported.nodes.end(), node), imported.nodes.end())
            << node << "\n"
            << Text(imported.nodes);
    const std::vector<std::string> zoned = {
        // IOFF=0.3 up the column from joint 1; JOFF=0.25 down from joint 8 (3.5 above joint 4);
        // 0.2 at both ends of a beam 6 along X.
        "C1 COLUMN 1-5 section COL angle 0 zone C1_REZ 0 0.3 0 0 0 0",
        "C4 COLUMN 4-8 section COL angle 0 zone C4_REZ 0 0 0 0 0.25 0",
        "B1 BEAM 5-6 section IB angle 0 zone B1_REZ 0.2 0 0 0.2 0 0",
    };
    for (const std::string& member : zoned)
        EXPECT_NE(std::find(imported.members.begin(), imported.members.end(), member), imported.members.end())
            << member << "\n"
            << Text(imported.members);

    // A mode-shape case, so that the engine has something to run on the saved file.
    ASSERT_TRUE(AddModeShapeCase());

    const std::string first = (directory / "MODEL.ipt").string();
    ASSERT_EQ(ModelFile::SaveAs(session, first), ModelFile::SaveStatus::Saved);
    const std::string firstText = ReadFileText(first);

    ModelFile::ClearModel(session);
    const ModelFile::OpenResult opened = ModelFile::Open(session, first);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    EXPECT_TRUE(opened.read.errorLog.empty());
    const Description reopened = Describe();
    EXPECT_EQ(Text(reopened.nodes), Text(imported.nodes));
    EXPECT_EQ(Text(reopened.materials), Text(imported.materials));
    EXPECT_EQ(Text(reopened.sections), Text(imported.sections));
    EXPECT_EQ(Text(reopened.members), Text(imported.members));
    EXPECT_EQ(Text(reopened.areas), Text(imported.areas));

    const std::string second = (directory / "AGAIN.ipt").string();
    ASSERT_EQ(ModelFile::SaveAs(session, second), ModelFile::SaveStatus::Saved);
    EXPECT_TRUE(ReadFileText(second) == firstText) << firstText << "\n---\n" << ReadFileText(second);

    // The saved model is one the engine runs.
    const EngineRun run = EngineRun::Run(firstText);
    EXPECT_EQ(run.exitStatus, 0) << run.out << run.err << firstText;
    EXPECT_NE(run.ReadText(".Eigen").find("Period of Mode 3"), std::string::npos);
}

}  // namespace
