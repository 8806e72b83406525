#include "dtm/fdt/channel/Channel.h"

#include "dtm/fdt/channel/IChannelCommunicationHandler.h"
#include "dtm/fdt/documents/DTMParameterDocumentImpl.h"
#include "dtm/fdt/topology/DTMProxy.h"
#include "dtm/fdt/topology/DtmDeviceList.h"
#include "dtm/foundation/errors/BaseException.h"
#include "dtm/foundation/text/Conversions.h"
#include "dtm/foundation/xml/XMLLoader.h"
#include "dtm/ports/ChannelCallbackBase.h"
#include "dtm/ports/IDTMHost.h"
#include "dtm/ports/IDTMNotification.h"
#include "dtm/ports/IPersistenceManager.h"
#include "platform/com/Bstr.h"
#include "platform/text/Strings.h"

#include <algorithm>

namespace {

constexpr std::wstring_view kEmptyFailSafeData =
    L"<?xml version='1.0'?><FDT xmlns='x-schema:FDTFailSafeDataSchema.xml' "
    L"xmlns:fdt='x-schema:FDTDataTypesSchema.xml' />";

/// The callback's way to say that there is no document for a protocol.
constexpr std::wstring_view kNoDocument = L"UNSUPPORTED";

constexpr const wchar_t* kValidation = L"CChannel::ValidateChannelParameters";

xml::Document ValidateChannelParameters(std::wstring_view text, bool validate)
{
    const xml::Document document = LoadXml(text, validate);
    VerifyChannelTag(kValidation, document);
    return document;
}

/// The kinds of channel that offer the interface.
std::uint32_t KindsOffering(REFIID iid)
{
    if (iid == __uuidof(IFdtCommunication) || iid == __uuidof(IFdtFunctionBlockData)) {
        return ChannelKind::kSubTopology | ChannelKind::kCommunication;
    }
    return ChannelKind::kSubTopology;
}

} // namespace

CChannel::CChannel(CXMLLoader& schemas) : Extend(L"CChannel", {}, schemas), m_parameters(LoadXml(kBasicChannelTemplate))
{
}

void CChannel::Initialize(std::uint32_t kind, IDTMHost& dtm, IChannelCommunicationHandler* handler,
                          CChannelCallbackBase* callback, std::uint32_t cookie)
{
    m_kind = kind;
    m_handler = handler;
    m_cookie = cookie;
    Attach(dtm, callback);
}

IUnknown* CChannel::FindInterface(REFIID iid) noexcept
{
    // The base's interfaces first, past the extension: its own are only for the kinds of channel that offer them.
    // NOLINTNEXTLINE(bugprone-parent-virtual-call)
    if (IUnknown* common = CChannelBase::FindInterface(iid)) {
        return common;
    }
    return (GetChannelKind() & KindsOffering(iid)) != 0 ? Extend::FindInterface(iid) : nullptr;
}

void CChannel::OnIdAssigned()
{
    kChannelId.Write(m_parameters, Id());
    // The channel is known by the id that its document carries.
    KeepId(kChannelId.Read(m_parameters));
    // In a stored instance the properties are there already, and the template must not overwrite them.
    if (!FindProperty(kChannelTag)) {
        StoreChannelProperties(m_parameters);
    }
}

std::vector<CChannel::Property> CChannel::PropertiesOf(const xml::Node& document) const
{
    std::vector<Property> properties{{&kChannelTag, kChannelTag.Read(document)}};
    if (IsProcessData()) {
        properties.push_back(
            {&kChannelProtection, text::ToString(CConversions::to_bool(kChannelProtection.Read(document)))});
        if (std::wstring tag = kChannelFrameApplicationTag.Read(document); !tag.empty()) {
            properties.push_back({&kChannelFrameApplicationTag, std::move(tag)});
        }
    }
    return properties;
}

void CChannel::StoreChannelProperties(const xml::Node& document) const
{
    // The tag first: it stays when the protection is no flag.
    SetProperty(kChannelTag, kChannelTag.Read(document));
    for (const auto& [attribute, value] : PropertiesOf(document)) {
        SetProperty(*attribute, value);
    }
}

