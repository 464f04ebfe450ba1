#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

class MaterialFlyweight;

// The member damage along a push-over for the performance ground-acceleration window: which
// members can fail, when a hinge has failed, and the rows at which each first fails. The hinge
// states come row by row from a HingeStates source (the run's element results, matched to the
// rows of the capacity curve); the window joins the two.
//
// A hinge has failed once its Fracture02 law has entered the first segment of its loaded side
// whose end force is below its start force: the segments B-C, C-D, D-E of the material's own
// points (state codes 1, 2, 3) and E-F, the drop to fracture past E (code 4; 5 is fractured).
// The side is the sign of the hinge's force in the same record. A failure stays failed. A hinge
// whose material is not a Fracture02 law of twenty parameters (an Elastic one) never fails, nor in
// practice does the elastic preset, whose backbone rises up to E at 400 yield units.
// Scanned: the beam-columns of the column list with a reinforced-concrete column section
// (rectangular, circular, wing walls on one or both sides): their moment hinges (Mz, My at both
// ends) into the flexural map and their shear hinges into the shear map as "<element> <hinge>"
// ("C12 Vy_i"); the trusses of the brace list with a brick-wall section confined on four sides,
// by their axial hinge, into the brick-wall map as "<element>". Each at the row where it first
// fails.
namespace MemberDamageScan {

struct Result {
    bool matched = false;
    std::string message;      // why nothing was scanned ("" when matched)
    int firstFailureRow = 0;  // 1-based row of the first failure of any scanned member; 0: none
    std::map<int, std::vector<std::string>> columnFlexure;
    std::map<int, std::vector<std::string>> columnShear;
    std::map<int, std::vector<std::string>> brickWall;
};

enum class Group { ColumnFlexure, ColumnShear, BrickWall };

// One hinge to follow: where its state code and force lie in its element's record, and the first
// descending segment of each side.
struct Hinge {
    int element = 0;  // element number in the result files
    int codeField = 0;
    int forceField = 0;
    std::array<int, 2> failsFrom{};  // per side (positive, negative); 0: never
    Group group = Group::ColumnFlexure;
    std::string text;  // "C12 Vy_i", "W4"
};

// The hinges of the open model's scanned members (ElementDB) that can fail, in element order.
std::vector<Hinge> HingesThatCanFail();

// The first segment (1 B-C, 2 C-D, 3 D-E, 4 E-F) of a Fracture02 material's side (0 positive,
// 1 negative) whose end force is smaller in magnitude than its start force; 0 for any other
// material.
int FirstDescendingSegment(const MaterialFlyweight* material, int side);

// The hinge states of a run, row by row.
class HingeStates {
public:
    virtual ~HingeStates() = default;
    // Goes to a row; false when it has no states.
    virtual bool SeekRow(int row) = 0;
    // The state code and the force of the hinge at the row; false when they cannot be read.
    virtual bool Read(const Hinge& hinge, int& state, double& force) = 0;
};

// Follows the hinges over rows firstRow to rows, adding each to its map at the row where it
// first fails. False as soon as a row or a state cannot be read (the maps are then incomplete).
bool Follow(const std::vector<Hinge>& hinges, int firstRow, int rows, HingeStates& states, Result& result);

}  // namespace MemberDamageScan
