/*
 * Edits one DisplaySettings object through a dialog of tick boxes, size and alpha edits, and
 * colour panels. The tables NumberFields, ColourPanels and Switches pair a control with the
 * setting it stands for, and both directions run over them: ShowSettings copies settings into
 * controls, ApplySettings copies them back. Ticks and numbers reach the settings on OK only, while
 * a colour is stored as soon as its panel has been clicked and the picker returns. After a
 * successful ApplySettings, OK has the context push and write the settings, updates the view plane
 * constraints, repaints and closes.
 */
#include "dialogs/TSetDisplayItemForm.h"

#include "base/ExceptionWall.h"
#include "base/FieldNumber.h"
#include "base/PictureFormat.h"
#include "base/PlatformUi.h"
#include "dialogs/DefinitionRules.h"
#include "dialogs/DialogContext.h"
#include "model/ConstraintDB.h"
#include "widgets/ColourFrame.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace {

// Each component times 255, truncated toward zero (kept within a byte).
PlatformUi::Color PanelBytes(const float* color)
{
    PlatformUi::Color bytes{};
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        // Truncation comes before the clamp: 0.5 gives 127.5 and so 127, while 1.2 gives 306 and
        // is held at 255. The clamp must precede the cast, because converting a float outside the
        // byte range is undefined.
        const float scaled = std::trunc(color[k] * 255.0F);
        bytes[k] = static_cast<std::uint8_t>(std::clamp(scaled, 0.0F, 255.0F));
    }
    return bytes;
}

// Writes elements 0 to 2 only, so an alpha kept in element 3 of an array is left as it is.
void SetColor(float* color, float red, float green, float blue)
{
    color[0] = red;
    color[1] = green;
    color[2] = blue;
}

// The parent given here owns the box; the caller still has to put it into a layout.
QCheckBox* Box(const char* caption, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    return box;
}

}  // namespace

