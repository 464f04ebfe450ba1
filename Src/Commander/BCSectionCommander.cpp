/*
 * Builds a section from one material, whose kind decides the section's class. The material and the
 * surface are looked up first, then the properties are read, and both branches end in the same
 * registration.
 */
#include "Commander/BCSectionCommander.h"

#include "Commander/SectionCommandProcedure.h"
#include "Material/Material.h"
#include "Model/SpaceModel.h"
#include "Recorder/Recorder.h"
#include "Section/BCSection.h"
#include "Section/BilinearSection.h"
#include "Utility/NameText.h"

void BCSectionCommander::Execute(SpaceModel& theModel)
{
    // The line holds its section's tokens and no more.
    RefuseMoreThan(Format::MostTokens("Section", "BCSection"), "Section BCSection", 2, theModel.GetRecorder());
    using P = SectionCommandProcedure;
    Material* material = P::FindMaterial(theModel, Command[3]);
    // Stops the run here, because the material is dereferenced below to learn its kind.
    if (material == nullptr)
        theModel.GetRecorder().Fatal(Msg::Make(Msg::kNoSuchMaterial, Command[3]), Msg::kSectionMaterialUnknown,
                                     Command[2]);
    InteractionSurface* surface = P::Surface(theModel, Command, 4);
    const SectionProperties p = P::Properties(Command, 5);
    const char* kind = material->GetTypeWord();
    Section* section = nullptr;
    // A material with no type word (null) takes the other branch, where the same pointer is
    // repeated five times, so the springs share one material object.
    if (kind != nullptr && NameText::Same(kind, "Bilinear")) {
        // The only section whose hinges follow a surface; the others echo it.
        if (surface != nullptr) P::WarnPointBeyondEverySection(theModel.GetRecorder(), *surface, Command[2]);
        section = new BilinearSection(Command[2], material, surface, p);
    } else
        section = new BCSection(Command[2], std::vector<Material*>(5, material), surface, p);
    P::Register(theModel, section);
}
