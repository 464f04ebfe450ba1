/*
 * Builds a window with three independent parts and holds the arithmetic behind two of them. The
 * plane names are copied from the grid store into a combo box and a list. The nine point edits
 * feed Button1Click, which turns them into two edge vectors, their cross product and four
 * coefficients. The six sliders all end in TrackBarChange, which maps a position to a coordinate
 * and keeps each minimum and maximum in order; it finds its widgets by index in sliders_ and
 * domainEdits_, which the constructor fills.
 */
#include "dialogs/TEditInclinedPlaneForm.h"

#include "base/ExceptionWall.h"
#include "base/FieldNumber.h"
#include "base/PlatformUi.h"
#include "dialogs/DefinitionRules.h"
#include "dialogs/DialogText.h"
#include "model/GridDB.h"
#include "widgets/TypedComboBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace {

// The captions of the domain edits: minimum and maximum of X, Y, Z.
const char* const kDomainCaptions[] = {"X min", "X max", "Y min", "Y max", "Z min", "Z max"};

// The general conversion of a stored coefficient (a negative zero shows as "0").
QString CoefficientText(float value) { return QString::number(static_cast<double>(value) + 0.0, 'g', 15); }

// The result is perpendicular to both vectors and is zero when they are parallel. Swapping them
// only flips its sign, which cancels once the caller divides by the Z part.
std::array<double, 3> Cross(const std::array<double, 3>& u, const std::array<double, 3>& w)
{
    return {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
}

}  // namespace

