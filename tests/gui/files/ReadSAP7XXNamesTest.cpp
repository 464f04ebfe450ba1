// Foreign text models whose names a model file cannot hold as written (an empty name, a material
// named 0, NUL bytes), and one whose general section stands before its shape sections: each is
// imported, saved as the main window saves, opened and saved again. The import says what it took
// otherwise than written, in notes; the model after the open is the model after the import, in
// the same order; the second file is byte for byte the first; and the engine runs the saved
// model. The inputs are the files of data/roundtrip, which the round-trip harness reads too.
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
#include "records/SectionFlyweight.h"
#include "records/SectionFlyweightFactory.h"
#include "support/EngineRun.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string DataFile(const std::string& name)
{
    return (std::filesystem::path(TestPaths::GoldenModel()).parent_path() / name).string();
}

// The model in store order: nodes, materials, sections (with the material their record names), members (beams, then
// columns, with their section), one line each.
struct Model {
    std::string nodes, materials, sections, members;
};

Model Describe()
{
    Model m;
    for (const Node* node : NodeDB::Instance()->GetPrimaryNodes()) m.nodes += node->name + " ";
    for (const MaterialFlyweight* material : MaterialFlyweightFactory::Instance()->Records())
        m.materials += material->GetTag() + " " + material->GetTypeWord() + "\n";
    for (const SectionFlyweight* section : SectionFlyweightFactory::Instance()->GetSections()) {
        // A general section's record names its base material, a shape section's its hinge materials.
        const MaterialFlyweight* material = section->GetMaterial() != nullptr
                                                ? section->GetMaterial()
                                                : section->GetHingeMaterial(SectionFlyweight::MzI);
        m.sections +=
            section->GetTag() + " " + section->GetTypeWord() + " " + (material ? material->GetTag() : "-") + "\n";
    }
    for (const LineElement* member : ElementDB::Instance()->GetAllLineElements())
        m.members += member->name + " " + (member->section ? member->section->GetTag() : "-") + "\n";
    return m;
}

struct Case {
    const char* file;  // under the test data folder
    // The notes of the import, exactly; the main window shows each after the file's path.
    std::vector<std::string> notes;
    Model imported;
    bool runnable;  // a model the engine can run (members, supports and masses)
};

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        // MAT1 and SEC1 are names of the file: the free names pass over them. A section's empty
        // MAT= and a member's empty SEC= name the records without a name.
        {"roundtrip/s2k_empty_names.s2k",
         {"Material of line 16 has no name; it is imported as MAT2",
          "Section of line 21 has no name; it is imported as SEC2"},
         {"1 2 3 4 ", "MAT2 Elastic\nMAT1 Elastic\n", "SEC1 I_SHAPE_SECTION MAT2\nSEC2 BCSection MAT1\n",
          "B1 SEC1\nC1 SEC2\nC2 SEC2\n"},
         true},
        // MAT1 names a section of the file: the material takes MAT2, and its sections keep it.
        {"roundtrip/s2k_material_zero.s2k",
         {"Material 0 of line 16: the model file reads \"0\" as none; it is imported as MAT2"},
         {"1 2 3 4 ", "MAT2 Bilinear\n", "MAT1 RECTANGULAR_SECTION MAT2\nBEAM BCSection MAT2\n",
          "B1 BEAM\nC1 MAT1\nC2 MAT1\n"},
         true},
        {"roundtrip/s2k_nul_names.s2k",
         {"NUL bytes dropped from line 6", "NUL bytes dropped from line 16", "NUL bytes dropped from line 19",
          "NUL bytes dropped from line 21"},
         {"1 2 3 4 ", "STEEL Elastic\n", "COL RECTANGULAR_SECTION STEEL\n", "B1 COL\nC1 COL\nC2 COL\n"},
         true},
        // The model file gives the shape sections back before the general ones: so does the import.
        {"roundtrip/s2k_general_before_shape.s2k",
         {},
         {"1 2 3 4 ", "STEEL Elastic\n",
          "COL RECTANGULAR_SECTION STEEL\nIB I_SHAPE_SECTION STEEL\nGEN BCSection STEEL\nGEN2 BCSection STEEL\n",
          "B1 GEN\nC1 COL\nC2 GEN2\n"},
         true},
        {"props_sections.s2k",
         {},
         {"1 ", "CONC Elastic\nSTEEL Bilinear\nGROUT Elastic\n",
          "COL RECTANGULAR_SECTION CONC\nBEAM I_SHAPE_SECTION STEEL\nTEE TEE_SECTION STEEL\n"
          "DISK CIRCLE_SECTION STEEL\nTUBE PIPE_SECTION STEEL\nGEN BCSection STEEL\n",
          ""},
         false},
    };
    return cases;
}

class ReadSAP7XXNames : public ModelFileTest {};

TEST_F(ReadSAP7XXNames, ImportSaveOpenSaveKeepsNamesOrderAndBytes)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.file);
        ModelFile::ClearModel(session);
        RecordingUi ui;
        const std::string path = DataFile(c.file);
        const ModelFile::ForeignOpenResult opened =
            ModelFile::OpenForeign(session, path, std::make_unique<ReadSAP7XX>());
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        EXPECT_EQ(opened.read.notes, c.notes);
        // The notes follow the records passed over, each on a line of its own after the path.
        std::string shown;
        for (const std::string& note : c.notes) shown += (shown.empty() ? "" : "\n") + path + ": " + note;
        const std::string& text = opened.passedOver;
        ASSERT_GE(text.size(), shown.size()) << text;
        EXPECT_EQ(text.substr(text.size() - shown.size()), shown) << text;
        if (!shown.empty() && text.size() > shown.size()) {
            EXPECT_EQ(text[text.size() - shown.size() - 1], '\n');
        }
        const Model imported = Describe();
        EXPECT_EQ(imported.nodes, c.imported.nodes);
        EXPECT_EQ(imported.materials, c.imported.materials);
        EXPECT_EQ(imported.sections, c.imported.sections);
        EXPECT_EQ(imported.members, c.imported.members);

        if (c.runnable) {
            ASSERT_TRUE(AddModeShapeCase());
        }
        const std::string first = (directory / "FIRST.ipt").string();
        ASSERT_EQ(ModelFile::SaveAs(session, first), ModelFile::SaveStatus::Saved);
        const std::string firstText = ReadFileText(first);

        ModelFile::ClearModel(session);
        const ModelFile::OpenResult reopened = ModelFile::Open(session, first);
        ASSERT_TRUE(reopened.read.completed) << reopened.read.message;
        EXPECT_TRUE(reopened.read.errorLog.empty());
        EXPECT_TRUE(reopened.read.notes.empty());
        // The same model, in the same order.
        const Model again = Describe();
        EXPECT_EQ(again.nodes, imported.nodes);
        EXPECT_EQ(again.materials, imported.materials);
        EXPECT_EQ(again.sections, imported.sections);
        EXPECT_EQ(again.members, imported.members);

        const std::string second = (directory / "SECOND.ipt").string();
        ASSERT_EQ(ModelFile::SaveAs(session, second), ModelFile::SaveStatus::Saved);
        EXPECT_TRUE(ReadFileText(second) == firstText) << firstText << "\n---\n" << ReadFileText(second);

        if (c.runnable) {
            const EngineRun run = EngineRun::Run(firstText);
            EXPECT_EQ(run.exitStatus, 0) << run.out << run.err << firstText;
            EXPECT_NE(run.ReadText(".Eigen").find("Period of Mode 3"), std::string::npos) << run.out;
        }
    }
}

}  // namespace
