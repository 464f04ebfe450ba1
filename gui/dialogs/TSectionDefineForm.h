#pragma once

#include "dialogs/DialogNames.h"
#include "dialogs/SectionOutline.h"
#include "dialogs/TBaseDefinitionForm.h"
#include "model/NumberDisplay.h"
#include "records/Rebar.h"

#include <QPointer>
#include <QString>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class InteractionSurfaceDB;
class MaterialFlyweight;
class MaterialFlyweightFactory;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class RadioGroup;
class SectionFlyweight;
class SectionFlyweightFactory;
class SectionPanel;
class TModifyParametersForm;

// "Define Sections": adds, copies, shows, edits and deletes the model's frame sections, at once in
// the section, material and surface stores. One page per section kind:
//   0-2   the beam-column sections ("1.BCSection", "2.BCSection02", "3.BCSection03"): eight typed
//         properties, their materials and an interaction surface;
//   3-10  the shape sections ("4.I/W" ... "11.Tee"): dimensions, nine hinge materials and a
//         surface; the record computes its outline and properties;
//   11-16 the reinforced-concrete sections: tabs only for now, never shown.
// "Click to:" picks what OK does; choosing a tag in the list shows that record on its own page
// (the only tab then). The outline of the active page is drawn in SectionPanel in DisplayColor.
//
// Every check comes before any change: a refused Add builds nothing (no material or surface lists
// a refused record), and a Modify that meets a field that is not a number shows the error naming
// it and leaves the record as it was. Numbers shown from a record read back as stored while their
// text is unchanged, so a Modify without a change keeps every value.
//
// A stay-on-top tool window, shown modeless; it frees itself when closed.
class TSectionDefineForm final : public TBaseDefinitionForm {
    Q_OBJECT

public:
    static constexpr DialogName ClassName = DialogNames::TSectionDefineForm;

    // The items of "Click to:".
    enum Mode { AddNewMode, AddCopyMode, EditMode, DeleteMode };
    static constexpr int PageCount = 17;
    static constexpr int BeamColumnPageCount = 3;  // pages 0 to 2
    static constexpr int FirstShapePage = 3;       // pages 3 to 10
    static constexpr int BuiltPageCount = 11;      // the pages with controls

    // How a page's material boxes map onto the record's slots.
    enum class SlotKind { Base, Action, Hinge };

    // The controls of one built page. numbers are the eight property edits of a beam-column page
    // (A, Iz, Iy, J, Sz, Sy, Avy, Avz) or the dimension edits of a shape page, in constructor order;
    // numberCaptions name them in conversion errors.
    struct Page {
        QLineEdit* tag = nullptr;
        QComboBox* surface = nullptr;
        SlotKind slotKind = SlotKind::Hinge;
        std::vector<QComboBox*> materials;
        std::vector<QLineEdit*> numbers;
        std::vector<QString> numberCaptions;
        QPushButton* observers = nullptr;  // "Observers", when the page has one
        QPushButton* property = nullptr;   // "Property", when the page has one
        SectionOutline::Shape shape = SectionOutline::Shape::None;
    };

    explicit TSectionDefineForm(DialogContext* context = nullptr);
    explicit TSectionDefineForm(DialogContext& context) : TSectionDefineForm(&context) {}
    ~TSectionDefineForm() override;

    // ---- Handlers ----
    void RadioGroup1Click();
    void SectionComboBoxChange();
    void BitBtn1Click();
    void BitBtn2Click();
    void PageControl1Change();
    void Display_Color_PanelClick();
    // "Observers" and "Property" of a page (the page index).
    void ObserversClick(int page);
    void PropertyClick(int page);
    // The P-T box of a page changed: its text goes into the page's empty hinge boxes.
    void MatPTChange(int page);
    // A dimension edit of a shape page changed: the preview is redrawn (direct pages always, the
    // others for a text that is a number greater than 0).
    void DimensionChange(int page, const QString& text);

    // Reads the active page's dimensions and draws its outline; a text that is not a number ends
    // it without drawing.
    void UpdatePreview();

