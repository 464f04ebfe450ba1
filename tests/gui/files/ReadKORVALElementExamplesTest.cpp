/*
 * Reads the example model files through ReadKORVAL and checks the line elements that arrive in
 * ElementDB: their kind, number, section, material, groups and flags. Each file is copied into the
 * test's own directory before it is read. The elements are then looked up by name in the shared
 * store, so the store has to be emptied between two files. Element lines of kinds that the store
 * does not hold are counted in KeptLineStore instead.
 */
#include "files/ReadKORVAL.h"
#include "model/ElementDB.h"
#include "model/ForceGpDB.h"
#include "model/LineElement.h"
#include "records/MaterialFlyweight.h"
#include "records/SectionFlyweight.h"

#include "files/support/ReaderTestSupport.h"
#include "model/support/RecordingUi.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The engine's own example files open with every element the program can hold: lines that leave
// out the tokens the engine makes optional take the engine's defaults.
class ReadKORVALElementExamples : public ReaderFileTest {
protected:
    // Returns the result and leaves the elements in the shared store for the checks. The copy is
    // made without the overwrite option, so a test can call this once for a given name.
    ReadResult ReadExample(const char* name)
    {
        // A copy, so that the echo log is written beside it and not into the examples.
        const auto copy = directory / name;
        std::filesystem::copy_file(std::filesystem::path(TestPaths::Examples()) / name, copy);
        return reader.ReadFile(copy.string());
    }
    // Looks in the shared store and not in the reader. The tests check for null before using the
    // pointer, so a missing element is reported by name.
    static LineElement* Line(const char* name) { return ElementDB::Instance()->FindLineElementByName(name); }

    RecordingUi ui;
    // Made anew for each test, so indexes and logs of one example do not reach the next.
    ReadKORVAL reader;
};

TEST_F(ReadKORVALElementExamples, FrameWithDamper)
{
    const ReadResult result = ReadExample("frame_damper.ipt");
    ASSERT_TRUE(result.completed) << result.message;
    ElementDB* store = ElementDB::Instance();
    // The store keeps elements in separate lists. The three sizes add up to the four elements of
    // the table below, so none is lost or held twice.
    ASSERT_EQ(store->columns.size(), 2u);
    ASSERT_EQ(store->beams.size(), 1u);
    ASSERT_EQ(store->braces.size(), 1u);

    struct Expected {
        const char* name;
        ElementType kind;
        // Position among the Element lines of the file, counted from 1 across all kinds.
        int number;
        const char* section;
    };
    // The truss and the damper have sections that carry their own name with _SEC added, while the
    // two columns share one section.
    const Expected elements[] = {{"C1", kBeamColumn, 1, "COLUMN"},
                                 {"C2", kBeamColumn, 2, "COLUMN"},
                                 {"R", kTruss, 3, "R_SEC"},
                                 {"D", kDamper, 4, "D_SEC"}};
    for (const Expected& e : elements) {
        LineElement* element = Line(e.name);
        ASSERT_NE(element, nullptr) << e.name;
        EXPECT_EQ(element->kind, e.kind) << e.name;
        EXPECT_EQ(element->number, e.number) << e.name;
        // An assert, because the next line reads through the pointer.
        ASSERT_NE(element->section, nullptr) << e.name;
        EXPECT_EQ(element->section->GetTag(), e.section) << e.name;
        EXPECT_TRUE(element->outputResponse) << e.name;
        EXPECT_FALSE(element->geometricNonlinear) << e.name;
    }
    // For a truss the first property is 0.01 here; exact comparison works because both sides come
    // from the same decimal text.
    EXPECT_EQ(Line("R")->section->properties[0], 0.01);
    EXPECT_EQ(Line("R")->section->GetMaterial()->GetTag(), "STEEL");
    EXPECT_EQ(Line("D")->section->properties[0], 1.0);
    EXPECT_EQ(Line("D")->section->GetMaterial()->GetTag(), "NOSPRING");
    // The damper values are compared as float, hence the F on the expected numbers.
    EXPECT_EQ(Line("D")->dampingCoefficient, 90.0F);
    EXPECT_EQ(Line("D")->dampingExponent, 1.0F);
    // The counter belongs to the class and not to one element, so it equals 4 only if counting
    // began at zero for this file.
    EXPECT_EQ(LineElement::serialCount, 4u);
    // The log is keyed by operation name, and a key that is absent means that the operation logged
    // no line.
    for (const char* operation :
         {"ReadElementDB()", "ReadBeamColumnElement()", "ReadTrussElementWithSection()", "ReadDamperElement()"})
        EXPECT_EQ(result.errorLog.count(operation), 0u) << operation;
}

