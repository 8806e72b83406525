// The bodies that hand the frame a document, or take one from it.
#include "dtm/core/base/DTMBase.h"

#include "dtm/fdt/documents/DTMInformationDocumentImpl.h"
#include "dtm/fdt/documents/DTMParameterDocumentImpl.h"
#include "dtm/fdt/documents/DeviceType.h"
#include "dtm/fdt/documents/Documentation.h"
#include "dtm/fdt/documents/Schemas.h"
#include "dtm/fdt/functions/FunctionManager.h"
#include "dtm/fdt/version/FdtVersionExtender.h"
#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/text/Conversions.h"
#include "dtm/foundation/xml/XMLLoader.h"
#include "dtm/foundation/xml/XMLUtilities.h"
#include "dtm/ports/IDataSetState.h"
#include "platform/com/Bstr.h"
#include "platform/com/Guard.h"
#include "platform/system/Paths.h"

namespace {

constexpr xml::Namespace kFunctionCallNamespace{L"dtmFunCall", L"x-schema:DTMFunctionCallSchema.xml"};
constexpr std::wstring_view kProfibusIdentificationSchema = L"FDTProfibusDeviceTypeIdentSchema.xml";

} // namespace

void CDTMBase::ValidateOutgoing(const CLocation& location, std::wstring& document, DocumentFilter filter)
{
    // The first check fails for every frame of an older FDT version, and is not worth a record.
    try {
        m_schemas.Validate({}, document);
    } catch (const CBaseException&) {
        (m_services.GetVersionExtender()->GetTagFilter().*filter)(document);
        m_schemas.Validate(location.Text(), document);
    }
}

// ---- Information ----------------------------------------------------------------------------------------------------

HRESULT CDTMBase::_GetInformation(BSTR* information)
{
    const CLocation location = L"CDTMBase::_GetInformation";
    const auto describe = [&](std::wstring& answer) {
        answer = GetInformationDocument();
        ValidateOutgoing(location, answer, &CXMLTagFilterBase::FilterInformationDocument);
    };
    return RunTextMethod(location, DTMCondition::DtmInformation, information, describe, L"Returned information XML");
}

std::wstring CDTMBase::GetInformationDocument()
{
    std::wstring text = Callback_GetInformationDocument();
    if (text.empty()) {
        CDTMInformationDocumentImpl document;
        document.SetDTMStatus(&m_services);
        Callback_FillInformationDocument(document);
        text = document.GetXML();
    }
    m_services.SetInformationDocument(text);
    return text;
}

HRESULT CDTMBase::_GetDeviceIdentificationInformation(BSTR deviceType, BSTR protocolId, BSTR* identification)
{
    const CLocation location = L"CDTMBase::_GetDeviceIdentificationInformation";
    return RunTextMethod(location, DTMCondition::DtmInformation2, identification, [&](std::wstring& answer) {
        const CDeviceType type(com::View(deviceType), &m_services);
        const std::wstring_view protocol = com::View(protocolId);
        if (!type.HasProtocol(protocol)) {
            SignalRefusal(location, ErrorCode::ProtocolNotSupported);
        } else if (!Callback_IsDeviceTypeAccepted(type)) {
            SignalRefusal(location, ErrorCode::DeviceTypeNotSupported);
        } else {
            answer = Callback_GetDeviceIdentificationInformation(type, protocol);
            // Frames keep a protocol's schemas either under its id or among all the others.
            if (!IsSchemaFileAvailable(protocol) && !IsSchemaFileAvailable(kProfibusIdentificationSchema)) {
                SignalRefusal(location, ErrorCode::ProtocolSchemaNotFound);
            }
        }
    });
}

bool CDTMBase::IsSchemaFileAvailable(std::wstring_view fileName) const
{
    return FileExists(CombinePath(m_services.GetXmlSchemaPath(), fileName));
}

// ---- Parameters -----------------------------------------------------------------------------------------------------

HRESULT CDTMBase::_GetParameters(BSTR, BSTR* document)
{
    const CLocation location = L"CDTMBase::_GetParameters";
    const auto describe = [&](std::wstring& answer) {
        answer = m_services.GetParameterDocument().GetParameters();
        ValidateOutgoing(location, answer, &CXMLTagFilterBase::FilterParameterDocument);
    };
    return RunTextMethod(location, DTMCondition::DtmParameter, document, describe, L"Returned parameter document");
}

