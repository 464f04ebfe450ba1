#pragma once

#include "Model/NamedList.h"
#include "Utility/Matrix.h"

#include <vector>

class Constraint;
class Element;
class Node;
class Recorder;

// Gives every free degree of freedom an equation number, respecting restraints and tied DOFs,
// and records the numbers in the DOF ID table (one row per node in model order, six columns
// UX..RZ, the 1-based equation number held as a double, 0 for none).
class DOFNumberer {
public:
    explicit DOFNumberer(Recorder& recorder);
    virtual ~DOFNumberer();

    DOFNumberer(const DOFNumberer&) = delete;
    DOFNumberer& operator=(const DOFNumberer&) = delete;

    // Resizes the table to nodes x 6 (all 0) and numbers; numEq receives the equation count.
    // Tie targets are found through the node list's name index.
    virtual void Number(int& numEq, const NamedList<Node>& nodes, const std::vector<Element*>& elements,
                        const std::vector<Constraint*>& constraints) = 0;
    // Has every element copy its nodes' table entries into its location array, first renewing
    // the element's kept node positions from the name index when they no longer match the list.
    virtual void SetLocationArrays(const std::vector<Element*>& elements, int numElements,
                                   const NamedList<Node>& nodes);

    const Matrix& GetDOFIDTable() const { return DOFIDTable; }

    Matrix DOFIDTable;

protected:
    // Numbers the DOFs of node m; n is the running equation counter.
    void NumberNode(int m, int& n, const NamedList<Node>& nodes);
    // Position in nodes of the element's i-th node: its kept position when the element's
    // positions match the list, else the first node of that name (the list's size when none).
    static int NodePosition(const Element& element, std::size_t i, const NamedList<Node>& nodes);

    Recorder& recorder;
};
