/*
 * Holds model files that are refused on opening, each with the text expected of the refusal, and
 * builds the full text of such a file. A handful of complete base texts stand at the top; an
 * example names one of them and gives only the lines that spoil it. ExampleFile takes the base
 * through BaseText and either inserts those lines or puts them in place of one line. The expected
 * texts quote file lines by number, so the bases, the examples and the way ExampleFile places
 * lines depend on one another: a line added to a base changes the numbers its examples must quote.
 */
#include "files/support/RefusalExamples.h"

namespace RefusalExamples {

using namespace std::string_view_literals;

namespace {

const char* const kPortal = "KORVAL\nPortal\nkN\nm\n"
                            "Node N1 0 0 0\nNode N2 0 3 0\nNode N3 6 3 0\nNode N4 6 0 0\n"
                            "DOF N1 -1 -1 -1 -1 -1 -1\nDOF N4 -1 -1 -1 -1 -1 -1\n"
                            "Material Elastic STEEL 2.0e8\n"
                            "Section BCSection COL STEEL 0 1.0e-2 1.0e-4 1.0e-4 1.0e-4 1.0e-3 1.0e-3 0 0\n"
                            "Element BeamColumn C1 N1 N2 COL 0 0 1 0 0\n"
                            "Element BeamColumn B1 N2 N3 COL 0 0 1 0 0\n"
                            "Element BeamColumn C2 N4 N3 COL 0 0 1 0 0\n"
                            "LoadPattern NodalLoad H N2 10 0 0 0 0 0\n"
                            "Analysis Gravity H 1\n"
                            "Output OutFlag 1 1 0 0 0\nSTOP\n";

// Element loads given twice, as GUI_ElementLoad records and as the engine lines that must agree
// with them. E1 is 4 long. Its DL record, a point load of -4 at 0.5, gives end forces of 4 / 2 = 2
// and end moments of 4 * 4 / 8 = 2, the values on E1_DL. Its LL record, -1.5 along the whole
// length, gives 1.5 * 4 / 2 = 3 and 1.5 * 16 / 12 = 2, the values on E1_LL. An engine load is
// named by its element, an underscore and the load case. Change a record and its engine line
// together, or the base itself no longer agrees.
const char* const kLoadedCantilever =
    "KORVAL\nA cantilever with element loads\nkN\nm\n"
    "Node  N1 0 0 0\nNode  N2 4 0 0\nNode  N3 0 3 0\n"
    "DOF  N1 -1 -1 -1 -1 -1 -1\nDOF  N3 -1 -1 -1 -1 -1 -1\n"
    "LoadPattern  NodalLoad  DEAD N2 0 -1 0 0 0 0\n"
    "Material  Elastic STEEL 2e+08 0.3\n"
    "Section BCSection S1 STEEL 0 0.01 1e-04 1e-04 1e-04 1e-04 1e-04 0.005 0.005\n"
    "GUI_LoadCase  DL\nGUI_LoadCase  LL\n"
    "Element  BeamColumn  E1 N1 N2 S1 0 0 1 E1_ElemCase 1\n"
    "Element  Truss  T1 N3 N2 STEEL 0.01 0 1 T1_ElemCase 1\n"
    "GUI_ElementLoad FEF DL  T1    User_Define_FEF  USER_DEFINED_IN_LOCAL -1  0  0  0  0  0  -1  0  0  0  0  0\n"
    "ElemLoadCase  T1_ElemCase  T1_DL  1\n"
    "ElementLoad  FEF  T1_DL  0  -1  0  0  0  0  0  -1  0  0  0  0  0\n"
    "GUI_ElementLoad FEF DL  E1    PointElementLoad  LOAD_DIR_LY -4  0.5\n"
    "GUI_ElementLoad FEF LL  E1   UniformElementLoad LOAD_DIR_LY -1.5\n"
    "ElemLoadCase  E1_ElemCase  E1_DL  1  E1_LL  1\n"
    "ElementLoad  FEF  E1_DL  0  0  2  0  0  0  2  0  2  0  0  0  -2\n"
    "ElementLoad  FEF  E1_LL  0  0  3  0  0  0  2  0  3  0  0  0  -2\n"
    "GUI_Analysis  Gravity  G1  DEAD  1  DL  1  LL  1  ON\n"
    "Analysis  Gravity  DEAD  1\n"
    "Output  OutFlag  1  1  0  2  2  1  1\nSTOP\n";

// A floor of 4 m by 4 m on four vertical bars, its area load DL spread to the corner nodes, as the
// program writes it.
const char* const kFloorOnBars =
    "KORVAL\nA floor on four bars\nkN\nm\n"
    "ControlData    GeometricNL  1\n"
    "GUI_Analysis  Gravity  G1  DL  1  ON\n"
    "Analysis  Gravity  GUI_AREA_LOAD_DL  1  \n"
    "GUI_GRID  XDIR  0  4\nGUI_GRID  YDIR  0  3\nGUI_GRID  ZDIR  0  4\n"
    "Node  B1 0 0 0\nNode  N1 0 3 0\nNode  B2 4 0 0\nNode  N2 4 3 0\n"
    "Node  B3 4 0 4\nNode  N3 4 3 4\nNode  B4 0 0 4\nNode  N4 0 3 4\n"
    "DOF  B1 -1 -1 -1 -1 -1 -1 \nDOF  N1 -1 0 -1 -1 -1 -1 \nDOF  B2 -1 -1 -1 -1 -1 -1 \n"
    "DOF  N2 -1 0 -1 -1 -1 -1 \nDOF  B3 -1 -1 -1 -1 -1 -1 \nDOF  N3 -1 0 -1 -1 -1 -1 \n"
    "DOF  B4 -1 -1 -1 -1 -1 -1 \nDOF  N4 -1 0 -1 -1 -1 -1 \n"
    "LoadPattern  NodalLoad  GUI_AREA_LOAD_DL N1 0 -8 0 0 0 0 \n"
    "GUI_LoadPattern  NodalLoad  GUI_AREA_LOAD_DL N1 0 -8 0 0 0 0 \n"
    "LoadPattern  NodalLoad  GUI_AREA_LOAD_DL N2 0 -8 0 0 0 0 \n"
    "GUI_LoadPattern  NodalLoad  GUI_AREA_LOAD_DL N2 0 -8 0 0 0 0 \n"
    "LoadPattern  NodalLoad  GUI_AREA_LOAD_DL N3 0 -8 0 0 0 0 \n"
    "GUI_LoadPattern  NodalLoad  GUI_AREA_LOAD_DL N3 0 -8 0 0 0 0 \n"
    "LoadPattern  NodalLoad  GUI_AREA_LOAD_DL N4 0 -8 0 0 0 0 \n"
    "GUI_LoadPattern  NodalLoad  GUI_AREA_LOAD_DL N4 0 -8 0 0 0 0 \n"
    "Element  Truss   T1 B1 N1 STEEL 0.001  0 1  0 0 0  0  \nGUI_Element  Truss   T1 B1 N1 S1  0 1  0 0 0  0  \n"
    "Element  Truss   T2 B2 N2 STEEL 0.001  0 1  0 0 0  0  \nGUI_Element  Truss   T2 B2 N2 S1  0 1  0 0 0  0  \n"
    "Element  Truss   T3 B3 N3 STEEL 0.001  0 1  0 0 0  0  \nGUI_Element  Truss   T3 B3 N3 S1  0 1  0 0 0  0  \n"
    "Element  Truss   T4 B4 N4 STEEL 0.001  0 1  0 0 0  0  \nGUI_Element  Truss   T4 B4 N4 S1  0 1  0 0 0  0  \n"
    "Material  Elastic STEEL 2e+08 0.3 \n"
    "Section BCSection S1 STEEL 0 0.001 1e-06 1e-06 1e-06 1e-05 1e-05 0.0005 0.0005 \n"
    "GUI_LoadCase  DL  \nGUI_AREA_LOAD_ASSIGNED_TYPE  BY_NODAL_LOAD\n"
    "GUI_AREA  A_1  16  N1  N2  N3  N4\nGUI_AREA_LOAD  A_1  DL  2\n"
    "GUI_Output  OutFlag  1  1  0  2  2  1  1\nOutput  OutFlag  1  1  0  2  2  1  1\nSTOP\n";

// The floor on four columns, its area load spread to the edge beams E1 to E4, as the program
// writes it.
const char* const kFloorOnBeams =
    "KORVAL\nA floor on four columns\nkN\nm\n"
    "ControlData    GeometricNL  1\n"
    "GUI_Analysis  Gravity  G1  DL  1  ON\n"
    "Analysis  Gravity  DL  1\n"
    "LoadPattern  NodalLoad  DL B1 0 0 0 0 0 0 \n"
    "GUI_GRID  XDIR  0  4\nGUI_GRID  YDIR  0  3\nGUI_GRID  ZDIR  0  4\n"
    "Node  B1 0 0 0\nNode  N1 0 3 0\nNode  B2 4 0 0\nNode  N2 4 3 0\n"
    "Node  B3 4 0 4\nNode  N3 4 3 4\nNode  B4 0 0 4\nNode  N4 0 3 4\n"
    "DOF  B1 -1 -1 -1 -1 -1 -1 \nDOF  B2 -1 -1 -1 -1 -1 -1 \nDOF  B3 -1 -1 -1 -1 -1 -1 \n"
    "DOF  B4 -1 -1 -1 -1 -1 -1 \n"
    "Element  BeamColumn   E1 N1 N2 S1 0 0 1 E1_ElemCase 1 0  0  0   \n"
    "Element  BeamColumn   E2 N2 N3 S1 0 0 1 E2_ElemCase 1 0  0  0   \n"
    "Element  BeamColumn   E3 N3 N4 S1 0 0 1 E3_ElemCase 1 0  0  0   \n"
    "Element  BeamColumn   E4 N4 N1 S1 0 0 1 E4_ElemCase 1 0  0  0   \n"
    "Element  BeamColumn   C1 B1 N1 S1 0 0 1  0 0 0  0  0   \n"
    "Element  BeamColumn   C2 B2 N2 S1 0 0 1  0 0 0  0  0   \n"
    "Element  BeamColumn   C3 B3 N3 S1 0 0 1  0 0 0  0  0   \n"
    "Element  BeamColumn   C4 B4 N4 S1 0 0 1  0 0 0  0  0   \n"
    "GUI_AREA  A_1  16  N1  N2  N3  N4  \nGUI_AREA_LOAD  A_1  DL  2  \n"
    "GUI_ElementLoad FEF GUI_AREA_LOAD_DL  E1   UniformElementLoad GRAVITY 2\n"
    "ElemLoadCase  E1_ElemCase  E1_GUI_AREA_LOAD_DL  1  \n"
    "ElementLoad  FEF  E1_GUI_AREA_LOAD_DL  0  0  4  0  0  0  2.66667  0  4  0  0  0  -2.66667  \n"
    "GUI_ElementLoad FEF GUI_AREA_LOAD_DL  E2   UniformElementLoad GRAVITY 2\n"
    "ElemLoadCase  E2_ElemCase  E2_GUI_AREA_LOAD_DL  1  \n"
    "ElementLoad  FEF  E2_GUI_AREA_LOAD_DL  0  0  4  0  0  0  2.66667  0  4  0  0  0  -2.66667  \n"
    "GUI_ElementLoad FEF GUI_AREA_LOAD_DL  E3   UniformElementLoad GRAVITY 2\n"
    "ElemLoadCase  E3_ElemCase  E3_GUI_AREA_LOAD_DL  1  \n"
    "ElementLoad  FEF  E3_GUI_AREA_LOAD_DL  0  0  4  0  0  0  2.66667  0  4  0  0  0  -2.66667  \n"
    "GUI_ElementLoad FEF GUI_AREA_LOAD_DL  E4   UniformElementLoad GRAVITY 2\n"
    "ElemLoadCase  E4_ElemCase  E4_GUI_AREA_LOAD_DL  1  \n"
    "ElementLoad  FEF  E4_GUI_AREA_LOAD_DL  0  0  4  0  0  0  2.66667  0  4  0  0  0  -2.66667  \n"
    "Material  Elastic STEEL 2e+08 0.3 \n"
    "Section BCSection S1 STEEL 0 0.01 0.0001 0.0001 0.0001 0.0001 0.0001 0.005 0.005 \n"
    "GUI_LoadCase  DL  \nGUI_AREA_LOAD_ASSIGNED_TYPE  BY_BEAN_SPAN_LOAD\n"
    "GUI_Output  OutFlag  1  1  0  2  2  1  1\nOutput  OutFlag  1  1  0  2  2  1  1\nSTOP\n";

// Two dampers D1 and D2 on springs given by a stiffness, each beside its own material line, as
// the program writes them, and a truss T1 beside D1.
const char* const kDampers =
    "KORVAL\n"
    "Damper springs\n"
    "kN\n"
    "m\n"
    "ControlData    GeometricNL  0\n"
    "GUI_Analysis  Gravity  Gravity1  DEAD  1  ON\n"
    "Analysis  Gravity  DEAD  1  \n"
    "GUI_GRID  XDIR  0  2\n"
    "GUI_GRID  YDIR  0  4\n"
    "GUI_GRID  ZDIR  0  10\n"
    "Node  N1 0 0 0\n"
    "Node  N2 2 0 0\n"
    "Node  N3 0 4 0\n"
    "DOF  N1 -1 -1 -1 -1 -1 -1 \n"
    "DOF  N2 0 -1 -1 -1 -1 -1 \n"
    "DOF  N3 -1 0 -1 -1 -1 -1 \n"
    "LoadPattern  NodalLoad  DEAD N2 10 0 0 0 0 0 \n"
    "GUI_LoadPattern  NodalLoad  DEAD N2 10 0 0 0 0 0 \n"
    "LoadPattern  NodalLoad  DEAD N3 0 5 0 0 0 0 \n"
    "GUI_LoadPattern  NodalLoad  DEAD N3 0 5 0 0 0 0 \n"
    "Element  Truss   T1 N1 N2 STEEL 1e-05  0 1  0 0 0  0  \n"
    "GUI_Element  Truss   T1 N1 N2 T1_SEC  0 1  0 0 0  0  \n"
    "Element  Damper  D1 N1 N2 GUI_dp0xMat0f_of_D1 1  50  1  1 0  0  0  \n"
    "Material Elastic GUI_dp0xMat0f_of_D1  5000  0\n"
    "GUI_Element  VD_Element  D1 N1 N2 VD1  1 0  0  \n"
    "Element  Damper  D2 N1 N3 GUI_dp0xMat0f_of_D2 1  50  1  1 0  0  0  \n"
    "Material Elastic GUI_dp0xMat0f_of_D2  1600  0\n"
    "GUI_Element  VD_Element  D2 N1 N3 VD2  1 0  0  \n"
    "Material  Elastic STEEL 2e+08 0.3 \n"
    "Section BCSection D1_SEC STEEL 0 0.0005 0 0 0 0 0 0 0 \n"
    "Section BCSection D2_SEC STEEL 0 0.0005 0 0 0 0 0 0 0 \n"
    "Section BCSection T1_SEC STEEL 0 1e-05 0 0 0 0 0 0 0 \n"
    "GUI_LoadCase  DEAD  \n"
    "GUI_AREA_LOAD_ASSIGNED_TYPE  BY_BEAN_SPAN_LOAD\n"
    "GUI_Output  OutFlag  1  1  0  2  2  1  1\n"
    "GUI_DAPMER_PROPERTIES  D1_VDP  KELVIN_MODEL  DEFINED_By_SECTION  D1_SEC  DEFINED_By_DAMPER  50  1\n"
    "GUI_VELOCITY_DEP_PROPERTIES_DISPLAY_COLOR D1_VDP 1  0.5  0.5  \n"
    "GUI_DAPMER_PROPERTIES  D2_VDP  KELVIN_MODEL  DEFINED_By_SECTION  D2_SEC  DEFINED_By_DAMPER  50  1\n"
    "GUI_VELOCITY_DEP_PROPERTIES_DISPLAY_COLOR D2_VDP 1  0.5  0.5  \n"
    "GUI_DAPMER_PROPERTIES  VD1  KELVIN_MODEL  DEFINED_By_STIFFNESS  2500  DEFINED_By_DAMPER  50  1\n"
    "GUI_VELOCITY_DEP_PROPERTIES_DISPLAY_COLOR VD1 1  0.5  0.5  \n"
    "GUI_DAPMER_PROPERTIES  VD2  KELVIN_MODEL  DEFINED_By_STIFFNESS  400  DEFINED_By_DAMPER  50  1\n"
    "GUI_VELOCITY_DEP_PROPERTIES_DISPLAY_COLOR VD2 1  0.5  0.5  \n"
    "STOP\n";

// A column of two joints in an s2k text model.
const char* const kS2kColumn = "SYSTEM\n"
                               "  DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=M  FORCE=KN\n"
                               "JOINT\n"
                               "  1  X=0  Y=0  Z=0\n"
                               "  2  X=0  Y=0  Z=3\n"
                               "RESTRAINT\n"
                               "  ADD=1  DOF=U1,U2,U3,R1,R2,R3\n"
                               "MATERIAL\n"
                               "  NAME=CONC\n"
                               "    IDES=C  E=2.5E+07  U=0.2  M=2.4\n"
                               "FRAME SECTION\n"
                               "  NAME=COL  MAT=CONC  SH=R  T=0.5,0.4  A=0.2  J=0.0043  I=0.0041667,0.0026667  "
                               "AS=0.1666667,0.1666667\n"
                               "FRAME\n"
                               "  C1  J=1,2  SEC=COL  NSEG=2  ANG=0\n"
                               "END\n";

}  // namespace

// One row for a Refusal, and no Refusal twice. A row gives the Refusal, its Premise and the
// example: a title, the base, the spoiling lines, the start of the line they replace ("" to
// insert), a short text and the full message. Under EngineStops the short text is what the
// analysis program prints; under ModelCannotHold it is a phrase that also stands in the message,
// so the two must be edited together. Messages that name the file hold <path> where its path would
// stand. The list is built on the first call and lives until the program ends, so the reference
// stays valid.
const std::vector<RowExample>& RowExamples()
{
    // clang-format off
    static const std::vector<RowExample> rows = {
        // ---- Lines as lines: bytes, names, types, token counts ----
        {Refusal::ControlByteInNames, Premise::ModelCannotHold,
         {"A line holds a control byte (a byte below 32 other than a tab)", Base::Portal,
          "Node N5\x01 0 6 0\nElement BeamColumn B2 N3 N5\x01 COL 0 0 1 0 0\n", "",
          "a save writes its names into the lines of what refers to them",
          "Lines of the file\n"
          "line 17: Node N5\x01 0 6 0\n"
          "the line holds the control byte 0x01, and a save writes its names into the lines of what refers to them, beside GUI_ records: the analysis program would read the one, the program the other; remove the byte in a text editor"}},
        {Refusal::ControlByteBesideRecords, Premise::ModelCannotHold,
         {"A line beside the program's records holds a control byte", Base::Portal,
          "GUI_LoadPattern NodalLoad W\x02 N3 1 0 0 0 0 0\nLoadPattern NodalLoad W N3 1 0 0 0 0 0\n", "",
          "so that a save would not run as the file runs",
          "Lines of the file\n"
          "line 17: GUI_LoadPattern NodalLoad W\x02 N3 1 0 0 0 0 0\n"
          "the line holds the control byte 0x02, and LoadPattern lines stand beside it: the analysis program reads the LoadPattern lines, the program the line, so that a save would not run as the file runs; remove the byte in a text editor"}},
        {Refusal::TypeMissing, Premise::EngineStops,
         {"A typed keyword stands without its type", Base::Portal, "Material\n", "",
          "Input line 17: Material\nCommand error! Command: Material\nUnsupported material type: ",
          "Lines of the file\n"
          "line 17: Material\n"
          "the line names no type of Material; the analysis program stops on it, and the model holds no such line; complete or remove the line"}},
        {Refusal::ControlDataTypeUnknown, Premise::EngineStops,
         {"A ControlData line is of a type the analysis program has none of", Base::Portal, "ControlData Nonlinear 1\n",
          "", "Input line 17: ControlData Nonlinear 1\nCommand error! Command: ControlData",
          "Lines of the file\n"
          "line 17: ControlData Nonlinear 1\n"
          "the analysis program has no ControlData type Nonlinear and stops on the line; the model holds no such line"}},
        {Refusal::TooFewTokens, Premise::EngineStops,
         {"A line holds fewer tokens than its type takes", Base::Portal, "ControlData GeometricNL\n", "",
          "Input line 17: ControlData GeometricNL\nControlData GeometricNL takes at least 3 tokens",
          "Lines of the file\n"
          "line 17: ControlData GeometricNL\n"
          "the line holds 2 tokens where the analysis program reads at least 3; it stops on the line, and the model holds no such line; complete the line"}},
        {Refusal::TooManyTokens, Premise::EngineStops,
         {"A line holds more tokens than its keyword takes", Base::Portal, "LoadPattern NodalLoad W N3 1 0 0 0 0 0 7\n",
          "", "Input line 17: LoadPattern NodalLoad W N3 1 0 0 0 0 0 7\nLoadPattern NodalLoad takes at most 10 tokens",
          "Lines of the file\n"
          "line 17: LoadPattern NodalLoad W N3 1 0 0 0 0 0 7\n"
          "the line holds 11 tokens where the analysis program reads at most 10; it stops on the line (\"The number of parameters is wrong!\"), and the model holds no such line; remove the tokens after the 10th"}},
        {Refusal::EmptyName, Premise::ModelCannotHold,
         {"A name is empty (\"<>\")", Base::Portal, "Node <> 0 6 0\nElement BeamColumn B2 N3 <> COL 0 0 1 0 0\n", "",
          "an empty name (\"<>\") names nothing",
          "Lines of the file\n"
          "line 17: Node <> 0 6 0\n"
          "an empty name (\"<>\") names nothing: a name needs at least one character"}},
        // ---- Numbers ----
        {Refusal::NotANumberWord, Premise::ModelCannotHold,
         {"A number is \"inf\" or \"nan\"", Base::Portal, "LoadPattern NodalLoad W N3 inf 0 0 0 0 0\n", "",
          "is not a number",
          "Nodal loads\n"
          "line 17: LoadPattern NodalLoad W N3 inf 0 0 0 0 0\n"
          "\"inf\" is not a number (the analysis program reads such a token as 0); write the number meant"}},
        {Refusal::NumberBeyondRange, Premise::ModelCannotHold,
         {"A number is beyond the range of the model's numbers", Base::Portal,
          "LoadPattern NodalLoad W N3 1e39 0 0 0 0 0\n", "", "beyond the range of the model's numbers",
          "Nodal loads\n"
          "line 17: LoadPattern NodalLoad W N3 1e39 0 0 0 0 0\n"
          "\"1e39\" is beyond the range of the model's numbers"}},
        {Refusal::ComputedNumberBeyondRange, Premise::ModelCannotHold,
         {"A number the model makes of a line is beyond the range of the model's numbers", Base::Portal,
          "GUI_Section RC_RECTANGULAR_SECTION C1 0 0 0 0 0 0 0 0 0 0 1e20 1e20 280 4200 2800 4 3 15 2 1\n", "",
          "beyond the range of the model's numbers",
          "Sections and property sets\n"
          "line 17: GUI_Section RC_RECTANGULAR_SECTION C1 0 0 0 0 0 0 0 0 0 0 1e20 1e20 280 4200 2800 4 3 15 2 1\n"
          "a number of the model (1e+40) is beyond the range of the model's numbers"}},
        {Refusal::NotANumber, Premise::ModelCannotHold,
         {"A floor area's load is not a number", Base::FloorOnBars, "GUI_AREA_LOAD  A_1  DL  2x\n", "GUI_AREA_LOAD  A_1",
          "is not a number",
          "Floor area loads\n"
          "line 48: GUI_AREA_LOAD A_1 DL 2x\n"
          "\"2x\" is not a number"}},
        {Refusal::CodeBeyondWholeRange, Premise::EngineStops,
         {"The geometric nonlinearity code is beyond the range of whole numbers", Base::Portal,
          "ControlData GeometricNL 99999999999\n", "",
          "Input line 17: ControlData GeometricNL 99999999999\nCommand error! Command: ControlData, GeometricNL = ?",
          "Control data\n"
          "line 17: ControlData GeometricNL 99999999999\n"
          "\"99999999999\" is out of the range of whole numbers"}},
        // ---- Names a line gives that the file does not define ----
        {Refusal::MissingNode, Premise::EngineStops,
         {"A nodal load names a node the file lacks", Base::Portal, "LoadPattern NodalLoad W N9 1 0 0 0 0 0\n", "",
          "Input line 17: LoadPattern NodalLoad W N9 1 0 0 0 0 0\nNode assigned error in LoadPattern: W\nNode: N9",
          "Nodal loads\n"
          "line 17: LoadPattern NodalLoad W N9 1 0 0 0 0 0\n"
          "Nodal load W of line 17 names the node N9, which the file does not define; the analysis program stops on it, and the model holds no load on a missing node"}},
        {Refusal::ElementLoadCaseMissing, Premise::EngineStops,
         {"An element names an element-load case the file lacks", Base::Portal,
          "Element BeamColumn B2 N2 N4 COL 0 0 1 EC9 1\n", "",
          "Input line 17: Element BeamColumn B2 N2 N4 COL 0 0 1 EC9 1\nElemLoadCase assigned error in Element B2!",
          "Lines of the file\n"
          "line 17: Element BeamColumn B2 N2 N4 COL 0 0 1 EC9 1\n"
          "element B2 names the element-load case EC9, which no ElemLoadCase line defines; the analysis program stops on the line (\"ElemLoadCase assigned error\"); write 0 for no element loads, or the name of a case"}},
        {Refusal::ElementLoadMissing, Premise::EngineStops,
         {"An element-load case names an element load the file lacks", Base::Portal, "ElemLoadCase EC1 L9 1\n", "",
          "Input line 17: ElemLoadCase EC1 L9 1\nError Element Load specified in ElementLoadCase command!\nElement Load: L9 is undefined!",
          "Lines of the file\n"
          "line 17: ElemLoadCase EC1 L9 1\n"
          "element-load case EC1 names the element load L9, which no ElementLoad FEF line defines; the analysis program stops on the line (\"Element Load: L9 is undefined!\")"}},
        {Refusal::ElementLoadFactorMissing, Premise::EngineStops,
         {"An element-load case names an element load without its factor", Base::Portal,
          "ElementLoad FEF L1 0 0 1 0 0 0 1 0 1 0 0 0 -1\nElemLoadCase EC1 L1 1 L1\n", "",
          "Input line 18: ElemLoadCase EC1 L1 1 L1\nError Element Load specified in ElementLoadCase command!\nElement Load: L1, unknown load factor!",
          "Lines of the file\n"
          "line 18: ElemLoadCase EC1 L1 1 L1\n"
          "element-load case EC1 names the element load L1 without its factor; the analysis program stops on the line (\"unknown load factor\"); write the factor after the name"}},
        {Refusal::DiaphragmMasterMissing, Premise::EngineStops,
         {"A diaphragm's master is no node of the file", Base::Portal, "Constraint Diaphragm F1 N9 N2 N3\n", "",
          "Input line 17: Constraint Diaphragm F1 N9 N2 N3\nError Master Node specified in Diaphragm F1!\nNode N9 doesn't exist!",
          "Diaphragms\n"
          "line 17: Constraint Diaphragm F1 N9 N2 N3\n"
          "diaphragm F1: its master node N9 is not defined; the analysis program stops on the line (\"Error Master Node specified in Diaphragm F1!\"), and the model holds no diaphragm without its master"}},
        {Refusal::DiaphragmMasterFixed, Premise::EngineStops,
         {"A diaphragm that ties no slave has a master of a fixed UX, UZ or RY", Base::Portal,
          "Constraint Diaphragm F1 N1 N9\n", "",
          "Master Node specified in Diaphragm F1\nhas fixed DOF: UX or UZ or RY!",
          "Diaphragms\n"
          "line 17: Constraint Diaphragm F1 N1 N9\n"
          "diaphragm F1: its master node N1 has a fixed UX, UZ or RY and the line ties no slave node; the analysis program stops on the line (\"Master Node specified in Diaphragm F1 has fixed DOF\"), and the model holds no diaphragm without a slave"}},
        {Refusal::MaterialOfEngineSetMissing, Premise::EngineStops,
         {"A joint or panel names a material the file lacks", Base::Portal,
          "Element Joint J1 N2 N3 XMAT 5000 RZ 1 0\n", "",
          "Input line 17: Element Joint J1 N2 N3 XMAT 5000 RZ 1 0\nMaterial: XMAT doesn't exist!",
          "Elements\n"
          "line 17: Element Joint J1 N2 N3 XMAT 5000 RZ 1 0\n"
          "Element J1 of line 17 names the material XMAT, which the file does not define; the analysis program stops on it, and the joint property set holds no missing material"}},
        {Refusal::MaterialOfRecordSetMissing, Premise::ModelCannotHold,
         {"A joint or panel property set of the program's records names a material the file lacks", Base::Portal,
          "GUI_JOINT_ELEMENT_PROPERTIES  J1_JEP  JOINT_ELEMENT  XMAT  10000  RZ  0  0  0\n", "",
          "property set holds no missing material",
          "Sections and property sets\n"
          "line 17: GUI_JOINT_ELEMENT_PROPERTIES J1_JEP JOINT_ELEMENT XMAT 10000 RZ 0 0 0\n"
          "GUI_JOINT_ELEMENT_PROPERTIES J1_JEP of line 17 names the material XMAT, which the file does not define; the joint property set holds no missing material"}},
        {Refusal::SectionOfVelocitySetMissing, Premise::ModelCannotHold,
         {"A damper property set of the program's records names a section the file lacks", Base::Portal,
          "GUI_DAPMER_PROPERTIES  D1_VDP  KELVIN_MODEL  DEFINED_By_SECTION  XSEC  DEFINED_By_DAMPER  50  1\n", "",
          "property set holds no missing section",
          "Sections and property sets\n"
          "line 17: GUI_DAPMER_PROPERTIES D1_VDP KELVIN_MODEL DEFINED_By_SECTION XSEC DEFINED_By_DAMPER 50 1\n"
          "GUI_DAPMER_PROPERTIES D1_VDP of line 17 names the section XSEC, which the file does not define; the velocity-dependent property set holds no missing section"}},
        // ---- Lines the model holds once where the analysis program takes them more often ----
        {Refusal::StopsBeforeGivenAgain, Premise::EngineStops,
         {"An element given twice whose first line stops the analysis program", Base::Portal,
          "Element Truss T2 N2 N4 IRON 0.001\nElement Truss T2 N2 N4 STEEL 0.001\n", "",
          "Input line 17: Element Truss T2 N2 N4 IRON 0.001\nMaterial: IRON doesn't exist!",
          "Elements\n"
          "line 17: Element Truss T2 N2 N4 IRON 0.001\n"
          "Element T2 of line 17: its material IRON is not defined, and the analysis program stops on it before line 18 gives the element again; the model holds the later line alone: mend or remove the earlier line"}},
        {Refusal::DiaphragmSlaveTwice, Premise::ModelCannotHold,
         {"A diaphragm names a slave twice", Base::Portal, "Constraint Diaphragm F1 N2 N3 N3\n", "",
          "the model ties a node once",
          "Diaphragms\n"
          "line 17: Constraint Diaphragm F1 N2 N3 N3\n"
          "diaphragm F1 names node N3 twice; the analysis program ties it twice, and the model ties a node once"}},
        {Refusal::DiaphragmRangeShort, Premise::EngineStops,
         {"A diaphragm's range \"S\" lacks its first or last node number", Base::Portal,
          "Constraint Diaphragm F1 N2 S\n", "",
          "Input line 17: Constraint Diaphragm F1 N2 S\nSequential Slave Nodes specified error in Diaphragm F1!",
          "Diaphragms\n"
          "line 17: Constraint Diaphragm F1 N2 S\n"
          "diaphragm F1: S must be followed by the first and the last node number; the analysis program stops on the line (\"Sequential Slave Nodes specified error in Diaphragm F1!\")"}},
        {Refusal::NodeOfTwoDiaphragms, Premise::ModelCannotHold,
         {"Two diaphragms tie one node", Base::Portal,
          "Node N5 0 6 0\nElement BeamColumn B2 N3 N5 COL 0 0 1 0 0\nConstraint Diaphragm F1 N2 N3\n"
          "Constraint Diaphragm F2 N5 N3\n",
          "", "the model ties a node to one diaphragm",
          "Diaphragms\n"
          "line 20: Constraint Diaphragm F2 N5 N3\n"
          "diaphragm F2 ties node N3, which diaphragm F1 ties too; the analysis program ties it to both, and the model ties a node to one diaphragm"}},
        {Refusal::ParallelOfRedefinedMaterial, Premise::ModelCannotHold,
         {"A parallel material between two lines of one material is made of the earlier", Base::Portal,
          "Material Elastic E2 1e8\nMaterial Parallel PAR E2 STEEL\nMaterial Elastic E2 3e8\n", "",
          "the model holds one material of a name",
          "Materials\n"
          "line 19: Material Elastic E2 3e8\n"
          "material PAR of line 18 is made of material E2 of line 17, which line 19 defines again; the analysis program keeps both, and the model holds one material of a name: give the later material a name of its own"}},
        {Refusal::SpringTermUnknown, Premise::EngineStops,
         {"A spring's coupling term names no two degrees of freedom (the analysis program reads the terms before it "
          "looks for the node)",
          Base::Portal, "Spring N9 0 500 0 0 0 0 Kxx 20\n", "", "Input line 17: Spring N9 0 500 0 0 0 0 Kxx 20\n",
          "Nodal springs\n"
          "line 17: Spring N9 0 500 0 0 0 0 Kxx 20\n"
          "spring of node N9: its term Kxx names no two degrees of freedom of UX, UY, UZ, RX, RY, RZ (for example KUXRZ); the analysis program stops on the line, and the model holds no such term"}},
        {Refusal::JointPointKMissing, Premise::EngineStops,
         {"A rotational joint about local axis 0 lacks its point K", Base::Portal,
          "Element Joint J1 N2 N3 STEEL 5000 0 0 0 0 0\n", "", "Input line 17: Element Joint J1 N2 N3 STEEL 5000 0 0 0 0 0\n",
          "Elements\n"
          "line 17: Element Joint J1 N2 N3 STEEL 5000 0 0 0 0 0\n"
          "joint J1: its local axis 0 takes the point K from tokens 10 to 12, and the line has 12 tokens; the analysis program stops on the line, and the model holds no joint without its point K"}},
        // ---- Engine lines beside records that differ from them in what no record can hold ----
        {Refusal::AnalysisLineNoCaseHolds, Premise::ModelCannotHold,
         {"An analysis line edited beside its record runs what no analysis case can hold", Base::FloorOnBars,
          "GUI_AREA_LOAD_ASSIGNED_TYPE  BY_BEAN_SPAN_LOAD\n", "GUI_AREA_LOAD_ASSIGNED_TYPE", "which no case can hold",
          "Analyses\n"
          "line 7: Analysis Gravity GUI_AREA_LOAD_DL 1\n"
          "Analysis case G1 of line 6: the engine line of line 7 (Analysis Gravity GUI_AREA_LOAD_DL 1) differs from what the case writes, and the analysis program ran that line, which no case can hold: its pattern GUI_AREA_LOAD_DL holds no nodal load of the model; mend the line to what the case applies"}},
        {Refusal::ElementLoadListedTwice, Premise::ModelCannotHold,
         {"An element-load case lists one element load twice", Base::LoadedCantilever,
          "ElemLoadCase  E1_ElemCase  E1_DL  1  E1_LL  1  E1_DL  1\n", "ElemLoadCase  E1_ElemCase",
          "the model holds one load of a load case on an element",
          "Element loads\n"
          "Element E1 of line 15: its element-load case (line 22) lists the record E1_DL twice; the model holds one load of a load case on an element"}},
        {Refusal::ElementLoadOfNoGravityCase, Premise::ModelCannotHold,
         {"An element load beside the records is of no load case of a gravity analysis", Base::LoadedCantilever,
          "ElemLoadCase  E1_ElemCase  E1_DL  1  E1_LL  1  E1_XX  1\nElementLoad  FEF  E1_XX  0 0 1 0 0 0 1 0 1 0 0 0 "
          "-1\n",
          "ElemLoadCase  E1_ElemCase", "so the model cannot hold it",
          "Element loads\n"
          "Element E1 of line 15: its engine element load E1_XX (line 23) is of no load case of a gravity analysis of the model (its name is not E1_ followed by such a load case), so the model cannot hold it"}},
        {Refusal::ElementLoadCaseFactorZero, Premise::ModelCannotHold,
         {"The gravity analysis takes an element load's case with factor 0", Base::LoadedCantilever,
          "GUI_Analysis  Gravity  G1  DEAD  1  DL  0  LL  1  ON\n", "GUI_Analysis",
          "so the model cannot hold the load the engine applied",
          "Element loads\n"
          "Element E1 of line 15: its engine element load E1_DL (line 23): the gravity analysis takes load case DL with factor 0, so the model cannot hold the load the engine applied"}},
        {Refusal::ElementLoadForceBeyondRange, Premise::ModelCannotHold,
         {"A force an element load beside the records applies is beyond the range of the model's numbers",
          Base::LoadedCantilever, "Element  BeamColumn  E1 N1 N2 S1 0 0 1 E1_ElemCase 3e38\n",
          "Element  BeamColumn  E1", "beyond the range of the model's numbers",
          "Element loads\n"
          "Element E1 of line 15: a force the engine applied of its element load E1_DL (line 23) is beyond the range of the model's numbers"}},
        {Refusal::DamperSpringByDamperMaterial, Premise::ModelCannotHold,
         {"A damper's engine line beside its record gives its spring by its own material otherwise", Base::Dampers,
          "Element  Damper  D1 N1 N2 GUI_dp0xMat0f_of_D1 2  50  1  1 0  0  0\n", "Element  Damper  D1", "the program holds such a spring only by the stiffness of a property set",
          "Elements\n"
          "line 23: Element Damper D1 N1 N2 GUI_dp0xMat0f_of_D1 2 50 1 1 0 0 0\n"
          "Element D1 of line 25: its engine line 23 gives the spring by the damper material GUI_dp0xMat0f_of_D1 otherwise than the record writes it; the program holds such a spring only by the stiffness of a property set"}},
        {Refusal::DamperMaterialNameTaken, Premise::ModelCannotHold,
         {"A damper record without its engine line writes its spring as a material other lines name", Base::Dampers,
          "Element  Truss  T2 N1 N3 GUI_dp0xMat0f_of_D2 0.001\n", "Element  Damper  D2", "a save would define that material twice",
          "Elements\n"
          "line 28: GUI_Element VD_Element D2 N1 N3 VD2 1 0 0\n"
          "Element D2 of line 28: the file holds no engine line of it, and its record writes its spring as the material GUI_dp0xMat0f_of_D2, which other lines of the file name as a material of the model; a save would define that material twice; give the material in those lines another name"}},
        {Refusal::DamperMaterialNotElastic, Premise::ModelCannotHold,
         {"A damper's own material line is not elastic", Base::Dampers,
          "Material Bilinear GUI_dp0xMat0f_of_D1 5000 0.01 20 20 0\n", "Material Elastic GUI_dp0xMat0f_of_D1",
          "the program holds a damper's own spring only by its stiffness",
          "Elements\n"
          "line 25: GUI_Element VD_Element D1 N1 N2 VD1 1 0 0\n"
          "Element D1 of line 25: its material line 24 (GUI_dp0xMat0f_of_D1) is of the kind Bilinear where the record writes an elastic one; the analysis program ran that line, and the program holds a damper's own spring only by its stiffness"}},
        {Refusal::DamperModulusNoStiffness, Premise::ModelCannotHold,
         {"A damper's own material line gives a modulus no stiffness gives", Base::Dampers,
          "Material Elastic GUI_dp0xMat0f_of_D1  6e38  0\n", "Material Elastic GUI_dp0xMat0f_of_D1",
          "the program holds such a spring only by a stiffness",
          "Elements\n"
          "line 25: GUI_Element VD_Element D1 N1 N2 VD1 1 0 0\n"
          "Element D1 of line 25: its material line 24 (GUI_dp0xMat0f_of_D1) gives the modulus 6e38, which no stiffness of the damper's spring gives on its length 2; the program holds such a spring only by a stiffness"}},
        // ---- Loads the floor areas give beside the engine lines of them ----
        {Refusal::AreaNodalShareDiffers, Premise::ModelCannotHold,
         {"A corner's share of a floor area's load is edited", Base::FloorOnBars,
          "LoadPattern  NodalLoad  GUI_AREA_LOAD_DL N1 0 -9 0 0 0 0\n", "LoadPattern  NodalLoad  GUI_AREA_LOAD_DL N1",
          "so the model cannot hold what the analysis program ran",
          "Floor area loads\n"
          "Nodal load GUI_AREA_LOAD_DL of node N1 of line 27 (LoadPattern NodalLoad GUI_AREA_LOAD_DL N1 0 -9 0 0 0 0): the floor areas give the node 0 -8 0 0 0 0; the program derives these loads from the floor areas' loads, so the model cannot hold what the analysis program ran: mend the engine lines to the areas' share, or the areas' loads"}},
        {Refusal::AreaNodalShareNotRun, Premise::ModelCannotHold,
         {"A corner's share of a floor area's load is missing", Base::FloorOnBars, "\n",
          "LoadPattern  NodalLoad  GUI_AREA_LOAD_DL N2", "so the model cannot hold what the analysis program ran",
          "Floor area loads\n"
          "Node N2: the floor areas give it 0 -8 0 0 0 0 as GUI_AREA_LOAD_DL, which the analysis program did not run on the file (no line of the file gives the node that load); the program derives these loads from the floor areas' loads, so the model cannot hold what the analysis program ran: mend the engine lines to the areas' share, or the areas' loads"}},
        {Refusal::AreaBeamShareNotRun, Premise::ModelCannotHold,
         {"An edge beam's share of a floor area's load is not run", Base::FloorOnBeams,
          "Element  BeamColumn   E3 N3 N4 S1 0 0 1 0 0 0  0  0   \n", "Element  BeamColumn   E3",
          "so the model cannot hold what the analysis program ran",
          "Floor area loads\n"
          "Element E3 of line 26: the floor areas give it the fixed-end forces 0 4 0 0 0 2.66667 0 4 0 0 0 -2.66667 as E3_GUI_AREA_LOAD_DL, which the analysis program did not run on the file (the element line names no element-load case of the file); the program derives these loads from the floor areas' loads, so the model cannot hold what the analysis program ran: mend the engine lines to the areas' share, or the areas' loads"}},
        {Refusal::AreaBeamShareDiffers, Premise::ModelCannotHold,
         {"An edge beam's share of a floor area's load is edited", Base::FloorOnBeams,
          "ElementLoad  FEF  E1_GUI_AREA_LOAD_DL  0  0  5  0  0  0  2.66667  0  4  0  0  0  -2.66667\n",
          "ElementLoad  FEF  E1_GUI_AREA_LOAD_DL", "so the model cannot hold what the analysis program ran",
          "Floor area loads\n"
          "Element E1 of line 24: its engine element load E1_GUI_AREA_LOAD_DL of line 36 applies the fixed-end forces 0 5 0 0 0 2.66667 0 4 0 0 0 -2.66667, where the floor areas give the element 0 4 0 0 0 2.66667 0 4 0 0 0 -2.66667; the program derives these loads from the floor areas' loads, so the model cannot hold what the analysis program ran: mend the engine lines to the areas' share, or the areas' loads"}},
        // ---- Whole files: no model file, or an s2k file the import does not read ----
        {Refusal::FileHoldsNul, Premise::ModelCannotHold,
         {"A line holds a NUL byte", Base::Portal, "LoadPattern NodalLoad W N3 1\0 0 0 0 0 0\n"sv, "",
          "a model file holds text only",
          "<path> is not a model file: line 17 holds a NUL byte (a model file holds text only)"}},
        {Refusal::FileWithoutProductWord, Premise::EngineStops,
         {"The first line does not begin with the product word", Base::Portal, "MODEL\n", "KORVAL",
          "is not a KORVAL input file!",
          "<path> is not a model file: its first line does not begin with \"KORVAL\" (the analysis program refuses such a file)"}},
        {Refusal::UnitLinesMissing, Premise::ModelCannotHold,
         {"The lines of the force and the length unit are missing", Base::Portal, "STOP\n", "m",
          "the force and length unit lines are missing",
          "Cannot read file sample <path>: the force and length unit lines are missing"}},
        {Refusal::S2kTableForm, Premise::ModelCannotHold,
         {"An s2k file is in the table form", Base::S2kColumn, "TABLE:  \"JOINT COORDINATES\"\n", "JOINT",
          "which this import does not read",
          "<path> is an s2k file in the table form (line 3: TABLE: \"JOINT COORDINATES\"), which this import does not read; it was not imported. The import reads s2k files in the keyword form: tables such as SYSTEM, JOINT, MATERIAL, FRAME SECTION, FRAME and SHELL, whose lines read like \"1  X=0  Y=0  Z=0\". The model held before is kept."}},
        {Refusal::S2kWithoutJoints, Premise::ModelCannotHold,
         {"An s2k file has no joints", Base::S2kColumn, "JOINTS\n", "JOINT", "it has no joints",
          "<path> was not imported: it has no joints (no JOINT table with a line of a joint name and X=, Y=, Z=). The import reads s2k files in the keyword form: tables such as SYSTEM, JOINT, MATERIAL, FRAME SECTION, FRAME and SHELL, whose lines read like \"1  X=0  Y=0  Z=0\". The model held before is kept."}},
        {Refusal::NameNotHeld, Premise::ModelCannotHold,
         {"A name of an s2k text model holds a byte no model file's name holds", Base::S2kColumn,
          "  2\x01  X=0  Y=0  Z=3\n", "  2  X=0 ", "which no model file's line holds in a name",
          "Joints\n"
          "line 5: 2\x01 X=0 Y=0 Z=3\n"
          "the name 2\x01 holds the control byte 0x01, which no model file's line holds in a name: a save would part the name there and would not open; rename it in the file"}},
    };
    // clang-format on
    return rows;
}

const std::vector<MoreExample>& MoreExamples()
{
    // clang-format off
    static const std::vector<MoreExample> more = {
        {Refusal::TooManyTokens,
         {"A section line holds more tokens than its type takes", Base::Portal,
          "Section BCSection COL STEEL 0 1.0e-2 1.0e-4 1.0e-4 1.0e-4 1.0e-3 1.0e-3 0 0 0\n", "Section BCSection COL",
          "Input line 12: Section BCSection COL STEEL 0 1.0e-2 1.0e-4 1.0e-4 1.0e-4 1.0e-3 1.0e-3 0 0 0\nSection "
          "BCSection takes at most 13 tokens",
          "Lines of the file\n"
          "line 12: Section BCSection COL STEEL 0 1.0e-2 1.0e-4 1.0e-4 1.0e-4 1.0e-3 1.0e-3 0 0 0\n"
          "the line holds 14 tokens where the analysis program reads at most 13; it stops on the line (\"The number of parameters is wrong!\"), and the model holds no such line; remove the tokens after the 13th"}},
        {Refusal::NotANumber,
         {"A number of an s2k text model is not a number", Base::S2kColumn, "  2  X=0  Y=0  Z=3x\n", "  2  X=0",
          "is not a number",
          "Joints\n"
          "line 5: 2 X=0 Y=0 Z=3x\n"
          "\"3x\" is not a number"}},
        {Refusal::MissingNode,
         {"A nodal load beside its record names a node the file lacks", Base::Portal,
          "GUI_LoadPattern NodalLoad W N9 1 0 0 0 0 0\nLoadPattern NodalLoad W N9 1 0 0 0 0 0\n", "",
          "Input line 18: LoadPattern NodalLoad W N9 1 0 0 0 0 0\nNode assigned error in LoadPattern: W\nNode: N9",
          "Nodal loads\n"
          "line 18: LoadPattern NodalLoad W N9 1 0 0 0 0 0\n"
          "Nodal load W of line 18 names the node N9, which the file does not define; the analysis program stops on it, and the model holds no load on a missing node"}},
        {Refusal::MissingNode,
         {"An element names a node the file lacks", Base::Portal, "Element BeamColumn B2 N2 N9 COL 0 0 1 0 0\n", "",
          "Input line 17: Element BeamColumn B2 N2 N9 COL 0 0 1 0 0\nNode: N9 doesn't exist!",
          "Elements\n"
          "line 17: Element BeamColumn B2 N2 N9 COL 0 0 1 0 0\n"
          "Element B2 of line 17 names the node N9, which the file does not define; the analysis program stops on it, and the model holds no element on a missing node"}},
        {Refusal::StopsBeforeGivenAgain,
         {"A diaphragm given twice whose first line has a master of a fixed UX, UZ or RY", Base::Portal,
          "Constraint Diaphragm F1 N1 N2 N3\nConstraint Diaphragm F1 N2 N3\n", "",
          "Master Node specified in Diaphragm F1\nhas fixed DOF: UX or UZ or RY!",
          "Diaphragms\n"
          "line 17: Constraint Diaphragm F1 N1 N2 N3\n"
          "Constraint F1 of line 17: its master node N1 has a fixed UX, UZ or RY, and the analysis program stops on it before line 18 gives the diaphragm again; the model holds the later line alone: mend or remove the earlier line"}},
        {Refusal::StopsBeforeGivenAgain,
         {"A geometric nonlinearity given twice, the first of a code the analysis program has none of",
          Base::Portal, "ControlData GeometricNL 3\nControlData GeometricNL 1\n", "",
          "Command error! Command: ControlData, GeometricNL = ?",
          "Control data\n"
          "line 17: ControlData GeometricNL 3\n"
          "ControlData GeometricNL of line 17: its code 3 is none of 0, 1 and 2, and the analysis program stops on it before line 18 gives the geometric nonlinearity code again; the model holds the later line alone: mend or remove the earlier line"}},
        {Refusal::StopsBeforeGivenAgain,
         {"An element given twice by lines of two kinds, the first stopping the analysis program", Base::Portal,
          "Element Truss T2 N2 N4 IRON 0.001\nElement BeamColumn T2 N2 N4 COL 0 0 1 0 0\n", "",
          "Input line 17: Element Truss T2 N2 N4 IRON 0.001\nMaterial: IRON doesn't exist!",
          "Elements\n"
          "line 17: Element Truss T2 N2 N4 IRON 0.001\n"
          "Element T2 of line 17: its material IRON is not defined, and the analysis program stops on it before line 18 gives the element again; the model holds the later line alone: mend or remove the earlier line"}},
        {Refusal::StopsBeforeGivenAgain,
         {"An element line kept as text given again by an element of the model, the first on a node the file lacks",
          Base::Portal, "Element BeamColumn02 B2 N2 N9 COL 0 0 1 0 0\nElement Truss B2 N2 N4 STEEL 0.001\n", "",
          "Input line 17: Element BeamColumn02 B2 N2 N9 COL 0 0 1 0 0\n",
          "Elements\n"
          "line 17: Element BeamColumn02 B2 N2 N9 COL 0 0 1 0 0\n"
          "Element B2 of line 17: its node N9 is not defined, and the analysis program stops on it before line 18 gives the element again; the model holds the later line alone: mend or remove the earlier line"}},
        {Refusal::StopsBeforeGivenAgain,
         {"A bilinear damper given twice whose first line has no first slope C1", Base::Portal,
          "Element BilinearDamper D1 N2 N4 STEEL 1 10 0 5\nElement BilinearDamper D1 N2 N4 STEEL 1 10 4 5\n", "",
          "Input line 17: Element BilinearDamper D1 N2 N4 STEEL 1 10 0 5\nC1 of Element D1 is 0!",
          "Elements\n"
          "line 17: Element BilinearDamper D1 N2 N4 STEEL 1 10 0 5\n"
          "Element D1 of line 17: its first slope C1 (token 8, 0) reads as 0, and the analysis program stops on it before line 18 gives the element again; the model holds the later line alone: mend or remove the earlier line"}},
        {Refusal::StopsBeforeGivenAgain,
         {"A material given twice whose first line is an OpenSees law short of its parameters", Base::Portal,
          "Material OpenSeesMaterial Steel01 S1 250 2e8\nMaterial Elastic S1 2e8\n", "",
          "Input line 17: Material OpenSeesMaterial Steel01 S1 250 2e8\nMaterial OpenSeesMaterial Steel01 takes at least 11 "
          "tokens",
          "Materials\n"
          "line 18: Material Elastic S1 2e8\n"
          "Material S1 of line 17: its OpenSees law Steel01 takes 7 parameters and the line gives fewer, and the analysis program stops on it before line 18 gives the material again; the model holds the later line alone: mend or remove the earlier line"}},
        {Refusal::StopsBeforeGivenAgain,
         {"A material given twice whose first line is an OpenSees law the analysis program does not adapt",
          Base::Portal, "Material OpenSeesMaterial NoSuchLaw S1 250 2e8 0.02\nMaterial Elastic S1 2e8\n", "",
          "Unsupported OpenSees material type: NoSuchLaw",
          "Materials\n"
          "line 18: Material Elastic S1 2e8\n"
          "Material S1 of line 17: its OpenSees law NoSuchLaw is none the analysis program adapts, and the analysis program stops on it before line 18 gives the material again; the model holds the later line alone: mend or remove the earlier line"}},
        {Refusal::StopsBeforeGivenAgain,
         {"A material given twice whose first line is a parallel material of a member no earlier line defines",
          Base::Portal, "Material Parallel S1 STEEL SOFT\nMaterial Elastic S1 2e8\n", "",
          "Input line 17: Material Parallel S1 STEEL SOFT\nUnknown material (SOFT) is assigned in Parallel Material (S1)!",
          "Materials\n"
          "line 18: Material Elastic S1 2e8\n"
          "Material S1 of line 17: its member SOFT is defined on no line before it, and the analysis program stops on it before line 18 gives the material again; the model holds the later line alone: mend or remove the earlier line"}},
        {Refusal::StopsBeforeGivenAgain,
         {"A material given twice whose first line is a Buckle law of values the analysis program refuses",
          Base::Portal,
          "Material Buckle S1 2e8 5000 250000 0.02 0.001 0.002 4000 1e7 0.003 3000 0.004 2000 0.005 1000 5e6 0.8 "
          "0.9 0.3\nMaterial Elastic S1 2e8\n",
          "", "Parameter error in Material S1 (Buckle)!\nPCR = 5000 must not be positive",
          "Materials\n"
          "line 18: Material Elastic S1 2e8\n"
          "Material S1 of line 17: its PCR = 5000 must not be positive: compression is negative, and the analysis program stops on it before line 18 gives the material again; the model holds the later line alone: mend or remove the earlier line"}},
        {Refusal::StopsBeforeGivenAgain,
         {"A material given twice whose first line is short of its type's tokens", Base::Portal,
          "Material Concrete C1 30000 -30\nMaterial Elastic C1 2e8\n", "",
          "Input line 17: Material Concrete C1 30000 -30\nMaterial Concrete takes at least 7 tokens",
          "Materials\n"
          "line 18: Material Elastic C1 2e8\n"
          "Material C1 of line 17: its type Concrete takes at least 7 tokens and the line gives 5, and the analysis program stops on it before line 18 gives the material again; the model holds the later line alone: mend or remove the earlier line"}},
        {Refusal::StopsBeforeGivenAgain,
         {"A material given twice whose first line's OpenSees values make no working law", Base::Portal,
          "Material OpenSeesMaterial BoucWenMaterial S1 0.1 100 1 0.5 0.5 1 0 0 0 1e-8 0\nMaterial Elastic S1 2e8\n", "",
          "Input line 17: Material OpenSeesMaterial BoucWenMaterial S1 0.1 100 1 0.5 0.5 1 0 0 0 1e-8 0\nCommand error! "
          "Command: Material S1\nBoucWenMaterial needs a tolerance below 0.99 and at least one iteration!",
          "Materials\n"
          "line 18: Material Elastic S1 2e8\n"
          "Material S1 of line 17: its OpenSees law BoucWenMaterial takes no such values (\"BoucWenMaterial needs a tolerance below 0.99 and at least one iteration\"), and the analysis program stops on it before line 18 gives the material again; the model holds the later line alone: mend or remove the earlier line"}},
        {Refusal::StopsBeforeGivenAgain,
         {"A joint given twice whose first line turns about an axis the analysis program lacks", Base::Portal,
          "Element Joint J1 N2 N3 STEEL 5000 RW 1 0\nElement Joint J1 N2 N3 STEEL 5000 RZ 1 0\n", "",
          "Input line 17: Element Joint J1 N2 N3 STEEL 5000 RW 1 0\nLocal axis: RW is none of RX, RY, RZ and 0!",
          "Elements\n"
          "line 17: Element Joint J1 N2 N3 STEEL 5000 RW 1 0\n"
          "Element J1 of line 17: its local axis RW is none of RX, RY, RZ and 0, and the analysis program stops on it before line 18 gives the element again; the model holds the later line alone: mend or remove the earlier line"}},
        {Refusal::StopsBeforeGivenAgain,
         {"A material given twice whose first line is of a type the analysis program has none of", Base::Portal,
          "Material Wood E2 1e8\nMaterial Elastic E2 1e8\n", "",
          "Input line 17: Material Wood E2 1e8\nCommand error! Command: Material\nUnsupported material type: Wood",
          "Materials\n"
          "line 18: Material Elastic E2 1e8\n"
          "Material E2 of line 17: its type Wood is no material type of the analysis program, and the analysis program stops on it before line 18 gives the material again; the model holds the later line alone: mend or remove the earlier line"}},
        {Refusal::StopsBeforeGivenAgain,
         {"A section given twice whose first line names a material the file lacks", Base::Portal,
          "Section BCSection S9 IRON 0 1e-2 1e-4 1e-4 1e-4 1e-3 1e-3 0 0\n"
          "Section BCSection S9 STEEL 0 1e-2 1e-4 1e-4 1e-4 1e-3 1e-3 0 0\n",
          "", "Input line 17: Section BCSection S9 IRON 0 1e-2 1e-4 1e-4 1e-4 1e-3 1e-3 0 0\nMaterial: IRON doesn't exist!",
          "Sections and property sets\n"
          "line 17: Section BCSection S9 IRON 0 1e-2 1e-4 1e-4 1e-4 1e-3 1e-3 0 0\n"
          "Section S9 of line 17: its material IRON is not defined, and the analysis program stops on it before line 18 gives the section again; the model holds the later line alone: mend or remove the earlier line"}},
    };
    // clang-format on
    return more;
}

// Turns the Base an example names into the text of that file. The result is a fresh string, so
// ExampleFile can edit it without touching the constant that other examples start from. The
// constants are plain C strings and the copy ends at the first NUL byte, so a base cannot hold
// one; a NUL can only come in through an example's own lines.
std::string BaseText(Base base)
{
    // There is no default branch, so a compiler that checks switches over enumerations can point
    // out a Base added without its text here.
    switch (base) {
    // The examples rely on which nodes are held: N1 and N4 are fixed in all six directions, while
    // N2 and N3 have no DOF line. A diaphragm with N1 as its master therefore meets the rule on
    // fixed UX, UZ or RY, and one with N2 as its master gets past it to the fault it is meant to
    // show. Names such as N9, XMAT, IRON and EC9 must stay undefined in this text, because
    // examples use them as the missing ones.
    case Base::Portal: return kPortal;
    case Base::LoadedCantilever: return kLoadedCantilever;
    case Base::FloorOnBars: return kFloorOnBars;
    // The same floor load carried by beams: each edge beam is 4 long and takes 2 along its length,
    // so the four together carry 4 * 4 * 2 = 32, the same as 2 on an area of 16. The engine lines
    // hold the fixed-end forces of that: 2 * 4 / 2 = 4 at each end and moments of 2 * 16 / 12 =
    // 2.66667, of opposite sign at the two ends. The examples on this base edit the first 4 of E1
    // to 5, or cut E3 off from its element-load case, with the area record left as it was.
    case Base::FloorOnBeams: return kFloorOnBeams;
    case Base::Dampers: return kDampers;
    case Base::S2kColumn: return kS2kColumn;
    }
    // Reached only by a value that is none of the enumerators above; without it the function would
    // run off its end, which is undefined for a function that returns a value. The caller then
    // gets an empty text, in which no mark and no line start is found.
    return {};
}

// Builds the file of an example in one of three ways. A start that matches the very beginning of
// the base replaces its first line; an empty start inserts the lines before the analysis, or
// before END in an s2k text; any other start replaces the first later line that begins with it. In
// each case whole lines are exchanged together with their line ends, so the example's lines must
// end with a line end of their own, or the last of them would run into the line that follows.
std::string ExampleFile(const Example& example)
{
    // A copy of the base that the steps below edit in place.
    std::string text = BaseText(example.base);
    // Made from the example's own length and not by looking for a terminating NUL. The example of
    // a line holding a NUL byte is written as a string view literal for this: its "1\0 0 0 0 0 0"
    // reaches the file whole, where a plain C string would stop after the 1.
    const std::string lines(example.lines);
    // This is the start of a line, compared byte for byte, so the run of spaces must be the one
    // the base uses. "Element  Damper  D1", with two spaces, finds its line in the damper base;
    // with single spaces it would find nothing there.
    const std::string replaces = example.replaces;
    // The first line has no line end before it, so the search for a line end followed by the
    // start, used further down, can never find it; it needs this case of its own. The test for an
    // empty start must come first, because every text starts with the empty string: without it, an
    // example that only wants to insert lines would overwrite the first line of its base.
    if (!replaces.empty() && text.starts_with(replaces)) {
        // The first line.
        text.replace(0, text.find('\n') + 1, lines);
        // The line was taken out from position 0 up to and including its line end. With the start
        // "KORVAL" and the lines "MODEL\n", the file begins with MODEL and goes on with the title
        // as before, so the later lines keep their numbers.
        return text;
    }
    // An empty start means that the base stays whole and the lines are added to it. They go in
    // ahead of the analysis, so they stand among the definitions, with the base's nodes, material,
    // section and elements before them.
    if (replaces.empty()) {
        const std::size_t at = text.find(example.base == Base::S2kColumn ? "\nEND" : "\nAnalysis ");
        // The position found is that of the line end before the mark, so the lines go in one
        // character further on, at the very start of the marked line. Inserted at the position
        // itself, they would be joined to the end of the line before.
        if (at != std::string::npos) text.insert(at + 1, lines);
        // A base without the mark comes back as it was, with nothing inserted.
        return text;
    }
    const std::size_t at = text.find("\n" + replaces);
    // A start that no line has leaves the base unchanged. When a line of a base is reworded, the
    // examples that name its start have to follow, or their lines no longer enter the file.
    if (at == std::string::npos) return text;
    // The search begins one past the line end that was matched. Begun at the match itself it would
    // find that same line end again, the length to replace would come out as 0, and the new lines
    // would be put in front of the old line instead of taking its place.
    const std::size_t end = text.find('\n', at + 1);
    // The replaced stretch runs from the first character of the line through its line end, which
    // makes end - at characters. For the start "m" in the portal the match is at 16 and the end at
    // 18: the two characters "m\n" from position 17 give way to "STOP\n", and the line before
    // keeps its own line end. For a last line without a line end the length would be larger than
    // what is left, and replace then stops at the end of the text.
    text.replace(at + 1, end - at, lines);
    // The number of lines may have changed. One line for one keeps the numbering, and so does a
    // lone "\n", which leaves an empty line where the old one stood; two lines for one move all
    // that follows down by one. Expected texts that quote a line after the replaced one have to
    // count with this.
    return text;
}

}  // namespace RefusalExamples
