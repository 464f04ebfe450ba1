/*
 * Adds element matrices, lumped masses and support springs into a global matrix stored as a
 * skyline profile, upper triangle by columns. The element routines differ in which elements they
 * take and which matrix they ask for; AssembleElementMatrix does the adding, with Slot turning a
 * row and column into a profile position. Nothing here clears the array, so every routine adds to
 * what it already holds. After writing, the lowest column touched goes to Changed, which lets a
 * factorization keep the columns before it.
 */
#include "SystemEQBuilder/SpaceKBuilder.h"

#include "Element/Element.h"
#include "Model/Spring.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"
#include "SystemEquation/SystemEquation.h"
#include "Utility/Matrix.h"

#include <algorithm>
#include <cassert>
#include <string>

namespace {

// Limits the caller's count to the elements present: with 10 elements, 12 gives 10 and -1 gives 0.
int Count(const std::vector<Element*>& elements, int count)
{
    return std::clamp(count, 0, static_cast<int>(elements.size()));
}

}  // namespace

SpaceKBuilder::SpaceKBuilder(const std::vector<std::int64_t>& index, Recorder& rec)
    : StiffBuilder(rec), KAddressIndex(index)
{
}

SpaceKBuilder::~SpaceKBuilder() = default;

// Row and column count from 0, with row <= column. The kind only tells the message who asked: 0 an
// element matrix, 1 a nodal mass, 2 a spring.
std::int64_t SpaceKBuilder::Slot(std::span<double> K, int row, int column, int kind, const std::string& name) const
{
    const int n = static_cast<int>(KAddressIndex.size());
    std::int64_t pos = -1;
    if (row >= 0 && column >= row && column < n) {
        pos = static_cast<std::int64_t>(KAddressIndex[column]) + row;
        // The entry must lie after the diagonal of the previous column, that is within column's
        // stored rows, and inside the array.
        const std::int64_t previousDiagonal =
            column == 0 ? -1 : static_cast<std::int64_t>(KAddressIndex[column - 1]) + column - 1;
        // Without this test a row above the column's first stored one would land in the previous
        // column. With addresses 0, 1, 2, entry (0, 2) gives position 2, which is the diagonal of
        // column 1, and is refused; (1, 2) gives 3 and passes.
        if (pos <= previousDiagonal || pos >= static_cast<std::int64_t>(K.size())) pos = -1;
    }
    if (pos < 0) recorder.Fatal(Msg::kOutsideTheProfile, kind, name, row + 1, column + 1);
    return pos;
}

// Arrays are recognised by their data pointer, so a matrix that is neither watched nor tracked
// passes through unreported. A firstColumn equal to the number of columns means nothing was added
// and leaves trackedFirst as it is.
void SpaceKBuilder::Changed(std::span<const double> K, int firstColumn)
{
    if (watched != nullptr && K.data() == watched->K.data()) watched->StiffnessChanged(firstColumn);
    if (K.data() == tracked) trackedFirst = std::min(trackedFirst, firstColumn);
}

void SpaceKBuilder::TrackChanges(std::span<const double> a)
{
    tracked = a.data();
    // One past the last column stands for no change yet; Changed only lowers it.
    trackedFirst = static_cast<int>(KAddressIndex.size());
}

int SpaceKBuilder::FirstChangeOf(std::span<const double> a) const
{
    // An array that is not tracked answers 0, so that all its columns count as changed.
    return a.data() == tracked && tracked != nullptr ? trackedFirst : 0;
}

// LM gives the equation, from 1, of each row of k; entries below 1 have no equation and are
// skipped.
void SpaceKBuilder::AssembleElementMatrix(std::span<double> K, const Matrix& k, const std::vector<int>& LM,
                                          double factor, const std::string& owner)
{
    const int n = std::min({static_cast<int>(LM.size()), k.RowSize(), k.ColSize()});
    int first = static_cast<int>(KAddressIndex.size());  // the lowest column added into
    for (int i = 0; i < n; ++i) {
        if (LM[i] < 1) continue;
        first = std::min(first, LM[i] - 1);
        for (int j = 0; j < n; ++j) {
            // Keeps one triangle: LM[i] is the column and LM[j] the row. With LM = {3, 0, 1}, k(0,
            // 2) goes to entry (0, 2) and k(2, 0) is skipped. Equal numbers pass both ways round,
            // so both terms reach the diagonal.
            if (LM[j] < 1 || LM[i] < LM[j]) continue;
            const std::int64_t pos = Slot(K, LM[j] - 1, LM[i] - 1, 0, owner);
            K[pos] += factor * k(i, j);
        }
    }
    Changed(K, first);
}

void SpaceKBuilder::BuildInitialK(std::span<double> K, const std::vector<Element*>& elements, int count)
{
    assert(K.data() != nullptr && "SystemK != NULL");
    for (int e = 0; e < Count(elements, count); ++e)
        AssembleElementMatrix(K, elements[e]->GetInitialStiffness(), elements[e]->GetLocationArray(), 1.0,
                              elements[e]->GetTag());
}

