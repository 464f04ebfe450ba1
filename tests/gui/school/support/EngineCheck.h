#pragma once

#include "base/units/UnitControlCenter.h"
#include "files/ModelFile.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/support/RecordingUi.h"
#include "records/SectionFlyweight.h"

#include "Format/ResultLayout.h"
#include "Format/StepFileReader.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

// What the engine runs of the school-building sections share: reading a node's last displacement
// back from the run, and a model of kgf and cm in a store of its own with the nodes numbered as
// they are made.
namespace EngineCheck {

// The node's displacement along the degree of freedom at the last step of the run.
inline double LastDisplacement(const EngineRun& run, std::int64_t nodeCount, std::int64_t node, int dof)
{
    Format::StepFileReader reader = Format::StepFileReader::Nodes(run.modelPath, nodeCount);
    std::vector<double> record(Format::NodeRecord::kDoubles);
    EXPECT_GT(reader.Steps(), 0);
    const Format::ReadStatus status = reader.Read(reader.Steps() - 1, node, record.data());
    if (!status) ADD_FAILURE() << status.Message();
    return record[Format::NodeRecord::Response(0, dof)];
}

// An empty model in kgf and cm, element counters reset.
class SchoolModelTest : public ModelFileTest {
protected:
    void SetUp() override
    {
        ModelFileTest::SetUp();
        LineElement::ResetCounters();
        UnitControlCenter::Instance()->Read("kgf", "cm");
    }

    // A node at the point, numbered after the ones made before it.
    Node* At(float x, float y, float z)
    {
        return NodeDB::Instance()->AdoptNode(std::make_unique<Node>(++madeNodes, x, y, z));
    }

    // A column of the section standing L along Y from a base fixed in all six DOFs, on a grid of
    // 0 and 500 along X and Y and 0 and gridZ along Z; the base is node 1, the tip node 2 of the
    // nodes made since madeNodes was 0.
    struct Column {
        LineElement* element;
        Node* top;
    };
    Column StandingColumn(SectionFlyweight* section, double L, float gridZ)
    {
        GridDB* grid = GridDB::Instance();
        grid->gridLines[ViewPlaneYZ] = {0, 500};
        grid->gridLines[ViewPlaneZX] = {0, gridZ};
        grid->gridLines[ViewPlaneXY] = {0, 500};
        NodeDB::Instance()->SetViewPlane(ViewPlaneXY, 1);
        Node* base = At(0, 0, 0);
        Node* top = At(0, static_cast<float>(L), 0);
        base->dofFlags.assign({-1, -1, -1, -1, -1, -1});
        base->UpdateRestraintType();
        LineElement* element =
            ElementDB::Instance()->AdoptLineElement(std::make_unique<LineElement>(kBeamColumn, base, top));
        element->SetSection(section);
        return {element, top};
    }

    RecordingUi ui;
    int madeNodes = 0;
};

}  // namespace EngineCheck
