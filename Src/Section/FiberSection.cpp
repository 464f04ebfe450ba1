#include "Section/FiberSection.h"

#include "Material/Material.h"
#include "Section/Fiber.h"

#include <algorithm>
#include <cassert>
#include <cmath>

FiberSection::FiberSection(std::string& nameText, int n, const std::vector<Fiber*>& fiberList)
    : Section(nameText, 3, 0, n)
{
    typeWord = "FiberSection";
    CopyFibers(fiberList);
    fiberStateCodes.assign(static_cast<size_t>(n), 0);
}

FiberSection::FiberSection(std::string& nameText, double L, double La, int n, const std::vector<Fiber*>& fiberList)
    : Section(nameText, 3, 0, n), length(L), axialLength(La)
{
    typeWord = "FiberSection";
    CopyFibers(fiberList);
    stiffness.Resize(3, 3);
    flexibility.Resize(3, 3);
    fiberStateCodes.assign(static_cast<size_t>(n), 0);

    // Reference stiffness for a singular section: initial moduli, fibre places and each fibre's
    // own second moment as a square of its area.
    for (const auto& fiber : fibers) {
        const double EA = std::fabs(fiber->GetMaterial()->GetInitialTangent() * fiber->GetArea());
        const double own = std::fabs(fiber->GetArea()) / 12.0;
        const double y = fiber->GetY();
        const double z = fiber->GetZ();
        reference[0] += EA * (y * y + own);
        reference[1] += EA * (z * z + own);
        reference[2] += EA;
    }
    for (double& r : reference)
        if (!(r > 0.0)) r = 1.0;  // no modulus or no area at all: a unit floor keeps the inverse finite

    SumStiffness();
    FormFlexibility();
    // The elastic flexibility with the fibres' initial moduli, by the same rule: what of a
    // deformation increment it gives the increment of the forces is elastic, the rest plastic.
    Matrix initial;
    initial.Resize(3, 3);
    for (const auto& fiber : fibers) {
        const double EA = fiber->GetMaterial()->GetInitialTangent() * fiber->GetArea();
        const double b[3] = {-fiber->GetY(), fiber->GetZ(), 1.0};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) initial(i, j) += EA * b[i] * b[j];
    }
    Invert(initial, initialFlexibility);
    force.Resize(3, 1);
    lastStep = -1;
}

void FiberSection::CopyFibers(const std::vector<Fiber*>& fiberList)
{
    assert(static_cast<int>(fiberList.size()) >= fiberCount);
    for (int i = 0; i < fiberCount; ++i) {
        assert(fiberList[static_cast<size_t>(i)] != nullptr);
        fibers.emplace_back(fiberList[static_cast<size_t>(i)]->GetCopy());
        fiberY.push_back(fibers.back()->GetY());
        fiberZ.push_back(fibers.back()->GetZ());
    }
    fiberYielded.assign(fibers.size(), 0);
}

Section* FiberSection::GetCopy(double L, double La, const EndStiffness&)
{
    std::string copyName = name;
    std::vector<Fiber*> list;
    for (const auto& fiber : fibers) list.push_back(fiber.get());
    return new FiberSection(copyName, L, La, fiberCount, list);
}

void FiberSection::SumStiffness()
{
    // The fibres' 3 x 3 stiffnesses added entry by entry, fibre after fibre.
    double* k = stiffness.Data();
    for (int e = 0; e < 9; ++e) k[e] = 0.0;
    for (const auto& fiber : fibers) {
        const double* f = fiber->GetStiffness().Data();
        if (!fallsAtInitial) {
            for (int e = 0; e < 9; ++e) k[e] += f[e];
            continue;
        }
        // A fibre taken at its initial modulus: its tangent's stiffness scaled to that modulus.
        Material& law = *fiber->GetMaterial();
        const double scale = law.FallsKeepingEveryState() ? law.GetInitialTangent() / law.GetTangent() : 1.0;
        for (int e = 0; e < 9; ++e) k[e] += f[e] * scale;
    }
}

bool FiberSection::TakeFalls(int step)
{
    if (fallsAtInitial) return false;
    const bool falling = std::any_of(fibers.begin(), fibers.end(),
                                     [](const auto& fiber) { return fiber->GetMaterial()->FallsKeepingEveryState(); });
    if (!falling) return false;
    fallsAtInitial = true;
    fallsStep = step;
    SumStiffness();
    FormFlexibility();
    return true;
}

void FiberSection::FormFlexibility() { flexibilityFloored = Invert(stiffness, flexibility); }

bool FiberSection::Invert(const Matrix& k, Matrix& inverse) const
{
    // Pivots of the elimination in diagonal order, the order in which the inverse takes them.
    const auto regular = [this](const Matrix& m) {
        double a[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) a[i][j] = m(i, j);
        for (int p = 0; p < 3; ++p) {
            if (!(std::fabs(a[p][p]) > 1e-9 * reference[p])) return false;
            for (int i = p + 1; i < 3; ++i) {
                const double f = a[i][p] / a[p][p];
                for (int j = p; j < 3; ++j) a[i][j] -= f * a[p][j];
            }
        }
        return true;
    };
    if (regular(k)) {
        inverse = k;
        inverse.InvertSelf();
        return false;
    }
    // The floored stiffness is formed in place of the inverse, which is then inverted.
    inverse = k;
    for (int i = 0; i < 3; ++i) inverse(i, i) += 1e-6 * reference[i];
    if (regular(inverse)) {
        inverse.InvertSelf();
        return true;
    }
    // Only a softening (negative) tangent can cancel the floor; fall back to the floor alone.
    inverse.Zero();
    for (int i = 0; i < 3; ++i) inverse(i, i) = 1.0 / (1e-6 * reference[i]);
    return true;
}

