#include "model/ModelGeneration.h"

#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PlatformUi.h"
#include "records/SectionFlyweightFactory.h"

#include <memory>

namespace {

const std::vector<float>& Lines(const GridDB& grid, ViewPlaneType axis)
{
    static const std::vector<float> none;
    const auto entry = grid.gridLines.find(axis);
    return entry == grid.gridLines.end() ? none : entry->second;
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
    const std::vector<float> X = Lines(grid, ViewPlaneYZ);
    const std::vector<float> Y = Lines(grid, ViewPlaneZX);
    const std::vector<float> Z = Lines(grid, ViewPlaneXY);
    const std::size_t nX = X.size(), nY = Y.size(), nZ = Z.size();
    if (nY < 2 || nX == 0 || nZ == 0) return;

    // Columns, story by story, each X line in its own Y-Z plane so that a column finds the node
    // the column below it ended on.
    for (std::size_t s = 0; s + 1 < nY; ++s) {
        for (std::size_t i = 0; i < nX; ++i) {
            elements.SetViewPlane(ViewPlaneYZ, static_cast<int>(i) + 1);
            for (std::size_t j = 0; j < nZ; ++j) AddBeamColumn(elements, X[i], Y[s], Z[j], X[i], Y[s + 1], Z[j]);
        }
    }
    // Beams level by level in the level's Z-X plane: along X, then along Z.
    for (std::size_t s = 1; s < nY; ++s) {
        elements.SetViewPlane(ViewPlaneZX, static_cast<int>(s) + 1);
        for (std::size_t j = 0; j + 1 < nX; ++j)
            for (std::size_t k = 0; k < nZ; ++k) AddBeamColumn(elements, X[j], Y[s], Z[k], X[j + 1], Y[s], Z[k]);
        for (std::size_t k = 0; k < nX; ++k)
            for (std::size_t l = 0; l + 1 < nZ; ++l) AddBeamColumn(elements, X[k], Y[s], Z[l], X[k], Y[s], Z[l + 1]);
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
