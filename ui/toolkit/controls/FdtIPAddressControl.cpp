#include "ui/toolkit/controls/FdtIPAddressControl.h"

#include "platform/text/Format.h"
#include "platform/text/Strings.h"
#include "platform/window/ole/ControlKeys.h"
#include "platform/xml/Node.h"

#include <climits>

namespace {

constexpr win::ControlKind kAddress{WC_IPADDRESSW, WS_VISIBLE | WS_CLIPCHILDREN | WS_TABSTOP, WS_EX_CLIENTEDGE};
constexpr size_t kOctets = 4;

/// 0 for a text that is no address.
DWORD ParseAddress(std::wstring_view dotted)
{
    const std::vector<std::wstring> pieces = text::Split(dotted, L".");
    DWORD address = 0;
    for (const std::wstring& piece : pieces) {
        const std::optional<uint8_t> octet = text::TryParseInteger<uint8_t>(piece);
        if (!octet || pieces.size() != kOctets) {
            return 0;
        }
        address = address << CHAR_BIT | *octet;
    }
    return address;
}

} // namespace

CFdtIPAddressControl::CFdtIPAddressControl(const ControlContext& context)
    : CInputControlBase(context, kFieldSize),
      m_address([this](const win::Message& message) { return OnAddressMessage(message); })
{
}

void CFdtIPAddressControl::Create()
{
    if (!IsAttached()) {
        CreateChild(m_address, kAddress, CreateLabelAndIcon());
        SubclassFields();
    }
}

void CFdtIPAddressControl::Attach(HWND label, HWND icon, HWND address)
{
    AttachDecorations(label, icon, nullptr);
    m_address.Subclass(address);
    if (!m_address.IsEnabled()) {
        SetReadOnly(true);
    }
    SubclassFields();
}

void CFdtIPAddressControl::SubclassFields()
{
    m_fields.clear();
    for (HWND field = GetWindow(m_address, GW_CHILD); field && m_fields.size() < kOctets;
         field = GetWindow(field, GW_HWNDNEXT)) {
        m_fields.emplace_back([this](const win::Message& message) { return OnFieldMessage(message); }).Subclass(field);
    }
}

void CFdtIPAddressControl::ReadValue(const xml::Node& controlData)
{
    m_value = controlData.Attribute(L"value", kNoAddress);
    m_address.Send(IPM_SETADDRESS, 0, static_cast<LPARAM>(ParseAddress(m_value)));
    ReadEnabled(controlData);
    ReadVisible(controlData);
}

std::wstring CFdtIPAddressControl::GetEntry() const
{
    DWORD address = 0;
    m_address.Send(IPM_GETADDRESS, 0, &address);
    return text::Format(L"%u.%u.%u.%u", FIRST_IPADDRESS(address), SECOND_IPADDRESS(address), THIRD_IPADDRESS(address),
                        FOURTH_IPADDRESS(address));
}

win::Reply CFdtIPAddressControl::OnAddressMessage(const win::Message& message)
{
    if (message.id == WM_COMMAND && message.Code() == EN_KILLFOCUS) {
        const bool leftControl = !m_address.HasFocus() && !IsChild(m_address, GetFocus());
        if (leftControl && GetEntry() != m_value) {
            Commit();
        }
    }
    return {};
}

win::Reply CFdtIPAddressControl::OnFieldMessage(const win::Message& message)
{
    if (message.id == WM_GETDLGCODE) {
        // Enter takes in the address, so neither a dialog nor the frame has it.
        return win::AskForKeys(message, {VK_RETURN});
    }
    if (message.id == WM_KEYUP && message.wParam == VK_RETURN) {
        Commit();
    }
    // A field checks what is typed, but would take any pasted text.
    return message.id == WM_PASTE ? win::Reply(0) : std::nullopt;
}

void CFdtIPAddressControl::Commit()
{
    if (GetContext().controller && !AreEventsBlocked()) {
        m_value = GetEntry();
        CTextDataSetEvent event(GetEventSource(), m_value, true);
        Report(event);
    }
    UpdateStatusIndicator();
}
