/*
 * Provides the storage and default answers that the section kinds build on. The constructor carves
 * the per-component rows out of one block of doubles and one of ints, or points the yield-related
 * rows at common zeros when the section never yields. The remaining methods are fallbacks that a
 * kind may override, and helpers for output.
 */
#include "Section/Section.h"

#include "Material/Material.h"
#include "Utility/Console.h"

#include <cassert>
#include <cctype>
#include <new>
#include <ostream>
#include <string_view>

namespace {

constexpr std::size_t kSharedComponents = 16;
// The codes and plastic deformations of every section that never yields.
int sharedZeroCodes[kSharedComponents] = {};
double sharedZeroValues[kSharedComponents] = {};

}  // namespace

Section::Section(std::string& nameText, int componentCount_, int materialCount_, int fiberCount_, bool neverYields)
    : componentCount(componentCount_), materialCount(materialCount_), fiberCount(fiberCount_)
{
    assert(componentCount_ >= 0 && materialCount_ >= 0 && fiberCount_ >= 0);
    for (char& c : nameText) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    name = nameText;
    const auto n = static_cast<size_t>(componentCount_);
    try {
        // A never-yielding section with more than 16 components falls back to storage of its own,
        // since the common rows are too short.
        const bool shared = neverYields && n <= kSharedComponents;
        // For ten components this is 10 doubles when shared, otherwise 40 doubles plus 20 codes.
        // The unallocated rowCodes is what SharesZeroRows tests.
        rowValues = std::make_unique<double[]>(shared ? n : 4 * n);  // zeros
        if (!shared) rowCodes = std::make_unique<int[]>(2 * n);
        double* next = rowValues.get();
        for (ComponentRow<double>* row : {&deformations, &accumPlasticDeform, &posPlasticDeform, &negPlasticDeform}) {
            row->count = n;
            if (shared && row != &deformations) {
                row->values = sharedZeroValues;
                continue;
            }
            row->values = next;
            next += n;
        }
        stateCodes.values = shared ? sharedZeroCodes : rowCodes.get();
        prevStateCodes.values = shared ? sharedZeroCodes : rowCodes.get() + n;
        stateCodes.count = prevStateCodes.count = n;
    } catch (const std::bad_alloc&) {
        Console::Fatal(Msg::kSectionOutOfMemory);
    }
}

// Defined here because destroying the owned materials needs the complete Material type, which the
// header only declares.
Section::~Section() = default;

Matrix Section::GetYieldCapacities()
{
    double values[10];
    // The virtual call lets a kind override YieldCapacities alone and serve both forms.
    YieldCapacities(values);
    Matrix capacities;
    capacities.Resize(10, 1);
    for (int i = 0; i < 10; ++i) capacities(i, 0) = values[i];
    return capacities;
}

void Section::YieldCapacities(double (&capacities)[10])
{
    for (double& c : capacities) c = 1e50;
}

// Nothing is written, so callers must initialise the array themselves.
void Section::GetYieldRotations(double*) {}

void Section::PrintNameAndType(std::FILE* file) const
{
    // No newline is written, so the kind can continue the same line.
    std::fprintf(file, "   %-6s    ", name.c_str());
    std::fprintf(file, "%-13s  ", typeWord);
}
