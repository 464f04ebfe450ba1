// The node steps of the s2k import: joints, restraints, the grid from the joint coordinates and
// the lumped masses; the constraint step, which an s2k import leaves empty.
//
// The file is Z-up and the model Y-up: a file point (X, Y, Z) is the model point (X, Z, -Y), and
// the file's degrees of freedom U1, U2, U3, R1, R2, R3 are the model's UX, UZ, UY, RX, RZ, RY.
// Numbers are taken in the file's units, without conversion.
#include "files/ReadSAP7XX.h"

#include "model/Node.h"
#include "model/NodeDB.h"

#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

// The file's six degree-of-freedom codes and the model DOF each one is (0 UX .. 5 RZ).
struct DofCode {
    const char* code;
    const char* massKey;
    unsigned dof;
};
constexpr std::array<DofCode, 6> kDofCodes{{
    {"U1", "U1=", 0},
    {"U2", "U2=", 2},
    {"U3", "U3=", 1},
    {"R1", "R1=", 3},
    {"R2", "R2=", 5},
    {"R3", "R3=", 4},
}};

// The number of a label "N<k>" (digits only), or 0 when the label has no such form or the
// number leaves no room for the next node's.
int NodeLabelNumber(const std::string& label)
{
    if (label.size() < 2 || label[0] != 'N') return 0;
    long long value = 0;
    for (std::size_t i = 1; i < label.size(); ++i) {
        const char c = label[i];
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
        if (value >= INT_MAX) return 0;
    }
    return static_cast<int>(value);
}

// The JOINT lines that make nodes, in file order: lines of exactly four tokens whose label no
// earlier such line bears; the later lines of a label already used go to repeated.
void JointLines(const AbsReader& reader, std::vector<unsigned>& kept, std::vector<unsigned>& repeated)
{
    std::unordered_set<std::string> labels;
    const std::vector<unsigned>& lines = reader.LinesOf("JOINT");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const unsigned line = lines[i];
        if (reader.TokenCount(line) != 4) continue;
        if (labels.insert(reader.Token(line, 0)).second)
            kept.push_back(line);
        else
            repeated.push_back(line);
    }
}

struct ModelPoint {
    double x, y, z;
};

