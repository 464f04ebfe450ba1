#pragma once

#include "files/ModelFile.h"
#include "files/ModelFileSession.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "model/support/RecordingUi.h"

#include "dialogs/support/RecordingContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The assignment dialogs' tests: empty stores before and after each test, and a few nodes and
// elements made straight into the stores.
class AssignmentFixture : public ::testing::Test {
protected:
    void SetUp() override { ModelFile::ClearModel(session); }
    void TearDown() override { ModelFile::ClearModel(session); }

    Node* MakeNode(const std::string& name, float x, float y, float z, bool primary = true)
    {
        auto node = std::make_unique<Node>(++madeNodes, x, y, z);
        node->name = name;
        node->primary = primary ? 1 : 0;
        node->dofFlags.assign(6, Node::kFree);
        return NodeDB::Instance()->AdoptNode(std::move(node));
    }
    LineElement* Line(ElementType kind, const std::string& name, Node* i, Node* j)
    {
        auto element = std::make_unique<LineElement>(kind, i, j);
        element->name = name;
        return ElementDB::Instance()->AdoptLineElement(std::move(element));
    }
    PanelElement* Panel(const std::string& name, Node* a, Node* b, Node* c, Node* d)
    {
        auto panel = std::make_unique<PanelElement>(ViewPlaneXY, a, b, c, d);
        panel->name = name;
        return ElementDB::Instance()->AdoptPanelElement(std::move(panel));
    }

    ModelFileSession session;
    RecordingUi ui;
    RecordingContext context;
    int madeNodes = 0;
};