TSetDisplayItemForm::TSetDisplayItemForm(DialogContext& context) : Context(&context)
{
    Settings = context.ViewSettings();
    // The three tables dereference Settings without a check, so it must point to something before
    // FormCreate runs. Without settings from the context, the dialog edits a default set that it
    // owns itself.
    if (Settings == nullptr) {
        ownSettings_ = std::make_unique<DisplaySettings>();
        Settings = ownSettings_.get();
    }
    DefinitionRules::SetUpWindow(this, "Set Building View Options", true);

    auto* layout = new QVBoxLayout(this);
    // Ties the window to the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* groups = new QHBoxLayout;
    layout->addLayout(groups);

    // ---- Display items ----
    GroupBox1 = new QGroupBox("Display Items", this);
    auto* items = new QVBoxLayout(GroupBox1);
    GroupBox2 = new QGroupBox("Node Information", GroupBox1);
    GroupBox3 = new QGroupBox("Element/Area Information", GroupBox1);
    GroupBox4 = new QGroupBox("Others", GroupBox1);
    for (QGroupBox* box : {GroupBox2, GroupBox3, GroupBox4}) {
        // The layout installs itself on the box, which then owns it; that is why the pointer is
        // dropped here and the layout is reached through layout() below.
        new QVBoxLayout(box);
        items->addWidget(box);
    }
    // The order in the loops that add the boxes decides what the user sees; the numbers in the
    // names do not follow it.
    CheckBox1 = Box("Node", GroupBox2);
    CheckBox3 = Box("Node Tag", GroupBox2);
    CheckBox6 = Box("Nodal Mass", GroupBox2);
    CheckBox5 = Box("Supports", GroupBox2);
    CheckBox18 = Box("Diaphragm Extent", GroupBox2);
    for (QCheckBox* box : {CheckBox1, CheckBox3, CheckBox6, CheckBox5, CheckBox18}) GroupBox2->layout()->addWidget(box);
    CheckBox2 = Box("Element", GroupBox3);
    CheckBox4 = Box("Element Tag", GroupBox3);
    CheckBox14 = Box("Element Type", GroupBox3);
    CheckBox15 = Box("Section/Property Tag", GroupBox3);
    CheckBox11 = Box("Rigid End Zone Tag", GroupBox3);
    CheckBox17 = Box("Section Extrusion/Property Color", GroupBox3);
    CheckBox7 = Box("Rigid End Zone", GroupBox3);
    CheckBox19 = Box("Shrinkage", GroupBox3);
    CheckBox20 = Box("Area", GroupBox3);
    for (QCheckBox* box :
         {CheckBox2, CheckBox4, CheckBox14, CheckBox15, CheckBox11, CheckBox17, CheckBox7, CheckBox19, CheckBox20})
        GroupBox3->layout()->addWidget(box);
    CheckBox8 = Box("Grid Lines", GroupBox4);
    CheckBox9 = Box("Index Plane", GroupBox4);
    CheckBox10 = Box("Global Axes", GroupBox4);
    for (QCheckBox* box : {CheckBox8, CheckBox9, CheckBox10}) GroupBox4->layout()->addWidget(box);
    // Never shown: they only carry their switches through the dialog.
    CheckBox12 = Box("Nodal Load", GroupBox1);
    // Although hidden, this box takes part in the exclusion with CheckBox3, so filling it with a
    // set flag clears the visible "Node Tag" box.
    CheckBox13 = Box("Secondary Node Tag", GroupBox1);
    CheckBox16 = Box("Material Tag", GroupBox1);
    // An explicit hide keeps the boxes invisible when their parent is shown; they are in no layout
    // either. They stay in Switches, so their flags survive a round trip through the dialog.
    for (QCheckBox* box : {CheckBox12, CheckBox13, CheckBox16}) box->hide();
    groups->addWidget(GroupBox1);

    // ---- Colours and sizes ----
    GroupBox5 = new QGroupBox("Color && Size", this);
    auto* rows = new QGridLayout(GroupBox5);
    int row = 0;
    // Appends one row and fills the caller's member pointers: the panel by reference, the edit
    // through a pointer that is null for rows with a colour only. It captures row by reference, so
    // the order of the calls is the order on screen.
    const auto addRow = [&](const char* label, ColourFrame*& panel, QLineEdit** edit, const char* editLabel) {
        rows->addWidget(new QLabel(label, GroupBox5), row, 0);
        panel = new ColourFrame(GroupBox5);
        panel->setFixedSize(48, 22);
        rows->addWidget(panel, row, 1);
        if (edit != nullptr) {
            *edit = new QLineEdit(GroupBox5);
            (*edit)->setMaximumWidth(56);
            rows->addWidget(*edit, row, 2);
            if (editLabel != nullptr) rows->addWidget(new QLabel(editLabel, GroupBox5), row, 3);
        }
        ++row;
    };
    addRow("Background", Panel1, nullptr, nullptr);
    addRow("Column", Panel2, &Edit2, nullptr);
    addRow("Beam", Panel3, &Edit3, nullptr);
    addRow("Brace", Panel4, &Edit4, nullptr);
    addRow("Joint", Panel5, &Edit5, nullptr);
    addRow("Panel", Panel6, nullptr, nullptr);
    addRow("Node", Panel7, &Edit7, nullptr);
    addRow("Secondary Node", Panel8, &Edit8, nullptr);
    // From here panel and edit numbers no longer match (Panel14 goes with Edit15, Panel16 with
    // Edit9), so NumberFields has to be matched by edit and not by panel number.
    addRow("Node Information", Panel14, &Edit15, nullptr);
    addRow("Element Information", Panel15, &Edit16, nullptr);
    addRow("Rigid End Zone", Panel16, &Edit9, nullptr);
    addRow("Boundary Condition", Panel9, &Edit10, "alpha");
    addRow("Section", Panel10, nullptr, nullptr);
    addRow("Constraint", Panel11, &Edit11, "alpha");
    addRow("Grid", Panel12, &Edit13, "alpha");
    addRow("Lumped Mass", Panel13, &Edit14, "alpha");
    addRow("Area", Panel17, &Edit17, "alpha");
    groups->addWidget(GroupBox5);

    CheckBox21 = Box("Line Local Axes in 3D view", this);
    layout->addWidget(CheckBox21);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    DefinitionRules::AddOkCancel(
        buttons, this, BitBtn1, BitBtn2, [this] { BitBtn1Click(); }, [this] { BitBtn2Click(); });
    layout->addLayout(buttons);

    // Entry k must be the handler of panel k in ColourPanels, as the loop below joins the two by
    // index. A panel added or moved there needs the same change here.
    const std::array<void (TSetDisplayItemForm::*)(), 17> clicks{
        &TSetDisplayItemForm::Panel1Click,  &TSetDisplayItemForm::Panel2Click,  &TSetDisplayItemForm::Panel3Click,
        &TSetDisplayItemForm::Panel4Click,  &TSetDisplayItemForm::Panel5Click,  &TSetDisplayItemForm::Panel6Click,
        &TSetDisplayItemForm::Panel7Click,  &TSetDisplayItemForm::Panel8Click,  &TSetDisplayItemForm::Panel9Click,
        &TSetDisplayItemForm::Panel10Click, &TSetDisplayItemForm::Panel11Click, &TSetDisplayItemForm::Panel12Click,
        &TSetDisplayItemForm::Panel13Click, &TSetDisplayItemForm::Panel14Click, &TSetDisplayItemForm::Panel15Click,
        &TSetDisplayItemForm::Panel16Click, &TSetDisplayItemForm::Panel17Click};
    const auto panels = ColourPanels();
    // The handler pointer is captured by value, since the callback runs long after the constructor
    // and its array are gone.
    for (std::size_t k = 0; k < panels.size(); ++k)
        panels[k].first->onClick = [this, click = clicks[k]] { RunGuarded([this, click] { (this->*click)(); }); };

    // The exclusive label boxes act whenever their box becomes ticked, by the user or by filling.
    const std::pair<QCheckBox*, void (TSetDisplayItemForm::*)()> exclusive[] = {
        {CheckBox3, &TSetDisplayItemForm::CheckBox3Click},   {CheckBox13, &TSetDisplayItemForm::CheckBox13Click},
        {CheckBox4, &TSetDisplayItemForm::CheckBox4Click},   {CheckBox14, &TSetDisplayItemForm::CheckBox14Click},
        {CheckBox15, &TSetDisplayItemForm::CheckBox15Click}, {CheckBox11, &TSetDisplayItemForm::CheckBox11Click}};
    // The toggled signal also fires for setChecked from code, which clicked would not do, so the
    // exclusion holds while ShowSettings fills the boxes. The copy in the capture is needed
    // because C++17 does not let a lambda capture a structured binding directly.
    for (const auto& [box, click] : exclusive)
        connect(box, &QCheckBox::toggled, this, [this, click = click] { (this->*click)(); });

    // Has to come after all the edits are created, because it clears them through NumberFields.
    FormCreate();
    DefinitionRules::Centre(this, DefinitionRules::Position::ScreenCenter);
}

