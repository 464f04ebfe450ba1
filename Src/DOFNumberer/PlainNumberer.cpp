/*
 * Numbers equations in list order, whatever the elements and constraints. The table is resized
 * first because NumberNode takes a zero entry as unnumbered.
 */
#include "DOFNumberer/PlainNumberer.h"

PlainNumberer::PlainNumberer(Recorder& rec) : DOFNumberer(rec) {}

PlainNumberer::~PlainNumberer() = default;

void PlainNumberer::Number(int& numEq, const NamedList<Node>& nodes, const std::vector<Element*>& /*elements*/,
                           const std::vector<Constraint*>& /*constraints*/)
{
    DOFIDTable.Resize(static_cast<int>(nodes.size()), 6);
    numEq = 0;
    for (int m = 0; m < static_cast<int>(nodes.size()); ++m) NumberNode(m, numEq, nodes);
}
