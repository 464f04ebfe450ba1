/*
 * Builds the form that defines velocity-dependent property sets: a spring given by a section or a
 * stiffness, and a damper given by C and an exponent or by bilinear values. The radio groups
 * choose which tab page is offered, and the same choices decide which fields are read and written.
 * ReadValues gathers the input into read_, from which NewSet and WriteValues work, so it has to
 * run before them. ShowCurrentValues goes the other way, from CurrentSet to the controls.
 */
#include "dialogs/TDEFINE_VELOCITY_DEP_ELEMENT_FORM.h"

#include "base/PlatformUi.h"
#include "model/LineElement.h"
#include "records/SectionFlyweight.h"
#include "records/SectionFlyweightFactory.h"
#include "widgets/RadioGroup.h"
#include "widgets/TypedComboBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>
#include <QVBoxLayout>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

const PropertySetForm::Kind kDamperKind{.caption = "Define Velocity-dependent element properties",
                                        .noun = "Damper Properties",
                                        .mustBeSelected = "damper properties must be selected!",
                                        .editWithoutTag = "A Tag must be entered!",
                                        .editDuplicateTag = "Duplicate Tag!",
                                        .colourCaption = "Display Color",
                                        .position = DefinitionRules::Position::DesktopCenter,
                                        .clearSelection = false,
                                        .clearTagAfterChange = true,
                                        .startColour = {0.5F, 1.0F, 0.5F}};

QLineEdit* AddEdit(QFormLayout* form, const QString& caption)
{
    // Made without a parent; adding the row hands it to the page that carries the layout.
    auto* edit = new QLineEdit;
    form->addRow(caption, edit);
    return edit;
}

// A page of the tab widget holding the form.
QFormLayout* AddPage(QTabWidget* pages, const QString& caption)
{
    auto* page = new QWidget;
    pages->addTab(page, caption);
    return new QFormLayout(page);
}

// Only the tab of the chosen page is offered, and that page is the current one.
void OfferPage(QTabWidget* pages, int index)
{
    // An index outside the pages hides every tab and selects none.
    for (int k = 0; k < pages->count(); ++k) pages->setTabVisible(k, k == index);
    if (index >= 0 && index < pages->count()) pages->setCurrentIndex(index);
}

// A spring along x from y0 to y1: short leads and a zigzag between them.
void DrawSpring(QPainter& painter, int x, int y0, int y1)
{
    const int lead = 10;
    const int teeth = 6;
    // Length of half a tooth, with the fraction kept. For a spring from 12 to 91, (79 - 20) / 12
    // gives about 4.92 pixels.
    const double step = static_cast<double>(y1 - y0 - 2 * lead) / (2 * teeth);
    QPolygonF line;
    line << QPointF(x, y0) << QPointF(x, y0 + lead);
    // The points lie in the middle of each step, 9 pixels right and left of x in turn. The zigzag
    // thus starts and ends half a step away from the leads.
    for (int k = 0; k < 2 * teeth; ++k) line << QPointF(x + (k % 2 == 0 ? 9 : -9), y0 + lead + step * (k + 0.5));
    line << QPointF(x, y1 - lead) << QPointF(x, y1);
    painter.drawPolyline(line);
}

// A dashpot along x from y0 to y1: a piston on a rod from above in a cylinder open at the top.
void DrawDashpot(QPainter& painter, int x, int y0, int y1)
{
    // From 91 to 171 the piston lies at 131 in a cylinder from 119 to 145. Its half width of 8
    // stays inside the walls at 12.
    const int middle = (y0 + y1) / 2;
    const int cylinderTop = middle - 12;
    const int cylinderBottom = middle + 14;
    painter.drawLine(x, y0, x, middle);
    painter.drawLine(x - 8, middle, x + 8, middle);
    // A polyline does not join its last point to the first, which leaves the top open for the rod.
    painter.drawPolyline(QPolygon({QPoint(x - 12, cylinderTop), QPoint(x - 12, cylinderBottom),
                                   QPoint(x + 12, cylinderBottom), QPoint(x + 12, cylinderTop)}));
    painter.drawLine(x, cylinderBottom, x, y1);
}

}  // namespace

