#pragma once

// A small frame model for the beam-column tests: nodes with restraints, BeamColumn elements on
// section prototypes, dense assembly of the free DOFs and a direct solve.

#include "../Model/ModelTestSupport.h"
#include "Element/BeamColumn.h"
#include "LoadPattern/ElemLoadCase.h"
#include "Material/Elastic.h"
#include "ModelPart/GroupData.h"
#include "Node/SpaceNode.h"
#include "Section/BCSection.h"
#include "Utility/Matrix.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

struct FrameFixture {
    // Adds a node; fixed lists the restrained DOFs (true = restrained).
    SpaceNode* AddNode(const std::string& name, double x, double y, double z, std::array<bool, 6> fixed = {})
    {
        nodes.push_back(std::make_unique<SpaceNode>(name, x, y, z));
        restraints.push_back(fixed);
        return nodes.back().get();
    }
    SpaceNode* Node(int k) { return nodes[static_cast<size_t>(k)].get(); }

    // An elastic BCSection prototype (one material for every spring).
    Section* ElasticSection(double E, double nu, double A, double Iz, double Iy, double J, double Avy, double Avz)
    {
        std::string materialName = "elastic";
        materials.push_back(std::make_unique<Elastic>(materialName, E, nu));
        std::string name = "sec" + std::to_string(sections.size());
        // The section moduli equal the second moments (only the elastic response is used).
        const SectionProperties p{.A = A, .Iz = Iz, .Iy = Iy, .Sz = Iz, .Sy = Iy, .J = J, .Avy = Avy, .Avz = Avz};
        sections.push_back(
            std::make_unique<BCSection>(name, std::vector<Material*>(5, materials.back().get()), nullptr, p));
        return sections.back().get();
    }

    BeamColumn* AddElement(int i, int j, Section* section, RigidEndZone* rez = nullptr, double phiY = 0.0,
                           ElemLoadCase* loadCase = nullptr, double lFac = 0.0, EndStiffness c = {}, int geoK = 0)
    {
        elements.push_back(std::make_unique<BeamColumn>("e" + std::to_string(elements.size() + 1), Node(i), Node(j),
                                                        section, rez, geoK, 1, loadCase, lFac, c, "0", "0", phiY,
                                                        cap.recorder.get()));
        return elements.back().get();
    }

    // Numbers the free DOFs node by node and gives every element its location array.
    void Number()
    {
        table.Resize(static_cast<int>(nodes.size()), 6);
        neq = 0;
        for (size_t n = 0; n < nodes.size(); ++n)
            for (int d = 0; d < 6; ++d)
                table(static_cast<int>(n), d) = restraints[n][static_cast<size_t>(d)] ? 0 : ++neq;
        std::vector<::Node*> list;
        for (auto& n : nodes) list.push_back(n.get());
        for (auto& e : elements) e->SetLocationArray(table, list);
    }
    int Equation(int node, int dof) const { return static_cast<int>(table(node, dof)); }

    Matrix Tangent()
    {
        Matrix K;
        K.Resize(neq, neq);
        for (auto& e : elements) {
            const Matrix& k = e->GetTangentStiffness();
            const auto& la = e->GetLocationArray();
            for (int a = 0; a < 12; ++a)
                for (int b = 0; b < 12; ++b)
                    if (la[a] > 0 && la[b] > 0) K(la[a] - 1, la[b] - 1) += k(a, b);
        }
        return K;
    }
    // Scatter of each element's 12 x 1 vector given by get.
    template <class Get>
    Matrix Sum(Get get)
    {
        Matrix v;
        v.Resize(neq, 1);
        for (auto& e : elements) {
            const Matrix& f = get(*e);
            const auto& la = e->GetLocationArray();
            for (int a = 0; a < 12; ++a)
                if (la[a] > 0) v(la[a] - 1, 0) += f(a, 0);
        }
        return v;
    }
    Matrix ElementLoads()
    {
        return Sum([](BeamColumn& e) -> const Matrix& { return e.GetElementLoadVector(); });
    }
    Matrix ResistingForces()
    {
        return Sum([](BeamColumn& e) -> const Matrix& { return e.GetResistingForce(); });
    }
    // Solves the tangent system for the load and drives every element with the result.
    Matrix SolveAndApply(const Matrix& P, int step = 1)
    {
        Matrix du = Tangent().Inverse() * P;
        Apply(du, step);
        return du;
    }
    void Apply(const Matrix& du, int step = 1)
    {
        Update(du, step);
        Commit();
    }
    // State determination without commit (one iteration of a step).
    void Update(const Matrix& du, int step)
    {
        for (auto& e : elements) e->UpdateStaticState(strainEnergy, groups, modified, du.Data(), step);
        total = total.RowSize() == 0 ? du : total + du;
    }
    void Commit()
    {
        for (auto& e : elements) e->CommitState();
    }
    double U(int node, int dof) const
    {
        const int eq = Equation(node, dof);
        return eq > 0 && total.RowSize() > 0 ? total(eq - 1, 0) : 0.0;
    }
    Matrix Unit(int node, int dof, double value) const
    {
        Matrix P;
        P.Resize(neq, 1);
        P(Equation(node, dof) - 1, 0) = value;
        return P;
    }

    CapturedRecorder cap;
    std::vector<std::unique_ptr<SpaceNode>> nodes;
    std::vector<std::array<bool, 6>> restraints;
    std::vector<std::unique_ptr<Material>> materials;
    std::vector<std::unique_ptr<Section>> sections;
    std::vector<std::unique_ptr<BeamColumn>> elements;
    Matrix table;
    Matrix total;
    int neq = 0;
    GroupData groups;
    double strainEnergy = 0.0;
    bool modified = false;
};

constexpr std::array<bool, 6> kFixed = {true, true, true, true, true, true};
constexpr std::array<bool, 6> kFree = {false, false, false, false, false, false};
