/*
 * Builds trees of OSigCategory and reads them back by zero-based index. One test assembles a tree
 * by hand and copies it; the other lets a node and a truss describe their own output signals as
 * such trees and checks the names, order and labels.
 */
#include "Link/OSigCategory.h"
#include "Element/Truss.h"
#include "Material/Elastic.h"
#include "Node/SpaceNode.h"
#include "Recorder/Recorder.h"
#include "support/EngineRun.h"

#include <filesystem>

#include <gtest/gtest.h>

#include <memory>
#include <string>

TEST(OSigCategory, LabelsFromATableOrNumberedAndChildrenInOrder)
{
    // The second label has 20 characters, so with its terminator it needs kLabelLength to be at
    // least 21.
    const char table[2][OSigCategory::kLabelLength] = {"first", "a label of twenty ch"};
    OSigCategory root("KORVAL", 0);
    EXPECT_EQ(root.AddChild(new OSigCategory("DOF Displacement", 3)), 0);
    // With a label table the texts come from it; the child above has none, so its labels are
    // numbers, the index plus one: index 2 reads "3".
    EXPECT_EQ(root.AddChild(new OSigCategory("Named", 2, table[0])), 1);
    EXPECT_EQ(root.GetChildCount(), 2);
    const OSigCategory* numbered = root.GetChild(0);
    ASSERT_NE(numbered, nullptr);
    EXPECT_EQ(numbered->GetLabel(0), "1");
    EXPECT_EQ(numbered->GetLabel(2), "3");
    EXPECT_EQ(numbered->GetLabel(3), "");
    EXPECT_EQ(numbered->GetLabel(-1), "");
    const OSigCategory* named = root.GetChild(1);
    EXPECT_EQ(named->GetPosition(), 1);
    EXPECT_EQ(named->GetLabel(1), "a label of twenty ch");
    EXPECT_EQ(root.GetChild(2), nullptr);

    // Copying has to duplicate the children: the label reads the same through the copy, but the
    // child pointer differs from root's.
    const OSigCategory copy(root);
    EXPECT_EQ(copy.GetChild(1)->GetLabel(0), "first");
    EXPECT_NE(copy.GetChild(1), root.GetChild(1));
}

TEST(OSigCategory, NodesAndTrussesDescribeTheirSignals)
{
    SpaceNode i("n1", 0, 0, 0);
    SpaceNode j("N2", 3, 0, 0);
    OSigCategory* node = nullptr;
    // The call points the null pointer at a tree which the caller must delete, hence the
    // unique_ptr.
    i.BuildOutputCategory(node);
    std::unique_ptr<OSigCategory> nodeOwner(node);
    // The node was created as "n1"; the category carries the name in upper case.
    EXPECT_EQ(node->GetName(), "N1");
    ASSERT_EQ(node->GetChildCount(), 3);
    EXPECT_EQ(node->GetChild(0)->GetName(), "DISPLACEMENT");
    EXPECT_EQ(node->GetChild(2)->GetName(), "ACCELERATION");
    EXPECT_EQ(node->GetChild(1)->GetLabelCount(), 6);
    EXPECT_EQ(node->GetChild(1)->GetLabel(5), "RZ");

    const std::filesystem::path folder = MakeTemporaryFolder();
    std::string path = (folder / "m").string();
    Recorder recorder(path);
    std::string name = "STEEL";
    Elastic steel(name, 2e8, 0.3);
    Truss truss("T1", &i, &j, &steel, 0.01, 0, 1, nullptr, 0.0, "0", "0", &recorder);
    OSigCategory* element = nullptr;
    truss.CreateOutputCategory(element);
    std::unique_ptr<OSigCategory> elementOwner(element);
    EXPECT_EQ(element->GetName(), "T1");
    ASSERT_EQ(element->GetChildCount(), 3);
    EXPECT_EQ(element->GetChild(0)->GetName(), "FORCE");
    EXPECT_EQ(element->GetChild(1)->GetName(), "DEFORMATION");
    EXPECT_EQ(element->GetChild(2)->GetName(), "PLASTIC DEFORMATION");
    EXPECT_EQ(element->GetChild(2)->GetLabel(0), "Axial Force");
    std::filesystem::remove_all(folder);
}
