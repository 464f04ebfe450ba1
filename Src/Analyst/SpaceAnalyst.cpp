/*
 * Prepares and drives a structural analysis run: numbers the degrees of freedom, lays out the
 * stiffness profile, then runs the analysis methods one after another. Numbering comes first
 * because numEquations, storageSize and KAddressIndex size and address the equation system,
 * builders and solvers. Input commands then fill the list of methods, on which the echo header,
 * the output totals and the result files depend. Analyze walks that list with a shared equation
 * system and solver, so what one method leaves there can reach the next. ExportS2K stands apart:
 * it writes the model's geometry without using the equations.
 */
#include "Analyst/SpaceAnalyst.h"

#include "AnalysisMethod/AnalysisMethod.h"
#include "AnalysisMethod/PreAnalysis.h"

#include "Constraint/Constraint.h"
#include "ConstraintHandler/PenaltyConstraintHandler.h"
#include "DOFNumberer/PlainNumberer.h"
#include "DOFNumberer/RCMNumberer.h"
#include "Element/Element.h"
#include "Format/TextFormat.h"
#include "LoadPattern/ElemLoadCase.h"
#include "LoadPattern/ElementLoad.h"
#include "LoadPattern/LoadPattern.h"
#include "Loader/NodalForceLoader.h"
#include "Material/Material.h"
#include "Model/SpaceModel.h"
#include "Model/Spring.h"
#include "ModelPart/RigidEndZone.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"
#include "Section/Fiber.h"
#include "Section/InteractionSurface.h"
#include "Section/Section.h"
#include "Solver/GaussSolver.h"
#include "Solver/SubSpaceMethod.h"
#include "SystemEQBuilder/SpaceKBuilder.h"
#include "SystemEQBuilder/SpaceMBuilder.h"
#include "SystemEquation/SpaceSysEquation.h"
#include "Utility/Console.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <unordered_map>
#include <utility>

SpaceAnalyst::SpaceAnalyst(SpaceModel& m, AnalystCommands& c, Recorder& r, EquationsOnly)
    : spaceModel(m), commands(c), recorder(r)
{
    // The base class holds its own pointer beside the spaceModel reference; both must name the
    // same model.
    model = &m;
    PrepareEquations();
}

SpaceAnalyst::SpaceAnalyst(SpaceModel& m, AnalystCommands& c, Recorder& r, float* time, std::atomic<bool>* ready,
                           OSigCategory** category, HostLink** window)
    : spaceModel(m), commands(c), recorder(r)
{
    model = &m;
    testTime = time;
    dataReady = ready;
    oSigCategory = category;
    hostWindow = window;
    PrepareEquations();
    // The control data apply to every analysis, whatever their place among the analysis lines.
    for (AnalystCommand* command : commands.ControlDataLines()) command->ExecuteOn(*this, recorder);
    // Must precede the steps below: the method counts, the echoed method list and the output
    // totals are all taken from what these commands add.
    ReadAnalysisCommands();
    numMethods = numLinearMethods + numModalMethods + numStaticMethods + numDynamicMethods;
    WriteEchoHeader();
    CountOutputSteps();
    OpenResultFiles();
}

// Drops the pre-step first, since it was given raw pointers to the numberer, the equation system,
// the builder and the solver. The destructor is defined here because the header only
// forward-declares PreAnalysis, and unique_ptr needs the complete type to delete it.
SpaceAnalyst::~SpaceAnalyst() { preAnalysis.reset(); }

