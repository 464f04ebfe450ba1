#pragma once

#include <vector>

class JointElement;
class LineElement;
class Node;
class PanelElement;

// A dialog keeps plain pointers to the nodes and elements it was opened on. Before its OK applies
// and before an open window reads its objects again, it drops those the node and element stores
// no longer hold (deleted, undone, or a model emptied): the pointers are compared with the
// stores' lists, never read.
namespace HeldObjects {

void DropMissing(std::vector<Node*>& nodes);
void DropMissing(std::vector<LineElement*>& elements);
void DropMissing(std::vector<PanelElement*>& elements);
void DropMissing(std::vector<JointElement*>& elements);

// The object when its store holds it, else null.
Node* Held(Node* node);
LineElement* Held(LineElement* element);
PanelElement* Held(PanelElement* element);
JointElement* Held(JointElement* element);

}  // namespace HeldObjects
