/*
 * Lays out the fields of joint property sets and moves values between them and the sets, as
 * overrides of the shared property-set form. ShowCurrentValues fills the widgets from CurrentSet.
 * In the other direction ReadValues gathers the numbers into read_, from which NewSet takes the
 * type and WriteValues the contents, so ReadValues has to run first. Materials are the exception:
 * WriteValues looks them up from the combos' text. The two element types have a frame each, and
 * ElementTypeClick shows the one chosen.
 */
#include "dialogs/TDefineJEPForm.h"

#include "records/MaterialFlyweight.h"
#include "records/MaterialFlyweightFactory.h"
#include "widgets/RadioGroup.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The axis words of the items of "Direction of local axis for rotation".
const char* const kAxisWords[] = {"0", "RX", "RY", "RZ"};
// Indexed like the c, eta and material arrays: k = 3 is "RX", whose fields are captioned C4 and
// η4.
const char* const kDofCaptions[] = {"DX", "DY", "DZ", "RX", "RY", "RZ"};

const PropertySetForm::Kind kJointKind{.caption = "Define Joint Element Properties",
                                       .noun = "Joint Properties",
                                       .mustBeSelected = "Joint properties must be selected!",
                                       .editWithoutTag = "A Section Tag must be entered!",
                                       .editDuplicateTag = "Duplicate Section Tag!",
                                       .colourCaption = "Color",
                                       .stayOnTop = false,
                                       .position = DefinitionRules::Position::MainFormCenter};

// The starting text is a number, so a field left untouched still converts.
QLineEdit* AddEdit(QFormLayout* form, const QString& caption, const char* text)
{
    auto* edit = new QLineEdit(text);
    form->addRow(caption, edit);
    return edit;
}

// A set without a material shows an empty name.
QString MaterialText(const MaterialFlyweight* material)
{
    return material != nullptr ? QString::fromStdString(material->GetTag()) : QString();
}

}  // namespace

// Context is set after the delegated constructor has built the whole window, so nothing in that
// constructor can count on it.
TDefineJEPForm::TDefineJEPForm(DialogContext& context) : TDefineJEPForm() { Context = &context; }

