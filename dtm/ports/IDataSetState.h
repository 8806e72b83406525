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
    /// Runs `write` and then `store` while neither the set nor its state can change, so that the state that the frame
    /// stores belongs to the set that it stores beside it, which `write` asks the owner for. `write` has every item
    /// write its text; it is told whether a set that could not be put in (see Load) may still be written as the project
    /// stored it, and answers whether it still is. `store` gets the state that goes beside it: the one that the project
    /// stored beside such a set until the owner's own state changes, else the owner's. Unless `store` throws, the
    /// owner's state counts as stored from then on; the set, once `store` has written the whole data set and has the
    /// item that holds the set take it for stored, so that a data set that could not be written leaves both as changed
    /// as they were.
    virtual void Store(const std::function<bool(bool keepUnread)>& write,
                       const std::function<void(const DataSetStatus& status)>& store) = 0;
    /// Whether the state differs from the one that was stored last, or loaded.
    virtual bool IsStateChangedSinceStored() const = 0;
    /// Whether the state or the applied values differ from those that were stored last, or loaded.
    virtual bool IsChangedSinceStored() const = 0;
    /// A project is loaded: runs `putIn`, which puts in its items, the offline set among them, and answers whether the
    /// set could be put in; the state that the project stored, if it stored one, goes in in the same hold, so that
    /// nobody sees the loaded set with the state of the one before. Where the set could not be put in, the owner goes
    /// on with the set and the state that it holds in its place, and keeps `stored` beside them for Store, until its
    /// own state changes or the set is written as the DTM's own. When `putIn` throws, the state stays as it was, and so
    /// does what the owner takes for stored, though `putIn` has put back what the items held.
    virtual void Load(const std::optional<DataSetStatus>& stored, const std::function<bool()>& putIn) = 0;

    /// The device took a write: it no longer holds the set.
    virtual void NoteDeviceWritten() = 0;
    /// The frame changed the data set through a parameter document.
    virtual void NoteChangedByFrame() = 0;
};
