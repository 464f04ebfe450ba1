// The element information windows opened from the main window's commands: one window per
// selected line element, one for the first selected joint or panel, and emptying the model
// closes every open one.
#include "dialogs/TJointDataForm.h"
#include "dialogs/TLineDataForm.h"
#include "dialogs/TPanelDataForm.h"
#include "main/support/MainFormFixture.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/PanelElement.h"

#include <QCoreApplication>
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Fixture whose nodes a, b, c and d are the corners of a 5 by 3 rectangle at z = 0. The helpers
// below build line, panel and joint elements on them, and Captions and Windows read back what the
// main form has opened.
class ElementInspectorWindowTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        // The three dialog classes are registered here, ahead of the test body, which makes its
        // TMainForm only afterwards.
        Register<TLineDataForm>();
        Register<TJointDataForm>();
        Register<TPanelDataForm>();
        a = MakeNode("A", 0, 0, 0);
        b = MakeNode("B", 0, 3, 0);
        c = MakeNode("C", 5, 3, 0);
        d = MakeNode("D", 5, 0, 0);
    }
    // The element is named before it is handed over, because the move gives its ownership to
    // ElementDB. The pointer returned is for use only and must not be deleted by the test.
    LineElement* Line(ElementType kind, const std::string& name, Node* i, Node* j)
    {
        auto element = std::make_unique<LineElement>(kind, i, j);
        element->name = name;
        return ElementDB::Instance()->AdoptLineElement(std::move(element));
    }
    PanelElement* Panel(Node* n1, Node* n2, Node* n3, Node* n4)
    {
        return ElementDB::Instance()->AdoptPanelElement(std::make_unique<PanelElement>(ViewPlaneXY, n1, n2, n3, n4));
    }
    JointElement* Joint(Node* i, Node* j)
    {
        return ElementDB::Instance()->AdoptJointElement(std::make_unique<JointElement>(i, j));
    }
    // The captions of the open windows of the dialog class, in the order made.
    template <class Dialog>
    static Strings Captions(TMainForm& form)
    {
        Strings captions;
        // The dialogs are found as direct children of the form, so one with another parent would
        // be missed. The cast picks the class and isVisible leaves out hidden windows.
        for (QWidget* window : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (dynamic_cast<Dialog*>(window) != nullptr && window->isVisible())
                captions.push_back(window->windowTitle().toStdString());
        return captions;
    }
    // Uses the same filter as Captions but returns QPointers, which turn null when a window is
    // destroyed. That lets the test see a deletion without touching a dead widget.
    template <class Dialog>
    static std::vector<QPointer<QWidget>> Windows(TMainForm& form)
    {
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* window : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (dynamic_cast<Dialog*>(window) != nullptr && window->isVisible()) windows.emplace_back(window);
        return windows;
    }

    Node *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
};

TEST_F(ElementInspectorWindowTest, LineWindowPerElementOneJointAndOnePanelWindowAndResetClosesThem)
{
    TMainForm form;
    // Nothing selected: no window.
    form.ShowLineDataExecute(nullptr);
    form.ShowJointDataExecute(nullptr);
    form.ShowPanelDataExecute(nullptr);
    EXPECT_TRUE(Windows<TLineDataForm>(form).empty());
    EXPECT_TRUE(Windows<TJointDataForm>(form).empty());
    EXPECT_TRUE(Windows<TPanelDataForm>(form).empty());

    form.SelectedLineElements = {Line(kBeamColumn, "C1", a, b), Line(kTruss, "T1", b, c), Line(kDamper, "D1", a, c)};
    form.ShowLineDataExecute(nullptr);
    EXPECT_EQ(Captions<TLineDataForm>(form), (Strings{"BeamColumn : C1", "Truss : T1", "Damper : D1"}));

    // Each twin has the coordinates of b or c, so a joint connects two separate nodes at one
    // point.
    Node* twin = MakeNode("B2", 0, 3, 0, false);
    Node* twin2 = MakeNode("C2", 5, 3, 0, false);
    JointElement* first = Joint(b, twin);
    form.SelectedJointElements = {first, Joint(c, twin2)};
    form.ShowJointDataExecute(nullptr);
    // Two joints are selected but one caption is expected. The name is read from the element,
    // since the test never sets it.
    EXPECT_EQ(Captions<TJointDataForm>(form), Strings{"Joint : " + first->name});

    PanelElement* p1 = Panel(a, d, c, b);
    form.SelectedPanelElements = {p1, Panel(a, b, c, d), Panel(d, c, b, a)};
    form.ShowPanelDataExecute(nullptr);
    EXPECT_EQ(Captions<TPanelDataForm>(form), Strings{"Panel : " + p1->name});

    std::vector<QPointer<QWidget>> open = Windows<TLineDataForm>(form);
    for (const auto& window : Windows<TJointDataForm>(form)) open.push_back(window);
    for (const auto& window : Windows<TPanelDataForm>(form)) open.push_back(window);
    // Three line windows, one joint window and one panel window make five. The assertion keeps the
    // loop below from passing on a short or empty list.
    ASSERT_EQ(open.size(), 5U);
    form.CloseAllExecute(nullptr);
    // Windows released with deleteLater go only when their DeferredDelete event is delivered. No
    // event loop runs here, so the events are sent by hand before the pointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<QWidget>& window : open) EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
