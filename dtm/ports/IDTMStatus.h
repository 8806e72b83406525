#pragma once

#include "dtm/foundation/text/FdtEnumerations.h"
#include "dtm/ports/DTMCondition.h"
#include "dtm/ports/DTMOutgoingCondition.h"
#include "dtm/ports/DTMState.h"
#include "dtm/ports/IDataSetState.h"

#include <string>
#include <string_view>

enum class CommunicationActivity { ActivityEnded = 1, ActivityStarted = 2, ActivityOngoing = 3 };

/// The state of the DTM and the status values that its user interfaces show. Safe on any thread.
class IDTMStatus {
public:
    virtual ~IDTMStatus() = default;

    /// Throws unless the transition is allowed or forced; the current state again does nothing. `details` is empty,
    /// or the FDT document with the communication error that ended a connection.
    virtual void SetState(DTMState next, bool force = false, std::wstring_view details = {}) = 0;
    virtual void SetIsCommunicating(CommunicationActivity activity) = 0;
    virtual void SetIsCommunicating(bool communicating) = 0;
    virtual DTMState GetState() const = 0;
    /// Follows from the offline set's owner; without one, the status of a new data set.
    virtual DataSetStatus GetDataSetStatus() const = 0;

    // Both throw CBaseException when the current state does not allow the call.
    virtual void VerifyCondition(DTMOutgoingCondition condition) const = 0;
    virtual void VerifyCondition(DTMCondition condition) const = 0;

    virtual bool IsBusy() const = 0;
    virtual void SetBusy(bool busy) = 0;
    /// The name of the device instance, under which its log records are written.
    virtual std::wstring GetTag() const = 0;
    virtual std::wstring GetSystemTag() const = 0;
    virtual std::wstring GetVersionInfo() const = 0;
    virtual bool IsPrivateDialogEnabled() const = 0;
    virtual void CanOpenPrivateDialog(bool enabled) = 0;
    virtual FdtVersion GetFdtVersion() const = 0;
    virtual std::wstring GetAuxiliaryText() const = 0;
    virtual void SetAuxiliaryText(std::wstring_view text) = 0;
    /// The offline set's owner tells what it held when it told last, and what it holds now: the user interfaces hear of
    /// what differs. It tells one change after the other, in the order in which it made them.
    virtual void OnDataSetStateChanged(const DataSetStatus& before, const DataSetStatus& now) = 0;
    virtual std::wstring GetLanguageId() const = 0;

    bool HasCommunication() const { return IsCommunicationState(GetState()); }
};