QPixmap TDEFINE_VELOCITY_DEP_ELEMENT_FORM::DamperModelPicture(bool maxwell)
{
    // The same size as the fixed place the constructor gives the two picture labels; change them
    // together.
    QPixmap picture(147, 183);
    picture.fill(QColor(192, 192, 192));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(14);
    painter.setFont(font);
    const QPen ends(Qt::black, 2);
    const QPen spring(QColor(0, 128, 128), 2);
    const QPen damper(QColor(128, 0, 128), 2);
    const int centre = 73;
    const int top = 12;
    const int bottom = 171;

    painter.setPen(ends);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPoint(centre, top), 4, 4);
    painter.drawEllipse(QPoint(centre, bottom), 4, 4);
    painter.setBrush(Qt::NoBrush);
    if (maxwell) {
        // Spring and dashpot in series share this point: (12 + 171) / 2 is 91, so the spring runs
        // from 12 to 91 and the dashpot from 91 to 171.
        const int joint = (top + bottom) / 2;
        painter.setPen(spring);
        DrawSpring(painter, centre, top, joint);
        painter.drawText(centre + 18, (top + joint) / 2 + 5, "K");
        painter.setPen(damper);
        DrawDashpot(painter, centre, joint, bottom);
        painter.drawText(centre + 22, (joint + bottom) / 2 + 5, "C");
    } else {
        // Spring and dashpot stand side by side between two bars, at 12 + 16 = 28 and 171 - 16 =
        // 155. The bars and leads take the black pen still set from the end points, so they are
        // drawn before the pen changes.
        const int left = 38;
        const int right = 108;
        const int upper = top + 16;
        const int lower = bottom - 16;
        painter.drawLine(centre, top, centre, upper);
        painter.drawLine(centre, lower, centre, bottom);
        painter.drawLine(left, upper, right, upper);
        painter.drawLine(left, lower, right, lower);
        painter.setPen(spring);
        DrawSpring(painter, left, upper, lower);
        painter.drawText(left - 28, (upper + lower) / 2 + 5, "K");
        painter.setPen(damper);
        DrawDashpot(painter, right, upper, lower);
        painter.drawText(right + 18, (upper + lower) / 2 + 5, "C");
    }
    return picture;
}

TDEFINE_VELOCITY_DEP_ELEMENT_FORM::TDEFINE_VELOCITY_DEP_ELEMENT_FORM(DialogContext& context)
    : TDEFINE_VELOCITY_DEP_ELEMENT_FORM()
{
    // Set after the other constructor has finished, so nothing that runs while the controls are
    // built may rely on this context.
    Context = &context;
}