void SpaceAnalyst::PrepareEquations()
{
    // Everything below takes its size or addresses from the numbering chosen here, so this call
    // cannot move down.
    ChooseNumbering();
    sysEquation = std::make_unique<SpaceSysEquation>(numEquations, storageSize, recorder);
    kBuilder = std::make_unique<SpaceKBuilder>(KAddressIndex, recorder);
    kBuilder->SetSystem(sysEquation.get());
    mBuilder = std::make_unique<SpaceMBuilder>(recorder);
    constraintHandler = std::make_unique<PenaltyConstraintHandler>(KAddressIndex, recorder);
    loader = std::make_unique<NodalForceLoader>(recorder);
    // The solvers receive the bare data pointer of KAddressIndex. Numbering again after this point
    // reassigns that vector and may move its storage, so the equations must be final by now.
    solver = std::make_unique<GaussSolver>(KAddressIndex.data(), numEquations, recorder);
    // The callback captures this, so the solver must not call it once the analyst is gone.
    solver->SetEquationNamer([this](int equation) { return EquationName(equation); });
    eigenSolver = std::make_unique<SubSpaceMethod>(KAddressIndex.data(), numEquations, recorder);
}

// Finds the owner of an equation by scanning the DOF ID table node by node; the first match wins.
// The table counts equations from 1 and the argument from 0, so equation 0 is looked up as ID 1.
// An equation that no listed node carries gives an empty result.
GaussSolver::EquationNode SpaceAnalyst::EquationName(int equation) const
{
    static const char* const dofs[6] = {"UX", "UY", "UZ", "RX", "RY", "RZ"};
    const Matrix& table = numberer->GetDOFIDTable();
    const int rows = std::min(table.RowSize(), static_cast<int>(spaceModel.nodes.size()));
    for (int node = 0; node < rows; ++node)
        for (int dof = 0; dof < 6; ++dof)
            if (static_cast<int>(table(node, dof)) == equation + 1)
                return {spaceModel.nodes[node]->GetName(), dofs[dof]};
    return {};
}

void SpaceAnalyst::ReadAnalysisCommands()
{
    for (AnalystCommand* command : commands.AnalysisLines()) {
        command->ExecuteOn(*this, recorder);
        // Only entries beyond the old length get the new word, so earlier methods keep theirs. If
        // two methods are present and this command adds a third, entry 2 alone takes its word; a
        // command that adds nothing changes nothing.
        methodWords.resize(methods.size(), command->Method());
    }
    if (methods.empty()) recorder.Fatal(Msg::kNoAnalysis);
}

// Adds each method's counts to the member totals by key and passes over keys it does not know. The
// totals are not reset here, so a second call would count every method twice.
void SpaceAnalyst::CountOutputSteps()
{
    for (const auto& method : methods) {
        const std::map<std::string, int> counts = method->GetOutputCounts();
        for (const auto& [key, value] : counts) {
            if (key == "elementOut")
                elementOutputSteps += value;
            else if (key == "nodeOut")
                nodeOutputSteps += value;
            else if (key == "energyOut")
                energyOutputSteps += value;
            else if (key == "forcegroupOut")
                forceGroupOutputSteps += value;
        }
    }
    // The node and element totals are bounded by the chunk files when the result files are
    // opened; the energy and force-group totals only by the 32-bit fields of the step totals.
    if (numDynamicMethods + numLinearMethods + numStaticMethods == 0) return;
    // The kinds of the step totals: 2 energy, 3 force-group.
    const std::pair<std::int64_t, int> totals[] = {{energyOutputSteps, 2}, {forceGroupOutputSteps, 3}};
    // A total of exactly 2147483647 still passes; one more step ends the run before a result file
    // is opened.
    for (const auto& [total, kind] : totals)
        if (total > INT32_MAX) recorder.Fatal(Msg::kStepTotalsOverflow, total, kind, INT32_MAX, kind);
}

// Needs the totals from CountOutputSteps. Modal files are opened independently of the others,
// while dynamic files take precedence over static ones: a run with both static and dynamic methods
// opens only the dynamic set, sized with the totals of all methods.
void SpaceAnalyst::OpenResultFiles()
{
    if (numModalMethods > 0) recorder.OpenEigenFiles(spaceModel);
    if (numDynamicMethods > 0)
        recorder.OpenDynamicFiles(spaceModel, nodeOutputSteps, elementOutputSteps);
    else if (numLinearMethods > 0 || numStaticMethods > 0)
        recorder.OpenStaticFiles(spaceModel, nodeOutputSteps, elementOutputSteps);
}

