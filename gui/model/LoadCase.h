#pragma once

#include <string>
#include <vector>

class AREA;
class Node;
class LineElement;

// A static load case: its name and the observer lists of the objects that carry loads of it.
// Add appends (no duplicate check); Remove drops every equal entry.
class LoadCase {
public:
    explicit LoadCase(std::string name_) : name(std::move(name_)) {}

    void AddArea(AREA* area);
    void RemoveArea(AREA* area);
    void AddNode(Node* node);
    void RemoveNode(Node* node);
    void AddLineElement(LineElement* element);
    void RemoveLineElement(LineElement* element);

    std::vector<AREA*> areas;
    std::vector<Node*> nodes;
    std::vector<LineElement*> lineElements;
    std::string name;
};