    // ---- Lists, pages, unit, colour ----
    void FillSectionList();
    void FillMaterialLists();
    void FillInteractionSurfaceLists();
    void ClearAllPages();
    void ClearAllTags();
    void ShowLengthUnit(const LengthUnit* unit);
    void ApplyLengthUnit(SectionFlyweight& section);
    // Red + 256 green + 65536 blue of the panel's colour bytes.
    int PanelColor() const { return panelColor_; }
    // The page index that shows records of the section's exact class, or -1.
    static int PageOf(const SectionFlyweight& section);

    Page& PageAt(int page) { return pages_[page]; }
    const Page& PageAt(int page) const { return pages_[page]; }

    SectionFlyweightFactory* SectionStore = nullptr;
    InteractionSurfaceDB* SurfaceStore = nullptr;
    MaterialFlyweightFactory* MaterialStore = nullptr;
    // The record chosen in the list; null when none. Not owned.
    SectionFlyweight* CurrentSection = nullptr;
    // The factor dialog opened last (it frees itself; null once it has closed).
    QPointer<TModifyParametersForm> FactorForm;
    std::array<float, 3> DisplayColor{1.0f, 0.0f, 1.0f};

    RadioGroup* RadioGroup1 = nullptr;      // Click to:
    QComboBox* SectionComboBox = nullptr;   // List
    QComboBox* UnitComboBox = nullptr;      // hidden: the length unit of new records
    QTabWidget* PageControl1 = nullptr;     // the 17 pages
    ::SectionPanel* SectionPanel = nullptr; // the outline preview
    QPushButton* Display_Color_Panel = nullptr;
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // Cancel

private:
    // ---- Building the pages (each page group has its table) ----
    struct PageLayout {
        const char* caption;
        const char* group;
        const char* tag;
        const char* surface;
        SlotKind slotKind;
        std::vector<std::pair<std::string, QString>> materials;  // object name, label
        const char* numbersGroup;
        std::vector<std::pair<std::string, QString>> numbers;    // object name, caption
        const char* observers;  // object name of "Observers", or null
        const char* property;   // object name of "Property", or null
    };
    void BuildPage(int page, const PageLayout& layout);
    void BuildBeamColumnPages();
    void BuildShapePages();
    // The nine hinge boxes' object names and labels with a prefix ("BOX_Mat_").
    static std::vector<std::pair<std::string, QString>> HingeBoxes(const std::string& prefix);

    // ---- Page operations ----
    void ClearPage(int page);
    // Only the page's tab shows, and it is the active page.
    void ShowOnlyPage(int page);
    // Tag (or the copy's tag), materials and surface of CurrentSection.
    void ShowPageSlots(int page, bool copy);
    void ShowBeamColumnSection(int page, bool copy);
    void ShowShapeSection(int page, bool copy);
    void AddSectionFromPage();
    void AddBeamColumnSection(int page);
    void AddShapeSection(int page);
    void ModifyCurrentSection();
    // Write the page into CurrentSection; false when they changed nothing (after telling why).
    bool ModifyBeamColumnSection(int page);
    bool ModifyShapeSection(int page);
    // Gives the new record the page's materials (non-empty boxes) and surface, the colour and the
    // unit.
    void GiveSlots(SectionFlyweight& section, int page);
    // The page's material boxes into the record: an empty box releases its slot when
    // emptyReleases, else leaves it.
    void WriteMaterials(SectionFlyweight& section, int page, bool emptyReleases);
    void WriteSurface(SectionFlyweight& section, int page);
    // The rename of a modify: false (after its message) when the tag is refused.
    bool CheckModifiedTag(const SectionFlyweight& section, int page, std::string& tag) const;

    // The page's tag without the blanks and control characters around it.
    std::string TrimmedTag(int page) const;
    // The page's numbers (a number shown from the record reads as stored), or nothing when one is
    // not a number.
    std::optional<std::vector<double>> TypedNumbers(int page) const;
    // The same, raising the conversion error that names the first field that is not a number.
    std::vector<double> CheckedNumbers(int page) const;

