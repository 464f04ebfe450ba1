#pragma once

#include "base/units/UnitControlCenter.h"
#include "files/ModelFile.h"
#include "files/support/ReaderTestSupport.h"
#include "model/AbsCommand.h"
#include "model/AreaLoadDistribution.h"
#include "model/CommandHistoryCenter.h"
#include "model/ElementDB.h"
#include "model/LoadCaseFactory.h"
#include "records/AnalysisFactory.h"
#include "records/ModalAnalysisCommand.h"

#include <memory>
#include <string>

// Save and open tests: a directory of their own, every store empty (the element store too), the
// units at kgf and m, and a session with its defaults.
class ModelFileTest : public ReaderFileTest {
protected:
    void SetUp() override
    {
        ReaderFileTest::SetUp();
        ModelFile::ClearModel(session);
        UnitControlCenter::Instance()->Reset();
    }
    void TearDown() override
    {
        ModelFile::ClearModel(session);
        UnitControlCenter::Instance()->Reset();
        ReaderFileTest::TearDown();
    }

    // Opens the text as the main window opens a file, into an emptied model; the open must complete.
    void OpenText(const std::string& text)
    {
        ModelFile::ClearModel(session);
        const ModelFile::OpenResult opened = ModelFile::Open(session, WriteFile("model.ipt", text));
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
    }
    // Saves the model as the named file of the test's folder; the text saved.
    std::string SaveText(const std::string& name = "saved.ipt")
    {
        const std::string path = (directory / name).string();
        EXPECT_EQ(ModelFile::SaveAs(session, path), ModelFile::SaveStatus::Saved);
        return ReadWhole(path);
    }

    // A do-nothing edit, to give the undo history something to hold.
    struct NoEdit : AbsCommand {
        void Execute() override {}
        void Unexecute() override {}
    };
    static void PushEdit() { CommandHistoryCenter::Instance()->Push(std::make_unique<NoEdit>()); }

    // A mode-shape case "MODES" (3 modes, 5% damping in modes 1 and 2), so that the engine has
    // something to run on a model that brings no analysis of its own (an s2k import).
    static bool AddModeShapeCase()
    {
        auto modes = std::make_unique<ModalAnalysisCommand>();
        modes->name = "MODES";
        modes->numberOfModes = 3;
        modes->firstModeId = 1;
        modes->secondModeId = 2;
        modes->firstModeDamping = 0.05F;
        modes->secondModeDamping = 0.05F;
        return AnalysisFactory::Instance()->Add(std::move(modes));
    }

    // Spreads the area loads as the main window does after every open, by the model's mode.
    static void SpreadAreaLoads()
    {
        AreaLoadDistribution areas;
        areas.SetAreaLoadMode(LoadCaseFactory::Instance()->areaLoadMode);
        areas.DistributeAreaLoads();
    }

    ModelFileSession session;
};
