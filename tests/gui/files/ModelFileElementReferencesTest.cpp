// The tokens of an element line that name what the element takes, one table for the engine and
// the open (Format::kElementReferences): for each row, a line naming what the portal lacks at
// one of its references stops the engine there, and a file where a later line gives the element
// again is refused with the reason the engine stops on the earlier one.
#include "Format/ElementReferences.h"
#include "Format/InputGrammar.h"
#include "files/ModelFileRefusals.h"
#include "files/support/EngineRulesFixture.h"
#include "files/support/RefusalExamples.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using ModelFileRefusals::Refusal;
using RefusalExamples::Base;

struct Case {
    const char* word;  // the row the case proves
    const char* line;  // an element T9 naming what the portal lacks, or of a kind it does not take
    const char* stop;  // the engine's stop on the line
    const char* why;   // the open's reason for the line
    // The reason of the open where a row of its own refuses the line before it is given again (an
    // engine element line on a missing node, say); empty where the given-again row does.
    const char* ownRow = "";
};

const char* const kMissingNode =
    "Element T9 of line 17 names the node N9, which the file does not define; the analysis "
    "program stops on it, and the model holds no element on a missing node";

const char* const kMissingJointMaterial =
    "Element T9 of line 17 names the material IRON, which the file does not define; the analysis program stops on it, "
    "and the joint property set holds no missing material";

// The portal holds nodes N1 to N4 (N1 and N2 apart, N2 and N3 apart), the material STEEL and the
// frame section COL; no rigid end zone, no element-load case, no fibre section.
const Case kCases[] = {
    {"Truss", "Element Truss T9 N2 N9 STEEL 0.001", "Node: N9 doesn't exist!", "its node N9 is not defined",
     kMissingNode},
    {"Truss", "Element Truss T9 N2 N4 IRON 0.001", "Material: IRON doesn't exist!", "its material IRON is not defined"},
    {"Truss", "Element Truss T9 N2 N4 STEEL 0.001 0 1 EC9 1", "LoadCase: EC9 doesn't exist!",
     "its element-load case EC9 is not defined",
     "element T9 names the element-load case EC9, which no ElemLoadCase line defines; the analysis program stops on "
     "the line (\"ElemLoadCase assigned error\"); write 0 for no element loads, or the name of a case"},
    {"BeamColumn", "Element BeamColumn T9 N2 N4 S9 0 0 1 0 0", "Section: S9 doesn't exist!",
     "its section S9 is not defined"},
    {"BeamColumn", "Element BeamColumn T9 N2 N4 COL Z9 0 1 0 0", "RigidEndZone: Z9 doesn't exist!",
     "its rigid end zone Z9 is not defined"},
    {"BeamColumn", "Element BeamColumn T9 N2 N2 COL 0 0 1 0 0", "are at the same position!",
     "its nodes N2 and N2 stand at one place"},
    {"BeamColumn02", "Element BeamColumn02 T9 N2 N4 COL 0 0 1 EC9 1", "LoadCase: EC9 doesn't exist!",
     "its element-load case EC9 is not defined"},
    {"Panel", "Element Panel T9 N1 N2 N3 N4 IRON 0.1 0", "Material: IRON doesn't exist!",
     "its material IRON is not defined",
     "Element T9 of line 17 names the material IRON, which the file does not define; the analysis program stops on "
     "it, and the panel property set holds no missing material"},
    {"Damper", "Element Damper T9 N2 N4 IRON 1 50 1", "Material: IRON doesn't exist!",
     "its material IRON is not defined"},
    {"Damper", "Element Damper T9 N2 N2 STEEL 1 50 1", "End nodes of Element T9 coincide!",
     "its nodes N2 and N2 stand at one place"},
    {"BilinearDamper", "Element BilinearDamper T9 N9 N4 STEEL 1 10 4 5", "Node: N9 doesn't exist!",
     "its node N9 is not defined", kMissingNode},
    {"Joint", "Element Joint T9 N2 N3 IRON 5000 RZ 1", "Material: IRON doesn't exist!",
     "its material IRON is not defined", kMissingJointMaterial},
    {"SixDJoint", "Element SixDJoint T9 N2 N3 STEEL STEEL STEEL STEEL STEEL IRON 1 1 1 1 1 1",
     "Material: IRON doesn't exist!", "its material IRON is not defined", kMissingJointMaterial},
    {"ThreeDRotationalJoint", "Element ThreeDRotationalJoint T9 N2 N3 N9 STEEL STEEL STEEL 1 1 1",
     "Node: N9 doesn't exist!", "its node N9 is not defined"},
    {"Gap", "Element Gap T9 N2 N2 STEEL 1 0", "are at the same point", "its nodes N2 and N2 stand at one place"},
    {"FiberBeamColumn", "Element FiberBeamColumn T9 N2 N4 5 S9 1 1 1", "Section: S9 doesn't exist!",
     "its section S9 is not defined"},
    {"FiberBeamColumn02", "Element FiberBeamColumn02 T9 N2 N4 5 COL 1 1 1", "takes a FiberSection!",
     "its section COL is a BCSection, which an element of its type does not take"},
    {"SpecimenBC", "Element SpecimenBC T9 N2 N9 K.txt", "Node: N9 doesn't exist!", "its node N9 is not defined"},
    {"PseudoExpert", "Element PseudoExpert T9 N9 1 1 1 1", "Node: N9 doesn't exist!", "its node N9 is not defined"},
};

std::string PortalWith(const std::string& lines)
{
    std::string file = RefusalExamples::BaseText(Base::Portal);
    file.insert(file.find("Analysis "), lines);
    return file;
}

class ModelFileElementReferencesTest : public EngineRulesFileTest {};

TEST_F(ModelFileElementReferencesTest, EachElementTypeOfTheGrammarHasOneRowWithinItsTokens)
{
    std::set<std::string> words;
    for (const Format::TypeRow& type : Format::TypesOf("Element")) {
        SCOPED_TRACE(std::string(type.word));
        const Format::ElementReferences* row = Format::FindElementReferences(type.word);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(words.insert(std::string(row->word)).second);
        // What a line must name lies within the tokens the engine takes a line of the type with.
        EXPECT_LE(row->firstNode + row->nodes, type.tokens);
        EXPECT_LT(row->section, type.tokens);
        EXPECT_LT(row->lastMaterial, type.tokens);
    }
    EXPECT_EQ(words.size(), Format::kElementReferences.size());
}

TEST_F(ModelFileElementReferencesTest, TheEngineStopsOnEachReferenceAndTheOpenRefusesTheLineGivenAgain)
{
    ASSERT_EQ(EngineRun::Run(PortalWith("Element Truss T9 N2 N4 STEEL 0.001\n")).exitStatus, 0);
    std::set<std::string> proven;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.line);
        proven.insert(c.word);
        const EngineRun run = EngineRun::Run(PortalWith(std::string(c.line) + "\n"));
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_NE(run.err.find("Element T9"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.stop), std::string::npos) << run.err;

        const std::string file = PortalWith(std::string(c.line) + "\nElement Truss T9 N2 N4 STEEL 0.001\n");
        const ModelFile::OpenResult opened = Open(file);
        EXPECT_FALSE(opened.read.completed);
        if (*c.ownRow != '\0') {
            EXPECT_EQ(opened.read.reason, c.ownRow);
            continue;
        }
        EXPECT_EQ(opened.read.reason, ModelFileRefusals::Fill(Refusal::StopsBeforeGivenAgain,
                                                              {"Element T9", "17", c.why, "18", "element"}));
    }
    EXPECT_EQ(proven.size(), Format::kElementReferences.size());
}

}  // namespace
