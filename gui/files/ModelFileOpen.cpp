// Opening a model file: the model held now is taken aside whole, the reader fills fresh stores,
// and a read that fails half-way puts the model held before back.
//
// Every store the read fills (the grid, elements, nodes, materials, sections, analysis cases,
// undo history, load cases, rigid end zones, interaction surfaces, force and energy groups,
// constraints, plot functions, the three kinds of property set, the kept engine lines and the
// comment lines), the units and the session's model settings are taken aside as they are, objects
// and all, before the first step touches a store; the read then fills stores as ClearModel leaves
// them. When a step fails, the stores get back what was taken aside (the same objects, so every
// pointer between them, the undo history's included, holds again) and what the read made is
// dropped; when every step succeeds, what was taken aside goes to the caller (PreviousModel), and
// is dropped as ClearModel would have dropped it once the caller lets it go: the windows that show
// it let go of it first. Nothing of the model held before passes through a text on its way back: a model
// that no file could carry comes back as whole as one that any could.
//
// The file is read once. A record the model cannot hold (a number beyond the model's range, as
// read or as computed from what was read) stops the read at its line, and the model held before
// comes back: nothing of the file is taken. The readers check every number they compute, so a
// model read whole saves whole, without writing it first.
#include "files/ModelFile.h"

#include "base/units/UnitControlCenter.h"
#include "files/ModelComments.h"
#include "files/ModelStores.h"
#include "files/ReadKORVAL.h"
#include "files/ReadSAP7XX.h"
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

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace ModelFile {

namespace {

// The session's settings from the reader: the title, the geometric-nonlinearity code and the
// output requests, which the reader keeps in the file's order.
void TakeSettings(ModelFileSession& session, const ReadKORVAL& reader)
{
    using F = ModelFileSession;
    session.AnalysisTitle = reader.Title();
    session.GeometricNLCode = reader.GeometricNL();
    const int* v = reader.outputValue;
    session.OutputFlags[F::NodeInterval] = v[0];
    session.OutputFlags[F::ElementInterval] = v[1];
    session.OutputFlags[F::EnvelopeInterval] = v[2];
    session.OutputFlags[F::NodeFileCode] = v[3];
    session.OutputFlags[F::ElementFileCode] = v[4];
    session.OutputFlags[F::EnergyGroupInterval] = v[5];
    session.OutputFlags[F::ForceGroupInterval] = v[6];
    session.OutputToEngine = reader.outputToEngine ? 1 : 0;
}

// One store the read fills, with what it took aside. Take changes nothing when it throws;
// Exchange swaps the store's state and the one aside; Drop disposes of the state aside as the
// store's Clear would (objects that stay alive for the process stay alive).
class HeldStore {
public:
    virtual ~HeldStore() = default;
    virtual void Take() = 0;
    virtual void Exchange() = 0;
    virtual void Drop() = 0;
};

template <class Store>
class HeldStoreOf final : public HeldStore {
public:
    explicit HeldStoreOf(Store* store) : store_(store) {}
    void Take() override { aside_ = store_->TakeAside(); }
    void Exchange() override { store_->PutBack(*aside_); }
    void Drop() override
    {
        // Only a store out of memory fails to dispose of a state; the other stores go on.
        try {
            store_->Drop(std::move(aside_));
        } catch (...) {
        }
    }

private:
    Store* store_;
    decltype(std::declval<Store&>().TakeAside()) aside_;
};

// The model held now, taken aside while a read fills the stores afresh.
class HeldModel final : public PreviousModel {
public:
    explicit HeldModel(ModelFileSession& session) : session_(session)
    {
        // In the order ClearModel empties them (one list: ModelStores).
        ModelStores::ForEach([this](auto& store) { Hold(&store); });
    }
    HeldModel(const HeldModel&) = delete;
    HeldModel& operator=(const HeldModel&) = delete;
    // A read that neither put the model back nor finished (an exception left it) leaves the
    // model held before; the model of a read that finished goes now.
    ~HeldModel() override
    {
        if (state_ == State::Aside) PutBack();
        Drop();
    }

    // Every store, the units and the session's model settings aside; the stores as ClearModel
    // leaves them. All or nothing: when one cannot be taken, those taken come back and the
    // exception goes on.
    void TakeAside()
    {
        if (state_ != State::Held) return;
        settings_ = session_;
        units_ = *UnitControlCenter::Instance();
        std::size_t taken = 0;
        try {
            for (; taken < stores_.size(); ++taken) stores_[taken]->Take();
        } catch (...) {
            while (taken > 0) {
                HeldStore& store = *stores_[--taken];
                store.Exchange();
                store.Drop();
            }
            throw;
        }
        session_.ResetModelSettings();
        state_ = State::Aside;
    }

    // The model held before back, exactly; what the read made is dropped.
    void PutBack()
    {
        if (state_ != State::Aside) return;
        for (const auto& store : stores_) store->Exchange();
        *UnitControlCenter::Instance() = *units_;
        session_ = *settings_;
        state_ = State::Done;
        for (const auto& store : stores_) store->Drop();
    }

    // The read is the model now: what was taken aside stays until Drop (or this goes).
    void Replace()
    {
        if (state_ == State::Aside) state_ = State::Replaced;
    }
    bool Replaced() const { return state_ == State::Replaced; }

    // What was taken aside is dropped.
    void Drop()
    {
        if (state_ != State::Aside && state_ != State::Replaced) return;
        state_ = State::Done;
        for (const auto& store : stores_) store->Drop();
    }

private:
    template <class Store>
    void Hold(Store* store)
    {
        stores_.push_back(std::make_unique<HeldStoreOf<Store>>(store));
    }

    enum class State { Held, Aside, Replaced, Done };
    ModelFileSession& session_;
    std::vector<std::unique_ptr<HeldStore>> stores_;
    std::optional<ModelFileSession> settings_;
    std::optional<UnitControlCenter> units_;
    State state_ = State::Held;
};

// What a guarded read gives back besides the reader's result.
struct GuardedReadResult {
    ReadResult read;
    std::unique_ptr<PreviousModel> previous;
    bool previousLost = false;
};

// The read of every open: the reader fills fresh stores from path, the model held now taken
// aside and put back when a step fails. A read that completes gives the session the path and the
// caller the model held before.
GuardedReadResult GuardedRead(ModelFileSession& session, AbsReader& reader, const std::string& path)
{
    auto held = std::make_unique<HeldModel>(session);
    HeldModel& model = *held;
    GuardedReadResult result;
    // The guard refers to this call's locals; the reader stays with the caller without it.
    struct Unguard {
        AbsReader& reader;
        ~Unguard() { reader.SetReadGuard({}); }
    } unguard{reader};
    const auto putBack = [&model, &result] {
        try {
            model.PutBack();
        } catch (...) {
            result.previousLost = true;
            throw;
        }
    };
    reader.SetReadGuard({[&model] { model.TakeAside(); }, putBack, [&model] { model.Replace(); }});
    result.read = reader.ReadFile(path);
    if (result.read.opened && result.read.completed) {
        session.SetInputFilePath(path);
        if (model.Replaced()) result.previous = std::move(held);
    }
    return result;
}

}  // namespace

OpenResult Open(ModelFileSession& session, const std::string& path)
{
    return Open(session, path, std::make_unique<ReadKORVAL>());
}

OpenResult Open(ModelFileSession& session, const std::string& path, std::unique_ptr<ReadKORVAL> reader)
{
    OpenResult result;
    result.reader = std::move(reader);
    if (!result.reader) return result;

    GuardedReadResult read = GuardedRead(session, *result.reader, path);
    result.read = std::move(read.read);
    result.previous = std::move(read.previous);
    result.previousLost = read.previousLost;
    if (result.read.opened && result.read.completed) TakeSettings(session, *result.reader);
    // The caller keeps the reader for what it read (the unit words, the title); the file's lines,
    // as large as the model, are not held beside it until the next open.
    result.reader->ReleaseLines();
    return result;
}

ForeignOpenResult OpenForeign(ModelFileSession& session, const std::string& path, std::unique_ptr<AbsReader> reader)
{
    ForeignOpenResult result;
    result.reader = std::move(reader);
    if (!result.reader) return result;

    // The foreign file stays the model's file (a reopen reads it again); saves write the input
    // file of its name beside it.
    GuardedReadResult read = GuardedRead(session, *result.reader, path);
    result.read = std::move(read.read);
    result.previous = std::move(read.previous);
    result.previousLost = read.previousLost;
    if (result.read.opened && result.read.completed) {
        session.AnalysisTitle = result.reader->Title();
        if (const auto* foreign = dynamic_cast<const ReadSAP7XX*>(result.reader.get()))
            result.passedOver = foreign->PassedOverText(path);
    }
    return result;
}

}  // namespace ModelFile
