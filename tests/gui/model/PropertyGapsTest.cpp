// Line elements saved without the material or section their engine lines name, and dampers saved
// without a property set: every save names them, by kind and what they lack, and writes the file
// all the same. The analysis program stops on such a save at the first of them, and runs a save
// whose dampers lack a set without those dampers; an element made so (added, converted, or read
// from a file that gave it so) is named alike, and the gravity runs' variants name what their own
// file gives the analysis program.
#include "model/PropertyGaps.h"
#include "files/ModelFile.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/ModelEditActions.h"
#include "model/Selection.h"
#include "model/support/QuietEditHost.h"
#include "model/support/RecordingUi.h"
#include "records/BCSectionFlyweight.h"
#include "records/SectionFlyweightFactory.h"
#include "records/VelocityDepProperties.h"
#include "records/VelocityDepPropertiesFactory.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Two bays of columns on fixed bases (N1, N4, N6), the load at N2. VD1 gives its spring by a
// stiffness, VD2 by a section it does not name.
const std::string kModel = "KORVAL\nElements without properties\nkN\nm\n"
                           "Material Elastic STEEL 2e8\n"
                           "Section BCSection S1 STEEL 0 0.01 2e-4 2e-4 1e-5 1e-3 1e-3 0 0\n"
                           "GUI_DAPMER_PROPERTIES  VD1  KELVIN_MODEL  DEFINED_By_STIFFNESS  1000  "
                           "DEFINED_By_DAMPER  35  0.4\n"
                           "GUI_DAPMER_PROPERTIES  VD2  KELVIN_MODEL  DEFINED_By_SECTION  GUI_Unidefined!  "
                           "DEFINED_By_DAMPER  35  0.4\n"
                           "Node N1 0 0 0\nNode N2 0 3 0\nNode N3 4 3 0\nNode N4 4 0 0\nNode N5 8 3 0\n"
                           "Node N6 8 0 0\n"
                           "DOF N1 -1 -1 -1 -1 -1 -1\nDOF N4 -1 -1 -1 -1 -1 -1\nDOF N6 -1 -1 -1 -1 -1 -1\n"
                           "Element BeamColumn C1 N1 N2 S1\nElement BeamColumn C2 N4 N3 S1\n"
                           "Element BeamColumn C3 N6 N5 S1\n"
                           "LoadPattern NodalLoad DL N2 10 0 0 0 0 0\n"
                           "Analysis Gravity DL 1\n"
                           "STOP\n";

const std::string kStops =
    "These elements lack a material or a section, and the analysis program stops at the first of them:";
const std::string kLeftOut = "These dampers lack a property set, and the analysis program runs without them:";

LineElement* Add(ElementType kind, const std::string& name, const std::string& i, const std::string& j)
{
    return ElementDB::Instance()->AdoptLineElement(std::make_unique<LineElement>(kind, name, i, j));
}

LineElement* Element(const std::string& name) { return ElementDB::Instance()->FindLineElementByName(name); }

// A beam-column section S2 without a material, as a section defined before its material is chosen.
SectionFlyweight* SectionWithoutMaterial()
{
    auto section = std::make_unique<BCSectionFlyweight>("S2", 0.01, 2e-4, 2e-4, 1e-5, 1e-3, 1e-3, 0.0, 0.0);
    SectionFlyweight* made = section.get();
    EXPECT_TRUE(SectionFlyweightFactory::Instance()->Add(made));
    section.release();
    return made;
}

// VD3: a set that gives its spring by the section S2, which has no material.
VelocityDepProperties* SetOnSectionWithoutMaterial()
{
    SectionFlyweight* section = SectionWithoutMaterial();
    auto set =
        std::make_unique<VelocityDepProperties>("VD3", "KELVIN_MODEL", "DEFINED_By_SECTION", "DEFINED_By_DAMPER");
    set->C = 35.0;
    set->eta = 0.4;
    set->SetSection(section);
    VelocityDepProperties* made = set.get();
    EXPECT_TRUE(VelocityDepPropertiesFactory::Instance()->Add(made));
    set.release();
    return made;
}

