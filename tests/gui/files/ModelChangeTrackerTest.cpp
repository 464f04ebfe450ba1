// Telling a changed model from the one last saved, without disturbing what the last write left
// for the result readers.
#include "files/ModelChangeTracker.h"

#include "files/ModelFile.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

using ModelChangeTrackerTest = ModelFileTest;

TEST_F(ModelChangeTrackerTest, AChangeThatReachesTheFileCountsAndItsUndoingDoesNot)
{
    ElementDB& elements = *ElementDB::Instance();
    elements.AddColumn(0, 0, 0, 0, 0, 3, 0);
    elements.AddBeam(0, 0, 3, 0, 6, 3, 0);
    ModelChangeTracker tracker;
    tracker.MarkSaved(session);
    EXPECT_FALSE(tracker.Changed(session));

    session.AnalysisTitle = "Portal";
    EXPECT_TRUE(tracker.Changed(session));
    session.AnalysisTitle.clear();
    EXPECT_FALSE(tracker.Changed(session));

    LineElement* brace = elements.AddBrace(0, 0, 0, 0, 6, 3, 0);
    ASSERT_NE(brace, nullptr);
    EXPECT_TRUE(tracker.Changed(session));
    tracker.MarkSaved(session);
    EXPECT_FALSE(tracker.Changed(session));

    // A partial write (a gravity run's file) leaves the model unsaved until the next full save.
    tracker.MarkUnsaved();
    EXPECT_TRUE(tracker.Changed(session));
    tracker.MarkSaved(session);
    EXPECT_FALSE(tracker.Changed(session));
}

// The result readers find elements and nodes by the numbers the last write gave them; the text
// written only to compare must not renumber them, nor bring the braces back into the count.
TEST_F(ModelChangeTrackerTest, LookingAtTheTextKeepsTheNumbersOfTheLastWrite)
{
    ElementDB& elements = *ElementDB::Instance();
    elements.AddColumn(0, 0, 0, 0, 0, 3, 0);
    elements.AddBrace(0, 0, 0, 0, 6, 3, 0);
    elements.AddColumn(0, 6, 0, 0, 6, 3, 0);
    elements.AddBeam(0, 0, 3, 0, 6, 3, 0);
    std::ostringstream runFile;
    ModelFile::WriteBody(session, runFile, ModelFile::BodyForm::WithoutBraces, nullptr);

    const auto numbers = [&] {
        std::vector<std::int64_t> all;
        for (const auto* list : {&elements.beams, &elements.columns, &elements.braces})
            for (const LineElement* e : *list) all.push_back(e->number);
        for (const Node* n : NodeDB::Instance()->primaryNodes) all.push_back(n->number);
        all.push_back(elements.GetElementCount());
        return all;
    };
    const std::vector<std::int64_t> before = numbers();
    ModelChangeTracker tracker;
    tracker.MarkSaved(session);
    EXPECT_FALSE(tracker.Changed(session));
    EXPECT_EQ(numbers(), before);
}

}  // namespace
