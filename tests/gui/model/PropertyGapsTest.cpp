// Elements saved without the material or section their engine lines name (line elements, panels,
// joints), and dampers and joints saved without a property set: every save names them, by kind
// and what they lack, in the order of the file, and writes the file all the same. The analysis
// program stops on such a save at the first of them, and runs a save whose dampers and joints lack
// a set without those; an element made so (added, converted, or read from a file that gave it so)
// is named alike, the open of the saved file names them too, and the gravity runs' variants name
// what their own file gives the analysis program.
#include "model/PropertyGaps.h"
#include "files/FilePropertyGaps.h"
#include "files/ModelFile.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/ElementDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/ModelEditActions.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "model/Selection.h"
#include "model/support/QuietEditHost.h"
#include "model/support/RecordingUi.h"
#include "records/BCSectionFlyweight.h"
#include "records/JointElementProperties.h"
#include "records/JointElementPropertiesFactory.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/PanelElementProperties.h"
#include "records/PanelElementPropertiesFactory.h"
#include "records/SectionFlyweightFactory.h"
#include "records/VelocityDepProperties.h"
#include "records/VelocityDepPropertiesFactory.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// A panel P<n> in the bay N1 N4 N3 N2, with the set when one is given.
PanelElement* AddPanel(PanelElementProperties* set = nullptr)
{
    NodeDB& nodes = *NodeDB::Instance();
    PanelElement* panel = ElementDB::Instance()->AddPanelElement(
        ViewPlaneXY, {nodes.FindNode("N1"), nodes.FindNode("N4"), nodes.FindNode("N3"), nodes.FindNode("N2")});
    EXPECT_NE(panel, nullptr);
    if (panel != nullptr && set != nullptr) panel->SetPanelElementProperties(set);
    return panel;
}

// The panel set WALL, 0.2 thick, without a material.
PanelElementProperties* WallWithoutMaterial()
{
    auto set = std::make_unique<PanelElementProperties>("WALL");
    set->thickness = 0.2F;
    EXPECT_TRUE(PanelElementPropertiesFactory::Instance()->Add(set.get()));
    return set.release();
}

// A joint J<n> at the top of column C1 (N2 and a twin of it that turns about Z), with the set
// when one is given; the beam-column BT on S1 runs from the twin to the top of C2, so that the
// frame stands without the joint too (it is a hinge then).
JointElement* AddJoint(JointElementProperties* set = nullptr)
{
    NodeDB& nodes = *NodeDB::Instance();
    nodes.viewPlaneType = ViewPlaneXY;
    Node* top = nodes.FindNode("N2");
    Node* twin = nodes.AddTwinNodes({top});
    EXPECT_NE(twin, nullptr);
    if (twin == nullptr) return nullptr;
    auto beam = std::make_unique<LineElement>(kBeamColumn, twin, nodes.FindNode("N3"));
    beam->name = "BT";
    ElementDB::Instance()
        ->AdoptLineElement(std::move(beam))
        ->SetSection(SectionFlyweightFactory::Instance()->Find("S1"));
    ElementDB::Instance()->AddJointElements({{top, twin}});
    JointElement* joint = ElementDB::Instance()->joints.empty() ? nullptr : ElementDB::Instance()->joints.back();
    EXPECT_NE(joint, nullptr);
    if (joint != nullptr && set != nullptr) joint->SetJointElementProperties(set);
    return joint;
}

