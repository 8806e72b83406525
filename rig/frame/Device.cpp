/*
 * Takes one DTM through its life: InitNew or Load, Config, SetCommunication, then the release
 * steps, of which Close picks those that the state still needs. Insist turns a refused step into
 * an exception. The DTM is held twice, in m_dtm and in the frame's node for the system tag, so
 * that frame callbacks such as SaveRequest reach the same object; code that replaces one reference
 * must replace the other.
 */
#include "rig/frame/Device.h"

#include "rig/frame/ProjectStream.h"

#include "platform/text/Encoding.h"

#include <ocidl.h>

namespace rig {
namespace {

/// The parameter path that stands for the whole data set.
constexpr std::wstring_view kEverything = L"FDT";

void Insist(bool accepted, const std::string& step)
{
    if (!accepted) {
        throw std::runtime_error("The DTM refused " + step);
    }
}

bool IsOneOf(std::wstring_view state, std::initializer_list<std::wstring_view> states)
{
    return std::ranges::count(states, state) > 0;
}

} // namespace

Device::Device(com::Ptr<Frame> frame, std::wstring systemTag)
    : m_frame(std::move(frame)),
      m_systemTag(std::move(systemTag)),
      m_dtm(com::CreateInstance<IDtm>(std::wstring(kDtmProgId)))
{
    Node().dtm = m_dtm;
}

Device::~Device()
{
    // The node may hold the DTM of another Device with the same tag by now, and that one must
    // stay.
    if (Node().dtm == m_dtm) {
        Node().dtm.Reset();
    }
}

void Device::InitNew()
{
    // The object's own persistence is set up first, then it gets its tag and its frame, and then
    // the device type is chosen. Load follows the same order, with the data set in place of a
    // device type.
    com::Check(m_dtm.As<IPersistStreamInit>()->InitNew());
    Environment();
    Insist(Ask(m_dtm, &IDtm::InitNew, FirstDeviceType(Ask(m_dtm, &IDtmInformation::GetInformation))), "InitNew");
}

void Device::Load(const Bytes& dataSet)
{
    com::Check(m_dtm.As<IPersistStreamInit>()->Load(MakeStream(dataSet).Get()));
    Environment();
}

void Device::Config(std::wstring_view userLevel)
{
    Insist(Ask(m_dtm, &IDtm::Config, UserInformation(userLevel)), "Config");
}

void Device::AllowPrivateDialogs(bool allow) const
{
    Insist(Ask(m_dtm, &IDtm::PrivateDialogEnabled, allow ? VARIANT_TRUE : VARIANT_FALSE), "PrivateDialogEnabled");
}

void Device::SetCommunication(IFdtCommunication* communication)
{
    Insist(Ask(m_dtm, &IDtm::SetCommunication, communication), "SetCommunication");
}

void Device::ReleaseCommunication()
{
    Prepare(&IDtm::PrepareToReleaseCommunication, "OnPreparedToReleaseCommunication");
    Insist(Ask(m_dtm, &IDtm::ReleaseCommunication), "ReleaseCommunication");
}

void Device::PrepareToRelease()
{
    Prepare(&IDtm::PrepareToRelease, "OnPreparedToRelease");
}

void Device::Close()
{
    // A DTM that is not set up, or is released already, tells no state.
    const auto state = [&] { return com::GuardOr(std::wstring(), [&] { return Info(L"state"); }); };

    // "Running" is in neither list below, so without Config such a DTM would be dropped without
    // PrepareToRelease. The state is asked anew before each step because the step before may have
    // changed it: from "Online", ReleaseCommunication runs first, and PrepareToRelease follows
    // once the state reads, say, "Configured".
    if (state() == L"Running") {
        Config();
    }
    if (IsOneOf(state(), {L"CommunicationSet", L"GoingOnline", L"Online", L"GoingOffline"})) {
        ReleaseCommunication();
    }
    if (IsOneOf(state(), {L"NewEnabled", L"Configured", L"Destroyed"})) {
        PrepareToRelease();
    }
    // This comparison needs m_dtm, so it comes before the reset below; the other way round the
    // node would keep the DTM alive.
    if (Node().dtm == m_dtm) {
        Node().dtm.Reset();
    }
    m_dtm.Reset();
}

// The new object knows neither frame nor data yet, so InitNew or Load has to follow. The tag, and
// with it the node, stays the same.
void Device::Reopen()
{
    m_dtm = com::CreateInstance<IDtm>(std::wstring(kDtmProgId));
    Node().dtm = m_dtm;
}

Bytes Device::Save() const
{
    return SaveDataSet(m_dtm);
}

xml::Document Device::Parameters() const
{
    return xml::Document::Parse(Ask(m_dtm, &IDtmParameter::GetParameters, kEverything));
}

bool Device::SetParameters(const xml::Document& parameters) const
{
    return Ask(m_dtm, &IDtmParameter::SetParameters, kEverything, parameters.Xml());
}

bool Device::SetTagAndAddress(std::wstring_view tag, std::wstring_view busAddress) const
{
    // The whole document is read, changed in two attributes and written back, so the other
    // parameters return with the values just read.
    const xml::Document parameters = Parameters();
    parameters.Select(L"//DtmDevice").SetAttribute(L"fdt:tag", tag);
    parameters.Select(L"//MasterSlaveBus").SetAttribute(L"busAddress", busAddress);
    return SetParameters(parameters);
}

std::wstring Device::Info(std::wstring_view attribute) const
{
    return xml::Document::Parse(Ask(m_dtm, &IDTMBaseServices::GetDTMInfo)).Root().Attribute(attribute);
}

std::wstring Device::ControlFor(int functionId) const
{
    return Ask(m_dtm, &IDtmActiveXInformation::GetActiveXProgId, FunctionCall(functionId));
}

bool Device::Upload(std::wstring_view invokeId) const
{
    return Ask(m_dtm, &IDtmOnlineParameter::UploadRequest, invokeId, kEverything);
}

bool Device::Download(std::wstring_view invokeId) const
{
    return Ask(m_dtm, &IDtmOnlineParameter::DownloadRequest, invokeId, kEverything);
}

bool Device::Session(ViewType view, SessionCommand command, std::wstring_view detail) const
{
    return Ask(m_dtm, &IParameterAccess::ManageEditSession, ToWire(view), ToWire(command), detail);
}

ParameterDescription Device::Describe(ViewType view, ULONG parameterId) const
{
    // The call fills this, so it has to finish before the result is built. Braces evaluate from
    // left to right: with the call inside them, type would be copied while it is still 0.
    LONG type = 0;
    const std::wstring text = Ask(m_dtm, &IParameterAccess::GetParameterDescription, ToWire(view), parameterId, &type);
    return {type, xml::Document::Parse(text)};
}

std::wstring Device::SetValue(ViewType view, ULONG parameterId, std::wstring_view value) const
{
    return Ask(m_dtm, &IParameterAccess::SetEngineeringValue, ToWire(view), parameterId, value);
}

void Device::Environment()
{
    Insist(Ask(m_dtm, &IDtm::Environment, m_systemTag, m_frame.Get()), "Environment");
}

void Device::Prepare(HRESULT (STDMETHODCALLTYPE IDtm::*method)(VARIANT_BOOL*), const std::string& event)
{
    // Counted, not awaited: an earlier event of the same name must not pass for this one.
    const std::string pattern = event + ' ' + text::ToUtf8(m_systemTag);
    // Read before the call, since the DTM may raise the event from within it. With one earlier
    // "OnPreparedToRelease ST1" in the journal this is 1, and the wait ends at 2.
    const std::size_t before = m_frame->Calls().Count(pattern);
    Insist(Ask(m_dtm, method), "the call that " + event + " confirms");
    if (!PumpUntil([&] { return m_frame->Calls().Count(pattern) > before; })) {
        throw std::runtime_error("The DTM never raised " + event);
    }
}

} // namespace rig