TSetDisplayItemForm::~TSetDisplayItemForm() = default;

// Each entry sets exactly one of the two targets: a float with its display format, or a whole
// number without one. The caption names the field when its text cannot be read. The position in
// this table is also the index into shownTexts_ and shownValues_, so both uses must see the same
// order. Alpha entries point at element 3 of a colour array.
std::array<TSetDisplayItemForm::NumberField, TSetDisplayItemForm::kNumberFields>
TSetDisplayItemForm::NumberFields() const
{
    DisplaySettings& s = *Settings;
    return {{
        {Edit2, &s.ColumnLineSize, nullptr, "0.0", "Column"},
        {Edit3, &s.BeamLineSize, nullptr, "0.0", "Beam"},
        {Edit4, &s.BraceLineSize, nullptr, "0.0", "Brace"},
        {Edit7, &s.NodePointSize, nullptr, "0.0", "Node"},
        {Edit10, &s.BoundaryConditionColor[3], nullptr, "0.00", "Boundary Condition alpha"},
        {Edit11, &s.ConstraintColor[3], nullptr, "0.00", "Constraint alpha"},
        {Edit13, &s.GridColor[3], nullptr, "0.00", "Grid alpha"},
        {Edit14, &s.MassColor[3], nullptr, "0.00", "Lumped Mass alpha"},
        {Edit15, nullptr, &s.NodeInfoTagSize, nullptr, "Node Information"},
        {Edit16, nullptr, &s.ElementInfoTagSize, nullptr, "Element Information"},
        {Edit9, nullptr, &s.REZLineSize, nullptr, "Rigid End Zone"},
        {Edit5, &s.JointElementSize, nullptr, "0.0", "Joint"},
        {Edit8, &s.SecondaryNodePointSize, nullptr, "0.0", "Secondary Node"},
        {Edit17, &s.AREAColor[3], nullptr, "0.00", "Area alpha"},
    }};
}

