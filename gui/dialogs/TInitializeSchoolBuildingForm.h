#pragma once

#include "dialogs/DialogNames.h"
#include "dialogs/DialogRoles.h"
#include "dialogs/MainFormDialog.h"
#include "school/SchoolBuildingGenerator.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class DialogContext;
class GridDB;
class RadioGroup;

// "Gantro": the school-building generator. The user describes a typical school building by its
// corridor type, the number of classrooms, spans per classroom and stories, and five lengths in
// centimetres; three OpenGL previews (top view, elevation, side view, one common scale) follow
// every change. OK writes the grid lines into the grid store, sets the units to kgf-cm, has the
// main window build the columns and beams from the generator's segments (ground nodes
// restrained), opens the views and closes; Cancel closes.
//
// The length fields keep what is typed. While a length does not read as a number (C notation,
// whatever the locale; "1e-" or "1000," on the way to one) the previews keep their last picture,
// without a message. OK with such a text names the field and the text and changes nothing.
//
// A stay-on-top tool window of fixed size, shown modeless; it frees itself when closed. Opened by
// the main window's generator button through DialogFactory, which hands it the main window's
// colours (SchoolToolDialog).
class TInitializeSchoolBuildingForm final : public QWidget, public MainFormDialog, public SchoolToolDialog {
    Q_OBJECT

public:
    static constexpr DialogName ClassName = DialogNames::TInitializeSchoolBuildingForm;

    // One OpenGL preview. On a platform without OpenGL (offscreen) it is a plain widget that keeps
    // what it is given and draws nothing.
    class PreviewPanel;

    // The colours the previews draw in (red, green, blue, 0 to 1).
    struct PreviewColors {
        Color3 background{0.0f, 0.0f, 0.0f};
        Color3 node{1.0f, 0.0f, 0.0f};
        Color3 beam{1.0f, 1.0f, 0.0f};
        Color3 column{0.0f, 1.0f, 0.0f};
        Color3 boundary{0.5f, 0.5f, 0.8f};
    };

    // Without a context the window only fills the grid store and its segment lists.
    TInitializeSchoolBuildingForm();
    explicit TInitializeSchoolBuildingForm(DialogContext& context);
    ~TInitializeSchoolBuildingForm() override;

    QWidget* Widget() override { return this; }
    void SetPreviewColors(const Color3& node, const Color3& beam, const Color3& column, const Color3& brace,
                          const Color3& background, const Color3& boundary) override;

    void FormCreate();
    void FormPaint();
    void Type_RadioGroupClick();
    void Num_Class_ComboBoxChange();
    void Span_ComboBoxChange();
    void Story_ComboBoxChange();
    void L_Length_LabeledEditChange();
    void T_Length_LabeledEditChange();
    void C_Length_LabeledEditChange();
    void S_Height_LabeledEditChange();
    void BW_Height_LabeledEditChange();
    void RedrawPreviews();
    void DrawPlanView();
    void DrawElevationView();
    void DrawSideView();

    // OK: the model is generated and handed to the main window; the window closes.
    void BitBtn1Click();
    void BitBtn2Click();
    // Reads the inputs (a text that does not read throws, naming the field, before anything
    // changes), empties the segment lists and runs the generator of the corridor type.
    bool GenerateSchoolModel();
    void GenerateCantileverCorridor();
    void GenerateUnilateralCorridor();
    void GenerateBilateralCorridor();
    void AddColumnSegment(float x1, float y1, float z1, float x2, float y2, float z2);
    void AddBeamSegment(float x1, float y1, float z1, float x2, float y2, float z2);

    // The inputs as the controls hold them now; throws std::invalid_argument naming the field and
    // its text for a length that does not read as a number.
    SchoolBuildingInput ReadInputs() const;

    // Not owned.
    DialogContext* Context = nullptr;
    ::GridDB* GridDB = nullptr;

    PreviewColors Colors;
    // The inputs as last read, the building's length, depth and height and the previews' scale
    // (centimetres per pixel).
    SchoolBuildingInput Inputs;
    float BuildingLength = 0.0f, BuildingDepth = 0.0f, BuildingHeight = 0.0f;
    float Scale = 1.0f;
    // Half-sizes of the top view's column marks, along and across the building.
    float ColumnHalfLength = SchoolBuildingGenerator::kColumnMarkHalfLength;
    float ColumnHalfWidth = SchoolBuildingGenerator::kColumnMarkHalfWidth;

    // The segments OK hands to the main window (x1, y1, z1, x2, y2, z2); the third list stays empty.
    std::vector<std::vector<float>> ColumnSegments, BeamSegments, OtherSegments;

    RadioGroup* Type_RadioGroup = nullptr;
    QComboBox* Num_Class_ComboBox = nullptr;
    QComboBox* Span_ComboBox = nullptr;
    QLineEdit* L_Length_LabeledEdit = nullptr;
    QLineEdit* T_Length_LabeledEdit = nullptr;
    QLineEdit* C_Length_LabeledEdit = nullptr;
    PreviewPanel* PlaneViewPanel = nullptr;
    QComboBox* Story_ComboBox = nullptr;
    QLineEdit* S_Height_LabeledEdit = nullptr;
    QLineEdit* BW_Height_LabeledEdit = nullptr;
    PreviewPanel* ElevationPanel = nullptr;
    PreviewPanel* SideViewPanel = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // Cancel

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The three previews of the inputs last read.
    void Redraw();
    void Generate(std::int32_t type);
};

class TInitializeSchoolBuildingForm::PreviewPanel : public QWidget {
public:
    // code: the one-letter panel code of the message when no OpenGL context can be made.
    PreviewPanel(char code, SchoolBuildingGenerator::View view, QWidget* parent);
    ~PreviewPanel() override;

    // Sets up the OpenGL drawing; false (after the message) when no context can be made. On a
    // platform without OpenGL there is nothing to set up and nothing is said (true).
    bool SetUp();
    // Draws the view at the scale in the colours now and on every repaint until the next call.
    void Draw(const SchoolPreviewView& picture, float scale, const PreviewColors& colors);
    const SchoolPreviewView& Picture() const { return picture_; }
    float DrawnScale() const { return scale_; }
    bool HasContext() const;
    // The panel's pixels as drawn (a null image without a context).
    QImage Grab();

private:
    class GLArea;
    char code_;
    SchoolBuildingGenerator::View view_;
    SchoolPreviewView picture_;
    float scale_ = 1.0f;
    PreviewColors colors_;
    GLArea* area_ = nullptr;
};
