// The dialogs on the selection opened from the main window: each gets the selection of the
// moment, and emptying the model closes every open one before its objects go.
#include "dialogs/TArrangeSecondaryNodeForm.h"
#include "dialogs/TAssignConstraintForm.h"
#include "dialogs/TAssignVDPForm.h"
#include "main/support/MainFormFixture.h"
#include "model/LineElement.h"
#include "model/Node.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

#include <memory>
#include <vector>

namespace {

class AssignSelectionWindowTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        Register<TAssignVDPForm>();
        Register<TArrangeSecondaryNodeForm>();
        Register<TAssignConstraintForm>();
        a = MakeNode("A", 0, 0, 0);
        b = MakeNode("B", 0, 0, 0);
        c = MakeNode("C", 5, 0, 0);
        auto line = std::make_unique<LineElement>(kDamper, a, c);
        line->name = "D1";
        damper = ElementDB::Instance()->AdoptLineElement(std::move(line));
    }

    Node *a = nullptr, *b = nullptr, *c = nullptr;
    LineElement* damper = nullptr;
};

TEST_F(AssignSelectionWindowTest, TheMenuOpensThemOnTheSelectionAndCloseAllClosesThem)
{
    TMainForm form;
    form.SelectedLineElements = {damper};
    form.AssignVDPActionExecute(nullptr);
    auto* vdp = dynamic_cast<TAssignVDPForm*>(form.OpenDialog(DialogNames::TAssignVDPForm));
    ASSERT_NE(vdp, nullptr);
    EXPECT_EQ(vdp->LineElements, std::vector<LineElement*>{damper});
    // A later change of the selection does not reach the open dialog.
    form.SelectedLineElements.clear();
    EXPECT_EQ(vdp->LineElements, std::vector<LineElement*>{damper});

    // One selected node opens no arrangement; two do.
    form.SelectedNodes = {a};
    form.ArrangeSecondaryNodeExecute(nullptr);
    EXPECT_EQ(form.OpenDialog(DialogNames::TArrangeSecondaryNodeForm), nullptr);
    form.SelectedNodes = {a, b};
    form.ArrangeSecondaryNodeExecute(nullptr);
    auto* arrange = dynamic_cast<TArrangeSecondaryNodeForm*>(form.OpenDialog(DialogNames::TArrangeSecondaryNodeForm));
    ASSERT_NE(arrange, nullptr);
    EXPECT_EQ(arrange->StringGrid1->rowCount(), 2);

    std::vector<QPointer<QWidget>> open{vdp, arrange};
    for (const QPointer<QWidget>& window : open) ASSERT_TRUE(window && window->isVisible());
    form.CloseAllExecute(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<QWidget>& window : open) EXPECT_TRUE(window.isNull());
}

}  // namespace
