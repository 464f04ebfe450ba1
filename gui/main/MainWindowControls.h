#pragma once

#include <array>

class QAction;
class QButtonGroup;
class QComboBox;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;
class QToolButton;

// What the main window is made of: its status panels, combo boxes, start picture, timers, tool
// bars, tool buttons, menus, menu items and popup menus, by the names their handlers know them by.
// TMainFormMenus.cpp builds them; the window owns them as Qt children.
struct MainWindowControls {
    std::array<QLabel*, 4> StatusPanels{};  // panels 0 to 3 of StatusBar1
    QComboBox* ShowPlaneComboBox = nullptr;
    QComboBox* UnitComboBox = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    QTimer* Timer3 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolBar* ToolBar2 = nullptr;
    QButtonGroup* ModeButtons = nullptr;  // the exclusive tool-mode buttons of ToolBar2

    // Tool bar 1.
    QToolButton* NewFileSpeedButton = nullptr;
    QToolButton* OpenSpeedButton = nullptr;
    QToolButton* SpeedButton27 = nullptr;  // Save
    QToolButton* PrintSpeedButton = nullptr;
    QToolButton* SpeedButton7 = nullptr;      // Undo
    QToolButton* SpeedButton8 = nullptr;      // Redo
    QToolButton* SpeedButton17 = nullptr;     // Delete
    QToolButton* SpeedButton20 = nullptr;     // Deselect
    QToolButton* SpeedButton16 = nullptr;     // Search and Select
    QToolButton* SpeedButton1 = nullptr;      // Define Material
    QToolButton* SpeedButton2 = nullptr;      // Define Section
    QToolButton* SpeedButton4 = nullptr;      // Define Static Load Case
    QToolButton* SpeedButton6 = nullptr;      // Define Analysis Method
    QToolButton* SpeedButton3 = nullptr;      // RUN KORVAL
    QToolButton* SpeedButton18 = nullptr;     // Show *ipt
    QToolButton* SpeedButton9 = nullptr;      // Show Structure
    QToolButton* SpeedButton25 = nullptr;     // Show Loads
    QToolButton* SpeedButton26 = nullptr;     // Show Groups
    QToolButton* SpeedButton10 = nullptr;     // Show Mode Shape
    QToolButton* SpeedButton11 = nullptr;     // Show Deformed Shape
    QToolButton* SpeedButton23 = nullptr;     // Show Plastic Hinges
    QToolButton* SpeedButton29 = nullptr;     // Display Energy Distribution
    QToolButton* SpeedButton30 = nullptr;     // Plot Function
    QToolButton* SpeedButton13 = nullptr;     // Zoom In
    QToolButton* SpeedButton14 = nullptr;     // Zoom Out
    QToolButton* SpeedButton12 = nullptr;     // Restore full size
    QToolButton* SpeedButton21 = nullptr;     // Snap Scene
    QToolButton* SpeedButton22 = nullptr;     // Set Building View Options
    QToolButton* SpeedButton15 = nullptr;     // Lock
    QToolButton* JointSpeedButton = nullptr;  // +Joint
    QToolButton* SpeedButton5 = nullptr;      // Gantro (hidden)
    QToolButton* SpeedButton32 = nullptr;     // Vosk (hidden)
    QToolButton* SpeedButton33 = nullptr;     // Plerime (hidden)
    QToolButton* SpeedButton31 = nullptr;     // Durnal (hidden)

    // Tool bar 2: the tool modes.
    QToolButton* AddNodeSpeedButton = nullptr;
    QToolButton* AddBeamColumnSpeedButton = nullptr;
    QToolButton* AddTrussSpeedButton = nullptr;
    QToolButton* AddDamperSpeedButton = nullptr;
    QToolButton* AddPanelSpeedButton = nullptr;
    QToolButton* AddAREASpeedButton = nullptr;
    QToolButton* SelectSpeedButton = nullptr;
    QToolButton* RBSpeedButton = nullptr;
    QToolButton* SpeedButton28 = nullptr;  // Intersect to select
    QToolButton* DefineIPSpeedButton = nullptr;
    QToolButton* SpeedButton19 = nullptr;  // Translate
    QToolButton* SpeedButton24 = nullptr;  // Rotate

    // Menus.
    QMenu* FileMenu = nullptr;
    QMenu* EditMenu = nullptr;
    QMenu* ViewMenu = nullptr;
    QMenu* DefineMenu = nullptr;
    QMenu* DrawMenu = nullptr;
    QMenu* SelectMenu = nullptr;
    QMenu* AssignMenu = nullptr;
    QMenu* AnalyzeMenu = nullptr;
    QMenu* DisplayMenu = nullptr;
    QMenu* OptionMenu = nullptr;
    QMenu* ToolsMenu = nullptr;
    QMenu* HelpMenu = nullptr;
    QMenu* PopupMenu1 = nullptr;         // the views' popup menu
    QMenu* DrawLinePopupMenu = nullptr;  // the drawing tools' popup menu