TDefineJEPForm::TDefineJEPForm() : PropertySetFormOf(nullptr, kJointKind)
{
    MaterialFlyweightFactory = ::MaterialFlyweightFactory::Instance();
    // The set list and both buttons are the base form's; these members are further names for the
    // same widgets.
    JEP_ComboBox = SetList;
    BitBtn3 = OkButton;
    BitBtn1 = CancelButton;

    GroupBox1 = new QGroupBox("Joint property", this);
    auto* frame = new QVBoxLayout(GroupBox1);
    auto* top = new QHBoxLayout;
    // TagBox and ColourBox also come from the base form and are placed here on either side of the
    // element type.
    top->addWidget(TagBox);
    ElementType = new RadioGroup("Element Type", {"Joint", "6-dof Joint"}, 2, GroupBox1);
    ElementType->SetItemIndex(0);
    top->addWidget(ElementType);
    top->addWidget(ColourBox);
    frame->addLayout(top);

    JOINT_GroupBox = new QGroupBox("Joint Element Properties", GroupBox1);
    auto* joint = new QVBoxLayout(JOINT_GroupBox);
    auto* material = new QGroupBox("Material");
    Mat_ComboBox = NewMaterialList();
    (new QVBoxLayout(material))->addWidget(Mat_ComboBox);
    joint->addWidget(material);
    auto* stiffness = new QGroupBox("Effective initial rotational stiffness");
    Ki_Edit = AddEdit(new QFormLayout(stiffness), "Ki", "0");
    joint->addWidget(stiffness);
    auto* axis = new QGroupBox("Direction of local axis for rotation");
    DOF_ComboBox = new QComboBox;
    // The order has to match kAxisWords: item 2, "Global RY", stands for "RY".
    DOF_ComboBox->addItems({"Defined by node K", "Global RX", "Global RY", "Global RZ"});
    DOF_ComboBox->setCurrentIndex(0);
    (new QVBoxLayout(axis))->addWidget(DOF_ComboBox);
    joint->addWidget(axis);
    Node_K_GroupBox = new QGroupBox("Node K");
    auto* nodeK = new QFormLayout(Node_K_GroupBox);
    LabeledEdit_POS_X = AddEdit(nodeK, "X", "0");
    LabeledEdit_POS_Y = AddEdit(nodeK, "Y", "0");
    LabeledEdit_POS_Z = AddEdit(nodeK, "Z", "0");
    joint->addWidget(Node_K_GroupBox);
    frame->addWidget(JOINT_GroupBox);

    SIX_DOF_JOINT_GroupBox = new QGroupBox("6-dof Joint Element Properties", GroupBox1);
    auto* rows = new QVBoxLayout(SIX_DOF_JOINT_GroupBox);
    for (std::size_t k = 0; k < JointElementProperties::kDofCount; ++k) {
        auto* row = new QGroupBox(kDofCaptions[k]);
        auto* line = new QHBoxLayout(row);
        line->addWidget(new QLabel("Material"));
        DOF_MAT_ComboBox[k] = NewMaterialList();
        line->addWidget(DOF_MAT_ComboBox[k]);
        const QString n = QString::number(k + 1);
        line->addWidget(new QLabel("C" + n));
        LabeledEdit_C[k] = new QLineEdit("1");
        line->addWidget(LabeledEdit_C[k]);
        line->addWidget(new QLabel(QString::fromUtf8("\u03b7") + n));
        LabeledEdit_exp[k] = new QLineEdit("1");
        line->addWidget(LabeledEdit_exp[k]);
        rows->addWidget(row);
    }
    frame->addWidget(SIX_DOF_JOINT_GroupBox);
    frame->addStretch();
    Columns()->addWidget(GroupBox1, 1);

    ElementType->onClick = [this](int) { ElementTypeClick(); };
    // This signal also fires when code changes the item, but not when the item stays the same, so
    // ShowCurrentValues calls the handler itself.
    connect(DOF_ComboBox, &QComboBox::currentIndexChanged, this, [this] { DOF_ComboBoxChange(); });

    // The first items were chosen before the handlers were connected, so both handlers are run by
    // hand to hide the frames that do not apply.
    ElementTypeClick();
    FillSetList();
    DOF_ComboBoxChange();
}

// Hides both frames before showing one; with no type chosen neither is visible.
void TDefineJEPForm::ElementTypeClick()
{
    JOINT_GroupBox->hide();
    SIX_DOF_JOINT_GroupBox->hide();
    if (ElementType->ItemIndex() == 0) JOINT_GroupBox->show();
    if (ElementType->ItemIndex() == 1) SIX_DOF_JOINT_GroupBox->show();
}

// A node K position has a meaning only for item 0, "Defined by node K".
void TDefineJEPForm::DOF_ComboBoxChange() { Node_K_GroupBox->setVisible(DOF_ComboBox->currentIndex() == 0); }

