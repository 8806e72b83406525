/*
 * Carries a window's requests to the DTM: session commands and named writes through the parameter
 * access, items through the base services queried from the same object. Parameter writes pass
 * CheckWriteAdmitted before the DTM is called, so a refused one throws with nothing sent. A
 * declined session command comes back as false, a declined named write as WriteNotTaken.
 */
#include "ui/shell/support/DtmLink.h"

#include "interfaces/HelmsgateSatellite.h"
#include "platform/com/Bstr.h"
#include "platform/text/Numbers.h"
#include "ui/toolkit/host/ITextResource.h"
#include "ui/toolkit/utilities/SatelliteCalls.h"

// The texts are kept by reference and have to outlive this object.
CDtmLink::CDtmLink(com::Ptr<IParameterAccess> access, ViewType viewType, const ITextResource& texts)
    : m_access(std::move(access)), m_viewType(viewType), m_texts(texts)
{
}

std::wstring CDtmLink::GetText(std::wstring_view key) const
{
    return key.empty() ? L"" : m_texts.GetText(key);
}

bool CDtmLink::ManageEditSession(SessionCommand command, std::wstring_view detail) const
{
    return ManageEditSession(m_viewType, command, detail);
}

void CDtmLink::CheckWriteAdmitted() const
{
    // Without a gate every write is admitted.
    if (m_gate && !m_gate->AdmitsWrites()) {
        throw WriteRefused();
    }
}

bool CDtmLink::ManageEditSession(ViewType viewType, SessionCommand command, std::wstring_view detail) const
{
    // Only Write is gated, so reads and discards go through while the gate refuses. RequestWrite
    // gets its check here.
    if (command == SessionCommand::Write) {
        CheckWriteAdmitted();
    }
    VARIANT_BOOL accepted = VARIANT_FALSE;
    com::Check(m_access->ManageEditSession(ToWire(viewType), ToWire(command), com::Bstr(detail).Get(), &accepted));
    return accepted != VARIANT_FALSE;
}

bool CDtmLink::RequestRead(Param::Id id) const
{
    return ManageEditSession(SessionCommand::Read, text::ToString(id));
}

bool CDtmLink::RequestWrite(Param::Id id) const
{
    return ManageEditSession(SessionCommand::Write, text::ToString(id));
}

void CDtmLink::RequestWriteByName(Param::Id id) const
{
    CheckWriteAdmitted();
    // At the front, as a session's write is.
    VARIANT_BOOL accepted = VARIANT_FALSE;
    com::Check(m_access->WriteParameterToDevice(ToWire(m_viewType), com::Bstr(m_requester).Get(), id, VARIANT_TRUE,
                                                &accepted));
    if (accepted == VARIANT_FALSE) {
        throw WriteNotTaken();
    }
}

std::wstring CDtmLink::GetItem(std::wstring_view name) const
{
    com::Variant value;
    // The result is not looked at: a refused item leaves the variant empty, which becomes the
    // empty text.
    QueryOptional<IDTMBaseServices>(m_access.Get())->GetItem(com::Bstr(name).Get(), value.Put());
    return value.IsEmpty() ? L"" : value.ToText();
}

void CDtmLink::SetItem(std::wstring_view name, const com::Variant& value) const
{
    VARIANT_BOOL ignored = VARIANT_FALSE;
    QueryOptional<IDTMBaseServices>(m_access.Get())->SetItem(com::Bstr(name).Get(), value.Get(), &ignored);
}