std::wstring CChannel::Describe(const xml::Node& document) const
{
    kChannelId.Write(document, Id());
    kChannelTag.Write(document, GetProperty(kChannelTag));
    if (IsProcessData()) {
        for (const ChannelAttribute& attribute : {kChannelProtection, kChannelFrameApplicationTag}) {
            if (const auto value = FindProperty(attribute)) {
                attribute.Write(document, *value);
            }
        }
    }
    return document.Xml();
}

bool CChannel::IsProtected() const
{
    bool isProtected = false;
    Try(L"IsChannelProtected",
        [&] { isProtected = IsProcessData() && CConversions::to_bool(GetProperty(kChannelProtection)); });
    return isProtected;
}

STDMETHODIMP CChannel::IsChannelProtected(VARIANT_BOOL* result)
{
    return AnswerFlag(L"IsChannelProtected", result, [&] { return IsProtected(); });
}

STDMETHODIMP CChannel::SetParameterXML(BSTR document)
{
    if (Id().empty()) {
        return ResultOf(ErrorCode::NotInitialized);
    }
    if (IsProtected()) {
        return ResultOf(ErrorCode::ChannelProtected);
    }
    const bool stored = Try(L"SetParameterXML", [&] {
        m_parameters = ValidateChannelParameters(com::View(document), kNoValidation);
        StoreChannelProperties(m_parameters);
    });
    return stored ? S_OK : ResultOf(ErrorCode::InvalidXmlFormat);
}

STDMETHODIMP CChannel::GetParameterXML(BSTR* document)
{
    return com::Guard([&] {
        com::Out(document);
        return Id().empty() ? ResultOf(ErrorCode::NotInitialized)
                            : AnswerText(L"GetParameterXML", document, [&] { return Describe(m_parameters); });
    });
}

STDMETHODIMP CChannel::SetChannelTag(BSTR tag)
{
    Try(L"SetChannelTag", [&] { SetProperty(kChannelTag, com::View(tag)); });
    return S_OK;
}

STDMETHODIMP CChannel::GetChannelParameters(BSTR, BSTR protocolId, BSTR* document)
{
    return AnswerText(L"GetChannelParameters", document, [&] {
        VerifyCondition(DTMCondition::FdtChannel);
        const std::wstring_view protocol = com::View(protocolId);
        const std::wstring provided = Callback() ? Callback()->GetChannelParameters(Id(), protocol) : std::wstring();
        if (!provided.empty()) {
            return text::EqualsIgnoreCase(provided, kNoDocument) ? std::wstring() : provided;
        }
        if (IsProtocolSupported(protocol)) {
            return Describe(m_parameters);
        }
        WarnProtocolNotSupported(L"GetChannelParameters", protocol);
        return Describe(LoadXml(kBasicChannelTemplate));
    });
}

STDMETHODIMP CChannel::SetChannelParameters(BSTR, BSTR protocolId, BSTR document, VARIANT_BOOL* result)
{
    const auto refusal = [] {
        return CBaseException(L"CChannel::SetChannelParameters", ErrorCode::ChannelParametersNotAccepted)
            .GetMessageText();
    };
    return AnswerChange(L"SetChannelParameters", result, refusal,
                        [&] { return AdoptParameters(com::View(protocolId), com::View(document)); });
}

FrameChange CChannel::AdoptParameters(std::wstring_view protocolId, std::wstring_view text) const
{
    VerifyCondition(DTMCondition::FdtChannel);
    const xml::Document document = ValidateChannelParameters(text, kValidate);
    VerifyAcceptable(kValidation, protocolId, document, text);
    // What the channel holds of a document are its properties. The same again is no change, which any user may send
    // back, as a frame does that returns what it read.
    const std::vector<Property> offered = PropertiesOf(document);
    if (std::ranges::all_of(
            offered, [&](const Property& property) { return FindProperty(*property.attribute) == property.value; })) {
        return FrameChange::Taken;
    }
    return ChangeByFrame(L"CChannel::SetChannelParameters", [&] { StoreChannelProperties(document); });
}

IChannelCommunicationHandler& CChannel::Handler(DTMCondition condition) const
{
    VerifyCondition(condition);
    if (!m_handler) {
        throw CBaseException(Here(), ErrorCode::NotInitialized);
    }
    return *m_handler;
}