    void DeleteSection();
    void ClosingSteps();
    void ShowDisplayColor();
    void SetPanelColor(int value);

    std::array<Page, BuiltPageCount> pages_;
    NumberDisplay display_;
    int panelColor_ = 0;
    // ---- Bars (TSectionDefineFormRebar.cpp) ----
public:
    // The working bar list: the longitudinal bars of the reinforced-concrete record shown, as the
    // form's own copies, kept in table order (Top, then Left). Records own their bars, so the form
    // hands copies in and out and never shares a bar with a record.
    const std::vector<Rebar>& RebarList() const { return rebarList_; }
    // The working list becomes copies of the section's bars, in the section's order. The caller
    // refreshes the page's table (which orders them).
    void LoadRebars(const SectionFlyweight& section);
    void ClearRebars() { rebarList_.clear(); }
    // Copies of the working list in its order: the bar list of a record built or modified here.
    std::vector<std::unique_ptr<Rebar>> RebarsForNewSection() const;
    // The working list for the outline preview (valid until the list changes).
    std::vector<const Rebar*> PreviewBars() const;

    // Puts the bars in ascending order of Top and, among equal Top, of Left; bars equal in both
    // keep their order. Values compare as stored (single precision).
    static void SortBarsByTop(std::vector<Rebar>& bars);
    static void SortBarsByLeft(std::vector<Rebar>& bars);

    // Order the working list, rewrite the page's table, redraw the preview.
    void RefreshRCRectangularSectionBarGrid();
    void RefreshRCTeeSectionBarGrid();
    void RefreshRCSWSectionBarGrid();
    void RefreshRCCIRCLESectionBarGrid();
    void RefreshRCSHEARWALLSectionBarGrid();
    void RefreshAllBarGrids();

    // A double click on a bar row of pages 11 to 13 copies it into the page's entry fields.
    void Bar_StringGridDblClick();
    void RC_Tee_Bar_StringGridDblClick();
    void RC_SW_Bar_StringGridDblClick();
    // "Count" of pages 11 and 14: the column hinge report of the shown rectangular record
    // (L = 300, P of page 11) into "SCHOOL SECTION.txt" in the model's folder.
    void Button19Click();
    // The folder the report goes into: the model's, or the current folder without a model.
    std::filesystem::path ReportFolder() const;

    // The bar area of a page with bars (11, 12, 13, 14, 16): its table, entry fields and buttons.
    struct RebarTable {
        QTableWidget* grid = nullptr;
        QLineEdit* top = nullptr;
        QLineEdit* left = nullptr;
        QComboBox* size = nullptr;
        QLineEdit* fy = nullptr;
        QPushButton* addEdit = nullptr;  // "Add/Edit": no action
        QPushButton* remove = nullptr;   // "Delete": no action
    };
    static constexpr std::array<int, 5> RebarPages{11, 12, 13, 14, 16};
    // The table of a page with bars, or null.
    const RebarTable* RebarTableOf(int page) const;

    QTableWidget* Bar_StringGrid = nullptr;
    QTableWidget* RC_Tee_Bar_StringGrid = nullptr;
    QTableWidget* RC_SW_Bar_StringGrid = nullptr;
    QTableWidget* RC_CIRCLE_Bar_StringGrid = nullptr;
    QTableWidget* RC_SHEARWALL_Bar_StringGrid = nullptr;
    QLineEdit* LabeledEdit_P = nullptr;  // page 11: P of the report
    QLineEdit* LabeledEdit8 = nullptr;   // page 14: P, read by nothing
    QPushButton* Button19 = nullptr;     // "Count", page 11
    QPushButton* Button32 = nullptr;     // "Count", page 14

private:
    // Builds the bar areas into the pages' areas (call once the pages exist).
    void BuildRebarTables();
    void BuildRebarTable(int page, QWidget* area);
    void RefreshBarGrid(int page);
    void CopyBarRow(int page);

    std::vector<Rebar> rebarList_;
    std::array<RebarTable, 5> rebarTables_;
    // ---- end of Bars ----
};