TEditInclinedPlaneForm::TEditInclinedPlaneForm(DialogContext& context)
    : GridDB(::GridDB::Instance()), Context(&context), display_(DefinitionRules::Numbers("0.000"))
{
    DefinitionRules::SetUpWindow(this, "EditInclinedPlaneForm", false);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);
    auto* left = new QVBoxLayout;
    top->addLayout(left);

    auto* planes = new QGroupBox("Edit Inclined Plane");
    auto* planesLayout = new QVBoxLayout(planes);
    ComboBox1 = new QComboBox;
    MakeTypedComboBox(ComboBox1);
    ListBox1 = new QListWidget;
    BitBtn2 = new QPushButton("Modify");
    BitBtn1 = new QPushButton("Delete");
    planesLayout->addWidget(ComboBox1);
    planesLayout->addWidget(ListBox1);
    auto* planeButtons = new QHBoxLayout;
    planeButtons->addWidget(BitBtn2);
    planeButtons->addWidget(BitBtn1);
    planesLayout->addLayout(planeButtons);
    left->addWidget(planes);

    // The three points in rows, X, Y, Z in columns.
    auto* position = new QGroupBox("Position");
    auto* positionLayout = new QGridLayout(position);
    // Addresses of the member pointers, so that the loop below can create each edit and store it
    // in its named member.
    QLineEdit** points[3][3] = {{&LabeledEdit_X1, &LabeledEdit_Y1, &LabeledEdit_Z1},
                                {&LabeledEdit_X2, &LabeledEdit_Y2, &LabeledEdit_Z2},
                                {&LabeledEdit_X3, &LabeledEdit_Y3, &LabeledEdit_Z3}};
    // Worked through Button1Click, these points give U = (9000, -9000, -9000), W = (9000, 0, 0)
    // and the normal (0, -81000000, 81000000), hence a = 0, b = -1, c = 1 and d = 0: the plane y =
    // z.
    const char* const defaults[3][3] = {{"0", "9000", "9000"}, {"9000", "0", "0"}, {"9000", "9000", "9000"}};
    const char* const axes[3] = {"X", "Y", "Z"};
    for (int point = 0; point < 3; ++point)
        for (int axis = 0; axis < 3; ++axis) {
            *points[point][axis] = new QLineEdit(defaults[point][axis]);
            positionLayout->addWidget(new QLabel(axes[axis] + QString::number(point + 1)), point, 2 * axis);
            positionLayout->addWidget(*points[point][axis], point, 2 * axis + 1);
        }
    Button1 = new QPushButton("count");
    Button2 = new QPushButton("Solve");
    positionLayout->addWidget(Button1, 3, 1);
    positionLayout->addWidget(Button2, 3, 3);
    left->addWidget(position);

    auto* information = new QGroupBox("Information");
    auto* informationLayout = new QVBoxLayout(information);
    auto* pages = new QTabWidget;
    informationLayout->addWidget(pages);
    top->addWidget(information);

    auto* parameters = new QWidget;
    auto* parametersLayout = new QFormLayout(parameters);
    QLineEdit** coefficients[] = {&A_LabeledEdit, &B_LabeledEdit, &C_LabeledEdit, &D_LabeledEdit};
    const char* const coefficientCaptions[] = {"a", "b", "c", "d"};
    for (int i = 0; i < 4; ++i) {
        *coefficients[i] = new QLineEdit;
        parametersLayout->addRow(coefficientCaptions[i], *coefficients[i]);
    }
    pages->addTab(parameters, "Parameters");

    auto* domain = new QWidget;
    auto* domainLayout = new QGridLayout(domain);
    QSlider** sliders[] = {&X_min_TrackBar, &X_max_TrackBar, &Y_min_TrackBar,
                           &Y_max_TrackBar, &Z_min_TrackBar, &Z_max_TrackBar};
    QLineEdit** edits[] = {&X_min_LabeledEdit, &X_max_LabeledEdit, &Y_min_LabeledEdit,
                           &Y_max_LabeledEdit, &Z_min_LabeledEdit, &Z_max_LabeledEdit};
    for (int i = 0; i < 6; ++i) {
        *sliders[i] = new QSlider(Qt::Horizontal);
        (*sliders[i])->setRange(0, SliderDivisor);
        *edits[i] = new QLineEdit(i % 2 == 0 ? "0" : "1000");
        domainLayout->addWidget(new QLabel(kDomainCaptions[i]), i, 0);
        domainLayout->addWidget(*edits[i], i, 1);
        domainLayout->addWidget(*sliders[i], i, 2);
        // TrackBarChange relies on this order: index 2 * direction is the minimum and the next one
        // the maximum.
        sliders_[i] = *sliders[i];
        domainEdits_[i] = *edits[i];
        // The index is captured by value and split into direction and side: i = 3 becomes
        // direction 1 and false, the maximum of Y.
        connect(sliders_[i], &QSlider::valueChanged, this,
                [this, i] { RunGuarded([this, i] { TrackBarChange(i / 2, i % 2 == 0); }); });
    }
    pages->addTab(domain, "Domain");

    StringGrid1 = new QTableWidget(9, 4);
    pages->addTab(StringGrid1, "Details");

    BitBtn3 = new QPushButton("Close");
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(BitBtn3);
    layout->addLayout(closeRow);

    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { close(); });

    FillPlaneLists();
    DefinitionRules::Centre(this, DefinitionRules::Position::ScreenCenter);
}

void TEditInclinedPlaneForm::FillPlaneLists()
{
    // Emptied first, because Fill runs this again on an open window and the names would otherwise
    // pile up.
    ComboBox1->clear();
    ListBox1->clear();
    for (const InclinedPlane* plane : GridDB->inclinedPlanes) {
        const QString name = QString::fromStdString(plane->name);
        ComboBox1->addItem(name);
        ListBox1->addItem(name);
    }
}

void TEditInclinedPlaneForm::ListBox1DblClick()
{
    const QListWidgetItem* item = ListBox1->currentItem();
    // An item can be current without being selected, so both are checked.
    if (item == nullptr || !item->isSelected()) return;
    ComboBox1->setEditText(item->text());
    ComboBox1Change();
}

