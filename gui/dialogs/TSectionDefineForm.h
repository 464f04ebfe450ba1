#pragma once

#include "base/NumberDisplay.h"
#include "dialogs/DialogNames.h"
#include "dialogs/SectionOutline.h"
#include "dialogs/TBaseDefinitionForm.h"
#include "records/Rebar.h"

#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class InteractionSurfaceDB;
class MaterialFlyweight;
class MaterialFlyweightFactory;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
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
//   11-16 the reinforced-concrete sections ("矩形", "雙T型", "單翼", "圓形", "磚牆", "剪力",
//         TSectionDefineFormRC.cpp): shown only for a record of their kind, so a new one is only
//         ever a copy of a shown one. The record computes its outline, properties and hinge
//         materials itself; the pages store the typed values without unit conversion. Each
//         section owns its bars: the pages work on copies and hand the record copies.
// "Click to:" picks what OK does (and empties the list's text, keeping its tags); choosing a tag
// in the list shows that record on its own page (the only page listed then). The kind list beside
// the pages (SectionKindList) stands for the tab bar: it lists the visible pages and a click on a
// kind shows its page. Every page scrolls, so the dialog fits a laptop's screen. The outline of
// the active page is drawn in SectionPanel in DisplayColor.
//
// Every check comes before any change: a refused Add builds nothing (no material or surface lists
// a refused record), and a Modify that meets a field that is not a number, or a dimension no
// section can have (SectionDimensions.h), shows the error naming it and leaves the record as it
// was; so does an Add. Numbers shown from a record read back as stored while their
// text is unchanged, so a Modify without a change keeps every value.
//
// A stay-on-top tool window, shown modeless; it frees itself when closed.
class TSectionDefineForm final : public TBaseDefinitionForm {
    Q_OBJECT

public:
    static constexpr DialogName ClassName = DialogNames::TSectionDefineForm;

    // The items of "Click to:".
    enum Mode { AddNewMode, AddCopyMode, EditMode, DeleteMode };
    // The pages in tab order; a page index is one of these.
    enum PageIndex : int {
        BCSectionPage,      // "1.BCSection"
        BCSection02Page,    // "2.BCSection02"
        BCSection03Page,    // "3.BCSection03"
        IShapePage,         // "4.I/W"
        BoxPage,            // "5.Box"
        PipePage,           // "6.Pipe"
        AnglePage,          // "7.Angle"
        RectPage,           // "8.Rectangular"
        ChannelPage,        // "9.Channel"
        CirclePage,         // "10.Circle"
        TeePage,            // "11.Tee"
        RCRectangularPage,  // "矩形"
        RCTeePage,          // "雙T型"
        RCSWPage,           // "單翼"
        RCCirclePage,       // "圓形"
        RCBrickWallPage,    // "磚牆"
        RCShearWallPage,    // "剪力"
        PageCount
    };
    static constexpr int BeamColumnPageCount = IShapePage;    // the beam-column pages come first
    static constexpr int FirstShapePage = IShapePage;         // the shape pages, up to TeePage
    static constexpr int BuiltPageCount = RCRectangularPage;  // the pages with the shared Page controls
    static constexpr int FirstRCPage = RCRectangularPage;     // reinforced concrete, to the last page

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
        // The names the shown record keeps for materials and a surface the model does not define,
        // one per material box and one for the surface box (empty where none): a box that still
        // shows the name when OK writes the page keeps it on the record.
        std::vector<std::string> missingMaterials;
        std::string missingSurface;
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

    // The reinforced-concrete pages' dimension boxes and wing group: the preview is redrawn.
    void Edit_11_t3Change() { UpdatePreview(); }  // also RC_CIRCLE_t3
    void Edit_11_t2Change() { UpdatePreview(); }
    void RC_TEE_t3Change() { UpdatePreview(); }  // the RC_TEE_ handlers serve the like RC_SW_ boxes
    void RC_TEE_t2Change() { UpdatePreview(); }
    void RC_TEE_tfChange() { UpdatePreview(); }
    void RC_TEE_twChange() { UpdatePreview(); }
    void RC_SHEARWALL_lwChange() { UpdatePreview(); }
    void RC_SHEARWALL_t2Change() { UpdatePreview(); }
    void RC_SHEARWALL_tfChange() { UpdatePreview(); }
    void RC_SHEARWALL_twChange() { UpdatePreview(); }
    void RC_SHEARWALL_t2bChange() { UpdatePreview(); }
    void RC_SHEARWALL_tfbChange() { UpdatePreview(); }
    void RC_SW_Flange_RadioGroupClick() { UpdatePreview(); }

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

