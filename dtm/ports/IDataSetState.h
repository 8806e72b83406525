#pragma once

#include "dtm/foundation/text/FdtEnumerations.h"

#include <functional>

/// What the DTM tells of its offline data set, as its owner held it at one moment.
struct DataSetStatus {
    DataSetState state = DataSetState::Default;
    /// True when the DTM has written to the device since the set and the device last agreed.
    bool modifiedInDevice = false;
};

/// What the DTM tells of its offline data set. Only the set's owner answers it; the others tell it of what happened.
class IDataSetState {
public:
    virtual ~IDataSetState() = default;

    virtual DataSetStatus GetDataSetStatus() const = 0;
    /// Runs `store` with the state while neither the set nor its state can change, so that the state that the frame
    /// stores belongs to the set that it stores beside it, which `store` asks the owner for.
    virtual void Store(const std::function<void(DataSetState state, bool modifiedInDevice)>& store) const = 0;

    /// The device took a write: it no longer holds the set.
    virtual void NoteDeviceWritten() = 0;
    /// The frame changed the data set through a parameter document.
    virtual void NoteChangedByFrame() = 0;
    /// A project was loaded that stored this state.
    virtual void LoadState(DataSetState state, bool modifiedInDevice) = 0;
};