TDEFINE_VELOCITY_DEP_ELEMENT_FORM::TDEFINE_VELOCITY_DEP_ELEMENT_FORM() : PropertySetFormOf(nullptr, kDamperKind)
{
    SectionFlyweightFactory = ::SectionFlyweightFactory::Instance();
    // Second names for controls the base form has already made; no new widgets are created for
    // them.
    VDP_ComboBox = SetList;
    BitBtn1 = OkButton;
    BitBtn2 = CancelButton;

    GroupBox4 = new QGroupBox("Velocity-dependent  element property", this);
    auto* frame = new QGridLayout(GroupBox4);
    auto* heading = new QVBoxLayout;
    heading->addWidget(TagBox);
    auto* model = new QGroupBox("Model Type");
    ModelTypeComboBox = new QComboBox;
    ModelTypeComboBox->addItems({"Kelvin", "Maxwell"});
    ModelTypeComboBox->setCurrentIndex(0);
    (new QVBoxLayout(model))->addWidget(ModelTypeComboBox);
    heading->addWidget(model);
    frame->addLayout(heading, 0, 0);
    // The two pictures share one place; ShowModelPicture shows the chosen one.
    auto* picturePlace = new QWidget;
    picturePlace->setFixedSize(147, 183);
    K_DamperModelImage = new QLabel(picturePlace);
    K_DamperModelImage->setPixmap(DamperModelPicture(false));
    M_DamperModelImage = new QLabel(picturePlace);
    M_DamperModelImage->setPixmap(DamperModelPicture(true));
    // Both stay hidden until ShowModelPicture runs, which FormPaint and ShowCurrentValues see to.
    for (QLabel* picture : {K_DamperModelImage, M_DamperModelImage}) {
        picture->setGeometry(0, 0, 147, 183);
        picture->hide();
    }
    frame->addWidget(picturePlace, 0, 1, Qt::AlignLeft | Qt::AlignTop);

    auto* springBox = new QGroupBox("[K] Spring Component");
    auto* springColumn = new QVBoxLayout(springBox);
    Spring_RadioGroup = new RadioGroup("defined by", {"Section", "Stiffness"}, 2, springBox);
    Spring_RadioGroup->SetItemIndex(0);
    springColumn->addWidget(Spring_RadioGroup);
    Spring_PageControl = new QTabWidget;
    SectionComboBox = new QComboBox;
    MakeTypedComboBox(SectionComboBox);
    SectionComboBox->setInsertPolicy(QComboBox::NoInsert);
    // The prompt is edit text, not a list entry. If it is still there when the values are read, it
    // is taken as a section name like any other text.
    SectionComboBox->setEditText("Define Section");
    AddPage(Spring_PageControl, "Section")->addRow(SectionComboBox);
    Edit_Stiffness = AddEdit(AddPage(Spring_PageControl, "Stiffness"), "K");
    springColumn->addWidget(Spring_PageControl);
    frame->addWidget(springBox, 1, 0);
    frame->addWidget(ColourBox, 2, 0);

    auto* damperBox = new QGroupBox("[C] Damping Force");
    auto* damperColumn = new QVBoxLayout(damperBox);
    Damping_RadioGroup = new RadioGroup("defined by", {"Damper", "Bilinear Damper"}, 2, damperBox);
    Damping_RadioGroup->SetItemIndex(0);
    damperColumn->addWidget(Damping_RadioGroup);
    Damping_PageControl = new QTabWidget;
    QFormLayout* damperPage = AddPage(Damping_PageControl, "Damper");
    LabeledEdit_Damping_cof = AddEdit(damperPage, "C");
    LabeledEdit_Damping_exp = AddEdit(damperPage, QString::fromUtf8("\u03b7"));
    QFormLayout* bilinearPage = AddPage(Damping_PageControl, "Bilinear Damper");
    LabeledEdit_BD_Fr = AddEdit(bilinearPage, "Fr");
    LabeledEdit_BD_C1 = AddEdit(bilinearPage, "C1");
    LabeledEdit_BD_C2 = AddEdit(bilinearPage, "C2");
    damperColumn->addWidget(Damping_PageControl);
    // Spans rows 1 and 2, beside both the spring box and the colour box in the first column.
    frame->addWidget(damperBox, 1, 1, 2, 1);
    Columns()->addWidget(GroupBox4, 1);
    // The window keeps to the size its layout asks for, so the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // The handlers are attached after the controls they use have been made, and after the starting
    // choices have been set.
    Spring_RadioGroup->onClick = [this](int) { Spring_RadioGroupClick(); };
    Damping_RadioGroup->onClick = [this](int) { Damping_RadioGroupClick(); };
    connect(ModelTypeComboBox, &QComboBox::currentIndexChanged, this, [this] { ModelTypeComboBoxChange(); });
    FunctionRadioGroup->onClick = [this](int) { FunctionRadioGroupClick(); };
    // Called by hand once, so that the set list is enabled or disabled to match the starting
    // choice before any click.
    FunctionRadioGroupClick();
}

