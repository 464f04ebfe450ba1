// A damper whose spring is given by a stiffness is written with a material of modulus length x
// stiffness. The dialogs that give a damper a set, or a set a new stiffness, refuse one that
// would make that modulus a number no model file holds, naming the damper and the number, and
// change nothing.
#include "dialogs/TAssignVDPForm.h"
#include "dialogs/TDEFINE_VELOCITY_DEP_ELEMENT_FORM.h"

#include "dialogs/support/AssignmentFixture.h"
#include "records/VelocityDepProperties.h"
#include "records/VelocityDepPropertiesFactory.h"
#include "widgets/RadioGroup.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

const std::string kRefused = "Damper D1: its spring's modulus (length 66 x stiffness 1e+37 of VD1): a number of the "
                             "model (6.6e+38) is beyond the range of the model's numbers: no model file can hold it";

// A damper D1 of length 66 and a set VD1 whose spring is a stiffness.
class DamperSpringModulusTest : public AssignmentFixture {
protected:
    void SetUp() override
    {
        AssignmentFixture::SetUp();
        damper = Line(kDamper, "D1", MakeNode("N1", 0, 0, 0), MakeNode("N2", 66, 0, 0));
        set = new VelocityDepProperties("VD1", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER");
        set->C = 3.0F;
        ASSERT_TRUE(VelocityDepPropertiesFactory::Instance()->Add(set));
    }

    LineElement* damper = nullptr;
    VelocityDepProperties* set = nullptr;
};

TEST_F(DamperSpringModulusTest, AssigningASetWhoseStiffnessGivesNoHeldModulusAssignsNothing)
{
    for (const float stiffness : {1e37F, 1e36F}) {
        SCOPED_TRACE(stiffness);
        set->stiffness = stiffness;
        ui.messages.clear();
        auto* dialog = new TAssignVDPForm(context);
        dialog->SetLineElements({damper});
        dialog->ShowCurrentValues();
        dialog->show();
        QPointer<QWidget> open = dialog;
        ASSERT_EQ(dialog->CheckListBox1->count(), 1);
        emit dialog->CheckListBox1->itemClicked(dialog->CheckListBox1->item(0));
        dialog->BitBtn1->click();
        FreeClosedWindows();
        const bool held = stiffness < 1e37F;
        EXPECT_EQ(ui.messages, held ? Strings{} : Strings{kRefused + "\nNo set was assigned."});
        EXPECT_EQ(damper->velocityDepProperties, held ? set : nullptr);
        EXPECT_EQ(context.calls, held ? (Strings{"ClearSelection", "RepaintViews"}) : Strings{});
        EXPECT_EQ(open.isNull(), held);
        if (!held) dialog->close();
    }
}

TEST_F(DamperSpringModulusTest, AStiffnessThatGivesADamperNoHeldModulusChangesNoSet)
{
    set->stiffness = 1.0F;
    damper->SetVelocityDepProperties(set);
    TDEFINE_VELOCITY_DEP_ELEMENT_FORM dialog(context);
    dialog.show();
    for (const char* typed : {"1e37", "1e36"}) {
        SCOPED_TRACE(typed);
        ui.messages.clear();
        dialog.FunctionRadioGroup->Button(2)->click();
        dialog.SetList->setCurrentIndex(dialog.SetList->findText("VD1"));
        dialog.Edit_Tag->setText("VD1");
        dialog.Spring_RadioGroup->Button(1)->click();
        dialog.Edit_Stiffness->setText(typed);
        dialog.OkButton->click();
        const bool held = std::string(typed) == "1e36";
        EXPECT_EQ(ui.messages, held ? Strings{} : Strings{"Please define the properties completely!\n" + kRefused});
        EXPECT_EQ(set->stiffness, held ? 1e36F : 1.0F);
    }
}

}  // namespace