    RadioGroup* RadioGroup1 = nullptr;       // Click to:
    QComboBox* SectionComboBox = nullptr;    // List
    QComboBox* UnitComboBox = nullptr;       // hidden: the length unit of new records
    QTabWidget* PageControl1 = nullptr;      // the 17 pages, each in a scroll area; its tab bar hidden
    QListWidget* SectionKindList = nullptr;  // the pages' captions beside them: a click shows the page
    ::SectionPanel* SectionPanel = nullptr;  // the outline preview
    QPushButton* Display_Color_Panel = nullptr;
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // Cancel

    // ---- The reinforced-concrete pages (TSectionDefineFormRC.cpp) ----
    // The controls of a column page (11 "矩形", 12 "雙T型", 13 "單翼", 14 "圓形"): dimensions in
    // constructor order with their captions.
    struct RCColumnPage {
        QLineEdit* tag = nullptr;
        std::vector<QLineEdit*> dimensions;
        std::vector<QString> dimensionCaptions;
        QLineEdit* fcp = nullptr;
        QLineEdit* fyl = nullptr;
        QLineEdit* fyt = nullptr;
        QLineEdit* cover = nullptr;
        QComboBox* hoop = nullptr;  // "#3" ... "#18"
        QLineEdit* spacing = nullptr;
        QLineEdit* num_hoop = nullptr;
        QCheckBox* TR = nullptr;
        QLineEdit* Es = nullptr;  // shown only, never read
        QPushButton* property = nullptr;
        QGroupBox* rebarArea = nullptr;
    };
    RCColumnPage& RCColumnAt(int page) { return rcColumns_[page - FirstRCPage]; }