// Brings pages, picture and lists into line with the current choices and the stores. The
// constructor leaves both tabs of each group on offer and neither picture shown, so the form
// depends on this call to look right.
void TDEFINE_VELOCITY_DEP_ELEMENT_FORM::FormPaint()
{
    Spring_RadioGroupClick();
    Damping_RadioGroupClick();
    ShowModelPicture();
    FillSectionList();
    FillSetList();
}

void TDEFINE_VELOCITY_DEP_ELEMENT_FORM::Spring_RadioGroupClick()
{
    // The radio index is used directly as the page index, so the order of the radio entries must
    // match the order of the AddPage calls: 0 is Section and 1 is Stiffness.
    OfferPage(Spring_PageControl, Spring_RadioGroup->ItemIndex());
}

void TDEFINE_VELOCITY_DEP_ELEMENT_FORM::Damping_RadioGroupClick()
{
    // The same pairing by position: 0 is Damper and 1 is Bilinear Damper.
    OfferPage(Damping_PageControl, Damping_RadioGroup->ItemIndex());
}

void TDEFINE_VELOCITY_DEP_ELEMENT_FORM::FunctionRadioGroupClick()
{
    // The text is reset on a change of function, so a tag picked for the former function is not
    // carried into the new one.
    SetListText("");
    VDP_ComboBox->setEnabled(FunctionRadioGroup->ItemIndex() != 0);
}

void TDEFINE_VELOCITY_DEP_ELEMENT_FORM::FillSectionList()
{
    std::vector<std::string> tags;
    tags.reserve(SectionFlyweightFactory->GetSections().size());
    // Read from the factory on every call, so sections added or removed since the last fill are
    // taken into account.
    for (const SectionFlyweight* section : SectionFlyweightFactory->GetSections()) tags.push_back(section->GetTag());
    DefinitionRules::FillRecordList(SectionComboBox, nullptr, tags);
}

void TDEFINE_VELOCITY_DEP_ELEMENT_FORM::ShowModelPicture()
{
    // ReadValues makes the same test for the model word, so the picture agrees with what is
    // stored; any index but 0 counts as Maxwell.
    const bool maxwell = ModelTypeComboBox->currentIndex() != 0;
    M_DamperModelImage->setVisible(maxwell);
    K_DamperModelImage->setVisible(!maxwell);
}

void TDEFINE_VELOCITY_DEP_ELEMENT_FORM::ShowCurrentValues()
{
    // CurrentSet must not be null here. Fields of the kind the set does not use keep their earlier
    // text.
    const VelocityDepProperties& set = *CurrentSet;
    // A word other than the Kelvin one shows as Maxwell; the spring and damper tests below
    // likewise fall to their second choice.
    ModelTypeComboBox->setCurrentIndex(set.GetModelWord() == "KELVIN_MODEL" ? 0 : 1);
    if (set.GetSpringWord() == "DEFINED_By_SECTION") {
        Spring_RadioGroup->SetItemIndex(0);
        // A set without a section leaves the text of the section box as it stands.
        if (const SectionFlyweight* section = set.GetSection())
            SectionComboBox->setEditText(QString::fromStdString(section->GetTag()));
    } else {
        Spring_RadioGroup->SetItemIndex(1);
        ShowValue(Edit_Stiffness, set.stiffness);
    }
    if (set.GetDamperWord() == "DEFINED_By_DAMPER") {
        Damping_RadioGroup->SetItemIndex(0);
        ShowValue(LabeledEdit_Damping_cof, set.C);
        ShowValue(LabeledEdit_Damping_exp, set.eta);
    } else {
        Damping_RadioGroup->SetItemIndex(1);
        ShowValue(LabeledEdit_BD_Fr, set.Fr);
        ShowValue(LabeledEdit_BD_C1, set.C1);
        ShowValue(LabeledEdit_BD_C2, set.C2);
    }
    // Run directly, so the pages and the picture follow the choices just set whether or not
    // setting them raised a click.
    Spring_RadioGroupClick();
    Damping_RadioGroupClick();
    ShowModelPicture();
}

