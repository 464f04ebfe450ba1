/*
 * Assigns fixed-end forces, a uniform load or a list of point loads to the picked line elements
 * under one load case. The three OK buttons share AssignLoads, which is given a reading method and
 * a making method. The reader turns the page's fields into FEF, uniformValue_ or points_ and can
 * refuse them; the maker then builds a new load from those members for each element, so it must
 * not run before the reader. When exactly one element is picked, choosing a case fills the fields
 * from that element's loads.
 */
#include "dialogs/TAssignElementLoadForm.h"

#include "base/FieldNumber.h"
#include "base/PlatformUi.h"
#include "dialogs/DefinitionRules.h"
#include "dialogs/DialogContext.h"
#include "model/CompositeElementLoad.h"
#include "model/ElementLoadReach.h"
#include "model/LineElement.h"
#include "model/LoadCase.h"
#include "model/LoadCaseFactory.h"
#include "model/PointElementLoad.h"
#include "model/UDefineFEFElementLoad.h"
#include "model/UniformElementLoad.h"
#include "widgets/RadioGroup.h"
#include "widgets/TypedComboBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// The first six captions stand in the order of kDirectionWords, and the radio index is used for
// both. "Gravity" at index 6 has no entry there; DirectionText and DirectionIndex treat it apart.
const QStringList kDirections{"Local X", "Local Y", "Local Z", "Global X", "Global Y", "Global Z", "Gravity"};
const char* const kDirectionWords[] = {"LOAD_DIR_LX", "LOAD_DIR_LY", "LOAD_DIR_LZ",
                                       "LOAD_DIR_GX", "LOAD_DIR_GY", "LOAD_DIR_GZ"};
const char* const kFEFCaptions[] = {"PXi", "PYi", "PZi", "MXi", "MYi", "MZi", "PXj", "PYj", "PZj", "MXj", "MYj", "MZj"};
// These two words are written by MakeFEF and compared by ComboBox2Change, so a fixed-end load made
// here is shown again with the same direction.
const char* const kUserDefinedLocal = "USER_DEFINED_IN_LOCAL";
const char* const kUserDefinedGlobal = "USER_DEFINED_IN_GLOBAL";
constexpr int kPositionColumn = 0;
constexpr int kLoadColumn = 1;

// A number shown in a cell keeps its stored value beside its text, like an edit filled by
// DefinitionRules::ShowNumber: while the text is the one shown, the cell reads as the stored value.
constexpr int kShownTextRole = Qt::UserRole;
constexpr int kShownValueRole = Qt::UserRole + 1;

// Keeps a rounded display from changing the model: if 0.33333 is shown as 0.333 and left alone, OK
// reads 0.33333 again.
QTableWidgetItem* ShownCell(double value, const NumberDisplay& numbers)
{
    const QString text = QString::fromStdString(numbers.FormatNumber(static_cast<float>(value)));
    auto* item = new QTableWidgetItem(text);
    item->setData(kShownTextRole, text);
    item->setData(kShownValueRole, value);
    return item;
}

// A cell's number: the stored value while the cell shows it unchanged, else the number typed; a
// cell that holds no number throws, naming it by its column and row ("Position 2").
double CellNumber(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* header = grid->horizontalHeaderItem(column);
    const std::string field =
        (header != nullptr ? header->text().toStdString() : std::string("Value")) + " " + std::to_string(row + 1);
    const QTableWidgetItem* item = grid->item(row, column);
    // A cell that was never filled has no item; passing an empty text gives it the same refusal as
    // a cell that was emptied.
    if (item == nullptr) return FieldNumber::Real("", field);
    const QVariant shown = item->data(kShownTextRole);
    // Rows added by AppendRow carry no shown text, so they skip this line and their text is
    // parsed.
    if (shown.isValid() && shown.toString() == item->text()) return item->data(kShownValueRole).toDouble();
    return FieldNumber::Real(item->text().toStdString(), field);
}

