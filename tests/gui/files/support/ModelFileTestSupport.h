#pragma once

#include "base/units/UnitControlCenter.h"
#include "files/ModelFile.h"
#include "files/support/ReaderTestSupport.h"
#include "model/AbsCommand.h"
#include "model/CommandHistoryCenter.h"
#include "model/ElementDB.h"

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

    // A do-nothing edit, to give the undo history something to hold.
    struct NoEdit : AbsCommand {
        void Execute() override {}
        void Unexecute() override {}
    };
    static void PushEdit() { CommandHistoryCenter::Instance()->Push(std::make_unique<NoEdit>()); }

    ModelFileSession session;
};
