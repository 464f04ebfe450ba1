#pragma once

#include "files/ReadKORVAL.h"
#include "model/ElementDB.h"
#include "model/EnergyGpDB.h"
#include "model/ForceGpDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "records/BCSectionFlyweight.h"
#include "records/JointElementProperties.h"
#include "records/MaterialKinds.h"
#include "records/PanelElementProperties.h"
#include "records/REZ.h"
#include "records/VelocityDepProperties.h"

#include "files/support/ReaderTestSupport.h"
#include "model/support/RecordingUi.h"
#include "records/support/CommaDecimalLocale.h"

#include <memory>
#include <string>

// Element readers at work: a model of nodes and records already in the stores (as the earlier
// read steps leave it), and model files holding the element records under test. The element
// store is emptied before the node store, whose nodes its elements point at.
class ElementReaderFixture : public ReaderFileTest {
protected:
    void SetUp() override
    {
        ElementDB::Instance()->Clear();
        ReaderFileTest::SetUp();
        // A frame bay 6 wide and 3 high in the X-Y plane, and a joint node beside N1.
        AddNode("N1", 1, 0, 0, 0);
        AddNode("N2", 2, 6, 0, 0);
        AddNode("N3", 3, 0, 3, 0);
        AddNode("N4", 4, 6, 3, 0);
        AddNode("N1a", 5, 0, 0, 0);
        steel = new ElasticFlyweight("STEEL", 2.0e8, 0.3);
        MaterialFlyweightFactory::Instance()->Add(steel);
        s1 = new BCSectionFlyweight("S1", 10, 1, 1, 1, 1, 1, 1, 1);
        SectionFlyweightFactory::Instance()->Add(s1);
        z1 = new REZ("Z1", {0.1F, 0.0F, 0.0F}, {0.2F, 0.0F, 0.0F});
        REZFactory::Instance()->Add(z1);
        EnergyGpDB::Instance()->AddGroup("EG1");
        ForceGpDB::Instance()->AddGroup("FG1");
        vd1 = new VelocityDepProperties("VD1", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER");
        VelocityDepPropertiesFactory::Instance()->Add(vd1);
        jp1 = new JointElementProperties("JP1", "JOINT_ELEMENT");
        JointElementPropertiesFactory::Instance()->Add(jp1);
        pp1 = new PanelElementProperties("PP1");
        PanelElementPropertiesFactory::Instance()->Add(pp1);
    }

    void TearDown() override
    {
        ElementDB::Instance()->Clear();
        ReaderFileTest::TearDown();
    }

    static Node* AddNode(const std::string& name, int number, float x, float y, float z)
    {
        auto node = std::make_unique<Node>(number, x, y, z);
        node->name = name;
        return NodeDB::Instance()->AdoptNode(std::move(node));
    }

    // Reads a model file of the given command lines between the header and "STOP".
    ReadResult Read(const std::string& body)
    {
        path = WriteFile("model.ipt", "KORVAL\nElements\nkN\nm\n" + body + "STOP\n");
        return reader.ReadFile(path);
    }

    static LineElement* Line(const std::string& name) { return ElementDB::Instance()->FindLineElementByName(name); }
    static JointElement* Joint(const std::string& name) { return ElementDB::Instance()->FindJointElementByName(name); }
    static PanelElement* Panel(const std::string& name) { return ElementDB::Instance()->FindPanelElementByName(name); }

    static AbsGroup* EnergyGroup(const char* name) { return EnergyGpDB::Instance()->FindGroup(name); }
    static AbsGroup* ForceGroup(const char* name) { return ForceGpDB::Instance()->FindGroup(name); }

    RecordingUi ui;
    ReadKORVAL reader;
    std::string path;
    MaterialFlyweight* steel = nullptr;
    SectionFlyweight* s1 = nullptr;
    REZ* z1 = nullptr;
    VelocityDepProperties* vd1 = nullptr;
    JointElementProperties* jp1 = nullptr;
    PanelElementProperties* pp1 = nullptr;
};