// A missing item counts as blank, because a fresh row has no items at all.
bool RowIsBlank(const QTableWidget* grid, int row)
{
    for (int column = 0; column < grid->columnCount(); ++column) {
        const QTableWidgetItem* item = grid->item(row, column);
        if (item != nullptr && !item->text().isEmpty()) return false;
    }
    return true;
}

QPushButton* Button(const QString& caption, QWidget* parent, QHBoxLayout* row)
{
    auto* button = new QPushButton(caption, parent);
    row->addWidget(button);
    return button;
}

}  // namespace

// The reverse of DirectionIndex: 1 gives "LOAD_DIR_LY", while 6, and also -1 for no choice, gives
// "GRAVITY".
std::string TAssignElementLoadForm::DirectionText(int index)
{
    return index >= 0 && index < 6 ? kDirectionWords[index] : "GRAVITY";
}

// A word not in the table gives 6, so an unknown direction is shown as Gravity.
int TAssignElementLoadForm::DirectionIndex(const std::string& text)
{
    for (int index = 0; index < 6; ++index)
        if (text == kDirectionWords[index]) return index;
    return 6;
}

TAssignElementLoadForm::TAssignElementLoadForm(DialogContext& context)
    : TBaseElementAssignmentForm(&context), LoadCaseFactory(::LoadCaseFactory::Instance()),
      Numbers(DefinitionRules::Numbers("0.000"))
{
    DefinitionRules::SetUpWindow(this, "Assign Element Loads", true);
    auto* layout = new QVBoxLayout(this);

    auto* caseRow = new QHBoxLayout;
    caseRow->addWidget(new QLabel("Load Case", this));
    ComboBox2 = new QComboBox(this);
    MakeTypedComboBox(ComboBox2);
    caseRow->addWidget(ComboBox2, 1);
    layout->addLayout(caseRow);
    RadioGroup2 = new RadioGroup("Options", {"Add", "Replace", "Delete"}, 3, this);
    RadioGroup2->SetItemIndex(Replace);
    layout->addWidget(RadioGroup2);

    PageControl1 = new QTabWidget(this);
    layout->addWidget(PageControl1);

    // "FEF"
    auto* fefPage = new QWidget(PageControl1);
    auto* fefLayout = new QVBoxLayout(fefPage);
    FEF_DIR_RadioGroup = new RadioGroup("Direction", {"Local", "Global"}, 2, fefPage);
    FEF_DIR_RadioGroup->SetItemIndex(0);
    fefLayout->addWidget(FEF_DIR_RadioGroup);
    auto* ends = new QHBoxLayout;
    for (int end = 0; end < 2; ++end) {
        auto* group = new QGroupBox(end == 0 ? "Node I" : "Node J", fefPage);
        auto* form = new QFormLayout(group);
        // For end 0 this runs over 0 to 5, for end 1 over 6 to 11, matching the halves of
        // kFEFCaptions.
        for (int i = 6 * end; i < 6 * end + 6; ++i) {
            FEFEdits[i] = new QLineEdit("0", group);
            form->addRow(kFEFCaptions[i], FEFEdits[i]);
        }
        ends->addWidget(group);
    }
    fefLayout->addLayout(ends);
    auto* fefButtons = new QHBoxLayout;
    BitBtn1 = Button("OK", fefPage, fefButtons);
    BitBtn2 = Button("Cancel", fefPage, fefButtons);
    fefLayout->addLayout(fefButtons);
    // The tabs must be added in this order, since ComboBox2Change picks them by index: 0 for
    // fixed-end forces, 1 for the uniform load, 2 for point loads.
    PageControl1->addTab(fefPage, "FEF");

    // "Uniform Load"
    auto* uniformPage = new QWidget(PageControl1);
    auto* uniformLayout = new QVBoxLayout(uniformPage);
    UNIFORM_LOAD_RadioGroup = new RadioGroup("Direction", kDirections, 2, uniformPage);
    UNIFORM_LOAD_RadioGroup->SetItemIndex(6);
    uniformLayout->addWidget(UNIFORM_LOAD_RadioGroup);
    auto* uniformForm = new QFormLayout;
    LabeledEdit13 = new QLineEdit("0", uniformPage);
    uniformForm->addRow("Load/Length", LabeledEdit13);
    uniformLayout->addLayout(uniformForm);
    auto* uniformButtons = new QHBoxLayout;
    BitBtn3 = Button("OK", uniformPage, uniformButtons);
    BitBtn4 = Button("Cancel", uniformPage, uniformButtons);
    uniformLayout->addLayout(uniformButtons);
    PageControl1->addTab(uniformPage, "Uniform Load");

    // "Point Load"
    auto* pointPage = new QWidget(PageControl1);
    auto* pointLayout = new QVBoxLayout(pointPage);
    POINT_LOAD_RadioGroup = new RadioGroup("Direction", kDirections, 2, pointPage);
    POINT_LOAD_RadioGroup->SetItemIndex(6);
    pointLayout->addWidget(POINT_LOAD_RadioGroup);
    auto* pointForm = new QFormLayout;
    LabeledEdit14 = new QLineEdit("1", pointPage);
    LabeledEdit15 = new QLineEdit("0.5", pointPage);
    pointForm->addRow("Point load", LabeledEdit14);
    pointForm->addRow("Relative Position From I node", LabeledEdit15);
    pointLayout->addLayout(pointForm);
    auto* rowButtons = new QHBoxLayout;
    BitBtn7 = Button("Add", pointPage, rowButtons);
    BitBtn8 = Button("Delete", pointPage, rowButtons);
    pointLayout->addLayout(rowButtons);
    ValueListEditor1 = new QTableWidget(1, 2, pointPage);
    ValueListEditor1->setHorizontalHeaderLabels({"Position", "Load"});
    ValueListEditor1->verticalHeader()->hide();
    // Rows come from the two fields through Add, and a double click is left free to ask about
    // deletion.
    ValueListEditor1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ValueListEditor1->setSelectionBehavior(QAbstractItemView::SelectRows);
    pointLayout->addWidget(ValueListEditor1);
    auto* pointButtons = new QHBoxLayout;
    BitBtn5 = Button("OK", pointPage, pointButtons);
    BitBtn6 = Button("Cancel", pointPage, pointButtons);
    pointLayout->addLayout(pointButtons);
    PageControl1->addTab(pointPage, "Point Load");
    PageControl1->setCurrentIndex(0);
    // With the blank row current, the first Add fills it and does not put a second row below it.
    ValueListEditor1->setCurrentCell(0, 0);

    // The signal comes for each typed change as well as for a pick, so the fields are filled as
    // soon as the text matches a case of the element.
    connect(ComboBox2, &QComboBox::currentTextChanged, this, [this] { ComboBox2Change(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
    for (QPushButton* cancel : {BitBtn2, BitBtn4, BitBtn6})
        connect(cancel, &QPushButton::clicked, this, [this] { close(); });
    connect(ValueListEditor1, &QTableWidget::cellDoubleClicked, this, [this] { ValueListEditor1DblClick(); });
    DefinitionRules::Centre(this, DefinitionRules::Position::ScreenCenter);
}

void TAssignElementLoadForm::ShowCurrentValues()
{
    // With a single element its name replaces the general window title.
    if (LineElements.size() == 1 && LineElements.front() != nullptr)
        setWindowTitle(QString::fromStdString(LineElements.front()->name));
    // Clearing and filling the box would otherwise run ComboBox2Change, which could load the first
    // case into the fields before the user has chosen one. The block ends with this method.
    const QSignalBlocker quiet(ComboBox2);
    ComboBox2->clear();
    for (const LoadCase* loadCase : LoadCaseFactory->Cases())
        if (!loadCase->IsAreaLoadCase()) ComboBox2->addItem(QString::fromStdString(loadCase->name));
    // No case is preselected, so OK without a choice meets the message for an empty case name.
    ComboBox2->setCurrentIndex(-1);
    ComboBox2->setEditText("");
}

// Sets the numbers to 0, not to the starting values of the constructor, and leaves one blank
// current row. The page and the directions stay as they are.
void TAssignElementLoadForm::ResetFields()
{
    for (QLineEdit* edit : FEFEdits) edit->setText("0");
    for (QLineEdit* edit : {LabeledEdit13, LabeledEdit14, LabeledEdit15}) edit->setText("0");
    ValueListEditor1->clearContents();
    ValueListEditor1->setRowCount(1);
    ValueListEditor1->setCurrentCell(0, 0);
}

void TAssignElementLoadForm::ComboBox2Change()
{
    // Several elements may carry different loads, so the fields are filled for a single one only.
    if (LineElements.size() != 1) return;
    DropMissingObjects();
    // The test is repeated because the one element may just have been dropped, and front() needs a
    // non-empty list.
    if (LineElements.size() != 1) return;
    const LineElement* element = LineElements.front();
    const std::string caseName = ComboBox2->currentText().toStdString();
    // Here the typed fields survive: an element without loads, or an empty case name, has nothing
    // to show.
    if (!element->HasElementLoads() || caseName.empty()) return;
    // The reset comes before the search, so an element that has loads but none of this case leaves
    // the numbers at 0.
    ResetFields();
    for (const auto& composite : element->elementLoads) {
        // An empty group is passed over because its first load is read next.
        if (composite->name != caseName || composite->Begin() == composite->End()) continue;
        // The first load's type picks the page and its direction sets the radio group.
        const ElementLoad& first = **composite->Begin();
        if (first.type == "USERDEFINE") {
            PageControl1->setCurrentIndex(0);
            // Any word other than the local one is shown as Global.
            FEF_DIR_RadioGroup->SetItemIndex(first.direction == kUserDefinedLocal ? 0 : 1);
            // Both lengths limit the loop; a stored list shorter than twelve leaves the remaining
            // fields at the 0 set by ResetFields.
            for (std::size_t i = 0; i < FEFEdits.size() && i < first.fixedEndForces.size(); ++i)
                DefinitionRules::ShowNumber(FEFEdits[i], first.fixedEndForces[i], Numbers);
        } else if (first.type == "UNIFORMLOAD") {
            PageControl1->setCurrentIndex(1);
            UNIFORM_LOAD_RadioGroup->SetItemIndex(DirectionIndex(first.direction));
            DefinitionRules::ShowNumber(LabeledEdit13, first.value, Numbers);
        } else if (first.type == "POINTLOAD") {
            PageControl1->setCurrentIndex(2);
            POINT_LOAD_RadioGroup->SetItemIndex(DirectionIndex(first.direction));
            // The blank row left by ResetFields is removed so that the first load takes row 0.
            ValueListEditor1->setRowCount(0);
            for (auto load = composite->Begin(); load != composite->End(); ++load) {
                const int row = ValueListEditor1->rowCount();
                ValueListEditor1->insertRow(row);
                ValueListEditor1->setItem(row, kPositionColumn, ShownCell((*load)->position, Numbers));
                ValueListEditor1->setItem(row, kLoadColumn, ShownCell((*load)->value, Numbers));
            }
            ValueListEditor1->setCurrentCell(0, 0);
        }
    }
}

// Fills the current row if it is blank, else appends one. From a single blank row, the first Add
// fills row 0, which stays current and is no longer blank, so the second Add goes to row 1.
void TAssignElementLoadForm::AppendRow(const QString& position, const QString& load)
{
    int row = ValueListEditor1->currentRow();
    if (row < 0 || !RowIsBlank(ValueListEditor1, row)) {
        row = ValueListEditor1->rowCount();
        ValueListEditor1->insertRow(row);
    }
    ValueListEditor1->setItem(row, kPositionColumn, new QTableWidgetItem(position));
    ValueListEditor1->setItem(row, kLoadColumn, new QTableWidgetItem(load));
}

// The texts go in unchecked; ReadPoints judges them on OK.
void TAssignElementLoadForm::BitBtn7Click() { AppendRow(LabeledEdit15->text(), LabeledEdit14->text()); }

void TAssignElementLoadForm::BitBtn8Click()
{
    const int row = ValueListEditor1->currentRow();
    if (row < 0) return;
    ValueListEditor1->removeRow(row);
    // An empty list still shows one blank row.
    if (ValueListEditor1->rowCount() == 0) ValueListEditor1->setRowCount(1);
}

void TAssignElementLoadForm::ValueListEditor1DblClick()
{
    const int row = ValueListEditor1->currentRow();
    if (row < 0) return;
    const QTableWidgetItem* position = ValueListEditor1->item(row, kPositionColumn);
    // A blank row has no position item, and the question then shows an empty position.
    const std::string text = position == nullptr ? std::string() : position->text().toStdString();
    if (!DefinitionRules::Confirm("Delete the load at " + text + "l.")) return;
    BitBtn8Click();
}

// The values are gathered in a local list and moved to FEF at the end, so a field that throws
// halfway leaves FEF as it was. A blank field counts as 0; a bad one is refused by throwing, not
// by returning false.
bool TAssignElementLoadForm::ReadFEF()
{
    std::vector<double> values;
    for (std::size_t i = 0; i < FEFEdits.size(); ++i) {
        const QLineEdit* edit = FEFEdits[i];
        if (edit->text().trimmed().isEmpty()) {
            values.push_back(0.0);
            continue;
        }
        values.push_back(DefinitionRules::ShownNumber(edit, kFEFCaptions[i]));
    }
    FEF = std::move(values);
    return true;
}

bool TAssignElementLoadForm::ReadUniform()
{
    // A deletion needs no value, so whatever stands in the field cannot stop it.
    if (RadioGroup2->ItemIndex() == Delete) return true;
    uniformValue_ = static_cast<float>(DefinitionRules::ShownNumber(LabeledEdit13, "Load/Length"));
    return true;
}

// Reads the rows in grid order into a local list, which replaces points_ only when every row has
// passed.
bool TAssignElementLoadForm::ReadPoints()
{
    std::vector<std::pair<float, float>> points;
    for (int row = 0; row < ValueListEditor1->rowCount(); ++row) {
        const double position = CellNumber(ValueListEditor1, row, kPositionColumn);
        const double load = CellNumber(ValueListEditor1, row, kLoadColumn);
        // A load beyond the element's ends is no load of the element.
        if (!(position >= 0.0 && position <= 1.0)) {
            // The negated test also catches a position that is not a number, as both comparisons
            // are false for it. A 1.2 typed in the second row gives "Position 2: '1.2' must lie
            // between 0 and 1".
            const QTableWidgetItem* item = ValueListEditor1->item(row, kPositionColumn);
            throw std::invalid_argument("Position " + std::to_string(row + 1) + ": '" +
                                        (item != nullptr ? item->text().toStdString() : std::string()) +
                                        "' must lie between 0 and 1");
        }
        // The range is tested on the double; the narrowing to float comes after it.
        points.emplace_back(static_cast<float>(position), static_cast<float>(load));
    }
    points_ = std::move(points);
    return true;
}

// Each call returns a new group that the caller owns, here holding one load with all twelve
// forces.
std::unique_ptr<CompositeElementLoad> TAssignElementLoadForm::MakeFEF(const std::string& caseName) const
{
    auto composite = std::make_unique<CompositeElementLoad>(caseName);
    auto load = std::make_unique<UDefineFEFElementLoad>(caseName);
    load->fixedEndForces = FEF;
    load->direction = FEF_DIR_RadioGroup->ItemIndex() == 0 ? kUserDefinedLocal : kUserDefinedGlobal;
    composite->Add(std::move(load));
    return composite;
}

std::unique_ptr<CompositeElementLoad> TAssignElementLoadForm::MakeUniform(const std::string& caseName) const
{
    auto composite = std::make_unique<CompositeElementLoad>(caseName);
    auto load = std::make_unique<UniformElementLoad>(caseName);
    load->value = uniformValue_;
    // The radio index becomes the stored word, for example 3 gives "LOAD_DIR_GX".
    load->direction = DirectionText(UNIFORM_LOAD_RadioGroup->ItemIndex());
    composite->Add(std::move(load));
    return composite;
}

// Makes one load for each entry of points_, all with the one direction chosen on the page.
std::unique_ptr<CompositeElementLoad> TAssignElementLoadForm::MakePoints(const std::string& caseName) const
{
    auto composite = std::make_unique<CompositeElementLoad>(caseName);
    for (const auto& [position, value] : points_) {
        auto load = std::make_unique<PointElementLoad>(caseName);
        load->position = position;
        load->value = value;
        load->direction = DirectionText(POINT_LOAD_RadioGroup->ItemIndex());
        composite->Add(std::move(load));
    }
    return composite;
}

// The checks run in the order case name, elements, fields. Each refusal shows a message and
// returns with the window open and no element changed.
void TAssignElementLoadForm::AssignLoads(const char* noCase, const char* noElement,
                                         bool (TAssignElementLoadForm::*read)(), Maker make)
{
    PlatformUi& ui = PlatformUi::Current();
    const std::string caseName = ComboBox2->currentText().toStdString();
    if (caseName.empty()) {
        ui.ShowMessage(noCase);
        return;
    }
    // Dropping comes before the emptiness test, so elements deleted while the window was open lead
    // to the same message as none picked.
    DropMissingObjects();
    if (LineElements.empty()) {
        ui.ShowMessage(noElement);
        return;
    }
    try {
        // The reader is called through its member pointer. Its invalid_argument becomes a message
        // here, which is why the readers can simply throw.
        if (!(this->*read)()) return;
    } catch (const std::invalid_argument& error) {
        DefinitionRules::ShowInvalidValue(error);
        return;
    }
    // The lookup waits until the fields are read, so a refused number does not leave a new case
    // behind.
    CurrentLoadCase = LoadCaseFactory->FindLoadCase(caseName);
    const int option = RadioGroup2->ItemIndex();
    for (LineElement* element : LineElements) {
        // Deleting does not call the maker, as there is no load to build.
        if (option == Delete) {
            element->RemoveElementLoad(CurrentLoadCase);
        } else if (option == Add) {
            // The maker is called inside the loop because the element takes over the group it is
            // given; one group could not be handed to several elements.
            element->AddElementLoad(CurrentLoadCase, (this->*make)(caseName));
        } else {
            element->ReplaceElementLoad(CurrentLoadCase, (this->*make)(caseName));
        }
    }
    // Loads the save will not give the analysis program are said now, where they were given.
    const std::string note = option == Delete ? std::string() : ElementLoadReach::AssignNote(caseName, LineElements);
    if (Context != nullptr) {
        Context->ShowCaseLoads(caseName);
        Context->ClearSelection();
        Context->RepaintViews();
    }
    // The note comes after the repaint request and before closing, once the loads are in place.
    if (!note.empty()) ui.ShowMessage(note);
    close();
}

// The reader and maker passed together must use the same member: ReadFEF fills FEF and MakeFEF
// copies it.
void TAssignElementLoadForm::BitBtn1Click()
{
    AssignLoads("Please select a load case.", "Element_Coll.empty()", &TAssignElementLoadForm::ReadFEF,
                &TAssignElementLoadForm::MakeFEF);
}

void TAssignElementLoadForm::BitBtn3Click()
{
    AssignLoads("Please select a load case.", "Element_Coll.empty()", &TAssignElementLoadForm::ReadUniform,
                &TAssignElementLoadForm::MakeUniform);
}

// The point load page has its own wording for the two messages; the steps are those of the other
// pages.
void TAssignElementLoadForm::BitBtn5Click()
{
    AssignLoads("A Load Case must be selected!", "An element must be selected!", &TAssignElementLoadForm::ReadPoints,
                &TAssignElementLoadForm::MakePoints);
}
