#pragma once

#include <cstdint>
#include <string_view>

// The numbers and words that a DTM and its user interfaces exchange through the satellite interfaces. They travel as
// plain numbers, so a value that has no name here can arrive.

/// Says on whose behalf a call of IParameterAccess is made, and with that which parameter set it works on.
enum class ViewType : std::int32_t {
    Default = 0, ///< Counts as online.
    Offline = 1,
    Online = 2,
    Unassigned = 3, ///< No parameter set of this device answers to it.
    // Further views of the framework. They share a layout with one of the above, and have no parameter set.
    OnlineVariant4 = 4,
    UnassignedVariant5 = 5,
    OnlineVariant12 = 12,
};

/// The commands of IParameterAccess::ManageEditSession.
enum class SessionCommand : std::int32_t {
    Start = 0,
    End = 1, ///< With kCancelConsistencyUpload as detail it also cancels the read of the whole data set.
    Apply = 2,
    Discard = 3,
    Read = 4,  ///< The detail is the parameter id in decimal.
    Write = 5, ///< The detail is the parameter id in decimal.
    AbortReads = 6,
    AbortWrites = 7,
    Print = 8,                 ///< The detail is the function id in decimal.
    RegisterDocumentation = 9, ///< The detail is a UserDocumentation document.
    // Commands of the framework for which this device has no work. They differ only in how they are answered.
    QueuedNoOperation = 11,
    AcceptedNoOperation = 12,
    DeclinedNoOperation13 = 13,
    DeclinedNoOperation14 = 14,
    Retry = 16, ///< Prepares the session again after communication was interrupted.
};

inline constexpr std::wstring_view kCancelConsistencyUpload = L"CancelConsistencyUpload";

/// The kinds of IUpdateUI::UpdateUI, each with the text that it carries.
enum class NotificationKind : std::int32_t {
    DtmInfo = 1,                    ///< A DTMInfo element with the attributes that changed.
    Explorer = 3,                   ///< For the framework's explorer view.
    ControlData = 40,               ///< A ControlData document.
    UserDialogAnswer = 50,          ///< The button pressed in "UserDialog" or "ConfirmDialog".
    CalibrationDialogAnswer = 52,   ///< The button pressed in "ConfirmCalDialog".
    FreeModeDialogAnswer = 53,      ///< The button pressed in "FREEMODE".
    ErrorDialogAnswer = 55,         ///< The button pressed in "ErrorDialog".
    DtmRegistered = 60,             ///< "1".
    CommunicationDialogAnswer = 70, ///< The button pressed in "CommunicationErrorDialog".
    CloseRequested = 75,            ///< "1".
    ValueSet = 100,                 ///< The id of a parameter that was read or set.
    ValueWritten = 101,             ///< A write, asked for by a view, that the DTM has run (or passed over, for a
                                    ///< parameter that is not visible or not writable): every value announced after
                                    ///< it was read after the write. The id, a space, and the value that the DTM
                                    ///< holds after the write as text, a whole number in decimal: "703 4099". A
                                    ///< write asked for by name (WriteParameterToDevice) has a space and that name
                                    ///< after the value: "703 4099 KestrovanePBGUI.Diagnosticview#1". An id that only
                                    ///< names a command comes alone.
    WriteDropped = 102,             ///< A write, asked for by a view, that the DTM took out of its queue unrun: after
                                    ///< a communication error, which it precedes, or when writes were taken back. Also
                                    ///< one asked for while the error was still on its way to the views, which it
                                    ///< follows. The id; a write asked for by name has a space and that name after it,
                                    ///< as its ValueWritten would have: "703 KestrovanePBGUI.Diagnosticview#1". The
                                    ///< device was not sent it.
    AttributeChanged = 110,         ///< The id of a parameter whose description changed.
    ValueRefreshed = 130,           ///< The id of a parameter that a hook refreshed.
    ConsistencyProgress = 140,      ///< The percentage of the online data set that has been read.
    ConsistencyStarted = 141,       ///< No text.
    ConsistencyEnded = 142,         ///< "success", "error" or "canceled".
    DownloadStarted = 500,          ///< No text.
    UploadStarted = 501,            ///< No text.
    DownloadStatus = 502,           ///< One of the kTransfer texts.
    UploadStatus = 503,             ///< One of the kTransfer texts.
    CommunicationError = 550,       ///< No text. A queued read or write failed.
    Method = 888,                   ///< For the method proxy.
    CommunicationChanged = 999,     ///< A CommunicationChange in decimal.
    ObservedChanged = 1700,         ///< No text. The list of observed parameters has changed.
    FreeView = 2222,                ///< The id of a view that is to be destroyed.
};

/// A window of a user interface asks for a write by the user interface's ProgID, this mark and a tag of the window's
/// own, so that it can tell the DTM's announcements of its writes from another window's; what is taken back of the
/// ProgID is taken back of each of its windows.
inline constexpr wchar_t kWindowTagMark = L'#';

inline constexpr std::wstring_view kTransferSuccess = L"Success";
inline constexpr std::wstring_view kTransferCanceled = L"Canceled";
inline constexpr std::wstring_view kTransferError = L"Error";

/// What NotificationKind::CommunicationChanged reports.
enum class CommunicationChange : std::uint16_t {
    Set = 0,       ///< The frame has handed over a channel; the user interface asks for a restart.
    Restarted = 1, ///< The DTM is online after that request.
    Released = 2,
};

/// The number as which one of these values crosses an interface.
template <typename Enum>
constexpr long ToWire(Enum value)
{
    return static_cast<long>(value);
}
