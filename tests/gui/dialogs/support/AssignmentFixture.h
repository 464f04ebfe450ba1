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

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// The assignment dialogs' tests: empty stores before and after each test, and a few nodes and
// elements made straight into the stores. The windows a test opened and left open are freed after
// it, so that none stays on screen for the tests that follow in the same process.
class AssignmentFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ModelFile::ClearModel(session);
        const QWidgetList windows = QApplication::topLevelWidgets();
        windowsBefore_.assign(windows.begin(), windows.end());
    }
    void TearDown() override
    {
        FreeClosedWindows();
        // Only the windows nothing owns: a window with a parent (a combo box's list, a dialog's
        // tool window) goes with its parent, which would otherwise keep a pointer to it freed.
        std::vector<QPointer<QWidget>> opened;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->parentWidget() == nullptr &&
                std::find(windowsBefore_.begin(), windowsBefore_.end(), window) == windowsBefore_.end())
                opened.emplace_back(window);
        for (const QPointer<QWidget>& window : opened) delete window.data();
        ModelFile::ClearModel(session);
    }

    // Frees the dialogs that closed themselves (they are deleted later, by the event loop).
    static void FreeClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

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

private:
    std::vector<QWidget*> windowsBefore_;
};

// A node dialog's tests: two nodes N1 (0, 4, 0) and N2 (6, 4, 0), and the dialog opened on nodes
// as the main window opens it; dialogs that closed are freed after each test.
template <class Dialog>
class NodeDialogFixture : public AssignmentFixture {
protected:
    void SetUp() override
    {
        AssignmentFixture::SetUp();
        n1 = MakeNode("N1", 0, 4, 0);
        n2 = MakeNode("N2", 6, 4, 0);
    }
    void TearDown() override
    {
        FreeClosedWindows();
        AssignmentFixture::TearDown();
    }
    QPointer<Dialog> Open(const std::vector<Node*>& nodes)
    {
        auto* dialog = new Dialog(context);
        dialog->SetNodes(nodes);
        dialog->show();
        return dialog;
    }

    Node* n1 = nullptr;
    Node* n2 = nullptr;
};
