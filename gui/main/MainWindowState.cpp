// The main window's stores, fetched once, and the selection filters as the window names them.

#include "main/MainWindowState.h"

#include "base/units/UnitControlCenter.h"
#include "model/CommandHistoryCenter.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/EnergyGpDB.h"
#include "model/ForceGpDB.h"
#include "model/GridDB.h"
#include "model/LoadCaseFactory.h"
#include "model/NodeDB.h"
#include "model/RecorderDB.h"
#include "records/AnalysisFactory.h"
#include "records/InteractionSurfaceDB.h"
#include "records/JointElementPropertiesFactory.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/PanelElementPropertiesFactory.h"
#include "records/REZFactory.h"
#include "records/SectionFlyweightFactory.h"
#include "records/VelocityDepPropertiesFactory.h"

void MainWindowState::FetchStores(int viewWidth, int viewHeight)
{
    GridDB = ::GridDB::Instance();
    GridDB->SetViewSize(viewWidth, viewHeight);
    ElementDB = ::ElementDB::Instance();
    NodeDB = ::NodeDB::Instance();
    UnitControlCenter = ::UnitControlCenter::Instance();
    MaterialFlyweightFactory = ::MaterialFlyweightFactory::Instance();
    SectionFlyweightFactory = ::SectionFlyweightFactory::Instance();
    AnalysisFactory = ::AnalysisFactory::Instance();
    CommandHistoryCenter = ::CommandHistoryCenter::Instance();
    LoadCaseFactory = ::LoadCaseFactory::Instance();
    REZFactory = ::REZFactory::Instance();
    InteractionSurfaceDB = ::InteractionSurfaceDB::Instance();
    ForceGpDB = ::ForceGpDB::Instance();
    EnergyGpDB = ::EnergyGpDB::Instance();
    ConstraintDB = ::ConstraintDB::Instance();
    RecorderDB = ::RecorderDB::Instance();
    VelocityDepPropertiesFactory = ::VelocityDepPropertiesFactory::Instance();
    JointElementPropertiesFactory = ::JointElementPropertiesFactory::Instance();
    PanelElementPropertiesFactory = ::PanelElementPropertiesFactory::Instance();
}

namespace {

Selection::Scope ScopeOf(MainWindowState::FilterScope scope)
{
    return scope == MainWindowState::FilterScope::All ? Selection::Scope::All : Selection::Scope::InPlane;
}

}  // namespace

void MainWindowState::FilterElementsByKind(FilterScope scope, std::map<int, bool> kindFlags)
{
    Selection::KindFlags flags;
    for (const auto& [kind, on] : kindFlags) flags[static_cast<ElementType>(kind)] = on;
    Sel.FilterElementsByKind(ScopeOf(scope), std::move(flags));
}

void MainWindowState::FilterLineElementsByMemberType(FilterScope scope, std::map<std::string, bool> memberTypeFlags)
{
    Sel.FilterLineElementsByMemberType(ScopeOf(scope), std::move(memberTypeFlags));
}

void MainWindowState::FilterElementsByCoordinates(FilterScope scope, std::array<float, 6> bounds)
{
    Sel.FilterElementsByCoordinates(ScopeOf(scope), bounds);
}

void MainWindowState::FilterElementsByTag(FilterScope scope, std::set<std::string> names)
{
    Sel.FilterElementsByTag(ScopeOf(scope), std::move(names));
}

void MainWindowState::FilterElementsByForceGroup(FilterScope scope, std::set<std::string> names)
{
    Sel.FilterElementsByForceGroup(ScopeOf(scope), std::move(names));
}

void MainWindowState::FilterElementsByEnergyGroup(FilterScope scope, std::set<std::string> names)
{
    Sel.FilterElementsByEnergyGroup(ScopeOf(scope), std::move(names));
}

void MainWindowState::FilterLineElementsByLoadCase(FilterScope scope, std::set<std::string> names)
{
    Sel.FilterLineElementsByLoadCase(ScopeOf(scope), std::move(names));
}

void MainWindowState::FilterNodesByType(FilterScope scope, std::map<std::string, bool> nodeTypeFlags)
{
    Sel.FilterNodesByType(ScopeOf(scope), std::move(nodeTypeFlags));
}

void MainWindowState::FilterNodesByCoordinates(FilterScope scope, std::array<float, 6> bounds)
{
    Sel.FilterNodesByCoordinates(ScopeOf(scope), bounds);
}

void MainWindowState::FilterNodesByName(FilterScope scope, std::set<std::string> names)
{
    Sel.FilterNodesByName(ScopeOf(scope), std::move(names));
}

void MainWindowState::FilterNodesByLoadCase(FilterScope scope, std::set<std::string> names)
{
    Sel.FilterNodesByLoadCase(ScopeOf(scope), std::move(names));
}

void MainWindowState::FilterNodesWithLumpedMass(FilterScope scope) { Sel.FilterNodesWithLumpedMass(ScopeOf(scope)); }
