#pragma once

#include "dtm/foundation/text/FdtEnumerations.h"
#include "platform/com/Variant.h"

#include <string>
#include <string_view>

class CDeviceType;
class CDocumentation;
class CDTMInformationDocument;
class CDTMParameterDocument;
class IDataSetState;

namespace xml {
class Document;
}

/// What the framework tells the product. The first and the last arrive only after the product registered for them.
enum class LibraryNotification {
    StateChanged = 1,
    BeginImport = 2,
    EndImport = 3,
    BeginExport = 4,
    EndExport = 5,
    AuxiliaryTextChanged = 6,
};

/// The hooks by which the framework reaches the product, each with what happens when the product does not override it.
class IDTMBaseCallback {
public:
    virtual ~IDTMBaseCallback() = default;

    virtual void Callback_SetLanguage(std::wstring_view /*languageId*/) {}
    virtual bool Callback_IsDeviceTypeAccepted(const CDeviceType&) { return false; }
    virtual std::wstring Callback_GetVersionInfo() const { return {}; }
    virtual void Callback_FillInformationDocument(CDTMInformationDocument&) {}
    /// A finished document, in place of the one that Callback_FillInformationDocument fills.
    virtual std::wstring Callback_GetInformationDocument() { return {}; }
    virtual GUID Callback_GetClassID() const { return {}; }
    virtual void Callback_ConfigureLogger() {}
    virtual void Callback_InitializeDeviceType(const CDeviceType&) {}
    /// Called on every thread that logs.
    virtual std::wstring Callback_GetTag() const { return L"_tag_not_available"; }

    virtual bool Callback_SetCommunication() { return true; }
    /// A product that sets `signalsLater` raises the prepared-to-release-communication event itself.
    virtual bool Callback_PrepareToReleaseCommunication(bool& /*signalsLater*/) { return true; }
    virtual bool Callback_ReleaseCommunication() { return true; }
    virtual bool Callback_PrepareToRelease() { return true; }
    virtual bool Callback_PrepareToDelete() { return true; }

    /// A product that sets `handled` raises the function-finished event itself.
    virtual bool Callback_ExecuteFunction(long /*functionId*/, std::wstring_view /*invokeId*/, bool& /*handled*/)
    {
        return false;
    }

    virtual void Callback_FillParameterDocument(CDTMParameterDocument&) {}
    /// True when the document changed something.
    virtual bool Callback_SetParameters(CDTMParameterDocument&) { return false; }
    /// The owner of the offline set, once there is one.
    virtual IDataSetState* Callback_GetDataSet() { return nullptr; }
    /// On the worker, once an upload or a download has the offline set and before its first exchange: from now on the
    /// frame can change the bus address no more until the transfer ends.
    virtual void Callback_OnTransferBegun() {}
    /// On the worker, once a transfer has begun and before it moves anything: whether the device at the other end is
    /// the one that this DTM serves. It is the product's one identity check, which the sessions run too; the transfer
    /// words a refusal itself. Without a product's check no device is the expected one.
    virtual bool Callback_IdentifyDevice() { return false; }
    virtual void Callback_GetDocumentation(long /*functionId*/, OperationPhase, CDocumentation&) {}
    virtual void Callback_OnLibraryNotification(LibraryNotification) {}
    virtual void Callback_AdjustFunctions(const xml::Document& /*functions*/, OperationPhase) {}
    virtual com::Variant Callback_GetItem(std::wstring_view /*name*/) { return {}; }
    virtual bool Callback_SetItem(std::wstring_view /*name*/, const com::Variant& /*value*/) { return true; }
    virtual void Callback_OnChildParameterChanged(std::wstring_view /*systemTag*/) {}

    virtual std::wstring Callback_GetDeviceIdentificationInformation(const CDeviceType&,
                                                                     std::wstring_view /*protocolId*/)
    {
        return {};
    }
};