class PropertyGapsTest : public ModelFileTest {
protected:
    // The note a save shows, or nothing when it shows none; the save must be written.
    std::vector<std::string> SaveNotes(std::string& saved, const std::string& name)
    {
        ui.messages.clear();
        saved = SaveText(name);
        EXPECT_NE(saved.find("STOP"), std::string::npos);
        return ui.messages;
    }

public:
    // The main window's edits, with the answers the user gives.
    RecordingUi ui;
    Selection selection;
    QuietEditHost host;
    ModelEditActions actions{selection, host};
};

TEST_F(PropertyGapsTest, EverySaveNamesTheElementsTheAnalysisProgramStopsAtOrRunsWithout)
{
    struct Case {
        const char* what;
        std::function<void(PropertyGapsTest&)> make;
        std::string note;        // empty: the save says nothing
        std::string engineStop;  // what the engine's stop on the save says; empty: it runs through
    };
    const std::vector<Case> cases = {
        {"every element with its records",
         [](PropertyGapsTest&) {
             Add(kTruss, "T1", "N1", "N3")->SetSection(SectionFlyweightFactory::Instance()->Find("S1"));
             Add(kDamper, "D1", "N4", "N5")
                 ->SetVelocityDepProperties(VelocityDepPropertiesFactory::Instance()->Find("VD1"));
         },
         "", ""},
        {"a truss added without a section", [](PropertyGapsTest&) { Add(kTruss, "T1", "N1", "N3"); },
         kStops + "\nTruss T1: no section.",
         "Material: Undefined! doesn't exist!\nMaterial assigned error in Element T1!"},
        {"a beam-column added without a section", [](PropertyGapsTest&) { Add(kBeamColumn, "B1", "N2", "N3"); },
         kStops + "\nBeam-column B1: no section.",
         "Section: Undefined! doesn't exist!\nSection assigned error in Element B1!"},
        {"a truss on a section without a material",
         [](PropertyGapsTest&) { Add(kTruss, "T1", "N1", "N3")->SetSection(SectionWithoutMaterial()); },
         kStops + "\nTruss T1: section S2 has no material.",
         "Material: 0 doesn't exist!\nMaterial assigned error in Section S2!"},
        {"a damper without a property set", [](PropertyGapsTest&) { Add(kDamper, "D1", "N4", "N5"); },
         kLeftOut + "\nDamper D1: no property set.", ""},
        {"a damper whose set gives its spring by a section it lacks",
         [](PropertyGapsTest&) {
             Add(kDamper, "D1", "N4", "N5")
                 ->SetVelocityDepProperties(VelocityDepPropertiesFactory::Instance()->Find("VD2"));
         },
         kStops + "\nDamper D1: property set VD2 has no section.",
         "Material: Undefined! doesn't exist!\nMaterial assigned error in Element D1!"},
        {"a damper whose set's section has no material",
         [](PropertyGapsTest&) {
             Add(kDamper, "D1", "N4", "N5")->SetVelocityDepProperties(SetOnSectionWithoutMaterial());
         },
         kStops + "\nDamper D1: section S2 of property set VD3 has no material.",
         "Material: 0 doesn't exist!\nMaterial assigned error in Section S2!"},
        {"every kind at once: by kind, the elements that lack the same named together",
         [](PropertyGapsTest&) {
             Add(kTruss, "T1", "N1", "N3");
             Add(kBeamColumn, "B1", "N2", "N3");
             Add(kTruss, "T2", "N4", "N2");
             Add(kDamper, "D1", "N4", "N5");
             Add(kDamper, "D2", "N3", "N6")
                 ->SetVelocityDepProperties(VelocityDepPropertiesFactory::Instance()->Find("VD2"));
         },
         kStops +
             "\nTrusses T1 and T2: no section.\nBeam-column B1: no section.\nDamper D2: property set VD2 has no "
             "section.\n\n" +
             kLeftOut + "\nDamper D1: no property set.",
         "Section: Undefined! doesn't exist!\nSection assigned error in Element B1!"},
        {"converted: a truss without a section to a beam-column, a column to a damper",
         [](PropertyGapsTest& t) {
             Add(kTruss, "T1", "N1", "N3");
             t.selection.SelectedLineElements = {Element("T1")};
             t.actions.ConvertToBeamColumn();
             t.selection.SelectedLineElements = {Element("C3")};
             t.actions.ConvertToDamper();
             ASSERT_EQ(Element("T1")->kind, kBeamColumn);
             ASSERT_EQ(Element("C3")->kind, kDamper);
         },
         kStops + "\nBeam-column T1: no section.\n\n" + kLeftOut + "\nDamper C3: no property set.",
         "Section: Undefined! doesn't exist!\nSection assigned error in Element T1!"},
        {"converted: a beam-column without a section to a truss",
         [](PropertyGapsTest& t) {
             Add(kBeamColumn, "B1", "N2", "N3");
             t.selection.SelectedLineElements = {Element("B1")};
             t.actions.ConvertToTruss();
             ASSERT_EQ(Element("B1")->kind, kTruss);
         },
         kStops + "\nTruss B1: no section.",
         "Material: Undefined! doesn't exist!\nMaterial assigned error in Element B1!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenText(kModel);
        c.make(*this);
        std::string saved;
        const std::vector<std::string> notes = SaveNotes(saved, "first.ipt");
        EXPECT_EQ(notes, c.note.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.note});

        // The analysis program's own run of the save: it stops at what the note names (at a
        // section without a material, at the section's own line), or runs without the dampers.
        const EngineRun run = EngineRun::Run(saved);
        if (c.engineStop.empty()) {
            EXPECT_EQ(run.exitStatus, 0) << run.err << "\n" << saved;
        } else {
            EXPECT_EQ(run.exitStatus, 1) << saved;
            EXPECT_NE(run.err.find(c.engineStop + "\n"), std::string::npos) << run.err;
        }

        // Read back from the file so: the next save names the same elements.
        OpenText(saved);
        std::string again;
        EXPECT_EQ(SaveNotes(again, "second.ipt"), notes);
    }
}

