#pragma once

#include <string>

// A plane truss of two bars carrying N3, with the load cases DEAD and WIND there, as the program
// writes it, around the given analysis lines and extra lines.
inline std::string TrussModel(const std::string& analyses, const std::string& extra = "")
{
    return "KORVAL\nA plane truss\nkN\nm\nControlData    GeometricNL  1\n" + analyses +
           "GUI_GRID  XDIR  0  4  8\nGUI_GRID  YDIR  0  3\nGUI_GRID  ZDIR  0  1\n"
           "Node  N1 0 0 0\nNode  N2 8 0 0\nNode  N3 4 3 0\n"
           "DOF  N1 -1 -1 -1 -1 -1 -1 \nDOF  N2 -1 -1 -1 -1 -1 -1 \nDOF  N3 0 0 -1 -1 -1 -1 \n"
           "LoadPattern  NodalLoad  DEAD N3 0 -120 0 0 0 0 \nGUI_LoadPattern  NodalLoad  DEAD N3 0 -120 0 0 0 0 \n"
           "LoadPattern  NodalLoad  WIND N3 30 0 0 0 0 0 \nGUI_LoadPattern  NodalLoad  WIND N3 30 0 0 0 0 0 \n"
           "Element  Truss   T1 N1 N3 STEEL 0.001  0 1  0 0 0  0  \nGUI_Element  Truss   T1 N1 N3 S1  0 1  0 0 0  0  \n"
           "Element  Truss   T2 N2 N3 STEEL 0.001  0 1  0 0 0  0  \nGUI_Element  Truss   T2 N2 N3 S1  0 1  0 0 0  0  \n"
           "Material  Elastic STEEL 2e+08 0.3 \n"
           "Section BCSection S1 STEEL 0 0.001 1e-06 1e-06 1e-06 1e-05 1e-05 0.0005 0.0005 \n"
           "GUI_LoadCase  DEAD  WIND  \nGUI_AREA_LOAD_ASSIGNED_TYPE  BY_BEAN_SPAN_LOAD\n"
           "GUI_Output  OutFlag  1  1  0  2  2  1  1\nOutput  OutFlag  1  1  0  2  2  1  1\n" +
           extra + "STOP\n";
}
