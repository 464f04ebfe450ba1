#pragma once

#include "model/AREA.h"
#include "model/AbsGroup.h"
#include "model/CompositeElementLoad.h"
#include "model/Constraint.h"
#include "model/ElementDB.h"
#include "model/EnergyGpDB.h"
#include "model/ForceGpDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/LoadCase.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "records/REZ.h"
#include "records/REZFactory.h"
#include "records/SectionFlyweight.h"
#include "records/SectionFlyweightFactory.h"
#include "records/VelocityDepProperties.h"
#include "records/VelocityDepPropertiesFactory.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

// A full text description of the model in the stores, for comparing two states of the model:
// the node lists (name, kind, coordinates, DOF flags and links, the elements, areas, constraint
// and load cases registered with each node), the beam, column, brace, joint and panel lists (name,
// kind, nodes, groups, records, element loads with their children, load-case registrations,
// switches), the energy and force groups with their members, the load cases with their nodes and
// line elements, and the sections, rigid end zones and damper property sets listed in their stores
// with the line elements that use them. One line per object, sections in a fixed order.
//
// Options:
//   names       objects are named by their names; without, every node is named by its kind and
//               place, every element by its kind and its nodes' places and every rigid end zone
//               by its offsets (a merge names a zone it makes after the new element), so that a model made
//               again by new objects (a redo) describes the same as the one made first.
//   storeOrder  the lists and every list of registrations in the stores' order; without, each is
//               sorted, for states that hold the same objects in another order.
namespace ModelDescription {

struct Options {
    bool names = true;
    bool storeOrder = true;
};

inline std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

class Describer {
public:
    explicit Describer(Options options) : options_(options) {}

    std::string Place(const Node* n) const
    {
        if (n == nullptr) return "-";
        return std::string(n->primary != 0 ? "P(" : "T(") + Number(n->x) + " " + Number(n->y) + " " + Number(n->z) +
               ")";
    }
    std::string Ref(const Node* n) const { return n == nullptr ? "-" : options_.names ? n->name : Place(n); }
    std::string Ref(const LineElement* e) const
    {
        if (e == nullptr) return "-";
        if (options_.names) return e->name;
        std::vector<std::string> ends{Place(e->nodeI), Place(e->nodeJ)};
        std::sort(ends.begin(), ends.end());
        return "L" + std::to_string(static_cast<int>(e->kind)) + "[" + ends[0] + " " + ends[1] + "]";
    }
    std::string Ref(const JointElement* j) const
    {
        if (j == nullptr) return "-";
        return options_.names ? j->name : "J[" + Place(j->nodeI) + " " + Place(j->nodeJ) + "]";
    }
    std::string Ref(const PanelElement* p) const
    {
        if (p == nullptr) return "-";
        if (options_.names) return p->name;
        std::vector<std::string> corners;
        for (const Node* n : p->nodes) corners.push_back(Place(n));
        std::sort(corners.begin(), corners.end());
        std::string text = "P[";
        for (const std::string& c : corners) text += c + " ";
        return text + "]";
    }
    std::string Ref(const AREA* a) const { return a == nullptr ? "-" : a->name; }
    std::string Ref(const LoadCase* c) const { return c == nullptr ? "-" : c->name; }
    std::string Ref(const AbsGroup* g) const { return g == nullptr ? "-" : g->name; }
    std::string Ref(const SectionFlyweight* s) const { return s == nullptr ? "-" : s->GetTag(); }
    std::string Ref(const VelocityDepProperties* v) const { return v == nullptr ? "-" : v->GetTag(); }
    std::string Ref(const REZ* z) const
    {
        if (z == nullptr) return "-";
        if (options_.names) return z->GetTag();
        std::string text = "Z(";
        for (const float offset : z->offsetI) text += Number(offset) + " ";
        text += "/";
        for (const float offset : z->offsetJ) text += " " + Number(offset);
        return text + ")";
    }

    template <typename T>
    std::string List(const std::vector<T*>& items) const
    {
        std::vector<std::string> refs;
        for (const T* item : items) refs.push_back(Ref(item));
        if (!options_.storeOrder) std::sort(refs.begin(), refs.end());
        std::string text = "[";
        for (std::size_t k = 0; k < refs.size(); ++k) text += (k > 0 ? "," : "") + refs[k];
        return text + "]";
    }

    std::string LinkedNode(const std::string& name) const
    {
        if (options_.names || name.empty()) return name;
        NodeDB* store = NodeDB::Instance();
        const Node* n = store->FindNodeInFirstList(name);
        if (n == nullptr) n = store->FindNodeInSecondList(name);
        return n != nullptr ? Place(n) : "?" + name;
    }

    std::string DescribeNode(const Node* n) const
    {
        std::string text = Ref(n) + " " + Place(n) + " dof";
        for (const auto flag : n->dofFlags) text += " " + std::to_string(flag);
        text += " links";
        for (const std::string& link : n->linkedNodeNames) text += " " + LinkedNode(link);
        text += " lines " + List(n->lineElements) + " joints " + List(n->jointElements) + " panels " +
                List(n->panelElements) + " areas " + List(n->areas) + " constraint " +
                (n->constraint != nullptr ? n->constraint->name : std::string("-")) + " cases " + List(n->loadCases);
        return text;
    }

