// The dimensions a section can have: lengths above 0, walls thinner than the section allows.

#include "records/SectionDimensions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using SectionDimensions::Kind;

// The message of the refusal, or "" when the dimensions are taken.
std::string Refusal(Kind kind, const std::vector<double>& values, const std::vector<std::string>& captions)
{
    try {
        SectionDimensions::Check(kind, values, captions);
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
    return "";
}

TEST(SectionDimensions, WallsThinnerThanTheSectionAndLengthsAboveZero)
{
    const std::vector<std::string> wall = {"lw", "t2", "tf", "tw", "t2b", "tfb"};
    const std::vector<std::string> tee = {"t3", "t2", "tf", "tw"};
    const std::vector<std::string> beam = {"t3", "t2", "tf", "tw", "t2b", "tfb"};
    struct Case {
        Kind kind;
        std::vector<double> values;
        const std::vector<std::string>* captions;
        std::string refusal;
    };
    const Case cases[] = {
        // A W16x26 in inches: taken.
        {Kind::IShape, {15.7, 5.5, 0.345, 0.25, 5.5, 0.345}, &beam, ""},
        // Unequal flanges together as deep as the section.
        {Kind::IShape, {1.0, 0.5, 0.6, 0.1, 0.5, 0.4}, &beam, "tf: with tfb must be less than t3"},
        {Kind::IShape, {1.0, 0.5, 0.1, 0.0, 0.5, 0.1}, &beam, "tw: must be greater than 0"},
        // A shear wall without boundary elements is a plain wall.
        {Kind::RCShearWall, {300, 0, 0, 20, 0, 0}, &wall, ""},
        {Kind::RCShearWall, {300, 40, 40, 20, 40, 40}, &wall, ""},
        {Kind::RCShearWall, {300, 40, 150, 20, 40, 150}, &wall, "tf: with tfb must be less than lw"},
        {Kind::RCShearWall, {300, -1, 40, 20, 40, 40}, &wall, "t2: must not be less than 0"},
        {Kind::RCShearWall, {300, 40, 40, 0, 40, 40}, &wall, "tw: must be greater than 0"},
        // A concrete wing as wide as its column is a rectangle; wider is not a section.
        {Kind::RCTee, {60, 100, 60, 100}, &tee, ""},
        {Kind::RCTee, {60, 100, 61, 30}, &tee, "tf: must not be greater than t3"},
        {Kind::RCSingleWing, {60, 100, 20, 101}, &tee, "tw: must not be greater than t2"},
        // The steel tee's flange must leave a stem.
        {Kind::Tee, {0.3, 0.2, 0.3, 0.01}, &tee, "tf: must be less than t3"},
        {Kind::RCCircle, {0}, &tee, "t3: must be greater than 0"},
    };
    for (const Case& c : cases) {
        std::string values;
        for (double v : c.values) values += std::to_string(v) + " ";
        EXPECT_EQ(Refusal(c.kind, c.values, *c.captions), c.refusal) << values;
    }
}

}  // namespace