HRESULT CDTMBase::_SetParameters(BSTR, BSTR document, VARIANT_BOOL* result)
{
    const CLocation location = L"CDTMBase::_SetParameters";
    return com::Guard([&] {
        Trace(location);
        VARIANT_BOOL& accepted = com::Out(result);
        bool failed = false;
        const auto refuseCurrent = [&] {
            failed = true;
            const CBaseException failure = CurrentException(location);
            m_services.SignalError(failure.GetMessageText());
            SignalRefusal(location, ErrorCode::ParameterDocumentNotAccepted);
            LogException(failure, Callback_GetTag());
        };
        try {
            Services().VerifyCondition(DTMCondition::DtmParameter);
            const FrameChange change = ChangeByFrame(location, [&] {
                // The frame hears of a refusal while the data set is still locked.
                try {
                    CDTMParameterDocumentImpl offered;
                    offered.LoadDocument(com::View(document));
                    GetXMLLoader().CheckNamespace(LoadXml(com::View(document), kValidate, GetFdtNamespaceManager()),
                                                  kDtmParameterNamespace.uri);
                    return Callback_SetParameters(offered);
                } catch (...) {
                    refuseCurrent();
                    return false;
                }
            });
            if (change == FrameChange::Refused) {
                SignalRefusal(location, ErrorCode::ParameterDocumentNotAccepted);
            }
            // Not before the publish: the frame would take a change for stored that no Save can give it.
            accepted = com::ToVariantBool(change == FrameChange::Taken && !failed);
        } catch (...) {
            refuseCurrent();
        }
    });
}

std::optional<ErrorCode> CDTMBase::RefusalOfChange(ChangeNeeds needs)
{
    if (GetUserInfo().GetUserLevel() == UserLevel::Observer) {
        return ErrorCode::PermissionDenied;
    }
    // Not asked for here: a frame that refused the lock, or was never asked, would otherwise hear of it with every
    // entry, and each unlock would ask it to save.
    // Only a lock that the DTM has lent counts: its own, as a transfer's, lends nobody the right to change the set.
    if (needs == ChangeNeeds::RightAndLock && !GetPersistenceManager().IsLent()) {
        return ErrorCode::DataSetCannotBeLocked;
    }
    return std::nullopt;
}

bool CDTMBase::MayChange(const CLocation& location, ChangeNeeds needs)
{
    const std::optional<ErrorCode> code = RefusalOfChange(needs);
    if (!code) {
        return true;
    }
    const CBaseException refusal(location, *code);
    m_services.SignalError(refusal.GetMessageText());
    LogException(refusal, Callback_GetTag());
    return false;
}

bool CDTMBase::MayChangeDataSet(const CLocation& location)
{
    return MayChange(location, ChangeNeeds::Right);
}

void CDTMBase::PublishChangeByFrame()
{
    if (IDataSetState* const set = Callback_GetDataSet()) {
        set->NoteChangedByFrame();
    }
    GetPersistenceManager().Publish(/*signalSaveRequest*/ true, /*force*/ false);
}

// ---- Functions ------------------------------------------------------------------------------------------------------

HRESULT CDTMBase::_GetActiveXGuid(BSTR functionCall, BSTR* classId)
{
    return RunTextMethod(Here(), DTMCondition::DtmActiveXInformation, classId, [&](std::wstring& answer) {
        answer = GetFunctionManager().FindActiveXClassId(com::View(functionCall));
    });
}

HRESULT CDTMBase::_GetActiveXProgId(BSTR functionCall, BSTR* progId)
{
    return RunTextMethod(Here(), DTMCondition::DtmActiveXInformation, progId, [&](std::wstring& answer) {
        answer = GetFunctionManager().FindActiveXProgId(com::View(functionCall));
    });
}

HRESULT CDTMBase::_GetDocumentation(BSTR functionCall, BSTR* documentation)
{
    const auto document = [&](std::wstring& answer) {
        const xml::Document call =
            LoadXml(com::View(functionCall), kNoValidation, CNamespaceManager{kFunctionCallNamespace});
        GetXMLLoader().CheckNamespace(call, kFunctionCallNamespace.uri);
        const auto attribute = [&](std::wstring_view name) {
            return CXMLUtilities::GetAttributeValue(call, L"//dtmFunCall:FDTFunctionCall", name);
        };
        const OperationPhase phase = StringToOperationPhase(attribute(L"operationPhase"));
        const long functionId = CConversions::to_long(attribute(L"functionId"));
        GetFunctionManager().CheckFunctionAvailable(functionId, /*printing*/ true);

        CDocumentation pages;
        Callback_GetDocumentation(functionId, phase, pages);
        answer = pages.GetXML();
    };
    return RunTextMethod(Here(), DTMCondition::DtmDocumentation, documentation, document);
}