template <class Method, std::same_as<BSTR>... Texts>
HRESULT CChannel::Forward(const CLocation& name, DTMCondition condition, Method method, VARIANT_BOOL* result,
                          Texts... texts) const
{
    return AnswerFlag(name, result, [&] { return (Handler(condition).*method)(com::View(texts)..., m_cookie); });
}

STDMETHODIMP CChannel::Abort(BSTR fieldbusFrame)
{
    Try(L"Abort", [&] { Handler(DTMCondition::Abort).Abort(com::View(fieldbusFrame), m_cookie); });
    return S_OK;
}

STDMETHODIMP CChannel::ConnectRequest(IFdtCommunicationEvents* events, BSTR invokeId, BSTR protocolId,
                                      BSTR fieldbusFrame, VARIANT_BOOL* result)
{
    return AnswerFlag(L"ConnectRequest", result, [&] {
        IChannelCommunicationHandler& handler = Handler(DTMCondition::ConnectRequest);
        const std::wstring_view protocol = com::View(protocolId);
        if (!IsProtocolSupported(protocol)) {
            throw CBaseException(Here(), ErrorCode::ProtocolNotSupported, protocol);
        }
        return handler.ConnectRequest(events, com::View(invokeId), protocol, com::View(fieldbusFrame), m_cookie);
    });
}

STDMETHODIMP CChannel::DisconnectRequest(BSTR invokeId, BSTR fieldbusFrame, VARIANT_BOOL* result)
{
    return Forward(L"DisconnectRequest", DTMCondition::DisconnectRequest,
                   &IChannelCommunicationHandler::DisconnectRequest, result, invokeId, fieldbusFrame);
}

STDMETHODIMP CChannel::TransactionRequest(BSTR invokeId, BSTR fieldbusFrame, VARIANT_BOOL* result)
{
    return Forward(L"TransactionRequest", DTMCondition::TransactionRequest,
                   &IChannelCommunicationHandler::TransactionRequest, result, invokeId, fieldbusFrame);
}

STDMETHODIMP CChannel::GetSupportedProtocols(BSTR* protocols)
{
    return AnswerText(L"GetSupportedProtocols", protocols, [&] {
        VerifyCondition(DTMCondition::GetSupportedProtocols);
        com::Bstr document;
        GetSupportedProtocolsXML(document.Put());
        return document.Text();
    });
}

STDMETHODIMP CChannel::SequenceBegin(BSTR fieldbusFrame, VARIANT_BOOL* result)
{
    return Forward(L"SequenceBegin", DTMCondition::SequenceBegin, &IChannelCommunicationHandler::SequenceBegin, result,
                   fieldbusFrame);
}

STDMETHODIMP CChannel::SequenceStart(BSTR fieldbusFrame, VARIANT_BOOL* result)
{
    return Forward(L"SequenceStart", DTMCondition::SequenceStart, &IChannelCommunicationHandler::SequenceStart, result,
                   fieldbusFrame);
}

STDMETHODIMP CChannel::SequenceEnd(BSTR fieldbusFrame, VARIANT_BOOL* result)
{
    return Forward(L"SequenceEnd", DTMCondition::SequenceEnd, &IChannelCommunicationHandler::SequenceEnd, result,
                   fieldbusFrame);
}

STDMETHODIMP CChannel::ScanRequest(BSTR invokeId, VARIANT_BOOL* result)
{
    return Forward(L"ScanRequest", DTMCondition::SubTopologyScanRequest,
                   &IChannelCommunicationHandler::SubTopologyScanRequest, result, invokeId);
}

STDMETHODIMP CChannel::ScanRequest(BSTR invokeId, BSTR request, VARIANT_BOOL* result)
{
    return Forward(L"ScanRequest", DTMCondition::ChannelScanRequest, &IChannelCommunicationHandler::ChannelScanRequest,
                   result, invokeId, request);
}

STDMETHODIMP CChannel::CancelAction(BSTR invokeId, VARIANT_BOOL* result)
{
    return Forward(L"CancelAction", DTMCondition::ChannelScanCancelAction, &IChannelCommunicationHandler::CancelAction,
                   result, invokeId);
}