void FiberSection::GetEventFactor(double& factor, const Matrix& dD, double remainingFraction, int step)
{
    assert(dD.RowSize() == 3 && "deltaDeform.RowSize() == 3");
    factor = remainingFraction;
    const double d0 = dD(0, 0), d1 = dD(1, 0), d2 = dD(2, 0);
    for (size_t i = 0; i < fibers.size(); ++i) {
        const double de = d2 + fiberZ[i] * d1 - fiberY[i] * d0;
        fibers[i]->GetEventFactor(factor, de, factor, step);
    }
}

void FiberSection::UpdateState(const Matrix& dD, int step, double fraction)
{
    assert(dD.RowSize() == 3 && "deltaDeform.RowSize() == 3");
    // A new step takes the falling fibres at their tangents again.
    if (fallsAtInitial && step != fallsStep) fallsAtInitial = false;
    double* sum = force.Data();
    const double before[3] = {sum[0], sum[1], sum[2]};
    sum[0] = sum[1] = sum[2] = 0.0;
    bool reversed = false;
    // The section counts as yielded while any fibre does; a running count answers that after
    // each fibre's update without asking every fibre again.
    std::vector<char>& yielded = fiberYielded;
    int yieldedCount = 0;
    for (size_t i = 0; i < fibers.size(); ++i) {
        yielded[i] = fibers[i]->IsYielded() ? 1 : 0;
        yieldedCount += yielded[i];
    }
    const bool yieldedBefore = yieldedCount > 0;
    const double d0 = dD(0, 0), d1 = dD(1, 0), d2 = dD(2, 0);
    for (size_t i = 0; i < fibers.size(); ++i) {
        Fiber& fiber = *fibers[i];
        const double de = d2 + fiberZ[i] * d1 - fiberY[i] * d0;
        fiber.UpdateState(de, step, fraction);
        const double* f = fiber.GetForce().Data();
        for (int c = 0; c < 3; ++c) sum[c] += f[c];
        const char now = fiber.IsYielded() ? 1 : 0;
        yieldedCount += now - yielded[i];
        yielded[i] = now;
        if (yieldedCount > 0 && fiber.GetMaterial()->GetStress() * de < 0.0 && step == lastStep) reversed = true;
        fiberStateCodes[i] = fiber.GetStateCode();
    }
    // The plastic part of the increment: what the elastic section would not deform under the
    // increment of the forces (plastic curvature = curvature - M / E I). It is counted for every
    // update in which a fibre yielded before or after, so that a fibre driven back to its onset
    // within a step gives back what it took, whatever the step size; an update elastic
    // throughout adds nothing (only round-off).
    const bool sectionYielded = yieldedBefore || yieldedCount > 0;
    const double dF[3] = {sum[0] - before[0], sum[1] - before[1], sum[2] - before[2]};
    const double* F0 = initialFlexibility.Data();
    for (int j = 0; j < 3; ++j) {
        const double d = fraction * dD(j, 0);
        deformations[static_cast<size_t>(j)] += d;
        if (!sectionYielded) continue;
        const double elastic = F0[3 * j] * dF[0] + F0[3 * j + 1] * dF[1] + F0[3 * j + 2] * dF[2];
        // What is left of an elastic increment is round-off, not a plastic deformation.
        const double rest = d - elastic;
        const double g = std::fabs(rest) > 1e-11 * std::max(std::fabs(d), std::fabs(elastic)) ? rest : 0.0;
        accumPlasticDeform[static_cast<size_t>(j)] += g;
        const bool positive = (g >= 0.0) != reversed;
        (positive ? posPlasticDeform : negPlasticDeform)[static_cast<size_t>(j)] += g;
    }
    SumStiffness();
    FormFlexibility();
    lastStep = step;
}

void FiberSection::CommitState()
{
    fallsAtInitial = false;
    for (const auto& fiber : fibers) fiber->CommitState();
    SumStiffness();
    FormFlexibility();
    lastStep = -1;
}

bool FiberSection::IsYielded()
{
    for (const auto& fiber : fibers)
        if (fiber->IsYielded()) return true;
    return false;
}

void FiberSection::Print(std::FILE* file)
{
    PrintNameAndType(file);
    // A section without fibres names none.
    const char* first = fibers.empty() ? "" : fibers.front()->GetName().c_str();
    const char* last = fibers.empty() ? "" : fibers.back()->GetName().c_str();
    std::fprintf(file, "NumFiber=%-5d FiberTagFirst=%-5s FiberTagLast=%-5s\n", fiberCount, first, last);
}

SectionProperties FiberSection::GetProperties()
{
    SectionProperties p;
    for (const auto& fiber : fibers) {
        const double a = fiber->GetArea();
        p.A += a;
        p.Iz += a * fiber->GetY() * fiber->GetY();
        p.Iy += a * fiber->GetZ() * fiber->GetZ();
    }
    p.J = p.Iz + p.Iy;
    return p;
}