void SpaceAnalyst::Analyze()
{
    // Created here and not in the constructor, so GetPreAnalysis returns null until Analyze has
    // begun. By now the control data have run, and geoNLCode is passed on as it then stands.
    preAnalysis = std::make_unique<PreAnalysis>(&spaceModel, numberer.get(), sysEquation.get(), kBuilder.get(),
                                                constraintHandler.get(), solver.get(), &recorder, geoNLCode);
    Console::SetStage(Format::StopStage::kPreStep);
    // The index -1 sets the pre-step apart from the methods, which receive their position from 0
    // upwards.
    preAnalysis->Analyze(-1);

    for (int i = 0; i < static_cast<int>(methods.size()); ++i) {
        currentMethod = i;
        // The kinds list runs parallel to methods, so whatever adds a method must add its kind at
        // the same position.
        if (kinds[i] == kDynamic) {
            // The dynamic vectors start afresh unless the last non-modal method before this one was
            // dynamic too, whose state then carries over.
            bool fresh = true;
            // For the order dynamic, modal, dynamic, the third method skips the modal one, meets
            // the first and keeps its vectors. For dynamic, static, dynamic, the search stops at
            // the static one and the vectors are allocated anew. With no earlier non-modal method,
            // fresh stays true.
            for (int j = i - 1; j >= 0; --j) {
                if (kinds[j] == kModal) continue;
                fresh = kinds[j] != kDynamic;
                break;
            }
            if (fresh) sysEquation->AllocateDynamicVectors();
        }
        // The static methods share the solver's kept factorization of K; the modal and dynamic
        // methods factorize matrices of their own, so the kept one would only hold memory.
        if (kinds[i] == kDynamic || kinds[i] == kModal) solver->ReleaseFactorization();
        // A method handed over by other means than an analysis line (a test's) has no method word.
        const std::size_t k = static_cast<std::size_t>(i);
        // The stage counts methods from 1 for the reader, while Analyze below takes the index from
        // 0.
        Console::SetStage(Format::StopStage::kAnalysis, i + 1, k < methodWords.size() ? methodWords[k] : std::string());
        methods[i]->Analyze(i);
    }

    Console::SetStage(Format::StopStage::kAfterAnalyses);
    recorder.Say(Msg::kMethodsPerformed, numMethods);
}

namespace {

// Ends with a blank line, so a section heading can follow directly; the short form below leaves
// that to the next load pattern, whose heading starts with a newline of its own.
const char* const kLongSeparator =
    " --------------------------------------------------------------------------------\n\n";
const char* const kShortSeparator =
    " --------------------------------------------------------------------------------\n";
const char* const kTagTypeHeading = "   Tag       Type                          Parameters\n";
const char* const kTagTypeRule = " --------  ---------------  -----------------------------------------------------\n";

}  // namespace