// The model point of a joint line: (X, Z, -Y) of the file, each value after its two-character key.
ModelPoint JointPoint(const AbsReader& reader, unsigned line)
{
    const double X = ReadSAP7XX::ToDoubleStrict(ReadSAP7XX::TextFrom(reader.Token(line, 1), 3));
    const double Y = ReadSAP7XX::ToDoubleStrict(ReadSAP7XX::TextFrom(reader.Token(line, 2), 3));
    const double Z = ReadSAP7XX::ToDoubleStrict(ReadSAP7XX::TextFrom(reader.Token(line, 3), 3));
    // Adding 0 makes the z of Y = 0 a plain 0 rather than -0.
    return {X, Z, -Y + 0.0};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Joints

bool ReadSAP7XX::HasJointLines() const
{
    std::vector<unsigned> kept, repeated;
    JointLines(*this, kept, repeated);
    return !kept.empty();
}

void ReadSAP7XX::ReadNodeDB()
{
    const std::vector<unsigned>& lines = LinesOf("JOINT");
    if (lines.size() < 2) return;

    // Every line of the table counts; a label "N<k>" raises the count to k, so a node the user
    // adds later never takes an imported joint's name.
    int highest =
        lines.size() - 1 < static_cast<std::size_t>(INT_MAX) ? static_cast<int>(lines.size() - 1) : INT_MAX - 1;
    std::vector<unsigned> kept, repeated;
    JointLines(*this, kept, repeated);
    for (const unsigned line : kept) {
        const int k = NodeLabelNumber(Token(line, 0));
        if (k > highest) highest = k;
    }
    // A second joint of one label would make a second node of that name, which the saved model
    // turns into a moved first node: the first line holds.
    for (const unsigned line : repeated)
        PassOver(line, "Joint " + Token(line, 0) + " is given again; the first JOINT line holds!");

    std::int32_t number = 0;
    for (const unsigned line : kept) {
        currentLine = line;
        const ModelPoint p = JointPoint(*this, line);
        auto node =
            std::make_unique<Node>(++number, static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
        TakeName(Token(line, 0));
        node->name = Token(line, 0);
        nodeDB->AdoptNode(std::move(node));
    }
    currentLine = NoLine;

    ReadRestraint();
    AdvanceProgress();
    nodeDB->nodeCount = highest;
}

// ---------------------------------------------------------------------------------------------
// Restraints: a later line of a joint replaces the earlier one

void ReadSAP7XX::ReadRestraint()
{
    for (const unsigned line : LinesOf("RESTRAINT")) {
        currentLine = line;
        const unsigned count = TokenCount(line);
        if (count == 1) continue;
        std::vector<std::int32_t> flags(6, Node::kFree);
        std::array<std::string, 6> texts;
        for (unsigned k = 1; k < count; ++k) {
            const std::string& token = Token(line, k);
            for (const DofCode& code : kDofCodes)
                if (token.find(code.code) != std::string::npos) {
                    flags[code.dof] = Node::kRestrained;
                    texts[code.dof] = "-1";
                    break;
                }
        }
        Node* node = nodeDB->FindNode(TextFrom(Token(line, 0), 5));
        if (node == nullptr) continue;
        node->linkedNodeNames = texts;
        node->dofFlags = flags;
        node->UpdateRestraintType();
    }
    currentLine = NoLine;
}

// ---------------------------------------------------------------------------------------------
// Grid lines through the joints

void ReadSAP7XX::ReadGridDB()
{
    std::vector<unsigned> kept, repeated;
    JointLines(*this, kept, repeated);
    for (const unsigned line : kept) {
        currentLine = line;
        const ModelPoint p = JointPoint(*this, line);
        // The first value met of a cluster within the tolerance is the one kept.
        if (!HasXCoordinate(p.x)) xSet.insert(p.x);
        if (!HasYCoordinate(p.y)) ySet.insert(p.y);
        if (!HasZCoordinate(p.z)) zSet.insert(p.z);
    }
    currentLine = NoLine;
    // A plane view needs two lines on each axis.
    for (std::set<double>* set : {&xSet, &zSet, &ySet})
        if (set->size() < 2) {
            set->insert(0.0);
            set->insert(10.0);
        }
    FillGridFromCoordinates();
    AdvanceProgress();
}

// ---------------------------------------------------------------------------------------------
// Lumped masses

void ReadSAP7XX::ReadNodalMass()
{
    for (const unsigned line : LinesOf("MASS")) {
        currentLine = line;
        const unsigned count = TokenCount(line);
        if (count == 1) continue;
        std::array<double, 6> masses{};
        for (unsigned k = 1; k < count; ++k) {
            const std::string& token = Token(line, k);
            for (const DofCode& code : kDofCodes)
                if (token.find(code.massKey) != std::string::npos) {
                    masses[code.dof] = ToDoubleStrict(TextFrom(token, 4));
                    break;
                }
        }
        Node* node = nodeDB->FindNode(TextFrom(Token(line, 0), 5));
        if (node == nullptr) continue;
        node->ResetMass();
        for (unsigned dof = 0; dof < 6; ++dof) node->lumpedMass[dof] = masses[dof];
        node->DropZeroMass();
    }
    currentLine = NoLine;
    AdvanceProgress();
}

// ---------------------------------------------------------------------------------------------
// An s2k import brings no constraints

void ReadSAP7XX::ReadConstraintDB() {}

// ---------------------------------------------------------------------------------------------
// Node records an s2k file does not hold

void ReadSAP7XX::ReadNodalLoad() {}

void ReadSAP7XX::ReadNodeLoadDB() {}

void ReadSAP7XX::ReadNodalLinearSpring() {}

bool ReadSAP7XX::ReadNodeDOF(Node*) { return false; }
