#pragma once

#include <string>
#include <vector>

class AREA;
class Node;
class LineElement;

// A static load case: its name (also the engine's load pattern name) and the observer lists of the
// floor areas, nodes and line elements that carry loads of it. The lists do not own; an object may
// stand in a list more than once (each Add appends, each Remove takes out every entry of it).
// A case named "GUI_AREA_LOAD_" followed by at least one character holds the loads derived from
// the area loads of the case named by the rest.
class LoadCase {
public:
    explicit LoadCase(std::string caseName) : name(std::move(caseName)) {}
    virtual ~LoadCase() = default;

    virtual void AddArea(AREA* area);
    virtual void RemoveArea(AREA* area);
    virtual void AddNode(Node* node);
    virtual void RemoveNode(Node* node);
    virtual void AddLineElement(LineElement* element);
    virtual void RemoveLineElement(LineElement* element);

    bool HasNodes() const { return !nodes.empty(); }
    // Whether a node the node store holds carries a load of the case: a node taken out of the
    // model stays in the list (an undo gives it back with its loads) but writes no load line.
    bool HasNodesInModel() const;
    bool HasAreas() const { return !areas.empty(); }
    // Whether an area of the model carries a load of the case: an area deleted from the model
    // leaves its corners' lists but stays in this one, and gives no share of its load.
    bool HasAreasInModel() const;
    bool IsAreaLoadCase() const;

    std::vector<AREA*> areas;
    std::vector<Node*> nodes;
    std::vector<LineElement*> lineElements;
    std::string name;
};