// Writes the sections in a fixed order. From the constraints on, most optional sections print
// their closing separator inside their own condition, so that an absent section leaves no doubled
// rule behind. The methods must already be read and the equations numbered, because both are
// listed here.
void SpaceAnalyst::WriteEchoHeader()
{
    std::FILE* f = recorder.echoFile;
    SpaceModel& m = spaceModel;

    // 1. Banner.
    std::fprintf(f, "                                   KORVAL\n");
    std::fprintf(f, "                     Three-Dimensional Structural Analysis\n");
    std::fprintf(f, "                 Static, Dynamic and Pseudo-Dynamic Test Engine\n");
    std::fprintf(f, " ================================================================================\n");

    // 2. Title and units.
    std::fprintf(f, " Analysis Title : %s\n", m.title.c_str());
    std::fprintf(f, " Force Unit     : %s\n", m.forceUnit.c_str());
    std::fprintf(f, " Length Unit    : %s\n", m.lengthUnit.c_str());

    // 3. Control data.
    std::fputs(kLongSeparator, f);
    std::fprintf(f, " Control Data\n\n");
    std::fprintf(f, "\t Dimension        = %d\n", kDimension);
    std::fprintf(f, "\t GeometricNLCode  = %d\n", geoNLCode);

    // 4. Analysis methods.
    std::fputs(kLongSeparator, f);
    std::fprintf(f, " Analysis Method\n\n");
    for (int i = 0; i < static_cast<int>(methods.size()); ++i) {
        // No newline follows the number, so what the method prints to the echo file carries on in
        // the same line.
        std::fprintf(f, "  %2d.", i + 1);
        methods[i]->Print();
    }

    // 5. Model scope.
    std::fputs(kLongSeparator, f);
    std::fprintf(f, " Model Scope\n\n");
    m.PrintSummary();
    std::fprintf(f, "   Num. of Equations      : %10ld\n", static_cast<long>(numEquations));
    // Each stored entry is a double of 8 bytes, and the integer division drops any part of a
    // kilobyte. With 200000 entries this gives 1562, printed as 1.53 MB; with 100 entries it gives
    // 0, printed as 0.00 KB. The number in brackets is the count of entries, not bytes.
    const long long kb = static_cast<long long>(storageSize) * 8 / 1024;
    if (kb >= 1024)
        std::fprintf(f, "   Reqd. Size of K Matrix : %10.2f MB (%lld)\n", static_cast<double>(kb) / 1024.0,
                     static_cast<long long>(storageSize));
    else
        std::fprintf(f, "   Reqd. Size of K Matrix : %10.2f KB (%lld)\n", static_cast<double>(kb),
                     static_cast<long long>(storageSize));

    // 6. Nodes.
    std::fputs(kLongSeparator, f);
    std::fprintf(f, " Node Data\n\n");
    std::fprintf(f, "                       Coordinates                          Restraints\n");
    std::fprintf(f, "   Tag         X            Y            Z          UX   UY   UZ   RX   RY   RZ\n");
    std::fprintf(f, " -------  --------------------------------------  -------------------------------\n");
    for (const Node* node : m.nodes) node->Print(f);
    std::fputs(kLongSeparator, f);

    // 7. Constraints.
    if (m.numConstraints > 0) {
        std::fprintf(f, " Constraint Data\n\n");
        std::fputs(kTagTypeHeading, f);
        std::fputs(kTagTypeRule, f);
        for (const Constraint* constraint : m.constraints) constraint->Print(f);
        std::fputs(kLongSeparator, f);
    }

    // 8. DOF ID table.
    std::fprintf(f, " DOF ID Table\n\n");
    std::fprintf(f, "   Nodal                 ID Number of Nodal DOF\n");
    std::fprintf(f, "    Tag        UX      UY      UZ      RX      RY      RZ\n");
    std::fprintf(f, " ----------  --------------------------------------------------\n");
    const Matrix& table = numberer->GetDOFIDTable();
    // The smaller of the two counts keeps the loop inside both the node list and the table.
    const int rows = std::min(static_cast<int>(m.nodes.size()), table.RowSize());
    for (int i = 0; i < rows; ++i) {
        std::fprintf(f, "   %-12s", m.nodes[i]->GetName().c_str());
        // The table is a matrix of floating-point values; printing without decimals shows the
        // equation numbers as integers. A value below 1 marks a DOF without an equation.
        for (int j = 0; j < 6; ++j) std::fprintf(f, "%-8.0f", table(i, j));
        std::fprintf(f, "\n");
    }
    std::fputs(kLongSeparator, f);

    // 9. Springs.
    if (m.numSprings > 0) {
        std::fprintf(f, " Nodal Spring Data\n\n");
        std::fprintf(f, "   Tag                  Parameters\n");
        std::fprintf(f, " ------- ------------------------------------------------------------------------\n");
        for (const Spring* spring : m.springs) spring->Print(f);
        std::fputs(kLongSeparator, f);
    }

    // 10. Lumped masses: only nodes with a mass above the default.
    std::fprintf(f, " Nodal Lump Mass Data\n\n");
    std::fprintf(f, "   Node       UX          UY          UZ          RX          RY          RZ\n");
    std::fprintf(f, " ------- ------------------------------------------------------------------------\n");
    for (const Node* node : m.nodes) {
        bool any = false;
        // One DOF above the threshold is enough to list the node. Its remaining DOFs at or below
        // 1e-6 are then printed as zero, so a node with mass 5 in UX alone shows 5.000E+00 and
        // five zeros.
        for (int j = 0; j < 6; ++j) any = any || node->GetMass(j) > 1e-6;
        if (!any) continue;
        std::fprintf(f, "   %-5s", node->GetName().c_str());
        for (int j = 0; j < 6; ++j) std::fprintf(f, "%12.3E", node->GetMass(j) > 1e-6 ? node->GetMass(j) : 0.0);
        std::fprintf(f, "\n");
    }

    // 11. Materials.
    std::fputs(kLongSeparator, f);
    std::fprintf(f, " Material Data\n\n");
    std::fputs(kTagTypeHeading, f);
    std::fputs(kTagTypeRule, f);
    for (Material* material : m.materials) material->Print(f);
    std::fputs(kLongSeparator, f);

    // 12. to 14. Fibres, interaction surfaces, sections.
    if (m.numFibers > 0) {
        std::fprintf(f, " Fiber Data\n\n");
        std::fputs(kTagTypeHeading, f);
        std::fputs(kTagTypeRule, f);
        for (Fiber* fiber : m.fibers) fiber->Print(f);
        std::fputs(kLongSeparator, f);
    }
    if (m.numInterSurfaces > 0) {
        std::fprintf(f, " InteractionSurface Data\n\n");
        std::fputs(kTagTypeHeading, f);
        std::fputs(kTagTypeRule, f);
        for (InteractionSurface* surface : m.interSurfaces) surface->Print(f);
        std::fputs(kLongSeparator, f);
    }
    if (m.numSections > 0) {
        std::fprintf(f, " Section Data\n\n");
        std::fputs(kTagTypeHeading, f);
        std::fputs(kTagTypeRule, f);
        for (Section* section : m.sections) section->Print(f);
        std::fputs(kLongSeparator, f);
    }

    // 15. Rigid end zones.
    if (m.numRigidEndZones > 0) {
        std::fprintf(f, " RigidEndZone Data\n\n");
        std::fprintf(f, "   Tag      EccX-I      EccX-J      EccY-I      EccY-J      EccZ-I      EccZ-J\n");
        std::fprintf(f, " ------- ------------------------------------------------------------------------\n");
        for (const RigidEndZone* zone : m.rigidEndZones) zone->Print(f);
        std::fputs(kLongSeparator, f);
    }

    // 16. Element loads and their cases, only when both exist.
    if (m.numElementLoads > 0 && m.numElemLoadCases > 0) {
        std::fprintf(f, " Element Load Data\n\n");
        std::fprintf(f, "   Tag         Type                         Parameters\n");
        std::fprintf(f, " -------- --------------- -------------------------------------------------------\n");
        for (const ElementLoad* load : m.elementLoads) load->Print(f);
        std::fputs(kLongSeparator, f);
        std::fprintf(f, " Element Load Case Data\n\n");
        std::fprintf(f, "   Tag       Element Loads & Load Factors\n");
        std::fprintf(f, " --------  ----------------------------------------------------------------------\n");
        for (const ElemLoadCase* loadCase : m.elemLoadCases) {
            std::fprintf(f, "   %-5s", loadCase->GetName().c_str());
            // The loads and factors arrays run in parallel: entry k of one belongs to entry k of
            // the other, up to numLoads.
            for (int k = 0; k < loadCase->numLoads; ++k)
                std::fprintf(f, "   %-5s %-6.3f", loadCase->loads[k]->GetName().c_str(), loadCase->factors[k]);
            std::fprintf(f, "\n");
        }
        std::fputs(kLongSeparator, f);
    }

    // 17. Elements.
    std::fprintf(f, " Element Data\n\n");
    std::fputs(kTagTypeHeading, f);
    std::fputs(kTagTypeRule, f);
    for (Element* element : m.elements) element->PrintDefinition(f);
    std::fputs(kLongSeparator, f);

    // 18. Load patterns.
    if (m.numLoadPatterns > 0) {
        std::fprintf(f, " Load Pattern Data\n");
        for (const LoadPattern* pattern : m.loadPatterns) {
            std::fprintf(f, "\n   %-s  %-13s\n", pattern->GetPatternType().c_str(), pattern->GetName().c_str());
            std::fprintf(f, "   -------------------------------------\n");
            pattern->Print(f);
            std::fputs(kShortSeparator, f);
        }
    }
    // Pushes the header out of the stream buffer before the analyses start, so it is not lost if
    // the run ends abnormally later.
    std::fflush(f);
}

