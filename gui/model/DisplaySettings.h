#pragma once

#include <array>
#include <cstdint>
#include <string>

// The look of the model views that the main window keeps between runs: the colours of every kind
// of drawn item, line widths, point sizes, label font heights and the display switches, with their
// built-in defaults and the three small settings files "DisplayColor.txt", "DisplaySize.txt" and
// "DisplayItems.txt".
//
// The files are read by position, not by keyword: each entry is one word (its keyword, whose text
// does not matter on reading) followed by its values. A missing file leaves the members as they
// were; a value that cannot be read as a number stops that file's reading, leaving that value and
// every later one as they were. Numbers are written and read in the C locale whatever the process
// locale: six significant digits, no trailing zeros, no point for whole numbers (1, 0.4, 7.5).
//
// "DisplayColor.txt": 37 entries, one a line, a colour being 3 (RGB) or 4 (RGBA) floats from 0 to
// 1; entry 23 repeats entry 19 ("DblNode_Tag"), whose member it is read into again.
// NMomentValueColor has no entry. "DisplaySize.txt": 16 lines of one value each. "DisplayItems.txt":
// 25 lines, "ON" or "OFF"; only the exact word "ON" switches on, and a file that ends early gives
// every remaining switch the value word read last (all OFF when there was none).
class DisplaySettings {
public:
    using Color3 = std::array<float, 3>;
    using Color4 = std::array<float, 4>;

    DisplaySettings();

    // The built-in values of each file's members.
    void SetColorDefaults();
    void SetSizeDefaults();
    void SetSwitchDefaults();

    // Read one file into the members; false when the file cannot be opened (nothing changed).
    bool ReadColorFile(const std::string& path);
    bool ReadSizeFile(const std::string& path);
    bool ReadItemFile(const std::string& path);
    // Write one file from the members; false when it cannot be written.
    bool WriteColorFile(const std::string& path) const;
    bool WriteSizeFile(const std::string& path) const;
    bool WriteItemFile(const std::string& path) const;

    // GroupLineSize = the widest of the column, brace and beam lines; SelectedLineWidth = twice it.
    void UpdateDerivedSizes();

    // The settings file names.
    static constexpr const char* ColorFileName = "DisplayColor.txt";
    static constexpr const char* SizeFileName = "DisplaySize.txt";
    static constexpr const char* ItemFileName = "DisplayItems.txt";

    // Colours, in the order of "DisplayColor.txt".
    Color3 BackgroundColor{};
    Color3 RefWordColor{};
    Color4 GridColor{};
    Color3 SnapColor{};
    Color3 LineColor{};
    Color3 NodeColor{};
    Color3 DblNodeColor{};
    Color3 BeamColor{};
    Color3 ColumnColor{};
    Color3 BraceColor{};
    Color3 JointColor{};
    Color3 PanelColor{};
    Color4 BoundaryConditionColor{};
    Color4 ConstraintColor{};
    Color3 REZColor{};
    Color3 CrossSectionColor{};
    Color4 MassColor{};
    Color3 NodeTagColor{};
    Color3 DblNodeTagColor{};
    Color3 ElementTagColor{};
    Color3 PLoadValueColor{};
    Color3 TLoadValueColor{};
    Color3 NLoadValueColor{};
    Color3 REZTagColor{};
    Color3 PLoadColor{};
    Color3 TLoadColor{};
    Color3 NLoadColor{};
    Color3 NMomentColor{};
    Color3 FEFLoadColor{};
    Color3 FEFMomentColor{};
    Color3 SelectedNodeColor{};
    Color3 SelectedDblNodeColor{};
    Color3 SelectedLineElemColor{};
    Color3 SelectedJointElemColor{};
    Color3 SelectedPanelElemColor{};
    Color4 AREAColor{};
    Color3 NMomentValueColor{};  // not kept in the file

    // Sizes, in the order of "DisplaySize.txt".
    float GroupLineSize = 1;
    float ColumnLineSize = 1;
    float BraceLineSize = 1;
    float BeamLineSize = 1;
    std::int32_t REZLineSize = 3;
    float GridLineSize = 2;
    float SnapPointSize = 5;
    float NodePointSize = 1.5F;
    std::int32_t NodeInfoTagSize = 12;
    std::int32_t ElementInfoTagSize = 12;
    std::int32_t ELoadValueSize = 14;
    std::int32_t NLoadValueSize = 14;
    std::int32_t NMomentValueSize = 14;
    float OffsetRatio = 0.05F;
    float SecondaryNodePointSize = 7.5F;
    float JointElementSize = 5;
    float SelectedLineWidth = 2;  // derived: twice GroupLineSize

    // Display switches (1 = ON), in the order of "DisplayItems.txt".
    std::uint8_t DisplayNode = 1;
    std::uint8_t DisplayElement = 1;
    std::uint8_t DisplayNodeTag = 0;
    std::uint8_t DisplayElementTag = 0;
    std::uint8_t DisplayBoundaryCondition = 1;
    std::uint8_t DisplayNodalMass = 1;
    std::uint8_t DisplayREZ = 0;
    std::uint8_t DisplayREZ_Tag = 0;
    std::uint8_t DisplayFGroup = 0;
    std::uint8_t DisplayEGroup = 0;
    std::uint8_t DisplayGrid = 1;
    std::uint8_t DisplayIndexRect = 1;
    std::uint8_t DisplayCoordinateRef = 1;
    std::uint8_t DisplayElementLoad = 1;
    std::uint8_t DisplayNodalLoad = 1;
    std::uint8_t DisplayDoubleNodeTag = 0;
    std::uint8_t DisplayElemType = 0;
    std::uint8_t DisplayElemSec = 0;
    std::uint8_t DisplayElemMat = 0;
    std::uint8_t DisplayCrossSection = 1;
    std::uint8_t DisplayConstraint = 0;
    std::uint8_t DisplayLoadTag = 0;
    std::uint8_t DisplayShrinkage = 0;
    std::uint8_t Display_Area = 1;
    std::uint8_t Display_Local_Axis = 0;

    static constexpr int ColorEntryCount = 37;
    static constexpr int SizeEntryCount = 16;
    static constexpr int ItemEntryCount = 25;
};
