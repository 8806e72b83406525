#pragma once

#include "dtm/ports/DTMState.h"

#include <string_view>

/// A reaction to a change of the DTM state. It runs on the thread that made the change, with no lock held.
class IStateObserver {
public:
    virtual ~IStateObserver() = default;

    /// `details` is empty, or the FDT document with the communication error that ended a connection.
    virtual void OnStateChanged(DTMState previous, DTMState next, std::wstring_view details) = 0;
};