// Destroys the previous numberer, so references to its DOF ID table become invalid.
// NumberEquations must run before the new one's table or the skyline is used.
void SpaceAnalyst::SetNumberer(std::unique_ptr<DOFNumberer> n) { numberer = std::move(n); }

// Tries both numberings on the real model and compares the resulting profile sizes.
// NumberEquations overwrites the shared numbering state each time, so only the last run counts.
void SpaceAnalyst::ChooseNumbering()
{
    SetNumberer(std::make_unique<PlainNumberer>(recorder));
    NumberEquations();
    // Saved now because the next NumberEquations overwrites storageSize.
    const std::int64_t plainSize = storageSize;
    SetNumberer(std::make_unique<RCMNumberer>(recorder));
    NumberEquations();
    // Sizes of 900 and 900 keep the second numbering; 899 against 900 goes back to the plain one.
    // Going back takes a full renumbering, since the location arrays, the ID table and the address
    // index now describe the other order.
    if (plainSize < storageSize) {
        SetNumberer(std::make_unique<PlainNumberer>(recorder));
        NumberEquations();
    }
}

// The three steps build on each other: the numberer assigns the equation numbers, the location
// arrays copy them to the elements, and the skyline is measured from those arrays and the ID
// table.
void SpaceAnalyst::NumberEquations()
{
    numberer->Number(numEquations, spaceModel.nodes, spaceModel.elements, spaceModel.constraints);
    numberer->SetLocationArrays(spaceModel.elements, spaceModel.numElements, spaceModel.nodes);
    if (numEquations == 0) recorder.Fatal(Msg::kNoFreeDOF);
    columnTop.assign(numEquations, 0);
    KAddressIndex.assign(numEquations, 0);
    ComputeSkyline();
}

