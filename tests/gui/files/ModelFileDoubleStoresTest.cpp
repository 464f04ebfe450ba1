// A number a double-precision store keeps (a node's springs and masses, a member's angle) opens
// whatever its size, as the analysis program runs it: a save writes it
// back and runs as the file ran. The single-precision stores still refuse a number beyond their
// range (the table of refusals shows it with a nodal load).
#include "files/support/EngineRulesFixture.h"
#include "files/support/RefusalExamples.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using RefusalExamples::Base;

struct Case {
    const char* line;     // put into the portal before its analysis
    const char* written;  // the number as a save writes it
};

const Case kCases[] = {
    {"Spring N2 1e40 0 0 0 0 0", "1e+40"},
    {"Spring N2 1e40 1e40 0 0 0 0 KUXUY -2e39", "-2e+39"},
    {"Mass N2 1e40 1e40 1e40 0 0 0", "1e+40"},
    {"Element BeamColumn B2 N2 N4 COL 0 0 1 0 0 0 0 7e45", "7e+45"},
};

class ModelFileDoubleStoresTest : public EngineRulesFileTest {};

TEST_F(ModelFileDoubleStoresTest, ANumberBeyondTheSingleRangeOpensAndItsSaveRunsAsTheFileRan)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.line);
        std::string file = RefusalExamples::BaseText(Base::Portal);
        file.insert(file.find("Analysis "), std::string(c.line) + "\n");
        ASSERT_EQ(EngineRun::Run(file).exitStatus, 0);
        const ModelFile::OpenResult opened = Open(file);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        const std::string saved = SaveTwice();
        EXPECT_NE(saved.find(c.written), std::string::npos) << saved;
        ExpectRunsAlike(file, saved, {".showNode1"});
    }
}

}  // namespace