// An element the model file names a section for that the model does not define: the save names
// the section, as the open did.
TEST_F(PropertyGapsTest, AnElementReadWithASectionTheModelDoesNotDefineIsNamedWithIt)
{
    std::string model = kModel;
    model.insert(model.find("LoadPattern"), "Element BeamColumn B9 N2 N3 S9\n");
    OpenText(model);
    std::string saved;
    EXPECT_EQ(SaveNotes(saved, "first.ipt"),
              std::vector<std::string>{kStops + "\nBeam-column B9: section S9 is not defined."});
    const EngineRun run = EngineRun::Run(saved);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("Section: S9 doesn't exist!\nSection assigned error in Element B9!\n"), std::string::npos)
        << run.err;
}

// The gravity runs' variants: the gravity-only file gives every element as a save does; the file
// without braces gives a truss brace its line (with area 0) and a beam-column or damper brace none,
// so only the truss brace stops the analysis program there.
TEST_F(PropertyGapsTest, TheGravityRunsVariantsNameWhatTheirOwnFileGives)
{
    OpenText(kModel);
    Add(kTruss, "T1", "N1", "N3");
    Add(kBeamColumn, "B2", "N4", "N2");
    Add(kDamper, "D1", "N4", "N5");
    ASSERT_EQ(ElementDB::Instance()->braces.size(), 3U);
    std::string saved;
    SaveNotes(saved, "model.ipt");
    const std::string both = kStops + "\nTruss T1: no section.\nBeam-column B2: no section.\n\n" + kLeftOut +
                             "\nDamper D1: no property set.";

    struct Variant {
        const char* what;
        std::function<ModelFile::SaveStatus(const std::string&)> write;
        std::string note;
        std::string engineStop;
    };
    const Variant variants[] = {
        {"gravity only", [this](const std::string& path) { return ModelFile::SaveGravityOnly(session, path); }, both,
         "Material: Undefined! doesn't exist!\nMaterial assigned error in Element T1!"},
        {"without braces", [this](const std::string& path) { return ModelFile::SaveWithoutBraces(session, path); },
         kStops + "\nTruss T1: no section.",
         "Material: Undefined! doesn't exist!\nMaterial assigned error in Element T1!"},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.what);
        ui.messages.clear();
        const std::string path = (directory / "variant.ipt").string();
        ASSERT_EQ(v.write(path), ModelFile::SaveStatus::Saved);
        EXPECT_EQ(ui.messages, std::vector<std::string>{v.note});
        const EngineRun run = EngineRun::Run(ReadWhole(path));
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_NE(run.err.find(v.engineStop + "\n"), std::string::npos) << run.err;
    }
}

}  // namespace
