#include "Analyst/SpaceAnalyst.h"

#include "Commander/AnalysisCtrlCommander.h"
#include "ModelBuilder/SpaceModelBuilder.h"

#include "Constraint/Constraint.h"
#include "DOFNumberer/PlainNumberer.h"
#include "DOFNumberer/RCMNumberer.h"
#include "Element/Element.h"
#include "Model/SpaceModel.h"
#include "Model/Spring.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"
#include "Utility/NameText.h"

#include <algorithm>

SpaceAnalyst::SpaceAnalyst(SpaceModel& m, SpaceModelBuilder& b, Recorder& r, float* time, volatile bool* ready,
                           OSigCategory** category, std::intptr_t* window)
    : model(m), builder(b), recorder(r), testTime(time), dataReady(ready), oSigCategory(category), hostWindow(window)
{
    // The numbering needs at least one node; until the analyses themselves run here, a model
    // without nodes is left unnumbered.
    if (model.numNodes > 0) ChooseNumbering();
    // The control data apply to every analysis, whatever their place among the analysis lines.
    for (const auto& command : builder.GetControlDataCommands()) command->Execute(*this);
}

SpaceAnalyst::~SpaceAnalyst() = default;

void SpaceAnalyst::SetNumberer(std::unique_ptr<DOFNumberer> n) { numberer = std::move(n); }

void SpaceAnalyst::ChooseNumbering()
{
    SetNumberer(std::make_unique<PlainNumberer>(recorder));
    NumberEquations();
    const int plainSize = storageSize;
    SetNumberer(std::make_unique<RCMNumberer>(recorder));
    NumberEquations();
    if (plainSize < storageSize) {
        SetNumberer(std::make_unique<PlainNumberer>(recorder));
        NumberEquations();
    }
}

void SpaceAnalyst::NumberEquations()
{
    numberer->Number(numEquations, model.nodes, model.elements, model.constraints);
    numberer->SetLocationArrays(model.elements, model.numElements, model.nodes);
    if (numEquations == 0)
        recorder.Fatal("No free degree of freedom exists! Please check nodal data", "!\nExit execute!");
    columnTop.assign(numEquations, 0);
    KAddressIndex.assign(numEquations, 0);
    ComputeSkyline();
}

void SpaceAnalyst::ComputeSkyline()
{
    const int n = numEquations;
    columnTop.assign(n, 0);
    KAddressIndex.assign(n, 0);
    for (int i = 0; i < n; ++i) columnTop[i] = i + 1;
    auto lower = [&](int equation, int row) {
        if (equation >= 1 && equation <= n && row >= 1) columnTop[equation - 1] = std::min(columnTop[equation - 1], row);
    };

    // Elements: every equation of an element reaches up to the element's smallest equation.
    for (const Element* element : model.elements) {
        const std::vector<int>& LM = element->GetLocationArray();
        int m = 0;
        for (int e : LM)
            if (e >= 1 && (m == 0 || e < m)) m = e;
        if (m == 0) continue;
        for (int e : LM)
            if (e >= 1) lower(e, m);
    }

    const Matrix& table = numberer->GetDOFIDTable();
    const int numNodes = std::min(static_cast<int>(model.nodes.size()), table.RowSize());

    // Diaphragms: UX, UZ and RY of master and slave couple with one another.
    for (const Constraint* constraint : model.constraints) {
        constraint->CheckNodes(numNodes, recorder);
        int master = 0;
        constraint->GetMaster(master);
        std::vector<int> slaves(constraint->GetNumSlaves());
        if (!slaves.empty()) constraint->GetSlaves(slaves.data());
        for (int slave : slaves) {
            int eq[6], m = 0;
            for (int k = 0; k < 3; ++k) {
                eq[k] = static_cast<int>(table(master, 2 * k));
                eq[k + 3] = static_cast<int>(table(slave, 2 * k));
            }
            for (int e : eq)
                if (e >= 1 && (m == 0 || e < m)) m = e;
            for (int e : eq) lower(e, m);
        }
    }

    // Springs: every coupling term whose two DOFs have equations takes its place in the column
    // of the larger equation (the assembly adds exactly these terms).
    for (const Spring* spring : model.springs) {
        int node = 0;
        while (node < numNodes && !NameText::Same(model.nodes[node]->GetName(), spring->GetName())) ++node;
        if (node >= numNodes)
            recorder.Fatal("Spring assigned error!\n", "Node: ", spring->GetName(), " doesn't exist!\nExit execute!");
        for (int i = 1; i < 6; ++i) {
            const int I = static_cast<int>(table(node, i));
            if (I < 1) continue;
            for (int j = 0; j < i; ++j) {
                const int J = static_cast<int>(table(node, j));
                if (J < 1 || !Spring::IsCoupling(spring->GetStiffness(i, j))) continue;
                lower(std::max(I, J), std::min(I, J));
            }
        }
    }

    storageSize = 0;
    maxColumnHeight = 0;
    for (int i = 0; i < n; ++i) {
        const int height = i - columnTop[i] + 2;
        storageSize += height;
        KAddressIndex[i] = storageSize - i - 1;
        maxColumnHeight = std::max(maxColumnHeight, height);
    }
}

void SpaceAnalyst::Analyze() {}

int SpaceAnalyst::GetDuration(float& /*duration*/) { return -1; }

int SpaceAnalyst::GetNextDisp(float& /*displacement*/, int /*iDof*/) { return -1; }

int SpaceAnalyst::SetExpRestoringForce(float /*force*/, int /*iDof*/) { return -1; }

int SpaceAnalyst::PrepareOSigInfo() { return -1; }

int SpaceAnalyst::GetOSigValue(float& /*value*/, OSigSel /*selection*/) { return -1; }

int SpaceAnalyst::GetNDof(int& count)
{
    count = numEquations;
    return 1;
}