// Starts each column at its diagonal and raises its top wherever an element, constraint or spring
// couples it to a smaller equation, then sums the heights into addresses. A coupling left out here
// has no place in the array, so anything that assembles new off-diagonal terms must also be
// represented here.
void SpaceAnalyst::ComputeSkyline()
{
    const int n = numEquations;
    columnTop.assign(n, 0);
    KAddressIndex.assign(n, 0);
    for (int i = 0; i < n; ++i) columnTop[i] = i + 1;
    // Takes the equation and row counted from 1. It only ever moves a top upwards and ignores
    // numbers outside the system, so DOFs without an equation can be passed in unfiltered.
    auto lower = [&](int equation, int row) {
        if (equation >= 1 && equation <= n && row >= 1)
            columnTop[equation - 1] = std::min(columnTop[equation - 1], row);
    };

    // Elements: every equation of an element reaches up to the element's smallest equation.
    for (const Element* element : spaceModel.elements) {
        // Entries below 1 are DOFs without an equation. For the array 0, 7, 3, 9 the smallest
        // equation is 3, so columns 7 and 9 reach up to row 3 and column 3 keeps its diagonal.
        const std::vector<int>& LM = element->GetLocationArray();
        int m = 0;
        for (int e : LM)
            if (e >= 1 && (m == 0 || e < m)) m = e;
        // No DOF of this element has an equation, so it adds nothing to the profile.
        if (m == 0) continue;
        for (int e : LM)
            if (e >= 1) lower(e, m);
    }

    const Matrix& table = numberer->GetDOFIDTable();
    const int numNodes = std::min(static_cast<int>(spaceModel.nodes.size()), table.RowSize());

    // Diaphragms: UX, UZ and RY of master and slave couple with one another.
    for (const Constraint* constraint : spaceModel.constraints) {
        // Must come before the lookups below, which use the master and slave numbers directly as
        // table rows.
        constraint->CheckNodes(numNodes, recorder);
        int master = 0;
        constraint->GetMaster(master);
        std::vector<int> slaves(constraint->GetNumSlaves());
        if (!slaves.empty()) constraint->GetSlaves(slaves.data());
        for (int slave : slaves) {
            // Holds the master's three equations, then the slave's. Each slave is paired with the
            // master by itself, so this loop does not join two slaves directly.
            int eq[6], m = 0;
            for (int k = 0; k < 3; ++k) {
                // The step of two picks table columns 0, 2 and 4. With master equations 1, 2, 3
                // and slave equations 13, 0, 15, the smallest is 1, so columns 2, 3, 13 and 15 all
                // reach up to row 1.
                eq[k] = static_cast<int>(table(master, 2 * k));
                eq[k + 3] = static_cast<int>(table(slave, 2 * k));
            }
            for (int e : eq)
                if (e >= 1 && (m == 0 || e < m)) m = e;
            // If none of the six has an equation, m is still 0 and lower ignores the call.
            for (int e : eq) lower(e, m);
        }
    }

    // Springs: every coupling term whose two DOFs have equations takes its place in the column
    // of the larger equation (the assembly adds exactly these terms).
    for (const Spring* spring : spaceModel.springs) {
        const int node = spaceModel.nodes.Find(spring->GetName());
        // A position at or past numNodes counts as not found. Fatal must not return, as the table
        // is read at this row next.
        if (node >= numNodes) recorder.Fatal(Msg::kSpringNodeMissing, spring->GetName());
        // Visits each pair of different DOFs once, below the diagonal. Diagonal terms need no
        // entry because every column already contains its own diagonal.
        for (int i = 1; i < 6; ++i) {
            const int I = static_cast<int>(table(node, i));
            if (I < 1) continue;
            for (int j = 0; j < i; ++j) {
                const int J = static_cast<int>(table(node, j));
                if (J < 1 || !Spring::IsCoupling(spring->GetStiffness(i, j))) continue;
                // A coupling between equations 4 and 9 raises column 9 to row 4.
                lower(std::max(I, J), std::min(I, J));
            }
        }
    }

    storageSize = 0;
    maxColumnHeight = 0;
    for (int i = 0; i < n; ++i) {
        // The index i counts from 0 and the top from 1, so the column holds rows top to i + 1.
        // With i = 4 and top 3 that is rows 3, 4 and 5, a height of 3.
        const int height = i - columnTop[i] + 2;
        storageSize += height;  // 64-bit: a profile may exceed 2^31 doubles
        // Places the diagonal at the last slot of the column, storageSize - 1. Tops 1, 1, 2 give
        // heights 1, 2, 2 and addresses 0, 1, 2, so entry (1, 2) lies at 3 and (2, 2) at 4. A row
        // above the column's top would land in an earlier column: (0, 2) gives 2, the diagonal of
        // column 1.
        KAddressIndex[i] = storageSize - i - 1;
        maxColumnHeight = std::max(maxColumnHeight, height);
    }
}