void SpaceKBuilder::BuildTangentK(std::span<double> K, const std::vector<Element*>& elements, int count)
{
    assert(K.data() != nullptr && "SystemK != NULL");
    for (int e = 0; e < Count(elements, count); ++e)
        AssembleElementMatrix(K, elements[e]->GetTangentStiffness(), elements[e]->GetLocationArray(), 1.0,
                              elements[e]->GetTag());
}

void SpaceKBuilder::AddKChange(std::span<double> K, const std::vector<Element*>& elements, int count, bool& flag)
{
    assert(K.data() != nullptr && "SystemK != NULL");
    for (int e = 0; e < Count(elements, count); ++e)
        if (elements[e]->IsStiffnessModified())
            AssembleElementMatrix(K, elements[e]->GetStiffnessChange(), elements[e]->GetLocationArray(), 1.0,
                                  elements[e]->GetTag());
    // Cleared even when no element was modified.
    flag = false;
}

// Adds only the mass and damping terms; any stiffness must already be in Keff.
void SpaceKBuilder::BuildEffectiveK(std::span<double> Keff, std::span<const double> M, double massFactor,
                                    double dampingFactor, double coefK, double coefK0,
                                    const std::vector<Element*>& elements, int count, int numEq)
{
    assert(Keff.data() != nullptr && "SystemK != NULL");
    const int n = std::min({numEq, static_cast<int>(M.size()), static_cast<int>(KAddressIndex.size())});
    for (int i = 0; i < n; ++i) {
        Keff[Slot(Keff, i, i, 1, std::string())] += massFactor * M[i];
    }
    for (int e = 0; e < Count(elements, count); ++e)
        AssembleElementMatrix(Keff, elements[e]->GetDampingMatrix(coefK, coefK0), elements[e]->GetLocationArray(),
                              dampingFactor, elements[e]->GetTag());
    // The masses went in without a report and start at the first diagonal, so the whole matrix
    // counts as changed.
    Changed(Keff, 0);
}

void SpaceKBuilder::AddDampingChange(std::span<double> K, double factor, double coef,
                                     const std::vector<Element*>& elements, int count, bool& flag)
{
    assert(K.data() != nullptr && "SystemK != NULL");
    for (int e = 0; e < Count(elements, count); ++e)
        if (elements[e]->IsDampingModified())
            AssembleElementMatrix(K, elements[e]->GetDampingChange(coef), elements[e]->GetLocationArray(), factor,
                                  elements[e]->GetTag());
    flag = false;
}

void SpaceKBuilder::AddGeometricK(std::span<double> K, const std::vector<Element*>& elements, int count)
{
    assert(K.data() != nullptr && "SystemK != NULL");
    for (int e = 0; e < Count(elements, count); ++e)
        if (elements[e]->GetGeoK() == 1)
            AssembleElementMatrix(K, elements[e]->GetGeometricStiffness(), elements[e]->GetLocationArray(), 1.0,
                                  elements[e]->GetTag());
}

void SpaceKBuilder::AddSpringK(std::span<double> K, const std::vector<Spring*>& springs, int count,
                               const NamedList<Node>& nodes, const Matrix& DOFIDTable)
{
    assert(K.data() != nullptr && "SystemK != NULL");
    const int numSprings = std::clamp(count, 0, static_cast<int>(springs.size()));
    // A node needs a row in DOFIDTable too, hence the smaller of the two sizes.
    const int numNodes = std::min(static_cast<int>(nodes.size()), DOFIDTable.RowSize());
    int first = static_cast<int>(KAddressIndex.size());  // the lowest column added into
    for (int s = 0; s < numSprings; ++s) {
        const Spring* spring = springs[s];
        const int node = nodes.Find(spring->GetName());
        if (node >= numNodes) recorder.Fatal(Msg::kSpringNodeMissing, spring->GetName());
        for (int i = 0; i < 6; ++i) {
            const int I = static_cast<int>(DOFIDTable(node, i));
            if (I < 1) continue;
            for (int j = 0; j <= i; ++j) {
                const int J = static_cast<int>(DOFIDTable(node, j));
                if (J < 1) continue;
                const double term = spring->GetStiffness(i, j);
                // Diagonal terms are always added; an off-diagonal one that is no coupling never
                // reaches Slot, so the profile need not hold its position.
                if (i != j && !Spring::IsCoupling(term)) continue;
                // Equation numbers need not rise with the DOF: I = 4, J = 7 goes to row 3, column
                // 6.
                const std::int64_t pos = Slot(K, std::min(I, J) - 1, std::max(I, J) - 1, 2, spring->GetName());
                // Logs the value before the addition. Two springs on one entry leave two records,
                // and only the earlier holds the value from before both.
                if (entryLog != nullptr) entryLog->push_back({pos, K[pos]});
                K[pos] += term;
                // This is the entry's row, but also a column added into, because the diagonal term
                // of that DOF is never skipped.
                first = std::min(first, std::min(I, J) - 1);
            }
        }
    }
    Changed(K, first);
}
