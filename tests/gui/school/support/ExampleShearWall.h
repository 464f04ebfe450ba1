#pragma once

#include "records/Rebar.h"
#include "school/RCSHEARWALLSection.h"

#include <memory>
#include <string>

// The wall of the worked example: lw 300, boundary elements 40 x 40, web 20, f'c 280, H 360;
// two #8 (f_y 4200) at 10, 30, 270 and 290 cm from the top; four #4 horizontal and four #4
// vertical web bars (f_y 4200).
inline std::unique_ptr<RCSHEARWALLSection> ExampleShearWall(const std::string& tag = "SW1")
{
    auto wall = std::make_unique<RCSHEARWALLSection>(tag, 300.0, 40.0, 40.0, 20.0, 40.0, 40.0, 280.0);
    wall->H = 360.0f;
    wall->db_sz = "#8";
    wall->f_y = 4200.0f;
    wall->dbh_sz = "#4";
    wall->f_yh = 4200.0f;
    wall->nh = 4.0f;
    wall->dbv_sz = "#4";
    wall->f_yv = 4200.0f;
    wall->nv = 4.0f;
    for (float top : {10.0f, 30.0f, 270.0f, 290.0f})
        for (float left : {10.0f, 30.0f}) wall->AddRebar(Rebar("#8", top, left, 4200.0f));
    return wall;
}