TEST_F(ReadKORVALElementExamples, TrussesWithTheirOptionalTokens)
{
    const ReadResult result = ReadExample("shallow_truss_snap.ipt");
    ASSERT_TRUE(result.completed) << result.message;
    for (const char* name : {"T1", "T2"}) {
        LineElement* truss = Line(name);
        ASSERT_NE(truss, nullptr) << name;
        EXPECT_TRUE(truss->geometricNonlinear) << name;
        EXPECT_TRUE(truss->outputResponse) << name;
        // The two groups are independent: these trusses are in a force group but in no energy
        // group.
        EXPECT_EQ(truss->energyGroup, nullptr) << name;
        ASSERT_NE(truss->forceGroup, nullptr) << name;
        EXPECT_EQ(truss->forceGroup->name, "G") << name;
    }
    // Each engine truss gets a section named after it.
    EXPECT_EQ(Line("T1")->section->GetTag(), "T1_SEC");
    EXPECT_EQ(Line("T2")->section->GetTag(), "T2_SEC");
}

TEST_F(ReadKORVALElementExamples, EveryElementOfTheOtherExamples)
{
    struct Case {
        const char* file;
        std::vector<const char*> names;
        std::size_t kept;  // element lines of kinds the program does not hold, kept as text
    };
    // The last two files expect no line elements but one kept line each, so an element that cannot
    // be held still leaves its text behind.
    const Case cases[] = {
        {"frame_portal.ipt", {"C1", "B1", "C2"}, 0},
        {"truss_gravity.ipt", {"T1", "T2"}, 0},
        {"brace_buckle.ipt", {"B1"}, 0},
        {"bilinear_bar_pushed.ipt", {"BAR"}, 0},
        {"steel01_cycle.ipt", {"BAR"}, 0},
        {"frame_timehistory.ipt", {"C1", "C2", "C3", "C4", "G1", "G2"}, 0},
        {"fibre_cantilever_pushover.ipt", {}, 1},
        {"hybrid_database.ipt", {}, 1},
    };
    for (const Case& c : cases) {
        // Without this, elements of the previous file would be counted with those of the next.
        ClearStores();
        // The fixture's reader is left alone; a new one for each file carries over no lines,
        // indexes or log entries.
        ReadKORVAL fresh;
        const auto copy = directory / c.file;
        std::filesystem::copy_file(std::filesystem::path(TestPaths::Examples()) / c.file, copy,
                                   std::filesystem::copy_options::overwrite_existing);
        const ReadResult result = fresh.ReadFile(copy.string());
        ASSERT_TRUE(result.completed) << c.file << ": " << result.message;
        // The total is checked before the names, so an extra element fails the test even when all
        // the expected ones are there.
        EXPECT_EQ(ElementDB::Instance()->GetAllLineElements().size(), c.names.size()) << c.file;
        for (const char* name : c.names) {
            LineElement* element = Line(name);
            ASSERT_NE(element, nullptr) << c.file << " " << name;
            EXPECT_NE(element->section, nullptr) << c.file << " " << name;
            EXPECT_TRUE(element->outputResponse) << c.file << " " << name;
        }
        EXPECT_EQ(result.errorLog.count("ReadElementDB()"), 0u) << c.file;
        EXPECT_EQ(KeptLineStore::Instance()->Lines(KeptLineStore::Place::Elements).size(), c.kept) << c.file;
    }
}

}  // namespace
