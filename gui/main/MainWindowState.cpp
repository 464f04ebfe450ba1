// The main window's stores, fetched once, and the element-kind filter by kind numbers.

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

// The store pointers start as null, so this must run before anything goes through them. A store
// added to the class needs a line here too, or its pointer stays null.
void MainWindowState::FetchStores(int viewWidth, int viewHeight)
{
    // On the left the name is the member; on the right, with the leading ::, it is the global
    // class of the same name.
    GridDB = ::GridDB::Instance();
    // Goes through the pointer just assigned, so it cannot move above that line.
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

// Lets callers name kinds by plain integers; each key must be the number of an ElementType, as the
// cast below does not check it.
void MainWindowState::FilterElementsByKind(FilterScope scope, const std::map<int, bool>& kindFlags)
{
    Selection::KindFlags flags;
    // Entries that are off are copied as well: {1: true, 2: false} sets two flags, while a kind
    // absent from the map is not written here.
    for (const auto& [kind, on] : kindFlags) flags[static_cast<ElementType>(kind)] = on;
    Sel.FilterElementsByKind(scope, std::move(flags));
}