// The pointers are for reading only; PickColor receives its writable target from the click
// handler.
std::array<std::pair<ColourFrame*, const float*>, 17> TSetDisplayItemForm::ColourPanels() const
{
    const DisplaySettings& s = *Settings;
    return {{
        {Panel1, s.BackgroundColor.data()},
        {Panel2, s.ColumnColor.data()},
        {Panel3, s.BeamColor.data()},
        {Panel4, s.BraceColor.data()},
        {Panel5, s.JointColor.data()},
        {Panel6, s.PanelColor.data()},
        {Panel7, s.NodeColor.data()},
        {Panel8, s.DblNodeColor.data()},
        {Panel9, s.BoundaryConditionColor.data()},
        {Panel10, s.CrossSectionColor.data()},
        {Panel11, s.ConstraintColor.data()},
        {Panel12, s.GridColor.data()},
        {Panel13, s.MassColor.data()},
        {Panel14, s.NodeTagColor.data()},
        {Panel15, s.ElementTagColor.data()},
        {Panel16, s.REZColor.data()},
        {Panel17, s.AREAColor.data()},
    }};
}

// The order matters for the exclusive boxes, since ShowSettings ticks them in this sequence. With
// both the CheckBox3 and CheckBox13 flags set, 13 comes later and clears 3, and the next OK stores
// that result.
std::array<std::pair<QCheckBox*, std::uint8_t*>, 21> TSetDisplayItemForm::Switches() const
{
    DisplaySettings& s = *Settings;
    return {{
        {CheckBox1, &s.DisplayNode},
        {CheckBox2, &s.DisplayElement},
        {CheckBox3, &s.DisplayNodeTag},
        {CheckBox4, &s.DisplayElementTag},
        {CheckBox5, &s.DisplayBoundaryCondition},
        {CheckBox6, &s.DisplayNodalMass},
        {CheckBox7, &s.DisplayREZ},
        {CheckBox8, &s.DisplayGrid},
        {CheckBox9, &s.DisplayIndexRect},
        {CheckBox10, &s.DisplayCoordinateRef},
        {CheckBox11, &s.DisplayREZ_Tag},
        {CheckBox12, &s.DisplayNodalLoad},
        {CheckBox13, &s.DisplayDoubleNodeTag},
        {CheckBox14, &s.DisplayElemType},
        {CheckBox15, &s.DisplayElemSec},
        {CheckBox16, &s.DisplayElemMat},
        {CheckBox17, &s.DisplayCrossSection},
        {CheckBox18, &s.DisplayConstraint},
        {CheckBox19, &s.DisplayShrinkage},
        {CheckBox20, &s.Display_Area},
        {CheckBox21, &s.Display_Local_Axis},
    }};
}

