#include "Commander/TrussCommander.h"

#include "Element/Truss.h"
#include "LoadPattern/ElemLoadCase.h"
#include "Material/Material.h"
#include "Model/SpaceModel.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"
#include "Utility/Console.h"
#include "Utility/NameText.h"

#include <cmath>
#include <cstdlib>
#include <ostream>

namespace {

template <class T, class NameOf>
T* Find(const std::vector<T*>& list, const std::string& name, NameOf nameOf)
{
    for (T* item : list)
        if (NameText::Same(nameOf(*item), name)) return item;
    return nullptr;
}

}  // namespace

void TrussCommander::Execute(SpaceModel& theModel)
{
    Recorder& recorder = theModel.GetRecorder();
    const int count = std::min(n, static_cast<int>(Command.size()));
    // The broker lets no shorter line through; a commander built by hand is checked all the same.
    if (count < 7)
        recorder.Fatal("Command error! Command: Element\n", "The number of parameters is wrong!\n", "Exit execute!");

    const std::string& name = Command[2];
    auto nodeName = [](const Node& node) -> const std::string& { return node.GetName(); };
    Node* nodeI = Find(theModel.nodes, Command[3], nodeName);
    Node* nodeJ = Find(theModel.nodes, Command[4], nodeName);
    if (nodeI == nullptr || nodeJ == nullptr)
        recorder.Fatal("End Node assigned error in Element ", name, "!\nExit execute!", "", "", "", "", "", "");

    Material* material =
        Find(theModel.materials, Command[5], [](const Material& m) -> const std::string& { return m.GetName(); });
    if (material == nullptr)
        recorder.Fatal("Material assigned error in Element ", name, "!\nExit execute!", "", "", "", "", "", "");

    const double A = std::fabs(Real(Command[6]));
    const int geoK = count > 7 && Integer(Command[7]) == 1 ? 1 : 0;
    const int outCode = count > 8 ? Integer(Command[8]) : 1;
    ElemLoadCase* loadCase = nullptr;
    if (count > 9 && Command[9] != "0") {
        loadCase = Find(theModel.elemLoadCases, Command[9],
                        [](const ElemLoadCase& c) -> const std::string& { return c.GetName(); });
        if (loadCase == nullptr)
            recorder.Fatal("ElemLoadCase assigned error in Element ", name, "!\n", "LoadCase: ", Command[9],
                           " doesn't exist!\nExit execute!", "", "", "");
    }
    const double LFac = count > 10 ? Real(Command[10]) : 0.0;
    const std::string E_Gp = count > 11 ? Command[11] : std::string("0");
    const std::string F_Gp = count > 12 ? Command[12] : std::string("0");

    auto* element = new Truss(name, nodeI, nodeJ, material, A, geoK, outCode, loadCase, LFac, E_Gp, F_Gp, &recorder);
    // The element keeps its names upper-cased; so do the tokens, as every later use of them expects.
    Command[2] = element->GetTag();
    if (count > 11) Command[11] = element->GetEnergyGroup();
    if (count > 12) Command[12] = element->GetForceGroup();

    for (std::size_t k = 0; k < theModel.elements.size(); ++k) {
        if (!NameText::Same(theModel.elements[k]->GetTag(), element->GetTag())) continue;
        // Nothing refers to the earlier element yet: elements are built last, groups and
        // numbering come after them.
        delete theModel.elements[k];
        theModel.elements[k] = element;
        const std::string& tag = element->GetTag();
        recorder.Message("\n Warning: Element ", tag, " is redefined!\n", "          The previous element ", tag,
                         " would be replaced!\n", "", "", "");
        Console::Out() << " Press any key to continue" << std::endl;
        Console::WaitKey();
        return;
    }
    theModel.AddElement(element);
}