void TDEFINE_VELOCITY_DEP_ELEMENT_FORM::ReadValues(bool editing)
{
    Values values;
    values.modelWord = ModelTypeComboBox->currentIndex() != 0 ? "MAXWELL_MODEL" : "KELVIN_MODEL";
    if (Spring_RadioGroup->ItemIndex() != 0) {
        values.springWord = "DEFINED_By_STIFFNESS";
        values.stiffness = ReadNumber(Edit_Stiffness, "K");
        // Each damper of a set being changed is written with the modulus length x stiffness: a
        // stiffness that gives one no model file holds changes nothing.
        if (editing && CurrentSet != nullptr) {
            for (const LineElement* element : CurrentSet->GetElementObservers()) {
                const std::string refusal = element->SpringModulusRefusal(CurrentSet->GetTag(), values.stiffness);
                if (!refusal.empty()) throw std::invalid_argument(refusal);
            }
        }
    } else {
        values.springWord = "DEFINED_By_SECTION";
        // The name is taken as typed; whether such a section exists is found out in WriteValues.
        values.sectionName = SectionComboBox->currentText().toStdString();
    }
    if (Damping_RadioGroup->ItemIndex() != 0) {
        values.damperWord = "DEFINED_By_BILINEAR_DAMPER";
        values.Fr = ReadNumber(LabeledEdit_BD_Fr, "Fr");
        values.C1 = ReadNumber(LabeledEdit_BD_C1, "C1");
        values.C2 = ReadNumber(LabeledEdit_BD_C2, "C2");
    } else {
        values.damperWord = "DEFINED_By_DAMPER";
        values.C = ReadNumber(LabeledEdit_Damping_cof, "C");
        values.eta = ReadNumber(LabeledEdit_Damping_exp, QString::fromUtf8("\u03b7"));
    }
    // Stored in one go at the end, so a refused stiffness, which throws above, leaves the earlier
    // read_ whole. Fields of the kinds not chosen hold the defaults of Values.
    read_ = values;
}

VelocityDepProperties* TDEFINE_VELOCITY_DEP_ELEMENT_FORM::NewSet(const std::string& tag)
{
    // The set starts with its tag and three words; section and numbers come from WriteValues. The
    // caller takes over the new object.
    return new VelocityDepProperties(tag, read_.modelWord, read_.springWord, read_.damperWord);
}

// A section name that matches no section is reported; the set keeps the section it had.
void TDEFINE_VELOCITY_DEP_ELEMENT_FORM::WriteValues(VelocityDepProperties& set)
{
    // The words change before the section is looked up, so an unknown name still leaves the set
    // marked as defined by a section.
    set.SetWords(read_.modelWord, read_.springWord, read_.damperWord);
    if (read_.springWord == "DEFINED_By_STIFFNESS") {
        // A set changed from a section to a stiffness of 500 gives up its section here and then
        // takes 500.
        set.ReleaseSection();
        set.stiffness = read_.stiffness;
    } else if (SectionFlyweight* section = SectionFlyweightFactory->Find(read_.sectionName)) {
        set.SetSection(section);
    } else {
        // The message does not end the method: the damper values below are still written.
        PlatformUi::Current().ShowMessage("Undefined Section!");
    }
    // The numbers of the other damper kind are left alone, so a set changed to bilinear keeps its
    // former C and eta.
    if (read_.damperWord == "DEFINED_By_DAMPER") {
        set.C = read_.C;
        set.eta = read_.eta;
    } else {
        set.Fr = read_.Fr;
        set.C1 = read_.C1;
        set.C2 = read_.C2;
    }
}