    // Menu items and actions (by the names of the handlers' controls).
    QAction* NewModel1 = nullptr;
    QAction* DataRead = nullptr;
    QAction* Reopen1 = nullptr;
    QAction* SaveAs1 = nullptr;   // "Save"
    QAction* DataSave = nullptr;  // "Save as"
    // The commands of the Undo, Redo and Delete tool buttons, which carry the desktop's keys for
    // them (they are in no menu).
    QAction* UndoAction = nullptr;
    QAction* RedoAction = nullptr;
    QAction* DeleteAction = nullptr;
    QAction* CloseAll = nullptr;
    QAction* Exit1 = nullptr;
    QAction* New1 = nullptr;  // hidden
    QAction* QuickModelGeneration1 = nullptr;
    QAction* EditXZGridData = nullptr;
    QAction* EditStoryGridData = nullptr;
    QAction* EditInclinedPlane1 = nullptr;
    QAction* Rename2 = nullptr;
    QAction* Moveodes1 = nullptr;
    QAction* MergeElem = nullptr;
    QAction* DivideElem = nullptr;
    QAction* DefaultLocalAxis1 = nullptr;
    QAction* Vertical1 = nullptr;
    QAction* Horizontal1 = nullptr;
    QAction* SetBuildingOptions1 = nullptr;
    QAction* DefineMaterial = nullptr;
    QAction* DefineFrameSection = nullptr;
    QAction* DefineVelocityDepElementAction = nullptr;
    QAction* DefineJEP = nullptr;
    QAction* DefinePEPAction = nullptr;
    QAction* DefineFiberSection1 = nullptr;
    QAction* DefineREZ = nullptr;
    QAction* DefineInteractionSurface = nullptr;
    QAction* DefineFGroup = nullptr;
    QAction* DefineEGroup = nullptr;
    QAction* DefineStaticLoad1 = nullptr;
    QAction* DefineConstraint1 = nullptr;
    QAction* DrawaNode1 = nullptr;
    QAction* SanptoGridIntersections1 = nullptr;
    QAction* SnaptoNodes1 = nullptr;
    QAction* PointertoSelect1 = nullptr;
    QAction* RubberBand1 = nullptr;
    QAction* IntersectingSelect1 = nullptr;
    QAction* Search1 = nullptr;
    QAction* Deselect1 = nullptr;
    QAction* AssignElemPhi = nullptr;
    QAction* AssignKi = nullptr;
    QAction* AssignThickness = nullptr;
    QAction* AssignDampingCoefficient = nullptr;
    QAction* AssignDampingExponent = nullptr;
    QAction* AssignElementSection = nullptr;
    QAction* AssignElementLoad = nullptr;
    QAction* AssignREZ = nullptr;
    QAction* ModifyStiffness = nullptr;
    QAction* AssignVDPAction = nullptr;
    QAction* AssignElementMaterial = nullptr;
    QAction* AssignForceGroup = nullptr;
    QAction* AssignEnergyGroup = nullptr;
    QAction* AssignJEPAction = nullptr;
    QAction* AssignPEPAction = nullptr;
    QAction* AssignNodeForce = nullptr;
    QAction* AssignNodeMass = nullptr;
    QAction* AssignNodeDOF = nullptr;
    QAction* AssignNodalLinearSpring = nullptr;
    QAction* AssignAreaLoad = nullptr;
    QAction* AnalysisSetting1 = nullptr;
    QAction* OutputSetting = nullptr;
    QAction* RunAnalysis = nullptr;
    QAction* RunGravityAnalysis1 = nullptr;
    QAction* RunMRFGravityAnalysis1 = nullptr;
    QAction* Opentheiptfile1 = nullptr;
    QAction* ECHO1 = nullptr;
    QAction* OpentheECHO2file1 = nullptr;  // hidden
    QAction* Eigen1 = nullptr;
    QAction* OpentheENERGYfile1 = nullptr;
    QAction* Lateral1 = nullptr;          // hidden
    QAction* HingeProperties1 = nullptr;  // hidden
    QAction* Structure1 = nullptr;
    QAction* ShowLoadCase1 = nullptr;
    QAction* ShowGroup = nullptr;
    QAction* ModeShape1 = nullptr;
    QAction* DeformedShape1 = nullptr;
    QAction* ShowPlasticHinge1 = nullptr;
    QAction* EnergyDistribution1 = nullptr;
    QAction* Animation = nullptr;
    QAction* SetDisplayItems1 = nullptr;
    QAction* Tolerance1 = nullptr;
    QAction* byBeamSpanLoad = nullptr;
    QAction* byNodalLoad = nullptr;
    QAction* Gantro1 = nullptr;
    QAction* Vosk1 = nullptr;
    QAction* Plerime1 = nullptr;
    QAction* Durnal1 = nullptr;
    QAction* AboutKORVAL1 = nullptr;
    QAction* AboutNEPRAL1 = nullptr;  // hidden
    // Popup menu.
    QAction* AssignDoubleNode = nullptr;
    QAction* AssignJointElement = nullptr;
    QAction* AddPanelElement = nullptr;
    QAction* AssignRigidDiaphragm = nullptr;
    QAction* RenameLineElement = nullptr;
    QAction* Rename1 = nullptr;
    QAction* AssignNodeForcePopup = nullptr;
    QAction* ConvertToBC = nullptr;
    QAction* ConvertToTruss = nullptr;
    QAction* ConvertToDamper = nullptr;
    QAction* On1 = nullptr;
    QAction* Off1 = nullptr;
    QAction* On2 = nullptr;
    QAction* Off2 = nullptr;
    QAction* ShowLineData = nullptr;
    QAction* ShowPointData = nullptr;
    QAction* ShowPanelData = nullptr;
    QAction* ShowJointData = nullptr;
    QAction* AddAREAAction = nullptr;
    QAction* ShowAreaData = nullptr;
    QAction* ArrangeSecondaryNode = nullptr;
    QAction* QuickRearrangeNodes = nullptr;
    QAction* TranslateNodes = nullptr;
    QAction* Elastic1 = nullptr;
    QAction* WOShearFailure1 = nullptr;
    // Drawing popup menu (radio-like check marks).
    QAction* AddBeamColumn1 = nullptr;
    QAction* AddTruss1 = nullptr;
    QAction* AddDamper1 = nullptr;
    QAction* AddNode1 = nullptr;
};
