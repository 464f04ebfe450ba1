#include "model/ModelGeneration.h"

#include "base/PlatformUi.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "records/SectionFlyweightFactory.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// A grid line: its value and its number (counted from 1) in the grid store's list of its axis.
struct GridLine {
    float value;
    int number;
};

// The lines of an axis, a value given again (within the node tolerance) left out: it would give
// members of no length and members doubled on the same nodes.
std::vector<GridLine> DistinctLines(const GridDB& grid, ViewPlaneType axis, float tolerance)
{
    std::vector<GridLine> lines;
    const auto entry = grid.gridLines.find(axis);
    if (entry == grid.gridLines.end()) return lines;
    int number = 0;
    for (float value : entry->second) {
        ++number;
        const bool repeated = std::any_of(lines.begin(), lines.end(),
                                          [&](const GridLine& l) { return std::fabs(l.value - value) < tolerance; });
        if (!repeated) lines.push_back({value, number});
    }
    return lines;
}

// A beam-column between two points; its end nodes are found among the nodes of the current view
// plane or made there.
void AddBeamColumn(ElementDB& elements, float x1, float y1, float z1, float x2, float y2, float z2)
{
    elements.AdoptLineElement(std::make_unique<LineElement>(kBeamColumn, x1, y1, z1, x2, y2, z2));
}

// The base level's nodes restrained in all six DOFs; the plane stays at the base.
void FixBase(ElementDB& elements, NodeDB& nodes)
{
    elements.SetViewPlane(ViewPlaneZX, 1);
    for (Node* n : nodes.GetPlanePrimaryNodes()) {
        n->dofFlags.assign(6, Node::kRestrained);
        n->UpdateRestraintType();
    }
}

}  // namespace

bool ModelGeneration::CanQuickInitializeModel()
{
    return !GridDB::Instance()->IsEmpty() && NodeDB::Instance()->IsEmpty();
}

bool ModelGeneration::ConfirmQuickInitializeModel()
{
    return PlatformUi::Current().Confirm("Quickly Initialize Model?", "Please note");
}

void ModelGeneration::QuickInitializeModel()
{
    GridDB& grid = *GridDB::Instance();
    ElementDB& elements = *ElementDB::Instance();
    NodeDB& nodes = *NodeDB::Instance();
    const float tolerance = nodes.duplicateTolerance;
    const std::vector<GridLine> X = DistinctLines(grid, ViewPlaneYZ, tolerance);
    const std::vector<GridLine> Y = DistinctLines(grid, ViewPlaneZX, tolerance);
    const std::vector<GridLine> Z = DistinctLines(grid, ViewPlaneXY, tolerance);
    const std::size_t nX = X.size(), nY = Y.size(), nZ = Z.size();
    if (nY < 2 || nX == 0 || nZ == 0) return;

    // Columns, story by story, each X line in its own Y-Z plane so that a column finds the node
    // the column below it ended on.
    for (std::size_t s = 0; s + 1 < nY; ++s) {
        for (std::size_t i = 0; i < nX; ++i) {
            elements.SetViewPlane(ViewPlaneYZ, X[i].number);
            const float x = X[i].value;
            for (std::size_t j = 0; j < nZ; ++j)
                AddBeamColumn(elements, x, Y[s].value, Z[j].value, x, Y[s + 1].value, Z[j].value);
        }
    }
    // Beams level by level in the level's Z-X plane: along X, then along Z.
    for (std::size_t s = 1; s < nY; ++s) {
        elements.SetViewPlane(ViewPlaneZX, Y[s].number);
        const float y = Y[s].value;
        for (std::size_t j = 0; j + 1 < nX; ++j)
            for (std::size_t k = 0; k < nZ; ++k)
                AddBeamColumn(elements, X[j].value, y, Z[k].value, X[j + 1].value, y, Z[k].value);
        for (std::size_t k = 0; k < nX; ++k)
            for (std::size_t l = 0; l + 1 < nZ; ++l)
                AddBeamColumn(elements, X[k].value, y, Z[l].value, X[k].value, y, Z[l + 1].value);
    }

    const auto& sections = SectionFlyweightFactory::Instance()->GetSections();
    if (!sections.empty()) {
        SectionFlyweight* first = sections.front();
        for (const std::vector<LineElement*>* list : {&elements.columns, &elements.beams, &elements.braces})
            for (LineElement* e : *list) e->SetSection(first);
    }

    FixBase(elements, nodes);
    nodes.DiscardChanges();
}

void ModelGeneration::BuildModelFromSegments(const std::vector<Segment>& columns, const std::vector<Segment>& beams,
                                             const std::vector<Segment>& /*others*/)
{
    ElementDB& elements = *ElementDB::Instance();
    NodeDB& nodes = *NodeDB::Instance();
    // Numbered after the store's count (0 for the cleared model the generator starts from), so
    // no two nodes share a name.
    int counter = nodes.nodeCount;
    auto nodeAt = [&](float x, float y, float z) {
        if (Node* found = nodes.FindNodeNear(x, y, z)) return found;
        ++counter;
        return nodes.AdoptNode(std::make_unique<Node>(counter, x, y, z));
    };
    for (const std::vector<Segment>* list : {&columns, &beams}) {
        for (const Segment& s : *list) {
            if (s.size() != 6) continue;
            Node* i = nodeAt(s[0], s[1], s[2]);
            Node* j = nodeAt(s[3], s[4], s[5]);
            // A member of no length has no axes.
            if (i == j) continue;
            elements.AdoptLineElement(std::make_unique<LineElement>(kBeamColumn, i, j));
        }
    }
    FixBase(elements, nodes);
    nodes.nodeCount = counter;
    nodes.DiscardChanges();
}