    // Page 11 "矩形"
    QLineEdit* Edit_11_Tag = nullptr;
    QLineEdit* Edit_11_t3 = nullptr;
    QLineEdit* Edit_11_t2 = nullptr;
    QLineEdit* LabeledEdit_fcp = nullptr;
    QLineEdit* LabeledEdit_fyl = nullptr;
    QLineEdit* LabeledEdit_fyt = nullptr;
    QLineEdit* LabeledEdit_cover = nullptr;
    QComboBox* ComboBox_hoop = nullptr;
    QLineEdit* LabeledEdit_spacing = nullptr;
    QLineEdit* LabeledEdit_num_hoop = nullptr;
    QCheckBox* CheckBox_TR = nullptr;
    QLineEdit* LabeledEdit_Es = nullptr;
    QPushButton* Button17 = nullptr;  // "Property"
    // Page 12 "雙T型"
    QLineEdit* RC_TEE_Tag = nullptr;
    QLineEdit* RC_TEE_t3 = nullptr;
    QLineEdit* RC_TEE_t2 = nullptr;
    QLineEdit* RC_TEE_tf = nullptr;
    QLineEdit* RC_TEE_tw = nullptr;
    QLineEdit* RC_TEE_fcp = nullptr;
    QLineEdit* RC_TEE_fyl = nullptr;
    QLineEdit* RC_TEE_fyt = nullptr;
    QLineEdit* RC_TEE_cover = nullptr;
    QComboBox* RC_TEE_hoop = nullptr;
    QLineEdit* RC_TEE_spacing = nullptr;
    QLineEdit* RC_TEE_num_hoop = nullptr;
    QCheckBox* RC_TEE_TR = nullptr;
    QLineEdit* LabeledEdit7 = nullptr;  // "Es"
    QPushButton* Button40 = nullptr;    // "Property"
    // Page 13 "單翼"
    QLineEdit* RC_SW_Tag = nullptr;
    QLineEdit* RC_SW_t3 = nullptr;
    QLineEdit* RC_SW_t2 = nullptr;
    QLineEdit* RC_SW_tf = nullptr;
    QLineEdit* RC_SW_tw = nullptr;
    QLineEdit* RC_SW_fcp = nullptr;
    QLineEdit* RC_SW_fyl = nullptr;
    QLineEdit* RC_SW_fyt = nullptr;
    QLineEdit* RC_SW_cover = nullptr;
    QComboBox* RC_SW_hoop = nullptr;
    QLineEdit* RC_SW_spacing = nullptr;
    QLineEdit* RC_SW_num_hoop = nullptr;
    QCheckBox* RC_SW_TR = nullptr;
    QLineEdit* RC_SW_Es = nullptr;
    RadioGroup* RC_SW_Flange_RadioGroup = nullptr;  // "+Z" 0, "-Z " 1
    QPushButton* Button27 = nullptr;                // "Property"
    // Page 14 "圓形"
    QLineEdit* RC_CIRCLE_Tag = nullptr;
    QLineEdit* RC_CIRCLE_t3 = nullptr;
    QLineEdit* RC_CIRCLE_fcp = nullptr;
    QLineEdit* RC_CIRCLE_fyl = nullptr;
    QLineEdit* RC_CIRCLE_fyt = nullptr;
    QLineEdit* RC_CIRCLE_cover = nullptr;
    QComboBox* RC_CIRCLE_hoop = nullptr;
    QLineEdit* RC_CIRCLE_spacing = nullptr;
    QLineEdit* RC_CIRCLE_num_hoop = nullptr;
    QCheckBox* RC_CIRCLE_TR = nullptr;
    QLineEdit* RC_CIRCLE_Es = nullptr;
    QPushButton* Button31 = nullptr;  // "Property"
    // Page 15 "磚牆" (no bars)
    QLineEdit* RC_BRICKWALL_Tag = nullptr;
    QLineEdit* RC_BRICKWALL_thick = nullptr;
    QLineEdit* RC_BRICKWALL_f_mc = nullptr;
    QLineEdit* RC_BRICKWALL_f_bc = nullptr;
    QLineEdit* RC_BRICKWALL_SIGMA_N = nullptr;
    QComboBox* RC_BRICKWALL_Bond = nullptr;         // code = index + 1
    QComboBox* RC_BRICKWALL_Confinement = nullptr;  // code = index + 2
    QLineEdit* RC_BRICKWALL_Wb_offset = nullptr;
    QLineEdit* RC_BRICKWALL_Hb_offset = nullptr;
    // Page 16 "剪力"
    QLineEdit* RC_SHEARWALL_Tag = nullptr;
    QLineEdit* RC_SHEARWALL_lw = nullptr;
    QLineEdit* RC_SHEARWALL_t2 = nullptr;
    QLineEdit* RC_SHEARWALL_tf = nullptr;
    QLineEdit* RC_SHEARWALL_tw = nullptr;
    QLineEdit* RC_SHEARWALL_t2b = nullptr;
    QLineEdit* RC_SHEARWALL_tfb = nullptr;
    QLineEdit* RC_SHEARWALL_f_c = nullptr;
    QLineEdit* RC_SHEARWALL_H = nullptr;
    QLineEdit* RC_SHEARWALL_Hn = nullptr;
    QLineEdit* RC_SHEARWALL_mu = nullptr;
    QComboBox* RC_SHEARWALL_db_sz = nullptr;
    QLineEdit* RC_SHEARWALL_f_y = nullptr;
    QComboBox* RC_SHEARWALL_dbh_sz = nullptr;
    QLineEdit* RC_SHEARWALL_f_yh = nullptr;
    QLineEdit* RC_SHEARWALL_nh = nullptr;
    QComboBox* RC_SHEARWALL_dbv_sz = nullptr;
    QLineEdit* RC_SHEARWALL_f_yv = nullptr;
    QLineEdit* RC_SHEARWALL_nv = nullptr;
    QPushButton* Button36 = nullptr;  // "Observers"
    QPushButton* Button37 = nullptr;  // "Property"

    // The empty areas of the bar tables (pages 11, 12, 13, 14 and 16), filled by the bar-table
    // code; each is a group box inside its page.
    QGroupBox* RebarArea11 = nullptr;
    QGroupBox* RebarArea12 = nullptr;
    QGroupBox* RebarArea13 = nullptr;
    QGroupBox* RebarArea14 = nullptr;
    QGroupBox* RebarArea16 = nullptr;

    // The eleven bar sizes of every bar-size box.
    static const QStringList& BarSizes();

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
        std::vector<std::pair<std::string, QString>> numbers;  // object name, caption
        const char* observers;                                 // object name of "Observers", or null
        const char* property;                                  // object name of "Property", or null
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
    // The page in a scroll area as the next tab, its caption in the kind list.
    void AddPage(QWidget* sheet, const char* caption);
    // The kind list shows the visible pages and marks the active one.
    void ShowKindList();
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
    // The page's numbers (a number shown from the record reads as stored), raising the conversion error that names the
    // first field that is not a number (on a shape page also the first dimension the section cannot have).
    std::vector<double> CheckedNumbers(int page) const;
    // The same, showing that error instead and giving nothing.
    std::optional<std::vector<double>> NumbersOrMessage(int page) const;
    // Raises the error naming the first dimension of a shape page that no section can have.
    static void CheckShapeDimensions(int page, const std::vector<double>& dimensions,
                                     const std::vector<QString>& captions);
    // The same for a beam-column page's eight properties.
    void CheckBeamColumnProperties(int page, const std::vector<double>& values) const;

