/*
 * Gives the element kinds their shared machinery: default answers for optional operations, the
 * link between element and system equations, and state determination by events. FillLocationArray
 * turns each node's row of the DOF table into equation numbers, and GatherGlobal later picks the
 * element's values out of a global vector with them; until the array is filled its zeros make
 * every gathered value 0. The Drive helpers cut an increment at the events a material or section
 * reports, updating the state share by share, and end the run through FailedToConverge when the
 * shares do not add up to the whole.
 */
#include "Element/Element.h"

#include "Link/OSigCategory.h"

#include "Material/Material.h"
#include "ModelPart/GroupData.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"
#include "Section/Section.h"
#include "Utility/Console.h"
#include "Utility/Matrix.h"
#include "Utility/NameText.h"

#include <cassert>
#include <cmath>
#include <cstdlib>
#include <ostream>

// The local DOF count comes before the global one, and the energy group before the force group;
// neighbours share a type, so a swapped call still compiles.
Element::Element(std::string t, int nNodes, int nLocal, int nGlobal, int nMaterials, int nSections, int geoK,
                 int outCode, std::string eGp, std::string fGp)
    : tag(NameText::Upper(t)), F_Gp(NameText::Upper(fGp)), E_Gp(NameText::Upper(eGp)), numNodes(nNodes),
      numGlobalDOF(nGlobal), GeoK(geoK), OutCode(std::abs(outCode)), locationArray(nGlobal, 0), NumLocalDOF(nLocal),
      numMaterials(nMaterials), numSections(nSections)
{
}

// Defaulted here rather than in the header, where Material and Section are only declared:
// destroying the unique_ptr vectors needs the complete types.
Element::~Element() = default;

double Element::GetLinearShare(const double* /*DisplacementIncrVector*/, int /*step*/) { return 0.0; }

void Element::SetElementLoadShare(double /*share*/) {}

double Element::GetResponse(int /*kind*/, int dof)
{
    assert(dof < this->NumLocalDOF && dof >= 0);
    (void)dof;
    return 0.0;
}

void Element::PrintDuctilityIndex(std::FILE* /*file*/, bool /*firstElement*/) {}

void Element::FillLocationArray(const Matrix& DOFIDTable, const std::vector<Node*>& modelNodes,
                                const std::vector<int>& dofsPerNode)
{
    // Decided once for the whole element: a single stale position sends every node to the search
    // by name.
    const bool kept = NodePositionsMatch(modelNodes);
    int k = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Node* node = nodes[i];
        std::size_t row = 0;
        if (kept)
            row = static_cast<std::size_t>(nodePositions[i]);
        else
            while (row < modelNodes.size() && !NameText::Same(modelNodes[row]->GetName(), node->GetName())) ++row;
        if (row >= modelNodes.size() || static_cast<int>(row) >= DOFIDTable.RowSize()) {
            if (recorder != nullptr) recorder->Fatal(Msg::kElementNodeNotInModel, tag, node->GetName());
            assert(false && "element node missing from the model");
            return;
        }
        for (int dof : dofsPerNode) {
            // Keeps k inside the location array. With two nodes, three DOFs each and numGlobalDOF
            // 6, the second node fills entries 3 to 5.
            if (k >= numGlobalDOF) return;
            locationArray[k++] = static_cast<int>(DOFIDTable(static_cast<int>(row), dof));
        }
    }
}

bool Element::NodePositionsMatch(const std::vector<Node*>& modelNodes) const
{
    // Compares node pointers, not names, so a different node object of the same name counts as a
    // mismatch.
    if (nodePositions.size() != nodes.size()) return false;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const int p = nodePositions[i];
        if (p < 0 || static_cast<std::size_t>(p) >= modelNodes.size() ||
            modelNodes[static_cast<std::size_t>(p)] != nodes[i])
            return false;
    }
    return true;
}

// Overwrites the slot with a new object without freeing what it pointed to before.
void Element::CreateOutputCategory(OSigCategory*& elemCtgry) { elemCtgry = new OSigCategory(tag, 0); }

namespace {

// A change of tangent above this reforms the element's stiffness.
constexpr double kTangentChange = 1e-8;
// The event-to-event loops: the share of the increment that counts as all of it, and the passes
// after which the run ends.
constexpr double kEventEnd = 0.99999999;
constexpr int kMaxPasses = 1000;

}  // namespace

