#pragma once

// Shared fixtures of the model, numbering, assembly and tracer tests: a recorder writing into a
// temporary folder with the console captured, and a small two-node axial spring element.

#include "Element/Element.h"
#include "ModelPart/GroupData.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"
#include "Utility/Console.h"
#include "Utility/Matrix.h"
#include "support/EngineRun.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

// A recorder on "<temp>/MODEL" with standard output and the error stream captured.
class CapturedRecorder {
public:
    CapturedRecorder() : folder(MakeTemporaryFolder()), path((folder / "MODEL").string())
    {
        Console::SetStreams(&out, &err);
        recorder = std::make_unique<Recorder>(path);
    }
    ~CapturedRecorder()
    {
        recorder.reset();
        Console::SetStreams(nullptr, nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::string Echo()
    {
        std::fflush(recorder->echoFile);
        return ReadFileText(folder / "MODEL.Echo");
    }
    // Text written into the echo file by fn.
    template <class Fn>
    std::string EchoOf(Fn fn)
    {
        const std::string before = Echo();
        fn(recorder->echoFile);
        return Echo().substr(before.size());
    }

    std::filesystem::path folder;
    std::string path;
    std::ostringstream out, err;
    std::unique_ptr<Recorder> recorder;
};

// Two-node spring of stiffness k along the unit direction (cx, cy, cz), acting on the three
// translations of each node: 6 global DOFs (UX, UY, UZ at I, then at J).
class AxialSpringElement : public Element {
public:
    AxialSpringElement(std::string tag, Node* i, Node* j, double k, double cx = 1, double cy = 0, double cz = 0,
                       std::string eGp = "0", std::string fGp = "0", Recorder* rec = nullptr)
        : Element(std::move(tag), 2, 1, 6, 0, 0, 0, 1, std::move(eGp), std::move(fGp)), stiffness(k)
    {
        nodes = {i, j};
        recorder = rec;
        typeWord = "AxialSpring";
        const double c[3] = {cx, cy, cz};
        K.Resize(6, 6);
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) {
                const double v = k * c[a] * c[b];
                K(a, b) = v;
                K(a + 3, b + 3) = v;
                K(a, b + 3) = -v;
                K(a + 3, b) = -v;
            }
        force.Resize(6, 1);
        loadVector.Resize(6, 1);
        deviceForce.Resize(6, 1);
        dampingForce.Resize(6, 1);
    }

    void SetLocationArray(const Matrix& table, const std::vector<Node*>& modelNodes) override
    {
        FillLocationArray(table, modelNodes, {0, 1, 2});
    }

    void UpdateStaticState(double& strainEnergy, GroupData& groups, bool& KModified, const double* dU,
                           int step) override
    {
        lastStep = step;
        Matrix d;
        d.Resize(6, 1);
        for (int k = 0; k < 6; ++k) d(k, 0) = locationArray[k] >= 1 ? dU[locationArray[k] - 1] : 0.0;
        const Matrix f0 = force;
        force += K * d;
        double dW = 0;
        for (int k = 0; k < 6; ++k) dW += 0.5 * (f0(k, 0) + force(k, 0)) * d(k, 0);
        strainEnergy += dW;
        const int g = groups.FindEnergyGroup(E_Gp);
        if (g >= 0) groups.energySum[g] += dW;
        if (raiseK) KModified = true;
        ++updates;
    }

    void UpdateDynamicState(double& strainEnergy, double& dampingEnergy, GroupData& groups, bool& KModified,
                            bool& CModified, const double* dU, const double* /*V*/, const double* /*dV*/, double coefK,
                            double coefK0, int step) override
    {
        UpdateStaticState(strainEnergy, groups, KModified, dU, step);
        dampingEnergy += 1.0;
        lastCoefK = coefK;
        lastCoefK0 = coefK0;
        lastTimeStep = timeStep;
        if (raiseK) CModified = true;
    }

    void CommitState() override { ++commits; }
    void UpdateEnvelope(double t) override { lastEnvelope = t; }

    const Matrix& GetInitialStiffness() override { return K; }
    const Matrix& GetTangentStiffness() override { return K; }
    const Matrix& GetStiffnessChange() override
    {
        change = K * 0.5;
        return change;
    }
    const Matrix& GetDampingMatrix(double a, double b) override
    {
        work = K * (a + b);
        return work;
    }
    const Matrix& GetDampingChange(double a) override
    {
        work = K * a;
        return work;
    }
    const Matrix& GetGeometricStiffness() override
    {
        work = K * 0.1;
        return work;
    }
    const Matrix& GetTotalGeometricStiffness() const override
    {
        static const Matrix none;  // its geometric switch is off
        return none;
    }
    const Matrix& GetResistingForce() override { return force; }
    const Matrix& GetDampingForce() override { return dampingForce; }
    const Matrix& GetDeviceForce() override { return deviceForce; }
    const Matrix& GetElementLoadVector() override { return loadVector; }
    bool IsStiffnessModified() const override { return modified; }
    bool IsDampingModified() const override { return modified; }

    // Output: the record holds the time or step and the axial force at node J; no text.
    void FillResultRecord(ResultRecord& record, double t) override
    {
        record[0] = t;
        record[1] = force(3, 0);
    }
    void PrintResponse(std::FILE*, bool) override {}
    void PrintEnvelope(std::FILE*, bool) override {}
    void PrintHistoryLine(std::FILE*, const double*, bool) override {}
    void PrintDefinition(std::FILE*) override {}

    void SetGeoK(int value) { GeoK = value; }

    double stiffness;
    Matrix K, change, work, force, loadVector, deviceForce, dampingForce;
    bool modified = false;
    bool raiseK = false;
    int updates = 0, commits = 0, lastStep = -1;
    double lastEnvelope = -1, lastCoefK = 0, lastCoefK0 = 0, lastTimeStep = 0;
};

#include "Analyst/SpaceAnalyst.h"
#include "Inputer/Inputer.h"
#include "Model/SpaceModel.h"
#include "ModelBuilder/SpaceModelBuilder.h"
#include "Node/SpaceNode.h"
#include "Node/SpaceRestraint.h"

#include <array>

// A model under construction with its recorder, and an analyst on it when asked for.
class ModelFixture {
public:
    ModelFixture() : model(*cap.recorder) {}

