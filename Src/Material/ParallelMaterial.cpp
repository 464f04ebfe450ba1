/*
 * Moves a set of materials through one common strain increment and adds up their answers.
 * GetEventFactor finds what fraction of the increment can be taken, UpdateState takes it and
 * rebuilds the summed stress, and CommitState closes the step. Between commits, lastStep ties
 * together the updates of one step so that a change of direction can be recognised.
 */
#include "Material/ParallelMaterial.h"

#include <algorithm>
#include <cassert>

ParallelMaterial::ParallelMaterial(std::string& nameText, const std::vector<Material*>& materials) : Material(nameText)
{
    typeWord = "Parallel";
    for (Material* m : materials) {
        assert(m != nullptr);
        parts.emplace_back(m->GetCopy());
    }
}

Material* ParallelMaterial::GetCopy()
{
    std::vector<Material*> materials;
    for (const auto& p : parts) materials.push_back(p.get());
    std::string copyName = name;
    return new ParallelMaterial(copyName, materials);
}

double ParallelMaterial::GetInitialTangent()
{
    double sum = 0.0;
    for (const auto& p : parts) sum += p->GetInitialTangent();
    return sum;
}

double ParallelMaterial::GetTangent()
{
    double sum = 0.0;
    for (const auto& p : parts) sum += p->GetTangent();
    return sum;
}

bool ParallelMaterial::KeepsEveryState() const
{
    return std::all_of(parts.begin(), parts.end(), [](const auto& part) { return part->KeepsEveryState(); });
}

double ParallelMaterial::GetPoissonRatio()
{
    double sum = 0.0;
    const double n = static_cast<double>(parts.size());
    // Dividing inside the loop means that nothing is divided when there are no parts; the result
    // is then 0.
    for (const auto& p : parts) sum += p->GetPoissonRatio() / n;
    return sum;
}

double ParallelMaterial::GetYieldStrength()
{
    double sum = 0.0;
    for (const auto& p : parts) sum += p->GetYieldStrength();
    return sum;
}

bool ParallelMaterial::IsYielded()
{
    for (const auto& p : parts)
        if (p->IsYielded()) return true;
    return false;
}

void ParallelMaterial::GetEventFactor(double& factor, double strainIncrement, double remainingFraction, int step)
{
    // Each part may only lower the fraction found so far: the smallest event fraction wins.
    factor = remainingFraction;
    for (const auto& p : parts) {
        const double offered = factor;
        p->GetEventFactor(factor, strainIncrement, offered, step);
    }
}

void ParallelMaterial::UpdateState(double strainIncrement, int step, double fraction)
{
    strain += strainIncrement * fraction;
    // Asked before the parts move, so the state at the start of this piece decides whether it
    // counts as plastic; stress is still the earlier sum here too.
    if (IsYielded()) {
        const double l = strainIncrement * fraction;
        plasticStrain += l;
        // A reversal within the same step takes plastic strain back from the side it went to.
        const bool retracing = step == lastStep && strainIncrement * stress < 0.0;
        // With stress above 0 and a second piece of -0.001 in the same step, retracing is true and
        // posPlasticStrain falls by 0.001; in a new step negPlasticStrain takes it.
        if ((l >= 0.0) != retracing)
            posPlasticStrain += l;
        else
            negPlasticStrain += l;
    }
    double sum = 0.0;
    for (const auto& p : parts) {
        p->UpdateState(strainIncrement, step, fraction);
        sum += p->GetStress();
    }
    stress = sum;
    lastStep = step;
}

void ParallelMaterial::CommitState()
{
    for (const auto& p : parts) p->CommitState();
    // With -1 here, the first update of the next step cannot count as retracing, given step
    // numbers from 0 up.
    lastStep = -1;
}

void ParallelMaterial::GetParameters(double*, int& count) { count = 0; }

void ParallelMaterial::Print(std::FILE* file)
{
    PrintNameAndType(file);
    for (const auto& p : parts) std::fprintf(file, "  %-s", p->GetName().c_str());
    std::fprintf(file, "\n");
}
