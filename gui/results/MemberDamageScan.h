#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class MaterialFlyweight;

// The member damage along a push-over, read from the run's element results beside the model
// ("<model>.BRINEL" and "<model>.showElem<k>") for the performance ground-acceleration window.
//
// The rows of the capacity curve are matched to the run's element output steps: N rows to N
// steps (row r is step r), or N rows to N - 1 steps when the first row is (0, 0) (row r is step
// r - 1, row 1 the unloaded start). Any other count, or no results, is no match: nothing is
// scanned and `message` says why.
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
    std::string message;   // why nothing was scanned ("" when matched)
    int firstFailureRow = 0;  // 1-based row of the first failure of any scanned member; 0: none
    std::map<int, std::vector<std::string>> columnFlexure;
    std::map<int, std::vector<std::string>> columnShear;
    std::map<int, std::vector<std::string>> brickWall;
};

// The damage of the open model's members (ElementDB) along a curve of `rows` rows whose first
// row is (0, 0) when startsAtOrigin. chunkSizeKB: the chunk size of the response files.
Result Scan(const std::string& basePath, std::int32_t chunkSizeKB, int rows, bool startsAtOrigin);

// The first segment (1 B-C, 2 C-D, 3 D-E, 4 E-F) of a Fracture02 material's side (0 positive,
// 1 negative) whose end force is smaller in magnitude than its start force; 0 for any other
// material.
int FirstDescendingSegment(const MaterialFlyweight* material, int side);

}  // namespace MemberDamageScan
