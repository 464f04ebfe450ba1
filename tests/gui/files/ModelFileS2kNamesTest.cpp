// Every name the s2k import takes (a joint's, a material's, a section's, a member's) follows the
// model file's rule of names: one holding a byte no model file's line holds in a name is refused
// with the row of such names, and the model held before stays.
#include "files/ModelFileRefusals.h"
#include "files/ReadSAP7XX.h"
#include "files/support/EngineRulesFixture.h"
#include "files/support/RefusalExamples.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using ModelFileRefusals::Refusal;
using RefusalExamples::Base;

struct Case {
    const char* from;  // the line of the s2k column that takes the name
    const char* to;
    const char* name;
};

const Case kCases[] = {
    {"  1  X=0", "  1\x01  X=0  Y=0  Z=0", "1\x01"},
    {"  NAME=CONC", "  NAME=CO\x02NC", "CO\x02NC"},
    {"  NAME=COL",
     "  NAME=C\x1fOL  MAT=CONC  SH=R  T=0.5,0.4  A=0.2  J=0.0043  I=0.0041667,0.0026667  "
     "AS=0.1666667,0.1666667",
     "C\x1fOL"},
    {"  C1  J=1,2",
     "  C\x7f"
     "1  J=1,2  SEC=COL  NSEG=2  ANG=0",
     "C\x7f"
     "1"},
};

class ModelFileS2kNamesTest : public EngineRulesFileTest {};

TEST_F(ModelFileS2kNamesTest, ANameHoldingAByteNoModelFileNameHoldsIsRefused)
{
    const std::string path = (directory / "NAMES.s2k").string();
    WriteFileText(path, RefusalExamples::BaseText(Base::S2kColumn));
    ASSERT_TRUE(ModelFile::OpenForeign(session, path, std::make_unique<ReadSAP7XX>()).read.completed);
    const std::string held = SaveTwice();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.to);
        std::string file = RefusalExamples::BaseText(Base::S2kColumn);
        const std::size_t at = file.find(c.from);
        ASSERT_NE(at, std::string::npos);
        file.replace(at, file.find('\n', at) - at, c.to);
        WriteFileText(path, file);
        ASSERT_TRUE(Open(held).read.completed);
        const ReadResult read = ModelFile::OpenForeign(session, path, std::make_unique<ReadSAP7XX>()).read;
        EXPECT_FALSE(read.completed);
        std::string control;
        for (const char ch : std::string(c.name))
            if (static_cast<unsigned char>(ch) < 32 || ch == 127) control = ch;
        static constexpr char digits[] = "0123456789ABCDEF";
        const auto code = static_cast<unsigned char>(control[0]);
        const std::string shown = std::string("the control byte 0x") + digits[code >> 4] + digits[code & 0xF];
        EXPECT_EQ(read.reason, ModelFileRefusals::Fill(Refusal::NameNotHeld, {c.name, shown}));
        EXPECT_EQ(SaveTwice(), held);
    }
}

}  // namespace