    // Adds a node; codes default to all free.
    SpaceNode* AddNode(const std::string& name, double x, double y, double z,
                       std::array<std::string, 6> codes = {"0", "0", "0", "0", "0", "0"})
    {
        auto* node = new SpaceNode(name, x, y, z);
        model.AddNode(node);
        auto* r = new SpaceRestraint(name, codes);
        model.AddDOF(r);
        node->SetDOF(r);
        return node;
    }

    AxialSpringElement* AddSpring(const std::string& tag, int i, int j, double k, double cx = 1, double cy = 0,
                                  double cz = 0)
    {
        auto* e =
            new AxialSpringElement(tag, model.nodes[i], model.nodes[j], k, cx, cy, cz, "0", "0", cap.recorder.get());
        model.AddElement(e);
        return e;
    }

    // An analyst on the model that has numbered the equations and created the solver parts (it
    // reads no command and writes no file).
    SpaceAnalyst& Analyst()
    {
        if (!analyst) {
            inputer = std::make_unique<NoInput>();
            builder = std::make_unique<SpaceModelBuilder>(cap.path, *inputer, *cap.recorder);
            analyst = std::make_unique<SpaceAnalyst>(model, *builder, *cap.recorder, SpaceAnalyst::EquationsOnly{});
        }
        return *analyst;
    }

    // Table entry (node, dof) as an integer.
    static int Eq(const Matrix& table, int node, int dof) { return static_cast<int>(table(node, dof)); }

    struct NoInput : Inputer {
        void ReadCommands(TokenArrayList&) override {}
        const std::string& GetTitle() const override { return empty; }
        const std::string& GetForceUnit() const override { return empty; }
        const std::string& GetLengthUnit() const override { return empty; }
        std::string empty;
    };

    CapturedRecorder cap;
    SpaceModel model;
    std::unique_ptr<NoInput> inputer;
    std::unique_ptr<SpaceModelBuilder> builder;
    std::unique_ptr<SpaceAnalyst> analyst;
};

// Fixed in all but the listed DOFs.
inline std::array<std::string, 6> FreeOnly(std::initializer_list<int> freeDofs)
{
    std::array<std::string, 6> codes = {"-1", "-1", "-1", "-1", "-1", "-1"};
    for (int d : freeDofs) codes[d] = "0";
    return codes;
}