void TSetDisplayItemForm::FormCreate()
{
    for (const NumberField& field : NumberFields()) field.edit->clear();
    // A null string marks a field that has not been filled yet. ApplySettings tests for it because
    // Qt treats a null and an empty string as equal, so an empty edit would otherwise pass for an
    // unchanged one.
    shownTexts_.fill(QString());
}

void TSetDisplayItemForm::ShowSettings()
{
    for (const auto& [panel, color] : ColourPanels()) panel->SetBytes(PanelBytes(color));
    // In numbering order: of an exclusive set, the box ticked last stays ticked.
    for (const auto& [box, flag] : Switches()) box->setChecked(*flag != 0);
    const auto fields = NumberFields();
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const NumberField& field = fields[k];
        // The unrounded value is kept beside the text, as the format may show fewer decimals than
        // the setting has. A double holds both a float and a 32-bit integer exactly.
        const double value =
            field.real != nullptr ? static_cast<double>(*field.real) : static_cast<double>(*field.whole);
        const QString text = field.real != nullptr ? QString::fromStdString(FormatPicture(value, field.format))
                                                   : QString::number(*field.whole);
        // Calling setText also resets the edit's modified flag, which ApplySettings relies on to
        // tell shown text from typed text.
        field.edit->setText(text);
        shownTexts_[k] = text;
        shownValues_[k] = value;
    }
}

bool TSetDisplayItemForm::ApplySettings()
{
    // Every edit is read before anything is stored. A text still as shown (and not typed over)
    // stands for the value it was shown from.
    const auto fields = NumberFields();
    // Values are collected here first, so a bad text in the last field leaves every switch and
    // number in the settings untouched.
    std::array<double, kNumberFields> values{};
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const NumberField& field = fields[k];
        const QString text = field.edit->text();
        // A size of 1.26 shown with one decimal stays 1.26 if the field is left alone. Typing the
        // very same text again sets the modified flag, and the typed number is then stored
        // instead.
        if (!shownTexts_[k].isNull() && text == shownTexts_[k] && !field.edit->isModified()) {
            values[k] = shownValues_[k];
            continue;
        }
        try {
            values[k] = field.real != nullptr ? FieldNumber::Real(text.toStdString(), field.caption)
                                              : FieldNumber::Integer(text.toStdString(), field.caption);
        } catch (const std::invalid_argument& error) {
            // Only the first unreadable field is reported; returning false makes OK leave the
            // dialog open.
            DefinitionRules::ShowInvalidValue(error);
            return false;
        }
    }

    // Flags are normalised to 1 or 0, whatever nonzero value was there before.
    for (const auto& [box, flag] : Switches()) *flag = box->isChecked() ? 1 : 0;
    // An untouched float went to double and comes back through the cast unchanged, bit for bit.
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (fields[k].real != nullptr)
            *fields[k].real = static_cast<float>(values[k]);
        else
            *fields[k].whole = static_cast<std::int32_t>(values[k]);
    }
    return true;
}

void TSetDisplayItemForm::PickColor(ColourFrame* panel, float* color)
{
    // A dismissed picker returns no colour and the panel keeps its bytes.
    if (const auto chosen = PlatformUi::Current().ChooseColor(panel->Bytes())) panel->SetBytes(*chosen);
    // Stored whether the user confirmed or not.
    const PlatformUi::Color& bytes = panel->Bytes();
    // The panel's bytes are the source, so a stored colour becomes a multiple of 1/255: 0.5 is
    // shown as 127 and comes back as about 0.498, even from a dismissed picker.
    for (std::size_t k = 0; k < bytes.size(); ++k) color[k] = static_cast<float>(bytes[k]) / 255.0F;
}