    static std::string DescribeLoad(const ElementLoad& load)
    {
        std::string text = load.name + ":" + load.type + "/" + load.direction + "/" + Number(load.value) + "/" +
                           Number(load.position) + "{";
        for (auto child = load.Begin(); child != load.End(); ++child) text += DescribeLoad(**child) + ";";
        return text + "}";
    }

    std::string DescribeLine(const LineElement* e) const
    {
        std::string text = Ref(e) + " kind " + std::to_string(static_cast<int>(e->kind)) + " " + Ref(e->nodeI) + " " +
                           Ref(e->nodeJ) + " energy " + Ref(e->energyGroup) + " force " + Ref(e->forceGroup) +
                           " angle " + Number(e->angle) + " geo " + std::to_string(e->geometricNonlinear) + " out " +
                           std::to_string(e->outputResponse) + " section " + Ref(e->section) + " zone " +
                           Ref(e->rigidEndZone) + " damper set " + Ref(e->velocityDepProperties) + " cases " +
                           List(e->loadCases) + " loads";
        std::vector<std::string> loads;
        for (const auto& load : e->elementLoads) loads.push_back(DescribeLoad(*load));
        if (!options_.storeOrder) std::sort(loads.begin(), loads.end());
        for (const std::string& load : loads) text += " " + load;
        return text;
    }

    std::string DescribeJoint(const JointElement* j) const
    {
        return Ref(j) + " " + Ref(j->nodeI) + " " + Ref(j->nodeJ) + " energy " + Ref(j->energyGroup) + " set " +
               (j->properties != nullptr ? "yes" : "-");
    }

    std::string DescribePanel(const PanelElement* p) const
    {
        std::string text = Ref(p);
        for (const Node* n : p->nodes) text += " " + Ref(n);
        return text + " energy " + Ref(p->energyGroup) + " force " + Ref(p->forceGroup) + " set " +
               (p->properties != nullptr ? "yes" : "-");
    }

    std::string DescribeGroup(const AbsGroup* g) const
    {
        return g->name + " lines " + List(g->lineElements) + " joints " + List(g->jointElements) + " panels " +
               List(g->panelElements);
    }

    template <typename T, typename F>
    void Section(std::string& out, const std::string& title, const std::vector<T*>& items, F describe) const
    {
        std::vector<std::string> lines;
        for (const T* item : items) lines.push_back(describe(item));
        if (!options_.storeOrder) std::sort(lines.begin(), lines.end());
        out += title + ":\n";
        for (const std::string& line : lines) out += "  " + line + "\n";
    }

    std::string Describe() const
    {
        NodeDB* nodes = NodeDB::Instance();
        ElementDB* elements = ElementDB::Instance();
        std::string out;
        auto node = [this](const Node* n) { return DescribeNode(n); };
        auto line = [this](const LineElement* e) { return DescribeLine(e); };
        Section(out, "nodes", nodes->primaryNodes, node);
        Section(out, "twin nodes", nodes->twinNodes, node);
        Section(out, "beams", elements->beams, line);
        Section(out, "columns", elements->columns, line);
        Section(out, "braces", elements->braces, line);
        Section(out, "joints", elements->joints, [this](const JointElement* j) { return DescribeJoint(j); });
        Section(out, "panels", elements->panels, [this](const PanelElement* p) { return DescribePanel(p); });
        Section(out, "areas", elements->areas, [this](const AREA* a) {
            std::string text = Ref(a);
            for (const Node* n : a->nodes) text += " " + Ref(n);
            return text;
        });
        auto group = [this](const AbsGroup* g) { return DescribeGroup(g); };
        Section(out, "energy groups", EnergyGpDB::Instance()->groups, group);
        Section(out, "force groups", ForceGpDB::Instance()->groups, group);
        Section(out, "load cases", LoadCaseFactory::Instance()->Cases(), [this](const LoadCase* c) {
            return c->name + " nodes " + List(c->nodes) + " lines " + List(c->lineElements) + " areas " +
                   List(c->areas);
        });
        Section(out, "sections", SectionFlyweightFactory::Instance()->GetSections(),
                [this](const SectionFlyweight* r) { return Ref(r) + " lines " + List(r->GetElementObservers()); });
        Section(out, "zones", REZFactory::Instance()->GetZones(),
                [this](const REZ* r) { return Ref(r) + " lines " + List(r->GetObservers()); });
        Section(out, "damper sets", VelocityDepPropertiesFactory::Instance()->Sets(),
                [this](const VelocityDepProperties* r) { return Ref(r) + " lines " + List(r->GetElementObservers()); });
        return out;
    }

private:
    Options options_;
};

// The description of the model in the stores now.
inline std::string Describe(Options options = {}) { return Describer(options).Describe(); }

}  // namespace ModelDescription
