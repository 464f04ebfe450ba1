#pragma once

#include <string>

// A floor of 4 m by 4 m at y = 3 on four vertical bars (B1..B4 below, N1..N4 at the corners), the
// area load DL of 2 on it and the gravity case G1 on DL, as the program writes it in the area-load
// mode: G1's engine lines after its record (in the nodal mode the line of the corner loads
// "GUI_AREA_LOAD_DL", which stand after the DOF lines; in the beam mode, without edge beams, the
// line of DL with its zero load at the first node). after stands after G1's lines.
inline std::string FloorOnFourBars(const std::string& mode, const std::string& after = "")
{
    const bool nodal = mode == "BY_NODAL_LOAD";
    const std::string engineCase = nodal ? "Analysis  Gravity  GUI_AREA_LOAD_DL  1  \n"
                                         : "Analysis  Gravity  DL  1\n//Virtual Nodal Load for Analysis  Gravity\n"
                                           "LoadPattern  NodalLoad  DL B1 0 0 0 0 0 0 \n";
    std::string shares;
    if (nodal)
        for (const char* corner : {"N1", "N2", "N3", "N4"}) {
            shares += std::string("LoadPattern  NodalLoad  GUI_AREA_LOAD_DL ") + corner + " 0 -8 0 0 0 0 \n";
            shares += std::string("GUI_LoadPattern  NodalLoad  GUI_AREA_LOAD_DL ") + corner + " 0 -8 0 0 0 0 \n";
        }
    std::string text = "KORVAL\nA floor on four bars\nkN\nm\nControlData    GeometricNL  1\n"
                       "GUI_Analysis  Gravity  G1  DL  1  ON\n" +
                       engineCase + after + "GUI_GRID  XDIR  0  4\nGUI_GRID  YDIR  0  3\nGUI_GRID  ZDIR  0  4\n";
    const char* corners[4][3] = {{"0", "0", "1"}, {"4", "0", "2"}, {"4", "4", "3"}, {"0", "4", "4"}};
    for (const auto& c : corners) {
        text += std::string("Node  B") + c[2] + " " + c[0] + " 0 " + c[1] + "\n";
        text += std::string("Node  N") + c[2] + " " + c[0] + " 3 " + c[1] + "\n";
    }
    for (const auto& c : corners) {
        text += std::string("DOF  B") + c[2] + " -1 -1 -1 -1 -1 -1 \n";
        text += std::string("DOF  N") + c[2] + " -1 0 -1 -1 -1 -1 \n";
    }
    text += shares;
    for (const auto& c : corners) {
        text +=
            std::string("Element  Truss   T") + c[2] + " B" + c[2] + " N" + c[2] + " STEEL 0.001  0 1  0 0 0  0  \n";
        text += std::string("GUI_Element  Truss   T") + c[2] + " B" + c[2] + " N" + c[2] + " S1  0 1  0 0 0  0  \n";
    }
    return text +
           "Material  Elastic STEEL 2e+08 0.3 \n"
           "Section BCSection S1 STEEL 0 0.001 1e-06 1e-06 1e-06 1e-05 1e-05 0.0005 0.0005 \n"
           "GUI_LoadCase  DL  \nGUI_AREA_LOAD_ASSIGNED_TYPE  " +
           mode +
           "\nGUI_AREA  A_1  16  N1  N2  N3  N4\nGUI_AREA_LOAD  A_1  DL  2\n"
           "GUI_Output  OutFlag  1  1  0  2  2  1  1\nOutput  OutFlag  1  1  0  2  2  1  1\nSTOP\n";
}
