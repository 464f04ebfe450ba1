/*
 * Stores the load cases so that pointers to them outlast their removal. Append makes each case and
 * enters it in three places: kept_ owns it, cases_ gives the order and byName_ the lookup. Removal
 * takes a case out of the last two and notes it in removedByName_, so that loads left on nodes can
 * still be traced. TakeAside, PutBack and Drop swap or merge whole stores around the reading of a
 * model.
 */
#include "model/LoadCaseFactory.h"

#include "base/KeptAlive.h"
#include "base/ModelText.h"
#include "base/PlatformUi.h"
#include "model/AREA.h"
#include "model/EditChecks.h"
#include "model/ElementLoad.h"
#include "model/LineElement.h"
#include "model/Node.h"

#include <algorithm>
#include <iterator>
#include <ostream>
#include <utility>

LoadCaseFactory* LoadCaseFactory::Instance()
{
    // Never deleted, so the cases it owns last until the process ends.
    static LoadCaseFactory* instance = new LoadCaseFactory();
    return instance;
}

LoadCase* LoadCaseFactory::Append(const std::string& name)
{
    // Ownership comes first, so the plain pointers below refer to an object already held.
    kept_.push_back(std::make_unique<LoadCase>(name));
    LoadCase* loadCase = kept_.back().get();
    cases_.push_back(loadCase);
    byName_[name] = loadCase;
    return loadCase;
}

void LoadCaseFactory::AddLoadCase(const std::string& name)
{
    if (LookUp(name) == nullptr) Append(name);
}

LoadCase* LoadCaseFactory::FindLoadCase(const std::string& name)
{
    LoadCase* loadCase = LookUp(name);
    return loadCase != nullptr ? loadCase : Append(name);
}

LoadCase* LoadCaseFactory::LookUp(const std::string& name) const
{
    const auto found = byName_.find(name);
    return found != byName_.end() ? found->second : nullptr;
}

void LoadCaseFactory::RemoveLoadCase(const std::string& name)
{
    LoadCase* loadCase = LookUp(name);
    if (loadCase == nullptr) {
        PlatformUi::Current().ShowMessage("Not Found");
        return;
    }
    cases_.erase(std::find(cases_.begin(), cases_.end(), loadCase));
    byName_.erase(name);
    // The case's own spelling is the key, and it is still readable because kept_ holds the object.
    removedByName_[loadCase->name].push_back(loadCase);
}

bool LoadCaseFactory::RemoveLoadCaseNotInUse(const std::string& name)
{
    // An unknown name skips the check and reaches RemoveLoadCase, which shows the message.
    if (const LoadCase* loadCase = LookUp(name); loadCase != nullptr) {
        const std::string holds = EditChecks::LoadCaseHolds(loadCase->name);
        if (!holds.empty()) {
            PlatformUi::Current().ShowMessage("Load case " + loadCase->name + " is in use: " + holds +
                                              ".\nNo load case was deleted.");
            return false;
        }
    }
    RemoveLoadCase(name);
    return true;
}

// Being listed is not enough: the object must itself still hold a load of that name, since the
// lists may keep objects whose load is gone.
bool LoadCaseFactory::HasLoadCarriers(const std::string& name) const
{
    const LoadCase* loadCase = LookUp(name);
    if (loadCase == nullptr) return false;
    const auto named = [&](const std::string& other) { return Format::SameName(other, loadCase->name); };
    const auto carries = [&](const auto& loads) {
        return std::any_of(loads.begin(), loads.end(), [&](const auto& entry) { return named(entry.first); });
    };
    return std::any_of(loadCase->nodes.begin(), loadCase->nodes.end(),
                       [&](const Node* node) { return carries(node->nodalLoads); }) ||
           std::any_of(loadCase->areas.begin(), loadCase->areas.end(),
                       [&](const AREA* area) { return carries(area->loads); }) ||
           std::any_of(loadCase->lineElements.begin(), loadCase->lineElements.end(), [&](const LineElement* line) {
               return std::any_of(line->elementLoads.begin(), line->elementLoads.end(),
                                  [&](const auto& load) { return named(load->name); });
           });
}

bool LoadCaseFactory::HasNodalLoadsInModel(const std::string& name) const
{
    // The current case is asked first, then each removed case of that name, as several may have
    // been removed in turn.
    if (const LoadCase* loadCase = LookUp(name); loadCase != nullptr && loadCase->HasNodesInModel()) return true;
    const auto removed = removedByName_.find(name);
    if (removed == removedByName_.end()) return false;
    return std::any_of(removed->second.begin(), removed->second.end(),
                       [](const LoadCase* loadCase) { return loadCase->HasNodesInModel(); });
}

void LoadCaseFactory::Clear()
{
    // The objects stay in kept_, so pointers held by nodes, areas and elements remain valid.
    cases_.clear();
    byName_.clear();
    // A model file without its area-load line must not take the mode of the model held before.
    areaLoadMode = kDefaultAreaLoadMode;
}

std::unique_ptr<LoadCaseFactory> LoadCaseFactory::TakeAside()
{
    // The removed cases of the model taken aside go with it: no node of another model carries
    // their loads.
    std::unique_ptr<LoadCaseFactory> fresh(new LoadCaseFactory());
    std::swap(*this, *fresh);
    return fresh;
}

void LoadCaseFactory::PutBack(LoadCaseFactory& aside) { std::swap(*this, aside); }

void LoadCaseFactory::Drop(std::unique_ptr<LoadCaseFactory> aside)
{
    if (aside == nullptr) return;
    // Only the owned objects are taken over; the lists and names of the state set aside vanish
    // with it.
    KeptAlive::Join(kept_, aside->kept_);
}

void LoadCaseFactory::Write(std::ostream& out) const
{
    if (cases_.empty()) return;
    out << "GUI_LoadCase  ";
    for (const LoadCase* loadCase : cases_) out << ModelText::Name(loadCase->name) << "  ";
    out << ModelText::EndOfLine;
    out << "GUI_AREA_LOAD_ASSIGNED_TYPE  " << areaLoadMode << ModelText::EndOfLine;
}
