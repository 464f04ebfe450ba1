// Sections made in the program in any order: general (engine-line) sections before and between
// shape sections. A save, an open of the saved file and a second save give the same bytes, and the
// open gives the sections in the order the file lists them.
#include "files/ModelFile.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/support/RecordingUi.h"
#include "records/BCSectionFlyweight.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/MaterialKinds.h"
#include "records/SectionFlyweight.h"
#include "records/SectionFlyweightFactory.h"
#include "records/ShapeSectionFlyweight.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ModelFileSectionOrder : public ModelFileTest {};

std::vector<std::string> SectionTags()
{
    std::vector<std::string> tags;
    for (const SectionFlyweight* section : SectionFlyweightFactory::Instance()->GetSections())
        tags.push_back(section->GetTag());
    return tags;
}

TEST_F(ModelFileSectionOrder, GeneralSectionsBeforeShapesSaveAsTheyComeBack)
{
    RecordingUi ui;
    auto* steel = new ElasticFlyweight("STEEL", 2e8, 0.3);
    ASSERT_TRUE(MaterialFlyweightFactory::Instance()->Add(steel));
    SectionFlyweightFactory& sections = *SectionFlyweightFactory::Instance();

    auto* first = new BCSectionFlyweight("GEN", 0.01, 2e-4, 3e-5, 1e-6, 2e-4, 3e-5, 0.004, 0.005);
    first->SetMaterial(steel);
    ASSERT_TRUE(sections.Add(first));
    auto* rect = new RectSectionFlyweight("R", 0.5, 0.4);
    for (int slot = 0; slot < SectionFlyweight::HingeSlotCount; ++slot)
        rect->SetHingeMaterial(static_cast<SectionFlyweight::HingeSlot>(slot), steel);
    ASSERT_TRUE(sections.Add(rect));
    auto* third = new BCSectionThirdFlyweight("GEN3", 0.02, 3e-4, 4e-5, 2e-6, 3e-4, 4e-5, 0.005, 0.006);
    for (int slot = 0; slot < SectionFlyweight::HingeSlotCount; ++slot)
        third->SetHingeMaterial(static_cast<SectionFlyweight::HingeSlot>(slot), steel);
    ASSERT_TRUE(sections.Add(third));
    auto* shape = new IShapeSectionFlyweight("W", 0.4, 0.2, 0.015, 0.01, 0.2, 0.015);
    ASSERT_TRUE(sections.Add(shape));
    ASSERT_EQ(SectionTags(), (std::vector<std::string>{"GEN", "R", "GEN3", "W"}));

    const std::string firstPath = (directory / "FIRST.ipt").string();
    ASSERT_EQ(ModelFile::SaveAs(session, firstPath), ModelFile::SaveStatus::Saved);
    const std::string firstText = ReadFileText(firstPath);
    // In the order they were made: a general section's engine line where it stands among the shape
    // sections' records, as the engine meets them.
    const auto at = [&firstText](const std::string& text) { return firstText.find(text); };
    ASSERT_NE(at("Section BCSection GEN "), std::string::npos) << firstText;
    ASSERT_NE(at("Section BCSection03 GEN3 "), std::string::npos) << firstText;
    EXPECT_LT(at("Section BCSection GEN "), at("GUI_Section RECTANGULAR_SECTION R "));
    EXPECT_LT(at("GUI_Section RECTANGULAR_SECTION R "), at("Section BCSection03 GEN3 "));
    EXPECT_LT(at("Section BCSection03 GEN3 "), at("GUI_Section I_SHAPE_SECTION W "));

    ModelFile::ClearModel(session);
    const ModelFile::OpenResult opened = ModelFile::Open(session, firstPath);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    EXPECT_EQ(SectionTags(), (std::vector<std::string>{"GEN", "R", "GEN3", "W"}));
    const std::string secondPath = (directory / "SECOND.ipt").string();
    ASSERT_EQ(ModelFile::SaveAs(session, secondPath), ModelFile::SaveStatus::Saved);
    EXPECT_TRUE(ReadFileText(secondPath) == firstText) << firstText << "\n---\n" << ReadFileText(secondPath);
}

}  // namespace