void TEditInclinedPlaneForm::Button1Click()
{
    // The edges are cleared before the points are read, so an unreadable point leaves them zero
    // while A to D keep the last good result.
    U = {};
    W = {};
    const QLineEdit* edits[3][3] = {{LabeledEdit_X1, LabeledEdit_Y1, LabeledEdit_Z1},
                                    {LabeledEdit_X2, LabeledEdit_Y2, LabeledEdit_Z2},
                                    {LabeledEdit_X3, LabeledEdit_Y3, LabeledEdit_Z3}};
    std::array<std::array<double, 3>, 3> p{};
    for (int point = 0; point < 3; ++point)
        for (int axis = 0; axis < 3; ++axis) {
            const std::optional<double> value = FieldNumber::TryReal(edits[point][axis]->text().toStdString());
            if (!value) {
                PlatformUi::Current().ShowMessage("Error");
                return;
            }
            p[point][axis] = *value;
        }
    for (int axis = 0; axis < 3; ++axis) {
        U[axis] = p[1][axis] - p[0][axis];
        W[axis] = p[2][axis] - p[0][axis];
    }
    // The normal scaled to a Z part of 1; a plane that holds the Z direction has no such form.
    const std::array<double, 3> normal = Cross(U, W);
    // The division comes before the test for zero: in floating point it yields an infinity or NaN
    // instead of stopping the program, and the check below rejects that.
    const auto a = static_cast<float>(normal[0] / normal[2]);
    const auto b = static_cast<float>(normal[1] / normal[2]);
    const float c = 1;
    // Puts P1 into the equation, using the already rounded a and b so that d fits the coefficients
    // shown.
    const auto d = static_cast<float>(-(a * p[0][0] + b * p[0][1] + c * p[0][2]));
    // Three points on one line, or two equal ones, give a zero normal and end here as well. The
    // finiteness tests also catch a nearly vertical plane whose quotients are too large for a
    // float.
    if (normal[2] == 0 || !std::isfinite(a) || !std::isfinite(b) || !std::isfinite(d)) {
        PlatformUi::Current().ShowMessage("Error");
        return;
    }
    // Stored only once all four values have passed, so the members and the edits change together.
    A = a;
    B = b;
    C = c;
    D = d;
    A_LabeledEdit->setText(CoefficientText(A));
    B_LabeledEdit->setText(CoefficientText(B));
    C_LabeledEdit->setText(CoefficientText(C));
    D_LabeledEdit->setText(CoefficientText(D));
}

void TEditInclinedPlaneForm::TrackBarChange(int direction, bool minimum)
{
    // For the maximum of Y (direction 1, minimum false) own is 3 and partner is 2.
    const int own = 2 * direction + (minimum ? 0 : 1);
    const int partner = 2 * direction + (minimum ? 1 : 0);
    float first = 0, last = 0;
    // The direction number serves as the key, so the values of ViewPlaneType must keep matching 0,
    // 1 and 2 for X, Y and Z.
    const auto lines = GridDB->gridLines.find(static_cast<ViewPlaneType>(direction));
    if (lines != GridDB->gridLines.end() && !lines->second.empty()) {
        first = lines->second.front();
        last = lines->second.back();
    }
    // With grid lines from 0 to 9000, position 125 gives 0 + 9000 * 125 / 250 = 4500. The product
    // is a float before it is divided, so no fraction is lost to integer division.
    const float value = first + (last - first) * static_cast<float>(sliders_[own]->value()) / SliderDivisor;
    // Shown before the partner is looked at: the nested call and the copy below both read this
    // text.
    domainEdits_[own]->setText(QString::fromStdString(display_.FormatNumber(value)));

    // The partner's bound comes from its edit, not its slider, so a typed value counts. The two
    // can differ from the start: the maximum shows 1000 while its slider stands at 0.
    const double bound = DialogText::Number(domainEdits_[partner], kDomainCaptions[partner]);
    if (minimum ? bound <= value : bound >= value) {
        // Moving the partner runs this method again for the other side. That call at most sets
        // this slider to the position it already has, for which Qt sends no valueChanged, so the
        // recursion ends there.
        sliders_[partner]->setValue(sliders_[own]->value());
        // Needed even though the nested call writes the text: if the partner's slider already
        // stood at this position, no signal was sent and its edit would keep the old bound.
        domainEdits_[partner]->setText(domainEdits_[own]->text());
    }
}