// Needs a CurrentSet. Any type word other than "JOINT_ELEMENT" is shown as a 6-dof joint.
void TDefineJEPForm::ShowCurrentValues()
{
    const JointElementProperties& set = *CurrentSet;
    if (set.GetTypeWord() == "JOINT_ELEMENT") {
        ElementType->SetItemIndex(0);
        Mat_ComboBox->setEditText(MaterialText(set.GetMaterial()));
        ShowValue(Ki_Edit, set.ki);
        for (int item = 0; item < 4; ++item)
            if (set.axisWord == kAxisWords[item]) DOF_ComboBox->setCurrentIndex(item);
        DOF_ComboBoxChange();
        QLineEdit* const position[] = {LabeledEdit_POS_X, LabeledEdit_POS_Y, LabeledEdit_POS_Z};
        // Only axis word "0" uses node K. For a global axis the position fields are emptied, so
        // they do not show numbers left from another set.
        const bool towardsNodeK = set.axisWord == "0";
        Node_K_GroupBox->setVisible(towardsNodeK);
        for (std::size_t k = 0; k < 3; ++k) {
            if (towardsNodeK)
                ShowValue(position[k], set.nodeK[k]);
            else
                position[k]->clear();
        }
    } else {
        ElementType->SetItemIndex(1);
        for (std::size_t k = 0; k < JointElementProperties::kDofCount; ++k) {
            DOF_MAT_ComboBox[k]->setEditText(MaterialText(set.GetDofMaterial(k)));
            ShowValue(LabeledEdit_C[k], set.c[k]);
            ShowValue(LabeledEdit_exp[k], set.eta[k]);
        }
    }
    ElementTypeClick();
    DOF_ComboBoxChange();
}

// An edit follows the type of the set itself, whatever "Element Type" shows, because the type is
// given when a set is made. The numbers are gathered in a local and copied at the end, so a read
// broken off by an exception leaves read_ as it was.
void TDefineJEPForm::ReadValues(bool editing)
{
    Values values;
    values.rotational = editing ? CurrentSet->IsRotationalJoint() : ElementType->ItemIndex() == 0;
    if (values.rotational) {
        values.ki = ReadNumber(Ki_Edit, "Ki");
        const int item = DOF_ComboBox->currentIndex();
        // Item 2 gives "RY". With no item chosen (-1) an edit keeps the set's axis word and a new
        // set gets "0".
        values.axisWord = item >= 0 && item < 4 ? kAxisWords[item] : editing ? CurrentSet->axisWord : kAxisWords[0];
        // The position is read only when used, so fields left empty for a global axis cause no
        // error.
        if (values.axisWord == "0") {
            values.nodeK[0] = ReadNumber(LabeledEdit_POS_X, "Node K X");
            values.nodeK[1] = ReadNumber(LabeledEdit_POS_Y, "Node K Y");
            values.nodeK[2] = ReadNumber(LabeledEdit_POS_Z, "Node K Z");
        }
    } else {
        for (std::size_t k = 0; k < JointElementProperties::kDofCount; ++k) {
            const QString n = QString::number(k + 1);
            // The name tells an error message which field is meant, "RX C4" for k = 3.
            values.c[k] = ReadNumber(LabeledEdit_C[k], QString(kDofCaptions[k]) + " C" + n);
            values.eta[k] = ReadNumber(LabeledEdit_exp[k], QString(kDofCaptions[k]) + QString::fromUtf8(" \u03b7") + n);
        }
    }
    read_ = values;
}

// The type chosen here decides which branch WriteValues takes. The caller receives a plain pointer
// from new.
JointElementProperties* TDefineJEPForm::NewSet(const std::string& tag)
{
    return new JointElementProperties(tag, read_.rotational ? "JOINT_ELEMENT" : "6DJOINT_ELEMENT");
}

void TDefineJEPForm::WriteValues(JointElementProperties& set)
{
    const auto material = [this](const QComboBox* list) {
        return MaterialFlyweightFactory->Find(list->currentText().toStdString());
    };
    // Asks the set rather than read_; the two agree because ReadValues took the type from this
    // set, or NewSet made the set from read_.
    if (set.IsRotationalJoint()) {
        set.SetMaterial(material(Mat_ComboBox));
        set.ki = read_.ki;
        set.axisWord = read_.axisWord;
        // A set changed to a global axis keeps its former node K position, which ShowCurrentValues
        // then leaves blank.
        if (set.axisWord == "0") set.nodeK = read_.nodeK;
    } else {
        for (std::size_t k = 0; k < JointElementProperties::kDofCount; ++k) {
            set.SetDofMaterial(k, material(DOF_MAT_ComboBox[k]));
            set.c[k] = read_.c[k];
            set.eta[k] = read_.eta[k];
        }
    }
}
