/*
 * Numbers equations in a node order found from a graph whose cells are the nodes of one element or
 * a master with one slave. Number builds the cells, Order takes the graph's components in turn,
 * and LevelRunner tries roots by repeated level runs, makes a further run from the far end and
 * keeps the order with the smaller profile. NumberNode then follows that order. Labels and
 * expanded marks outlive a run, so they must be cleared before the same nodes are run again.
 */
#include "DOFNumberer/RCMNumberer.h"

#include "Constraint/Constraint.h"
#include "Element/Element.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"
#include "Utility/NameText.h"

#include <algorithm>

namespace {

// Level runs over the cells of one component. Cells are lists of node indices; every node
// knows the cells that contain it (ascending) and its degree, the number of those cells.
class LevelRunner {
public:
    // Measures of one run: depth counts levels and count the nodes reached. For each node, w is
    // the distance in L to the last later node sharing a cell with it; width is the largest w and
    // profile their sum.
    struct Result {
        int depth = 0;
        int width = 0;
        int profile = 0;
        int count = 0;
    };

    LevelRunner(int numNodes, const std::vector<std::vector<int>>& cellList) : cells(cellList), nodeCells(numNodes)
    {
        // Cells are taken in ascending order, so checking the last entry is enough to count a cell
        // once when it lists a node twice. ShareCell relies on this order too.
        for (int c = 0; c < static_cast<int>(cells.size()); ++c)
            for (int node : cells[c])
                if (nodeCells[node].empty() || nodeCells[node].back() != c) nodeCells[node].push_back(c);
        labelled.assign(numNodes, 0);
        expanded.assign(cells.size(), 0);
    }

    int Degree(int node) const { return static_cast<int>(nodeCells[node].size()); }

    // One level run whose first level is the given list. L and levelStarts hold the result.
    Result Run(const std::vector<int>& initial)
    {
        L = initial;
        for (int node : L) labelled[node] = 1;
        levelStarts.assign(1, 0);
        std::size_t levelEnd = L.size();
        Result r;
        for (std::size_t j = 0; j < L.size(); ++j) {
            // Reaching levelEnd means the whole previous level has been expanded, so the present
            // end of L closes the next level.
            if (j == levelEnd) {
                levelStarts.push_back(static_cast<int>(j));
                levelEnd = L.size();
            }
            const int node = L[j];
            const std::size_t before = L.size();
            for (int c : nodeCells[node]) {
                // The first expansion labels all nodes of a cell, so a later visit could add
                // nothing.
                if (expanded[c]) continue;
                expanded[c] = 1;
                touchedCells.push_back(c);
                for (int other : cells[c])
                    if (!labelled[other]) {
                        labelled[other] = 1;
                        L.push_back(other);
                    }
            }
            // Stable insertion sort of the nodes just found by ascending degree.
            for (std::size_t p = before + 1; p < L.size(); ++p) {
                const int item = L[p];
                std::size_t q = p;
                while (q > before && Degree(L[q - 1]) > Degree(item)) {
                    L[q] = L[q - 1];
                    --q;
                }
                L[q] = item;
            }
            int w = 0;
            if (L.size() > before) {
                // The last node just found is the farthest neighbour: at j = 2 with L grown to 7
                // entries, w is 4.
                w = static_cast<int>(L.size() - 1 - j);
            } else if (!nodeCells[node].empty()) {
                // Nothing new was found, but earlier nodes may have placed neighbours further on;
                // the search goes back from the end to the last of them.
                for (std::size_t p = L.size(); p-- > j + 1;)
                    if (ShareCell(node, L[p])) {
                        w = static_cast<int>(p - j);
                        break;
                    }
            }
            r.width = std::max(r.width, w);
            r.profile += w;
        }
        r.depth = static_cast<int>(levelStarts.size());
        r.count = static_cast<int>(L.size());
        return r;
    }

    void ClearLabels(const std::vector<int>& list)
    {
        for (int node : list) labelled[node] = 0;
    }

    void ClearExpanded()
    {
        for (int c : touchedCells) expanded[c] = 0;
        touchedCells.clear();
    }