// A joint set of the form, without the materials of the degrees of freedom lacking (all of a
// rotational set's one), the others STEEL.
JointElementProperties* JointSet(const std::string& tag, const std::string& form,
                                 const std::vector<std::size_t>& lacking)
{
    auto set = std::make_unique<JointElementProperties>(tag, form);
    MaterialFlyweight* steel = MaterialFlyweightFactory::Instance()->Find("STEEL");
    set->ki = 1000.0F;
    set->axisWord = "RZ";
    for (std::size_t dof = 0; dof < JointElementProperties::kDofCount; ++dof) {
        set->c[dof] = 1.0F;
        set->eta[dof] = 1.0F;
        if (std::find(lacking.begin(), lacking.end(), dof) == lacking.end()) set->SetDofMaterial(dof, steel);
    }
    EXPECT_TRUE(JointElementPropertiesFactory::Instance()->Add(set.get()));
    return set.release();
}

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
    // Saves the model and reads it back, as a user saves, closes and opens it again: the elements
    // of the file take the places the file gives them, and those added then come after them.
    void SaveAndOpenAgain()
    {
        std::string saved;
        SaveNotes(saved, "before.ipt");
        OpenText(saved);
    }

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
        {"every kind at once: in the file's order (the beam before the braces), the elements of a kind that "
         "lack the same named together",
         [](PropertyGapsTest&) {
             Add(kTruss, "T1", "N1", "N3");
             Add(kBeamColumn, "B1", "N2", "N3");
             Add(kTruss, "T2", "N4", "N2");
             Add(kDamper, "D1", "N4", "N5");
             Add(kDamper, "D2", "N3", "N6")
                 ->SetVelocityDepProperties(VelocityDepPropertiesFactory::Instance()->Find("VD2"));
         },
         kStops +
             "\nBeam-column B1: no section.\nTrusses T1 and T2: no section.\nDamper D2: property set VD2 has no "
             "section.\n\n" +
             kLeftOut + "\nDamper D1: no property set.",
         "Section: Undefined! doesn't exist!\nSection assigned error in Element B1!"},
        {"a panel added without a property set", [](PropertyGapsTest&) { AddPanel(); },
         kStops + "\nPanel P1: no property set.",
         "Material: !MATERIAL doesn't exist!\nMaterial assigned error in Element P1!"},
        {"a panel whose property set has no material", [](PropertyGapsTest&) { AddPanel(WallWithoutMaterial()); },
         kStops + "\nPanel P1: property set WALL has no material.",
         "Material: !MATERIAL doesn't exist!\nMaterial assigned error in Element P1!"},
        {"a joint without a property set", [](PropertyGapsTest&) { AddJoint(); },
         "These joints lack a property set, and the analysis program runs without them:\nJoint J1: no property set.",
         ""},
        {"a damper and a joint without a property set",
         [](PropertyGapsTest&) {
             Add(kDamper, "D1", "N4", "N5");
             AddJoint();
         },
         "These dampers and joints lack a property set, and the analysis program runs without them:\nDamper D1: no "
         "property set.\nJoint J1: no property set.",
         ""},
        {"a rotational joint whose property set has no material",
         [](PropertyGapsTest&) { AddJoint(JointSet("HINGE", "JOINT_ELEMENT", {0})); },
         kStops + "\nJoint J1: property set HINGE has no material.",
         "Material: GUI_UNDEFINED! doesn't exist!\nMaterial assigned error in Element J1!"},
        {"a six-DOF joint whose property set lacks two materials",
         [](PropertyGapsTest&) {
             AddJoint(JointSet("SIXD", "6DJOINT_ELEMENT", {1, 5}));
         },
         kStops + "\nJoint J1: property set SIXD has no material for DY and RZ.",
         "Material: GUI_UNDEFINED! doesn't exist!\nMaterial assigned error in Element J1!"},
        {"a joint of a file before a beam-column added since: the joint first, as the file has it",
         [](PropertyGapsTest& t) {
             AddJoint(JointSet("HINGE", "JOINT_ELEMENT", {0}));
             t.SaveAndOpenAgain();
             Add(kBeamColumn, "B1", "N2", "N3");
             AddPanel();
         },
         kStops +
             "\nJoint J1: property set HINGE has no material.\nBeam-column B1: no section.\nPanel P1: no property set.",
         "Material: GUI_UNDEFINED! doesn't exist!\nMaterial assigned error in Element J1!"},
        {"a joint without a property set of a file before a beam-column added since: its record stays before the "
         "beam-column's line",
         [](PropertyGapsTest& t) {
             AddJoint();
             t.SaveAndOpenAgain();
             Add(kBeamColumn, "B1", "N2", "N3");
         },
         kStops + "\nBeam-column B1: no section.\n\nThese joints lack a property set, and the analysis program runs "
                  "without them:\nJoint J1: no property set.",
         "Section: Undefined! doesn't exist!\nSection assigned error in Element B1!"},
        {"a section without a material: the analysis program stops at its line, before any element line",
         [](PropertyGapsTest&) {
             Add(kBeamColumn, "B1", "N2", "N3");
             Add(kTruss, "T1", "N1", "N3")->SetSection(SectionWithoutMaterial());
         },
         kStops + "\nTruss T1: section S2 has no material.\nBeam-column B1: no section.",
         "Material: 0 doesn't exist!\nMaterial assigned error in Section S2!"},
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
        // The file alone gives the same words: the note of the file as last saved.
        EXPECT_EQ(FilePropertyGaps::Note(saved), c.note);

        // The analysis program's own run of the save: it stops at what the note names (at a
        // section without a material, at the section's own line), or runs without the dampers.
        const EngineRun run = EngineRun::Run(saved);
        if (c.engineStop.empty()) {
            EXPECT_EQ(run.exitStatus, 0) << run.err << "\n" << saved;
        } else {
            EXPECT_EQ(run.exitStatus, 1) << saved;
            EXPECT_NE(run.err.find(c.engineStop + "\n"), std::string::npos) << run.err;
        }

        // Read back from the file so: the open takes what the save wrote and names the same
        // elements with the same words, and the next save writes the same file and names them too.
        ModelFile::ClearModel(session);
        const ModelFile::OpenResult opened = ModelFile::Open(session, WriteFile("model.ipt", saved));
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        EXPECT_EQ(opened.read.notes, std::vector<std::string>{});
        EXPECT_EQ(opened.read.propertyGaps, notes.empty() ? std::string() : notes.front());
        std::string again;
        EXPECT_EQ(SaveNotes(again, "second.ipt"), notes);
        EXPECT_EQ(again, saved);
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
