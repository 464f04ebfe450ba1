#include "Element/Element.h"

#include "AnalysisMethod/OSigCategory.h"

#include "Material/Material.h"
#include "Section/Section.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"
#include "Utility/Matrix.h"
#include "Utility/NameText.h"

#include <cassert>
#include <cstdlib>

Element::Element(std::string t, int nNodes, int nLocal, int nGlobal, int nMaterials, int nSections, int geoK, int outCode,
                 std::string eGp, std::string fGp)
    : tag(NameText::Upper(t)), F_Gp(NameText::Upper(fGp)), E_Gp(NameText::Upper(eGp)), numNodes(nNodes),
      numGlobalDOF(nGlobal), GeoK(geoK), OutCode(std::abs(outCode)), locationArray(nGlobal, 0), NumLocalDOF(nLocal),
      numMaterials(nMaterials), numSections(nSections)
{
}

Element::~Element()
{
    for (std::size_t k = 0; k < materials.size() && static_cast<int>(k) < numMaterials; ++k) delete materials[k];
    for (std::size_t k = 0; k < sections.size() && static_cast<int>(k) < numSections; ++k) delete sections[k];
}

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
            if (recorder != nullptr)
                recorder->Fatal("End Node assigned error in Element ", tag, "!\n", "Node: ", node->GetName(),
                                " doesn't exist!\nExit execute!");
            assert(false && "element node missing from the model");
            return;
        }
        for (int dof : dofsPerNode) {
            if (k >= numGlobalDOF) return;
            locationArray[k++] = static_cast<int>(DOFIDTable(static_cast<int>(row), dof));
        }
    }
}

bool Element::NodePositionsMatch(const std::vector<Node*>& modelNodes) const
{
    if (nodePositions.size() != nodes.size()) return false;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const int p = nodePositions[i];
        if (p < 0 || static_cast<std::size_t>(p) >= modelNodes.size() || modelNodes[static_cast<std::size_t>(p)] != nodes[i])
            return false;
    }
    return true;
}

void Element::CreateOutputCategory(OSigCategory*& elemCtgry) { elemCtgry = new OSigCategory(tag, 0); }