    void DeleteSection();
    void ClosingSteps();
    void ShowDisplayColor();
    void SetPanelColor(int value);

    std::array<Page, BuiltPageCount> pages_;
    NumberDisplay display_;
    int panelColor_ = 0;

    // ---- The reinforced-concrete pages (TSectionDefineFormRC.cpp) ----
    void BuildRCPages();
    void BuildRCColumnPage(int page, const char* caption);
    void BuildRCBRICKWALLPage();
    void BuildRCSHEARWALLPage();
    // The five operations of each page: clear its controls, add a record from it, show the
    // current record on it (or a copy of it under a free tag), write it into the current record
    // (false when that changed nothing, after telling why). Each is the shared step of its page.
    void ClearRCRectangularSectionPage() { ClearRCPage(RCRectangularPage); }
    void AddRCRectangularSection() { AddRCSection(RCRectangularPage); }
    void ShowRCRectangularSection() { ShowRCSection(RCRectangularPage, false); }
    void ShowRCRectangularSectionCopy() { ShowRCSection(RCRectangularPage, true); }
    bool ModifyRCRectangularSection() { return ModifyRCSection(RCRectangularPage); }
    void ClearRCTeeSectionPage() { ClearRCPage(RCTeePage); }
    void AddRCTeeSection() { AddRCSection(RCTeePage); }
    void ShowRCTeeSection() { ShowRCSection(RCTeePage, false); }
    void ShowRCTeeSectionCopy() { ShowRCSection(RCTeePage, true); }
    bool ModifyRCTeeSection() { return ModifyRCSection(RCTeePage); }
    void ClearRCSWSectionPage() { ClearRCPage(RCSWPage); }
    void AddRCSWSection() { AddRCSection(RCSWPage); }
    void ShowRCSWSection() { ShowRCSection(RCSWPage, false); }
    void ShowRCSWSectionCopy() { ShowRCSection(RCSWPage, true); }
    bool ModifyRCSWSection() { return ModifyRCSection(RCSWPage); }
    void ClearRCCIRCLESectionPage() { ClearRCPage(RCCirclePage); }
    void AddRCCIRCLESection() { AddRCSection(RCCirclePage); }
    void ShowRCCIRCLESection() { ShowRCSection(RCCirclePage, false); }
    void ShowRCCIRCLESectionCopy() { ShowRCSection(RCCirclePage, true); }
    bool ModifyRCCIRCLESection() { return ModifyRCSection(RCCirclePage); }
    void ClearRCBRICKWALLSectionPage() { ClearRCPage(RCBrickWallPage); }
    void AddRCBRICKWALLSection() { AddRCSection(RCBrickWallPage); }
    void ShowRCBRICKWALLSection() { ShowRCSection(RCBrickWallPage, false); }
    void ShowRCBRICKWALLSectionCopy() { ShowRCSection(RCBrickWallPage, true); }
    bool ModifyRCBRICKWALLSection() { return ModifyRCSection(RCBrickWallPage); }
    void ClearRCSHEARWALLSectionPage() { ClearRCPage(RCShearWallPage); }
    void AddRCSHEARWALLSection() { AddRCSection(RCShearWallPage); }
    void ShowRCSHEARWALLSection() { ShowRCSection(RCShearWallPage, false); }
    void ShowRCSHEARWALLSectionCopy() { ShowRCSection(RCShearWallPage, true); }
    bool ModifyRCSHEARWALLSection() { return ModifyRCSection(RCShearWallPage); }
    // The named operations of a page from RCRectangularPage on, for the steps that run the
    // operation of whichever page is at hand; refreshBars is null on the brick wall (no bars).
    struct RCPageOperations {
        void (TSectionDefineForm::*clear)();
        void (TSectionDefineForm::*add)();
        void (TSectionDefineForm::*show)();
        void (TSectionDefineForm::*showCopy)();
        bool (TSectionDefineForm::*modify)();
        void (TSectionDefineForm::*refreshBars)();
    };
    static const RCPageOperations& RCOperationsOf(int page);
    // The steps the named operations share, the page given.
    void ClearRCPage(int page);
    void ShowRCSection(int page, bool copy);
    void AddRCSection(int page);
    bool ModifyRCSection(int page);
    // The tag box of a reinforced-concrete page.
    QLineEdit* RCTagBox(int page) const;