bool CChannel::SupportsRequiredProtocol(const xml::Node& childParameters) const
{
    const auto isRequiredAndSupported = [&](const xml::Node& category) {
        const std::vector<xml::Node> types = category.SelectAll(L"./fdt:CommunicationTypeEntry");
        const bool required = types.empty() || std::ranges::any_of(types, [](const xml::Node& entry) {
                                  const std::wstring type = entry.Attribute(L"communicationType");
                                  return type.empty() || type == RequirementToString(Requirement::Required);
                              });
        return required && IsProtocolSupported(category.Attribute(L"busCategory"));
    };
    return std::ranges::any_of(childParameters.SelectAll(L"//fdt:DtmDeviceType/fdt:BusCategories/fdt:BusCategory"),
                               isRequiredAndSupported);
}

STDMETHODIMP CChannel::ValidateAddChild(BSTR childSystemTag, VARIANT_BOOL* result)
{
    return AnswerFlag(L"ValidateAddChild", result, [&] {
        VerifyCondition(DTMCondition::ValidateAddChild);
        CDTMProxy child(Dtm().GetContainerServices(), com::View(childSystemTag));
        CDTMParameterDocumentImpl parameters;
        child.GetBusInformation(parameters);
        if (!parameters.GetDocument() || !SupportsRequiredProtocol(parameters.GetDocument())) {
            throw CBaseException(Here(), ErrorCode::ProtocolNotSupported);
        }
        return Callback() && Callback()->ValidateChild(Id(), child, true);
    });
}

STDMETHODIMP CChannel::ValidateRemoveChild(BSTR childSystemTag, VARIANT_BOOL* result)
{
    return AnswerFlag(L"ValidateRemoveChild", result, [&] {
        VerifyCondition(DTMCondition::ValidateRemoveChild);
        CDTMProxy child(Dtm().GetContainerServices(), com::View(childSystemTag));
        return Callback() && Callback()->ValidateChild(Id(), child, false);
    });
}

HRESULT CChannel::OnChildChanged(const CLocation& method, DTMCondition condition, BSTR childSystemTag, bool added) const
{
    Try(method, [&] {
        VerifyCondition(condition);
        CDTMProxy child(Dtm().GetContainerServices(), com::View(childSystemTag));
        if (Callback()) {
            Callback()->OnChildChanged(Id(), child, added);
        }
    });
    return S_OK;
}

STDMETHODIMP CChannel::OnAddChild(BSTR childSystemTag)
{
    return OnChildChanged(L"OnAddChild", DTMCondition::OnAddChild, childSystemTag, true);
}

STDMETHODIMP CChannel::OnRemoveChild(BSTR childSystemTag)
{
    return OnChildChanged(L"OnRemoveChild", DTMCondition::OnRemoveChild, childSystemTag, false);
}

STDMETHODIMP CChannel::SetChildrenAddresses(BSTR deviceList, BSTR* answer)
{
    return AnswerText(L"SetChildrenAdresses", answer, [&] {
        const CLocation location = L"CChannel::SetChildrenAdresses";
        VerifyCondition(DTMCondition::SetChildrenAddresses);
        if (!Callback()) {
            throw CBaseException(location, ErrorCode::NotInitialized);
        }
        CDtmDeviceList devices;
        devices.LoadFromXML(com::View(deviceList));
        Callback()->SetChildrenAddresses(Id(), devices);
        std::wstring text = devices.GetXML();
        GetXMLLoader().Validate(location.Text(), text);
        return text;
    });
}

STDMETHODIMP CChannel::SelectFBInstance(BSTR, VARIANT_BOOL* result)
{
    return AnswerFlag(L"SelectFBInstance", result, [&] {
        VerifyCondition(DTMCondition::FdtFunctionBlockData);
        return false;
    });
}

STDMETHODIMP CChannel::GetFBInstanceData(BSTR, BSTR* document)
{
    return AnswerText(L"GetFBInstanceData", document, [&] {
        VerifyCondition(DTMCondition::FdtFunctionBlockData);
        return std::wstring(kEmptyFailSafeData);
    });
}
