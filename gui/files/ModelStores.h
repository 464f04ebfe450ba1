#pragma once

#include "files/ModelComments.h"
#include "model/CommandHistoryCenter.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/EnergyGpDB.h"
#include "model/ForceGpDB.h"
#include "model/GridDB.h"
#include "model/KeptLineStore.h"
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

// The stores a model lives in, one list: what a new model empties (ModelFile::ClearModel) and what
// an open takes aside whole until the file is read (ModelFileOpen.cpp) are the same stores in the
// same order. A store added to the model is added here, and both take it.
namespace ModelStores {

// Calls visit(store) for every store of the model, in the order a new model empties them:
// elements before the nodes they stand on, nodes before the constraints they belong to.
template <class Visit>
void ForEach(Visit&& visit)
{
    visit(*GridDB::Instance());
    visit(*ElementDB::Instance());
    visit(*NodeDB::Instance());
    visit(*MaterialFlyweightFactory::Instance());
    visit(*SectionFlyweightFactory::Instance());
    visit(*AnalysisFactory::Instance());
    visit(*CommandHistoryCenter::Instance());
    visit(*LoadCaseFactory::Instance());
    visit(*REZFactory::Instance());
    visit(*InteractionSurfaceDB::Instance());
    visit(*ForceGpDB::Instance());
    visit(*EnergyGpDB::Instance());
    visit(*ConstraintDB::Instance());
    visit(*RecorderDB::Instance());
    visit(*VelocityDepPropertiesFactory::Instance());
    visit(*JointElementPropertiesFactory::Instance());
    visit(*PanelElementPropertiesFactory::Instance());
    visit(*KeptLineStore::Instance());
    visit(*CommentLineStore::Instance());
}

// Empties a store as a new model finds it. The plot functions leave the store but are kept: the
// plot window may still point at them.
inline void Empty(RecorderDB& store) { store.Reset(); }
template <class Store>
void Empty(Store& store)
{
    store.Clear();
}

// Empties every store as a new model finds it, in ForEach's order (ModelFile::ClearModel, with
// the session's model settings besides).
inline void EmptyAll()
{
    ForEach([](auto& store) { Empty(store); });
}

}  // namespace ModelStores
