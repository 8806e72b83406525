#pragma once

#include "dtm/foundation/text/FdtEnumerations.h"

#include <functional>
#include <optional>

/// What the DTM tells of its offline data set, as its owner held it at one moment.
struct DataSetStatus {
    DataSetState state = DataSetState::Default;
    /// True when the DTM has written to the device since the set and the device last agreed.
    bool modifiedInDevice = false;

    bool operator==(const DataSetStatus&) const = default;
};

/// What the DTM tells of its offline data set. Only the set's owner answers it; the others tell it of what happened.
class IDataSetState {
public:
    virtual ~IDataSetState() = default;

    virtual DataSetStatus GetDataSetStatus() const = 0;
    /// Runs `describe` with the state, and whether the state or the applied values differ from those stored last or
    /// loaded, while neither the set nor its state can change: what `describe` reads of the set through the owner
    /// meanwhile is the set of that state, and the owner's other calls may be made inside it.
    virtual void Describe(const std::function<void(const DataSetStatus&, bool changed)>& describe) const = 0;
    /// Runs `store` with the state while neither the set nor its state can change, so that the state that the frame
    /// stores belongs to the set that it stores beside it, which `store` asks the owner for. Unless `store` throws, the
    /// state counts as stored from then on; the set, once `store` has written the whole data set and has the item that
    /// holds the set take it for stored, so that a data set that could not be written leaves both as changed as they
    /// were.
    virtual void Store(const std::function<void(DataSetState state, bool modifiedInDevice)>& store) = 0;
    /// Whether the state differs from the one that was stored last, or loaded.
    virtual bool IsStateChangedSinceStored() const = 0;
    /// Whether the state or the applied values differ from those that were stored last, or loaded.
    virtual bool IsChangedSinceStored() const = 0;
    /// A project is loaded: runs `putIn`, which puts in its items, the offline set among them, and takes the state
    /// that the project stored, if it stored one, in the same hold, so that nobody sees the loaded set with the state
    /// of the one before. `stored` is taken after `putIn`, which empties it where the set could not be put in and the
    /// state that the project stored is of no set that the owner holds. When `putIn` throws, the state stays as it was,
    /// and so does what the owner takes for stored, though `putIn` has put back what the items held.
    virtual void Load(const std::optional<DataSetStatus>& stored, const std::function<void()>& putIn) = 0;

    /// The device took a write: it no longer holds the set.
    virtual void NoteDeviceWritten() = 0;
    /// The frame changed the data set through a parameter document.
    virtual void NoteChangedByFrame() = 0;
};