void TSetDisplayItemForm::Panel1Click()
{
    DisplaySettings& s = *Settings;
    PickColor(Panel1, s.BackgroundColor.data());

    const PlatformUi::Color& bytes = Panel1->Bytes();
    // Only exactly 255 in all three components counts as white and gives black words and lines; a
    // component of 254 already gives white ones.
    const bool white = bytes[0] == 255 && bytes[1] == 255 && bytes[2] == 255;
    const float word = white ? 0.0F : 1.0F;
    SetColor(s.RefWordColor.data(), word, word, word);
    SetColor(s.LineColor.data(), word, word, word);

    // This second test is wider than the one for white and reads the stored floats, which
    // PickColor has just updated. The limit 0.8 corresponds to byte 204 (204/255), so 204 passes
    // and 203 does not.
    const bool light =
        std::all_of(s.BackgroundColor.begin(), s.BackgroundColor.end(), [](float c) { return c >= 0.8F; });
    if (light) {
        // Selected items become green, blue and cyan on a light background, where the white used
        // in the other branch would hardly show.
        SetColor(s.SelectedNodeColor.data(), 0, 1, 0);
        SetColor(s.SelectedJointElemColor.data(), 0, 0, 1);
        SetColor(s.SelectedPanelElemColor.data(), 0, 1, 1);
    } else {
        SetColor(s.SelectedNodeColor.data(), 1, 1, 1);
        SetColor(s.SelectedJointElemColor.data(), 1, 1, 1);
        SetColor(s.SelectedPanelElemColor.data(), 1, 1, 1);
    }
}

void TSetDisplayItemForm::CheckBox3Click()
{
    // Acts on ticking only, so the user can also leave both node tag boxes clear.
    if (CheckBox3->isChecked()) CheckBox13->setChecked(false);
}

void TSetDisplayItemForm::CheckBox13Click()
{
    if (CheckBox13->isChecked()) CheckBox3->setChecked(false);
}

namespace {

// The element label boxes: ticking one clears the others.
void KeepOnly(QCheckBox* ticked, std::initializer_list<QCheckBox*> others)
{
    // This test also ends the signal chain: clearing a box fires its own handler, which finds it
    // unticked and returns here.
    if (!ticked->isChecked()) return;
    for (QCheckBox* box : others) box->setChecked(false);
}

}  // namespace

void TSetDisplayItemForm::CheckBox4Click() { KeepOnly(CheckBox4, {CheckBox14, CheckBox15, CheckBox11}); }

void TSetDisplayItemForm::CheckBox14Click() { KeepOnly(CheckBox14, {CheckBox4, CheckBox15, CheckBox11}); }

void TSetDisplayItemForm::CheckBox15Click() { KeepOnly(CheckBox15, {CheckBox4, CheckBox14, CheckBox11}); }

// When filling, CheckBox11 is ticked after CheckBox4 but before 14 and 15, so it gives way to
// either of those if several flags are set.
void TSetDisplayItemForm::CheckBox11Click() { KeepOnly(CheckBox11, {CheckBox4, CheckBox14, CheckBox15}); }

void TSetDisplayItemForm::BitBtn1Click()
{
    // Must come first, as everything below works from the settings this call stores.
    if (!ApplySettings()) return;
    Context->PushDisplayColors();
    Context->PushDisplaySizes();
    Context->PushDisplayFlags();
    Context->WriteDisplayColors();
    Context->WriteDisplaySizes();
    Context->WriteDisplayItems();
    ConstraintDB::Instance()->UpdateViewPlaneConstraints();
    // Repainting comes after the pushes and the constraint update, so the views draw with the new
    // state.
    Context->RepaintViews();
    close();
}

// Ticks and typed numbers have not been stored at this point, so closing is enough to leave them
// out of the settings.
void TSetDisplayItemForm::BitBtn2Click() { close(); }