namespace {

// "%-13.5f" of a coordinate, with a value that rounds to zero written without its sign.
void AppendCoordinate(Format::TextFormat& line, double value)
{
    Format::TextFormat number;
    number.Fixed(value, 0, 5);
    std::string_view text = number.View();
    // The export negates one coordinate, so a plain zero arrives here as negative zero; tiny
    // negative values such as -0.000001 round to the same text.
    if (text == "-0.00000") text.remove_prefix(1);
    line.Text(text);
    // Pads on the right to 13 characters, so 0.00000 gets six spaces. Longer numbers are written
    // in full without padding.
    if (text.size() < 13) line.Text(std::string_view("             ", 13 - text.size()));
}

}  // namespace

bool SpaceAnalyst::ExportS2K()
{
    static constexpr const char* kFileName = "KORVALtoS2K.S2K";
    SpaceModel& m = spaceModel;
    std::error_code ec;
    // The error_code form does not throw. The folder only serves the messages; if it cannot be
    // found, they name the bare file name.
    const std::filesystem::path folder = std::filesystem::current_path(ec);
    const std::string path = (ec ? std::filesystem::path(kFileName) : folder / kFileName).string();

    // Node positions by upper-cased name, the first of a name winning as in a search from the
    // front of the list.
    std::unordered_map<std::string, int> position;
    // Inserting leaves an existing key alone, so of two nodes whose names differ only in case, the
    // first provides the number for both in the frame lines.
    for (int k = 0; k < m.numNodes; ++k) position.emplace(NameText::Upper(m.nodes[k]->GetName()), k);
    auto number = [&](const Node* node) {
        const auto found = position.find(NameText::Upper(node->GetName()));
        // A node missing from the map gets a number one past the last joint.
        return found == position.end() ? m.numNodes + 1 : found->second + 1;
    };

    // Binary mode keeps each newline a single byte on every platform.
    std::FILE* file = std::fopen(kFileName, "wb");
    if (file == nullptr) {
        recorder.Say(Msg::kExportNotCreated, path);
        return false;
    }
    bool written = true;
    Format::TextFormat line;
    // The write comes first in the expression, so it is still tried after an earlier failure, and
    // a single failure keeps written false. Reusing line after each call relies on WriteTo leaving
    // it empty.
    auto put = [&] { written = line.WriteTo(file) && written; };

    line.Text("\n\n;\n\nSYSTEM\n");
    line.Text("DOF=UX,UY,UZ,RX,RY,RZ Length=").Text(m.lengthUnit).Text(" Force=").Text(m.forceUnit);
    line.Text(" PAGE=SECTIONS\n\nJOINT\n");
    put();
    for (int k = 0; k < m.numNodes; ++k) {
        const Node* node = m.nodes[k];
        line.Char(' ').Int(k + 1).Text(" X=");
        AppendCoordinate(line, node->GetCoord(0));
        line.Text(" Y=");
        // A node at (1, 2, 3) is written as X=1, Y=-3, Z=2.
        AppendCoordinate(line, -node->GetCoord(2));
        line.Text(" Z=");
        AppendCoordinate(line, node->GetCoord(1));
        line.Char('\n');
        put();
    }
    line.Text("\nPATTERN\n NAME=DEFAULT\n\n");
    // The section below refers to STEEL by name and each frame line refers to FSEC1, so these
    // names must change together.
    line.Text("MATERIAL\nNAME=STEEL  IDES=S  M=7.827099E-12  W=7.681955E-08\n");
    line.Text("T=0  E=199.948  U=.3  A=.0000117  FY=.2482113\n\n");
    line.Text("FRAME SECTION\nNAME=FSEC1 MAT=STEEL SH=R T=400,200 A=80000 J=7.324167E+08 ");
    line.Text("I=1.066667E+09,2.666667E+08 AS=66666.66,66666.66\n\n");
    line.Text("FRAME\n");
    put();
    for (int k = 0; k < m.numElements; ++k) {
        const std::vector<Node*>& ends = m.elements[k]->GetNodes();
        // A skipped element leaves a gap: if the third has no nodes, the frames are numbered 1, 2,
        // 4, and the rest keep their model positions.
        if (ends.empty()) continue;
        line.Char(' ').Int(k + 1).Text(" J=").Int(number(ends[0])).Char(',');
        // An element with a single node is written with that joint at both ends.
        line.Int(number(ends.size() > 1 ? ends[1] : ends[0])).Text(" SEC=FSEC1  NSEG=4  ANG=0\n");
        put();
    }
    line.Text("\nLOAD\nNAME=LOAD1  SW=1  CSYS=0\n\nOUTPUT\n; No Output Requested\n\nEND\n");
    put();

    // Closing writes out what is still buffered and can fail by itself, for example on a full
    // disk, so its result counts too. It runs even after a failed write, to release the file.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        recorder.Say(Msg::kExportNotWritten, path);
        return false;
    }
    return true;
}
