#pragma once

#include "ModelDescription.h"
#include "RecordingUi.h"
#include "model/AbsCommand.h"
#include "model/CommandHistoryCenter.h"
#include "model/ElementDB.h"
#include "model/EnergyGpDB.h"
#include "model/ForceGpDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/LoadCaseFactory.h"
#include "model/NodeDB.h"
#include "records/REZFactory.h"
#include "records/SectionFlyweightFactory.h"
#include "records/VelocityDepPropertiesFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Cleared stores and an empty history around each test of the edit commands. Grid: X 0 5 10,
// Y 0 3 6, Z 0 4; the X-Y plane at Z = 0 is shown; tolerances as the stores are created.
class CommandFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearAll();
        grid->gridLines = {{ViewPlaneYZ, {0, 5, 10}}, {ViewPlaneZX, {0, 3, 6}}, {ViewPlaneXY, {0, 4}}};
        nodes->planeTolerance = nodes->duplicateTolerance = 0.001F;
        elements->levelTolerance = elements->plumbTolerance = 0.01F;
        Show(ViewPlaneXY, 1);
    }
    void TearDown() override { ClearAll(); }

    void ClearAll()
    {
        history->Clear();
        elements->Clear();
        nodes->Clear();
        grid->Reset();
        grid->currentInclinedPlane = nullptr;
        LoadCaseFactory::Instance()->Clear();
        EnergyGpDB::Instance()->Clear();
        ForceGpDB::Instance()->Clear();
        SectionFlyweightFactory::Instance()->Clear();
        REZFactory::Instance()->Clear();
        VelocityDepPropertiesFactory::Instance()->Clear();
    }

    // What the main window does when the user picks a view plane.
    void Show(int planeType, int gridLine)
    {
        shownType = planeType;
        shownLine = gridLine;
        elements->SetViewPlane(planeType, gridLine);
    }

    // What the creators do: execute, then push.
    template <typename C>
    C* Run(std::unique_ptr<C> command)
    {
        C* c = command.get();
        c->Execute();
        history->Push(std::move(command));
        return c;
    }
    // The main window's undo and redo: the stores are set to the shown plane again afterwards.
    void Undo()
    {
        history->Undo();
        elements->SetViewPlane(shownType, shownLine);
    }
    void Redo()
    {
        history->Redo();
        elements->SetViewPlane(shownType, shownLine);
    }

    static std::string Describe(bool names = true, bool storeOrder = true)
    {
        return ModelDescription::Describe({names, storeOrder});
    }

    static std::vector<std::string> Names(const std::vector<LineElement*>& list)
    {
        std::vector<std::string> names;
        for (const LineElement* e : list) names.push_back(e->name);
        return names;
    }

    RecordingUi ui;
    GridDB* grid = GridDB::Instance();
    NodeDB* nodes = NodeDB::Instance();
    ElementDB* elements = ElementDB::Instance();
    CommandHistoryCenter* history = CommandHistoryCenter::Instance();
    int shownType = ViewPlaneXY;
    int shownLine = 1;
};