    // Reverse Cuthill-McKee order of the component of start node r.
    std::vector<int> Component(int r)
    {
        // Depth, width and profile of the previous root's run. A run has at least one level, so
        // the first beats g = 0 and cannot count as worse while a is still -1.
        int g = 0, f = 32767, h = 32767;
        int a = -1;  // previous root; none yet
        Result res;
        for (;;) {
            res = Run({r});
            // Equal depth and count mean one node per level, and no other root can give more
            // levels.
            if (r == a || res.depth == res.count) break;
            const bool worse = res.depth < g || (res.depth == g && res.width > f) ||
                               (res.depth == g && res.width == f && res.profile > h);
            if (worse) {
                // L now holds the worse run, so the previous root is run again to bring back its
                // order and level starts.
                ClearLabels(L);
                ClearExpanded();
                r = a;
                res = Run({r});
                break;
            }
            if (res.depth == g && res.width == f && res.profile == h) break;
            a = r;
            // The next root is the last-level node of lowest degree, the first one on a tie. If no
            // degree is below the node count, the level's first node serves.
            int best = res.count, candidate = -1;
            for (std::size_t p = levelStarts.back(); p < L.size(); ++p)
                if (Degree(L[p]) < best) {
                    best = Degree(L[p]);
                    candidate = L[p];
                }
            if (candidate < 0) candidate = L[levelStarts.back()];
            g = res.depth;
            f = res.width;
            h = res.profile;
            ClearLabels(L);
            ClearExpanded();
            r = candidate;
        }

        // Phase two: a run from the nodes of the last two levels, taken in reversed order.
        std::vector<int> first(L.rbegin(), L.rend());
        const int depth = res.depth;
        // Reversal puts the last two levels first, and k counts their nodes. With 10 nodes and
        // levels starting at 0, 1, 4 and 8, k = 10 - 4 = 6. This must be read before the next run
        // overwrites levelStarts.
        const std::size_t k = depth <= 1 ? first.size() : first.size() - levelStarts[depth - 2];
        ClearExpanded();
        // Nodes outside the new first level must lose their labels, or the second run would not
        // find them.
        for (std::size_t p = k; p < first.size(); ++p) labelled[first[p]] = 0;
        const Result second = Run(std::vector<int>(first.begin(), first.begin() + static_cast<long>(k)));
        std::vector<int> secondOrder(L.rbegin(), L.rend());
        ClearLabels(L);
        ClearExpanded();
        return second.profile > res.profile ? first : secondOrder;
    }

private:
    bool ShareCell(int x, int y) const
    {
        const auto& a = nodeCells[x];
        const auto& b = nodeCells[y];
        std::size_t i = 0, j = 0;
        // Walks both ascending lists together: {1, 4} and {2, 4} pass 1, then 2, and meet at 4.
        while (i < a.size() && j < b.size()) {
            if (a[i] == b[j]) return true;
            if (a[i] < b[j])
                ++i;
            else
                ++j;
        }
        return false;
    }

    const std::vector<std::vector<int>>& cells;
    std::vector<std::vector<int>> nodeCells;
    std::vector<char> labelled;
    std::vector<char> expanded;
    std::vector<int> touchedCells;
    std::vector<int> L;
    std::vector<int> levelStarts;
};

}  // namespace

RCMNumberer::RCMNumberer(Recorder& rec) : DOFNumberer(rec) {}

RCMNumberer::~RCMNumberer() = default;

std::vector<int> RCMNumberer::Order(int numNodes, const std::vector<std::vector<int>>& cells)
{
    LevelRunner runner(numNodes, cells);
    std::vector<int> order;
    std::vector<char> placed(numNodes, 0);
    // A node in no cell forms a component of its own, so the order holds each index exactly once.
    for (int start = 0; start < numNodes; ++start) {
        if (placed[start]) continue;
        for (int node : runner.Component(start)) {
            placed[node] = 1;
            order.push_back(node);
        }
    }
    return order;
}

void RCMNumberer::Number(int& numEq, const NamedList<Node>& nodes, const std::vector<Element*>& elements,
                         const std::vector<Constraint*>& constraints)
{
    const int numNodes = static_cast<int>(nodes.size());
    std::vector<std::vector<int>> cells;
    for (const Element* element : elements) {
        std::vector<int> cell;
        const std::vector<Node*>& elementNodes = element->GetNodes();
        for (std::size_t i = 0; i < elementNodes.size(); ++i) {
            const Node* node = elementNodes[i];
            const int index = NodePosition(*element, i, nodes);
            // Must stop here, since LevelRunner indexes its arrays with these values unchecked.
            if (index >= numNodes) recorder.Fatal(Msg::kElementNodeNotInModel, element->GetTag(), node->GetName());
            cell.push_back(index);
        }
        cells.push_back(std::move(cell));
    }
    for (const Constraint* constraint : constraints) {
        constraint->CheckNodes(numNodes, recorder);
        int master = 0;
        constraint->GetMaster(master);
        std::vector<int> slaves(constraint->GetNumSlaves());
        if (!slaves.empty()) constraint->GetSlaves(slaves.data());
        // Pairs, not one large cell: slaves do not become neighbours of each other through the
        // constraint, while the master's degree grows with every slave.
        for (int slave : slaves) cells.push_back({master, slave});
    }

    permutation = Order(numNodes, cells);
    DOFIDTable.Resize(numNodes, 6);
    numEq = 0;
    for (int m : permutation) NumberNode(m, numEq, nodes);
}
