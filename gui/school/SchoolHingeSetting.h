#pragma once

#include <iosfwd>
#include <string>
#include <unordered_map>
#include <vector>

class LineElement;

// What "Vosk"'s OK does to the model, without a window: every member of the chosen kinds gets a
// section of its own, copied from its parent section, whose hinge materials the section's own
// hinge report sets for that member's clear length L and axial force P; then the lateral capacity
// of a force group. The window collects the choices and the axial forces and calls Run.
//
// Members and their reports (the element store's lists; units cm and kgf whatever the model's):
//   column list, beam-column, RC rectangular, circular or wing-wall (one- or two-sided) section:
//       WriteColumnHingeReport(L, P)                                       ("Column")
//   beam list, beam-column, the same four kinds: WriteBeamHingeReport(L, P), then
//       RemoveShearFailure unless shear failure is chosen                  ("Beam")
//   column list, beam-column, shear-wall section: wall height H := L,
//       WriteShearwallHingeReport(P)                                       ("Shear Wall")
//   brace list, truss, brick-wall section: WriteBrickwallHingeReport(W, H), W and H the strut's
//       horizontal and vertical projections (Y is up)                      ("Brick Wall")
// L is the member's length less its rigid end zones, axis by axis as the engine shortens it; P
// compression positive. A member of an unchecked kind or of another section kind is left as it
// is; so is one without an axial force, without a clear length, or whose section is a copy of a
// section the model no longer holds, and the report names it.
//
// Sections: first every member of a checked kind goes back to its parent section (as "Plerime"
// does, ElementDB::Restore*ParentSection: a copy nothing uses any more leaves the store with its
// hinge materials), so that every copy is made from a parent and a second run gives the same
// model; then each member gets Clone(<parent>_<element>), or _2, _3 ... after it when a section
// of that tag is in the store, added to the section store.
//
// Report file "<model>_SchoolHinge.txt" (UTF-8, created or emptied): per member a line
//   "[Column] E3: section C1_E3 (from C1), L = 270 (cm), P = 20000 (kgf)"
// then its report; members left as they are: "[Column] E4: ... left as it is". Then, when a force
// group is given, its lateral capacities (LateralCapacity, WriteCapacity).
namespace SchoolHingeSetting {

struct Choices {
    bool columns = true;
    bool beams = true;
    bool beamShearFailure = false;  // false: the beams' shear hinges get the elastic preset
    bool brickWalls = true;
    bool shearWalls = true;
};

// Axial force of each line element at the end of the gravity run, kgf, compression positive.
using AxialForces = std::unordered_map<const LineElement*, double>;

// How many members of each kind got their hinges set.
struct Counts {
    int columns = 0;
    int beams = 0;
    int brickWalls = 0;
    int shearWalls = 0;
};

// The member's length less its rigid end zones, in cm (each global component of the span
// shortened by the two zones' offsets along that axis, as the engine does); 0 when the zones
// leave nothing.
double ClearLength(const LineElement& element);

// The restore, copies and reports above, the report text onto the stream.
Counts SetHinges(const Choices& choices, const AxialForces& forces, std::ostream& report);

// One member's lateral capacity (kgf): along its local axes the smaller of the shear at flexural
// strength and the shear strength its section's report left (RC rectangular and circular
// columns: local y and z; wing-wall columns and shear walls: local y, the direction their
// analyses treat), or a brick-wall strut's lateral strength along its horizontal direction
// (kept in alongY); resolved onto global X and Z by the absolute direction cosines.
struct MemberCapacity {
    const LineElement* element = nullptr;
    std::string section;
    bool lateral = false;  // beams and other members: false, all values 0
    double alongY = 0.0;
    double alongZ = 0.0;
    double x = 0.0;
    double z = 0.0;
};
struct GroupCapacity {
    std::vector<MemberCapacity> members;  // the group's line elements in its order
    double x = 0.0;
    double z = 0.0;
};
// False when the force-group store holds no group of that name.
bool LateralCapacity(const std::string& group, GroupCapacity& capacity);
// The per-member table and the totals.
void WriteCapacity(const std::string& group, const GroupCapacity& capacity, std::ostream& out);

// "<base>_SchoolHinge.txt".
std::string ReportPath(const std::string& basePath);
// The closing message: the counts, the report file and that the model must be saved before the
// push-over.
std::string ClosingMessage(const Counts& counts, const std::string& reportPath);
// "Lateral capacity of force group <name> (the sum of its members' capacities): X = <x> (kgf),
// Z = <z> (kgf)".
std::string CapacityMessage(const std::string& group, const GroupCapacity& capacity);

// The whole of OK after the axial forces are read: opens the report file (a file that cannot be
// created: a message and nothing changes), sets the hinges, writes the capacity of the force
// group when one is named ("Force group <name> does not exist!" when there is none: the hinges
// stay set) with its message, checks the file's writes and close (a failure is a message), and
// ends with the closing message.
struct Outcome {
    bool changed = false;       // the model changed: mark it and repaint
    bool groupMissing = false;  // a named force group does not exist
};
Outcome Run(const Choices& choices, const std::string& forceGroup, const AxialForces& forces,
            const std::string& basePath);

}  // namespace SchoolHingeSetting