bool Element::DriveMaterial(Material& material, double strainIncrement, int step) const
{
    // Read before the loop because the updates move the tangent; only the two ends are compared,
    // so a change that reverses within the increment goes unreported.
    const double Et0 = material.GetTangent();
    double h = 0.0;
    int passes = 0;
    // h is the share of the whole increment already taken, and f is also a share of the whole, not
    // of the rest: factors 0.4 and then 0.6 bring h to 1.0 in two passes.
    do {
        if (++passes > kMaxPasses) MaterialFailedToConverge(material, step);
        double f = 0.0;
        material.GetEventFactor(f, strainIncrement, 1.0 - h, step);
        material.UpdateState(strainIncrement, step, f);
        h += f;
    } while (h < kEventEnd);
    return std::fabs(Et0 - material.GetTangent()) > kTangentChange;
}

bool Element::CommitMaterial(Material& material)
{
    const double Et0 = material.GetTangent();
    material.CommitState();
    return std::fabs(Et0 - material.GetTangent()) > kTangentChange;
}

void Element::MaterialFailedToConverge(const Material& material, int step) const
{
    FailedToConverge(false, material.GetName(), step);
}

void Element::DriveSection(Section& section, const Matrix& deformationIncrement, int step) const
{
    if (section.IsLinearForGood()) {
        // No event ahead: the whole increment at once, as the first pass would take it.
        section.UpdateState(deformationIncrement, step, 1.0);
        return;
    }
    double h = 0.0;
    int passes = 0;
    // The end test is negated so that a NaN share keeps looping until the pass limit ends the run,
    // rather than counting as a finished increment.
    do {
        if (++passes > kMaxPasses) SectionFailedToConverge(section, step);
        double f = 0.0;
        section.GetEventFactor(f, deformationIncrement, 1.0 - h, step);
        section.UpdateState(deformationIncrement, step, f);
        h += f;
        // A drop the member cannot follow: no fraction of the increment leads anywhere.
        if (section.CannotFollowDrop()) SectionFailedToConverge(section, step);
    } while (!(h > kEventEnd));
}

void Element::SectionFailedToConverge(const Section& section, int step) const
{
    FailedToConverge(true, section.GetName(), step);
}

void Element::FailedToConverge(bool section, const std::string& name, int step) const
{
    // On the error stream, then in the echo with the step; the stop names the step where the
    // message on the screen does.
    if (section) {
        Console::Say(Msg::kSectionFailed, name, tag, step);
        Format::StopPlace place;
        place.step = step;
        Console::Fatal(place, Msg::kSectionFailedInEcho, name, tag, step);
    }
    Console::Say(Msg::kMaterialFailed, name, tag);
    Console::Fatal(Msg::kMaterialFailedInEcho, name, tag, step);
}

void Element::AddToEnergyGroup(GroupData& groupData, double dW) const
{
    if (NameText::IsNoGroup(E_Gp)) return;
    const int g = groupData.FindEnergyGroup(E_Gp);
    // A group name the model does not know gives a negative index, and the energy is then left out
    // of the group sums.
    if (g >= 0) groupData.energySum[static_cast<std::size_t>(g)] += dW;
}

void Element::GatherGlobal(const double* global, double* local) const
{
    for (int i = 0; i < numGlobalDOF; ++i) {
        // Equation numbers start at 1: 7 reads global[6], while 0 marks a DOF without an equation.
        const int n = locationArray[static_cast<std::size_t>(i)];
        local[i] = n > 0 ? global[n - 1] : 0.0;
    }
}

void Element::ScaledInto(const Matrix& in, double s, Matrix& out)
{
    // Each entry depends only on its own counterpart, so in and out may be the same matrix.
    for (int i = 0; i < in.RowSize(); ++i)
        for (int j = 0; j < in.ColSize(); ++j) out(i, j) = in(i, j) * s;
}

bool Element::HandsOutUnloadingStiffness() const
{
    for (const std::unique_ptr<Section>& section : sections)
        if (section && section->HandsOutUnloadingStiffness()) return true;
    return false;
}

int Element::ShearMechanismPlane(double& kept) const
{
    // Section order decides which mechanism is reported; an empty slot counts as having none.
    for (const std::unique_ptr<Section>& section : sections) {
        const int plane = section ? section->ShearMechanismPlane(kept) : -1;
        if (plane >= 0) return plane;
    }
    return -1;
}