    // The page's bars: the working list becomes copies of the record's bars, the record's bars
    // copies of the (ordered) working list, the working list emptied; each refreshes the table.
    void TakeRCBars(const SectionFlyweight& section, int page);
    void GiveRCBars(SectionFlyweight& section, int page);
    void DropRCBars();

    std::array<RCColumnPage, 4> rcColumns_;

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
    // The same for every page with bars.
    void RefreshAllBarGrids();

    // A double click on a bar row of pages 11 to 13 copies it into the page's entry fields.
    void Bar_StringGridDblClick();
    void RC_Tee_Bar_StringGridDblClick();
    void RC_SW_Bar_StringGridDblClick();
    // "Count" of page 11 (page 14): the column hinge report of the shown rectangular (circular)
    // record, L = 300 and the page's P, into "SCHOOL SECTION.txt" in the model's folder; a message
    // then names the file. The report works on the record as stored (bars and values take effect
    // on OK).
    void Button19Click();
    void Button32Click();

    // "Add/Edit" of a bar table: a bar from the entry fields (size, Top, Left, fy), or, when the
    // selected row's Top and Left are those of the entry fields, that bar takes the size and fy.
    // "Delete" removes the selected bar. A bad entry names its field and changes nothing. The
    // table and the preview follow at once, the record on OK.
    void AddEditBar(int page);
    void DeleteBar(int page);
    // The clicks of "Add/Edit" and "Delete" on the pages with bars, in the order of RebarPages;
    // each runs the step above for its page, a refused entry becoming a message.
    void Button18Click();
    void Button22Click();
    void Button29Click();
    void Button34Click();
    void Button38Click();
    void Button20Click();
    void Button23Click();
    void Button30Click();
    void Button35Click();
    void Button39Click();
    // The folder the report goes into: the model's, or the current folder without a model.
    std::filesystem::path ReportFolder() const;

    // The plastic-rotation parameters a and b of a beam hinge for r = (rho - rho') / rho_bal, the
    // shear ratio v and the transverse reinforcement (1 conforming, 0 not), into BeamHingeA and
    // BeamHingeB; any other flag is refused with its message and leaves both as they were.
    void LookUpBeamHingeParameters(float r, float v, std::int32_t flag);
    float BeamHingeA = 0.0f;
    float BeamHingeB = 0.0f;

    // The bar area of a page with bars (11, 12, 13, 14, 16): its table, entry fields and buttons.
    struct RebarTable {
        QTableWidget* grid = nullptr;
        QLineEdit* top = nullptr;
        QLineEdit* left = nullptr;
        QComboBox* size = nullptr;
        QLineEdit* fy = nullptr;
        QPushButton* addEdit = nullptr;  // "Add/Edit"
        QPushButton* remove = nullptr;   // "Delete"
    };
    static constexpr std::array<int, 5> RebarPages{RCRectangularPage, RCTeePage, RCSWPage, RCCirclePage,
                                                   RCShearWallPage};
    // The table of a page with bars, or null.
    const RebarTable* RebarTableOf(int page) const;

    QTableWidget* Bar_StringGrid = nullptr;
    QTableWidget* RC_Tee_Bar_StringGrid = nullptr;
    QTableWidget* RC_SW_Bar_StringGrid = nullptr;
    QTableWidget* RC_CIRCLE_Bar_StringGrid = nullptr;
    QTableWidget* RC_SHEARWALL_Bar_StringGrid = nullptr;
    QLineEdit* LabeledEdit_P = nullptr;  // page 11: P of the report
    QLineEdit* LabeledEdit8 = nullptr;   // page 14: P of the report
    QPushButton* Button19 = nullptr;     // "Count", page 11
    QPushButton* Button32 = nullptr;     // "Count", page 14

private:
    // Builds the bar areas into the pages' areas (call once the pages exist).
    void BuildRebarTables();
    void BuildRebarTable(int page, QWidget* area);
    // The step the named refreshers share; the named refresher of a concrete page.
    void RefreshBarGrid(int page);
    void RefreshBarsOf(int page);
    void CopyBarRow(int page);
    // The report of a shown column record of the class into the report file; P from the box.
    void WriteColumnReport(SectionFlyweight* section, const QLineEdit* axial);
    // The table row (1 on) of the selected bar, or 0.
    int SelectedBarRow(int page) const;
    // The outline of a reinforced-concrete page from its dimension boxes (and the wing direction);
    // false when a box does not hold a number.
    bool ReadRCPreview(int page, SectionOutline::Shape& shape, SectionOutline::Dimensions& dimensions, int& wing) const;

    std::vector<Rebar> rebarList_;
    std::array<RebarTable, 5> rebarTables_;
    // ---- end of Bars ----
};
