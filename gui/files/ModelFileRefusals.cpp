#include "files/ModelFileRefusals.h"

namespace ModelFileRefusals {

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

}  // namespace

const std::vector<Row>& Rows()
{
    // clang-format off
    static const std::vector<Row> rows = {
        // ---- Lines as lines: bytes, names, types, token counts ----
        {"A line holds a control byte (a byte below 32 other than a tab)", Base::Portal, "Node N5\x01 0 6 0\n", "",
         "SetCommandIndex\n"
         "line 17: Node N5\x01 0 6 0\n"
         "the line holds the control byte 0x01, and a save writes its names into the lines of what refers to them, beside GUI_ records: the analysis program would read the one, the program the other; remove the byte in a text editor"},
        {"A typed keyword stands without its type", Base::Portal, "Material\n", "",
         "SetCommandIndex\n"
         "line 17: Material\n"
         "the line names no type of Material; the analysis program stops on it, and the model holds no such line; complete or remove the line"},
        {"A ControlData line is of a type the analysis program has none of", Base::Portal, "ControlData Nonlinear 1\n",
         "",
         "SetCommandIndex\n"
         "line 17: ControlData Nonlinear 1\n"
         "the analysis program has no ControlData type Nonlinear and stops on the line; the model holds no such line"},
        {"A line holds fewer tokens than its type takes", Base::Portal, "ControlData GeometricNL\n", "",
         "SetCommandIndex\n"
         "line 17: ControlData GeometricNL\n"
         "the line holds 2 tokens where the analysis program reads at least 3; it stops on the line, and the model holds no such line; complete the line"},
        {"A line holds more tokens than its keyword takes", Base::Portal, "LoadPattern NodalLoad W N3 1 0 0 0 0 0 7\n",
         "",
         "SetCommandIndex\n"
         "line 17: LoadPattern NodalLoad W N3 1 0 0 0 0 0 7\n"
         "the line holds 11 tokens where the analysis program reads at most 10; it stops on the line (\"The number of parameters is wrong!\"), and the model holds no such line; remove the tokens after the 10th"},
        {"A section line holds more tokens than its type takes", Base::Portal,
         "Section BCSection COL STEEL 0 1.0e-2 1.0e-4 1.0e-4 1.0e-4 1.0e-3 1.0e-3 0 0 0\n",
         "Section BCSection COL",
         "SetCommandIndex\n"
         "line 12: Section BCSection COL STEEL 0 1.0e-2 1.0e-4 1.0e-4 1.0e-4 1.0e-3 1.0e-3 0 0 0\n"
         "the line holds 14 tokens where the analysis program reads at most 13; it stops on the line (\"The number of parameters is wrong!\"), and the model holds no such line; remove the tokens after the 13th"},
        {"A name is empty (\"<>\")", Base::Portal, "Node <> 0 6 0\n", "",
         "SetCommandIndex\n"
         "line 17: Node <> 0 6 0\n"
         "an empty name (\"<>\") names nothing: a name needs at least one character"},
        {"A number is beyond the range of the model's numbers", Base::Portal, "Node N5 1e39 6 0\n", "",
         "ReadNodeDB\n"
         "line 17: Node N5 1e39 6 0\n"
         "\"1e39\" is out of the range of the model's numbers"},
        // ---- Names a line gives that the file does not define ----
        {"A nodal load names a node the file lacks", Base::Portal, "LoadPattern NodalLoad W N9 1 0 0 0 0 0\n", "",
         "ReadNodalLoad\n"
         "line 17: LoadPattern NodalLoad W N9 1 0 0 0 0 0\n"
         "Nodal load W of line 17 names the node N9, which the file does not define; the analysis program stops on it, and the model holds no load on a missing node"},
        {"A nodal load beside its record names a node the file lacks", Base::Portal,
         "GUI_LoadPattern NodalLoad W N9 1 0 0 0 0 0\nLoadPattern NodalLoad W N9 1 0 0 0 0 0\n", "",
         "ReadNodalLoad\n"
         "line 18: LoadPattern NodalLoad W N9 1 0 0 0 0 0\n"
         "Nodal load W of line 18 names the node N9, which the file does not define; the analysis program stops on it, and the model holds no load on a missing node"},
        {"An element names a node the file lacks", Base::Portal, "Element BeamColumn B2 N2 N9 COL 0 0 1 0 0\n", "",
         "ReadElementDB\n"
         "line 17: Element BeamColumn B2 N2 N9 COL 0 0 1 0 0\n"
         "Element B2 of line 17 names the node N9, which the file does not define; the analysis program stops on it, and the model holds no element on a missing node"},
        {"An element names an element-load case the file lacks", Base::Portal,
         "Element BeamColumn B2 N2 N4 COL 0 0 1 EC9 1\n", "",
         "SetCommandIndex\n"
         "line 17: Element BeamColumn B2 N2 N4 COL 0 0 1 EC9 1\n"
         "element B2 names the element-load case EC9, which no ElemLoadCase line defines; the analysis program stops on the line (\"ElemLoadCase assigned error\"); write 0 for no element loads, or the name of a case"},
        {"An element-load case names an element load the file lacks", Base::Portal, "ElemLoadCase EC1 L9 1\n", "",
         "SetCommandIndex\n"
         "line 17: ElemLoadCase EC1 L9 1\n"
         "element-load case EC1 names the element load L9, which no ElementLoad FEF line defines; the analysis program stops on the line (\"Element Load: L9 is undefined!\")"},
        {"An element-load case names an element load without its factor", Base::Portal,
         "ElementLoad FEF L1 0 0 1 0 0 0 1 0 1 0 0 0 -1\nElemLoadCase EC1 L1 1 L1\n", "",
         "SetCommandIndex\n"
         "line 18: ElemLoadCase EC1 L1 1 L1\n"
         "element-load case EC1 names the element load L1 without its factor; the analysis program stops on the line (\"unknown load factor\"); write the factor after the name"},
        {"A diaphragm's master is no node of the file", Base::Portal, "Constraint Diaphragm F1 N9 N2 N3\n", "",
         "ReadConstraintDB\n"
         "line 17: Constraint Diaphragm F1 N9 N2 N3\n"
         "diaphragm F1: its master node N9 is not defined; the analysis program stops on the line (\"Error Master Node specified in Diaphragm F1!\"), and the model holds no diaphragm without its master"},
        // ---- Lines the model holds once where the analysis program takes them more often ----
        {"An element given twice whose first line stops the analysis program", Base::Portal,
         "Element Truss T2 N2 N4 IRON 0.001\nElement Truss T2 N2 N4 STEEL 0.001\n", "",
         "ReadElementDB\n"
         "line 17: Element Truss T2 N2 N4 IRON 0.001\n"
         "Element T2 of line 17: its material IRON is not defined, and the analysis program stops on it before line 18 gives the element again; the model holds the later line alone: mend or remove the earlier line"},
        {"An element given twice by lines of two kinds, the first stopping the analysis program", Base::Portal,
         "Element Truss T2 N2 N4 IRON 0.001\nElement BeamColumn T2 N2 N4 COL 0 0 1 0 0\n", "",
         "ReadElementDB\n"
         "line 17: Element Truss T2 N2 N4 IRON 0.001\n"
         "Element T2 of line 17: its material IRON is not defined, and the analysis program stops on it before line 18 gives the element again; the model holds the later line alone: mend or remove the earlier line"},
        {"An element line kept as text given again by an element of the model, the first on a node the file lacks", Base::Portal,
         "Element BeamColumn02 B2 N2 N9 COL 0 0 1 0 0\nElement Truss B2 N2 N4 STEEL 0.001\n", "",
         "ReadElementDB\n"
         "line 17: Element BeamColumn02 B2 N2 N9 COL 0 0 1 0 0\n"
         "Element B2 of line 17: its node N9 is not defined, and the analysis program stops on it before line 18 gives the element again; the model holds the later line alone: mend or remove the earlier line"},
        {"A bilinear damper given twice whose first line has no first slope C1", Base::Portal,
         "Element BilinearDamper D1 N2 N4 STEEL 1 10 0 5\nElement BilinearDamper D1 N2 N4 STEEL 1 10 4 5\n", "",
         "ReadElementDB\n"
         "line 17: Element BilinearDamper D1 N2 N4 STEEL 1 10 0 5\n"
         "Element D1 of line 17: its first slope C1 (token 8, 0) reads as 0, and the analysis program stops on it before line 18 gives the element again; the model holds the later line alone: mend or remove the earlier line"},
        {"A material given twice whose first line is an OpenSees law short of its parameters", Base::Portal,
         "Material OpenSeesMaterial Steel01 S1 250 2e8\nMaterial Elastic S1 2e8\n", "",
         "ReadMaterial\n"
         "line 18: Material Elastic S1 2e8\n"
         "material S1 of line 17: its OpenSees law Steel01 takes 7 parameters and the line gives fewer; the analysis program stops on it before line 18 gives the material again; the model holds the later line alone: mend or remove the earlier line"},
        {"A material given twice whose first line's OpenSees values make no working law", Base::Portal,
         "Material OpenSeesMaterial BoucWenMaterial S1 0.1 100 1 0.5 0.5 1 0 0 0 1e-8 0\nMaterial Elastic S1 2e8\n", "",
         "ReadMaterial\n"
         "line 18: Material Elastic S1 2e8\n"
         "material S1 of line 17: the analysis program refuses the values of its OpenSees law (\"BoucWenMaterial needs a tolerance below 0.99 and at least one iteration\") and stops on it before line 18 gives the material again; the model holds the later line alone: mend or remove the earlier line"},
        {"A joint given twice whose first line turns about an axis the analysis program lacks", Base::Portal,
         "Element Joint J1 N2 N3 STEEL 5000 RW 1 0\nElement Joint J1 N2 N3 STEEL 5000 RZ 1 0\n", "",
         "ReadElementDB\n"
         "line 17: Element Joint J1 N2 N3 STEEL 5000 RW 1 0\n"
         "Element J1 of line 17: its local axis RW is none of RX, RY, RZ and 0, and the analysis program stops on it before line 18 gives the element again; the model holds the later line alone: mend or remove the earlier line"},
        {"A material given twice whose first line is of a type the analysis program has none of", Base::Portal,
         "Material Wood E2 1e8\nMaterial Elastic E2 1e8\n", "",
         "ReadMaterial\n"
         "line 18: Material Elastic E2 1e8\n"
         "material E2 of line 17: the analysis program has no material type Wood and stops on it before line 18 gives the material again; the model holds the later line alone: mend or remove the earlier line"},
        {"A section given twice whose first line names a material the file lacks", Base::Portal,
         "Section BCSection S9 IRON 0 1e-2 1e-4 1e-4 1e-4 1e-3 1e-3 0 0\n"
         "Section BCSection S9 STEEL 0 1e-2 1e-4 1e-4 1e-4 1e-3 1e-3 0 0\n",
         "",
         "ReadSection\n"
         "line 17: Section BCSection S9 IRON 0 1e-2 1e-4 1e-4 1e-4 1e-3 1e-3 0 0\n"
         "section S9 of line 17: its material IRON is not defined, and the analysis program stops on it before line 18 gives the section again; the model holds the later line alone: mend or remove the earlier line"},
        {"A diaphragm names a slave twice", Base::Portal, "Constraint Diaphragm F1 N2 N3 N3\n", "",
         "ReadConstraintDB\n"
         "line 17: Constraint Diaphragm F1 N2 N3 N3\n"
         "diaphragm F1 names node N3 twice; the analysis program ties it twice, and the model ties a node once"},
        {"A diaphragm's range \"S\" lacks its first or last node number", Base::Portal,
         "Constraint Diaphragm F1 N2 S\n", "",
         "ReadConstraintDB\n"
         "line 17: Constraint Diaphragm F1 N2 S\n"
         "diaphragm F1: S must be followed by the first and the last node number; the analysis program stops on the line (\"Sequential Slave Nodes specified error in Diaphragm F1!\")"},
        {"Two diaphragms tie one node", Base::Portal, "Constraint Diaphragm F1 N2 N3\nConstraint Diaphragm F2 N1 N3\n",
         "",
         "ReadConstraintDB\n"
         "line 18: Constraint Diaphragm F2 N1 N3\n"
         "diaphragm F2 ties node N3, which diaphragm F1 ties too; the analysis program ties it to both, and the model ties a node to one diaphragm"},
        {"A parallel material between two lines of one material is made of the earlier", Base::Portal,
         "Material Elastic E2 1e8\nMaterial Parallel PAR E2 STEEL\nMaterial Elastic E2 3e8\n", "",
         "ReadMaterial\n"
         "line 19: Material Elastic E2 3e8\n"
         "material PAR of line 18 is made of material E2 of line 17, which line 19 defines again; the analysis program keeps both, and the model holds one material of a name: give the later material a name of its own"},
        {"A spring's coupling term names no two degrees of freedom (the analysis program reads the terms before it looks for the node)",
         Base::Portal, "Spring N9 0 500 0 0 0 0 Kxx 20\n", "",
         "ReadNodalLinearSpring\n"
         "line 17: Spring N9 0 500 0 0 0 0 Kxx 20\n"
         "spring of node N9: its term Kxx names no two degrees of freedom of UX, UY, UZ, RX, RY, RZ (for example KUXRZ); the analysis program stops on the line, and the model holds no such term"},
        {"A rotational joint about local axis 0 lacks its point K", Base::Portal,
         "Element Joint J1 N2 N3 STEEL 5000 0 0 0 0 0\n", "",
         "ReadElementDB\n"
         "line 17: Element Joint J1 N2 N3 STEEL 5000 0 0 0 0 0\n"
         "joint J1: its local axis 0 takes the point K from tokens 10 to 12, and the line has 12 tokens; the analysis program stops on the line, and the model holds no joint without its point K"},
        // ---- Records beside engine lines that differ from them in what no record can hold ----
        {"An element-load case lists one element load twice", Base::LoadedCantilever,
         "ElemLoadCase  E1_ElemCase  E1_DL  1  E1_LL  1  E1_DL  1\n", "ElemLoadCase  E1_ElemCase",
         "TakeEngineElementLoads\n"
         "Element E1 of line 15: its element-load case (line 22) lists the record E1_DL twice; the model holds one load of a load case on an element"},
        {"An element load beside the records is of no load case of a gravity analysis", Base::LoadedCantilever,
         "ElemLoadCase  E1_ElemCase  E1_DL  1  E1_LL  1  E1_XX  1\nElementLoad  FEF  E1_XX  0 0 1 0 0 0 1 0 1 0 0 0 "
         "-1\n",
         "ElemLoadCase  E1_ElemCase",
         "TakeEngineElementLoads\n"
         "Element E1 of line 15: its engine element load E1_XX (line 23) is of no load case of a gravity analysis of the model (its name is not E1_ followed by such a load case), so the model cannot hold it"},
        {"The gravity analysis takes an element load's case with factor 0", Base::LoadedCantilever,
         "GUI_Analysis  Gravity  G1  DEAD  1  DL  0  LL  1  ON\n", "GUI_Analysis",
         "TakeEngineElementLoads\n"
         "Element E1 of line 15: its engine element load E1_DL (line 23): the gravity analysis takes load case DL with factor 0, so the model cannot hold the load the engine applied"},
    };
    // clang-format on
    return rows;
}

std::string BaseText(Base base) { return base == Base::Portal ? kPortal : kLoadedCantilever; }

std::string ExampleFile(const Row& row)
{
    std::string text = BaseText(row.base);
    const std::string lines = row.lines;
    const std::string replaces = row.replaces;
    if (replaces.empty()) {
        const std::size_t at = text.find("\nAnalysis ");
        if (at != std::string::npos) text.insert(at + 1, lines);
        return text;
    }
    const std::size_t at = text.find("\n" + replaces);
    if (at == std::string::npos) return text;
    const std::size_t end = text.find('\n', at + 1);
    text.replace(at + 1, end - at, lines);
    return text;
}

}  // namespace ModelFileRefusals
