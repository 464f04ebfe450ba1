#include "dialogs/TGridForm.h"

#include "base/ExceptionWall.h"
#include "base/PlatformUi.h"
#include "base/units/UnitPair.h"
#include "dialogs/DialogContext.h"
#include "dialogs/DialogText.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/NodeDB.h"
#include "widgets/TypedComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <string>

namespace {

// The unit pairs of the combo box, in the order they are offered.
const char* const kUnitPairs[] = {"lb-in",  "lb-ft", "kip-in", "kip-ft", "kN-mm",  "kN-cm", "kN-m", "kgf-mm",
                                  "kgf-cm", "kgf-m", "N-mm",   "N-m",    "Ton-mm", "Ton-m", "N-cm", "Ton-cm"};

// The name of a field: the caption of its label in the form.
QString FieldOf(const QLineEdit* edit)
{
    const auto* form = qobject_cast<const QFormLayout*>(edit->parentWidget()->layout());
    if (form == nullptr) return {};
    const auto* label = qobject_cast<const QLabel*>(form->labelForField(const_cast<QLineEdit*>(edit)));
    return label == nullptr ? QString() : DialogText::FieldName(label);
}

// The conversions of OK (the fields keep what is typed): a text that is no number, or a number of
// the wrong sign, stops the handler with an error naming the field and the text.
std::int32_t IntegerOf(const QLineEdit* edit, FieldNumber::Sign sign)
{
    return DialogText::Integer(edit, FieldOf(edit), sign);
}

float FloatOf(const QLineEdit* edit, FieldNumber::Sign sign)
{
    return static_cast<float>(DialogText::Number(edit, FieldOf(edit), sign));
}

}  // namespace

TGridForm::TGridForm(DialogContext& context) : TGridForm()
{
    Context = &context;
    // The new model takes the pair the box shows, left alone as well as chosen.
    ComboBox1Change();
}

TGridForm::TGridForm() : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setWindowTitle("Building Plan Grid System & Story Data Definition");
    GridDB = ::GridDB::Instance();
    NodeDB = ::NodeDB::Instance();
    ElementDB = ::ElementDB::Instance();

    auto* layout = new QVBoxLayout(this);
    auto addEdit = [](QFormLayout* form, const char* caption, const char* text) {
        auto* edit = new QLineEdit(text);
        form->addRow(new QLabel(caption), edit);
        return edit;
    };

    auto* plan = new QGroupBox("Grid Dimensions for Plan (X-Z)");
    auto* planForm = new QFormLayout(plan);
    LabeledEdit1 = addEdit(planForm, "Number of Bays in X Direction", "6");
    LabeledEdit3 = addEdit(planForm, "Spacing in X Direction", "6");
    LabeledEdit2 = addEdit(planForm, "Number of Bays in Z Direction", "3");
    LabeledEdit4 = addEdit(planForm, "Spacing in Z Direction", "13");
    layout->addWidget(plan);

    auto* story = new QGroupBox("Grid Dimensions for Story (Y Direction)");
    auto* storyForm = new QFormLayout(story);
    LabeledEdit5 = addEdit(storyForm, "Story Number", "8");
    LabeledEdit6 = addEdit(storyForm, "General Story Height", "3.8");
    LabeledEdit7 = addEdit(storyForm, "Bottom Story Height", "5");
    layout->addWidget(story);

    auto* options = new QGroupBox("Options");
    auto* optionsRow = new QHBoxLayout(options);
    optionsRow->addWidget(new QLabel("Units : "));
    ComboBox1 = new QComboBox;
    MakeTypedComboBox(ComboBox1);
    for (const char* pair : kUnitPairs) ComboBox1->addItem(pair);
    ComboBox1->setCurrentText("kgf-m");
    optionsRow->addWidget(ComboBox1);
    CheckBox1 = new QCheckBox;
    optionsRow->addWidget(CheckBox1);
    optionsRow->addWidget(new QLabel("Grid Only"));
    layout->addWidget(options);

    auto* buttons = new QHBoxLayout;
    BitBtn2 = new QPushButton("OK");
    BitBtn3 = new QPushButton("Cancel");
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn3);
    layout->addLayout(buttons);

    // Chosen or typed, every change of the pair goes to the main window.
    connect(ComboBox1, &QComboBox::currentTextChanged, this, [this] { RunGuarded([this] { ComboBox1Change(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { RunGuarded([this] { BitBtn2Click(); }); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { RunGuarded([this] { BitBtn3Click(); }); });

    FormCreate();

    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TGridForm::FormCreate() { CheckBox1->setChecked(true); }

// A text typed letter by letter names a pair only when it is complete: the pair goes to the main
// window then, and OK refuses a text that names none.
void TGridForm::ComboBox1Change()
{
    if (Context == nullptr || UnitPair::Find(ComboBox1->currentText().toStdString()) < 0) return;
    Context->ChooseUnits(ComboBox1->currentText());
}

// Every field is read before anything is built, so a refused or unreadable field leaves the grid
// as it was and the dialog open.
void TGridForm::BitBtn2Click()
{
    const QString units = ComboBox1->currentText();
    if (UnitPair::Find(units.toStdString()) < 0) {
        PlatformUi::Current().ShowMessage("No this Unit type");
        return;
    }
    using Sign = FieldNumber::Sign;
    const std::int32_t stories = IntegerOf(LabeledEdit5, Sign::Any);
    if (stories >= 1000) {
        PlatformUi::Current().ShowMessage("The Sotry Number  must be less than 1000.");
        return;
    }
    const std::int32_t baysX = IntegerOf(LabeledEdit1, Sign::Positive);
    if (baysX >= 1000) {
        PlatformUi::Current().ShowMessage("Bays in X Dir. must be less than 1000.");
        return;
    }
    const std::int32_t baysZ = IntegerOf(LabeledEdit2, Sign::Positive);
    if (baysZ >= 1000) {
        PlatformUi::Current().ShowMessage("Bays in Z Dir. must be less than 1000.");
        return;
    }
    const float spacingX = FloatOf(LabeledEdit3, Sign::NotNegative);
    const float spacingZ = FloatOf(LabeledEdit4, Sign::NotNegative);
    const float bottomHeight = FloatOf(LabeledEdit7, Sign::NotNegative);
    const float storyHeight = FloatOf(LabeledEdit6, Sign::NotNegative);

    // The units shown are the units the model is made in.
    if (Context != nullptr) Context->ChooseUnits(units);
    GridDB->GeneratePlanGrid(baysX, spacingX, baysZ, spacingZ);
    GridDB->GenerateStories(stories, bottomHeight, storyHeight);
    // The tolerances of the stores follow the pixel size of the new grid fitted to the view
    // (that of an earlier model, or 1, could merge the nodes of neighbouring grid lines).
    GridDB->InitViewScale(GridDB->viewWidth, GridDB->viewHeight);
    if (Context != nullptr) Context->StartModelFromGrid(CheckBox1->isChecked());
    close();
}

void TGridForm::BitBtn3Click() { close(); }
