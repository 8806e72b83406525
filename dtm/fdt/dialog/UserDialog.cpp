#include "dtm/fdt/dialog/UserDialog.h"

#include "dtm/foundation/errors/Catch.h"
#include "dtm/foundation/xml/XMLLoader.h"
#include "dtm/foundation/xml/XMLUtilities.h"
#include "dtm/ports/IContainerServices.h"

namespace {

constexpr std::wstring_view kTemplate =
    L"<?xml version='1.0'?><FDT xmlns='x-schema:FDTUserMessageSchema.xml' xmlns:fdt='x-schema:FDTDataTypesSchema.xml'>"
    L"<FDTUserMessage messageType='' messageButtons='' messageDefault='' title='' ><TextLine fdt:string=''/>"
    L"</FDTUserMessage></FDT>";

std::wstring MakeMessage(MessageType type, std::wstring_view title, std::wstring_view text, MessageButtons buttons,
                         MessageButton defaultButton)
{
    const xml::Document document = LoadXml(kTemplate);
    document.SetValueAt(L"//TextLine/@fdt:string", text);
    document.SetValueAt(L"//FDTUserMessage/@title", title);
    document.SetValueAt(L"//FDTUserMessage/@messageType", MessageTypeToString(type));
    document.SetValueAt(L"//FDTUserMessage/@messageButtons", MessageButtonsToString(buttons));
    document.SetValueAt(L"//FDTUserMessage/@messageDefault", MessageButtonToString(defaultButton));

    std::wstring message = document.Xml();
    GetXMLLoader().Validate(FormatLocation(L"CUserDialog::ShowDialog"), message);
    return message;
}

} // namespace

void CUserDialog::ShowDialog(MessageType type, std::wstring_view title, std::wstring_view text) const
{
    m_container.UserDialog(MakeMessage(type, title, text, MessageButtons::Ok, MessageButton::Ok));
}

MessageResult CUserDialog::ShowDialog(MessageType type, std::wstring_view title, std::wstring_view text,
                                      MessageButtons buttons, MessageButton defaultButton) const
{
    MessageResult pressed = MessageResult::NoButton;
    CatchAndLog(L"", [&] {
        const std::wstring answer = m_container.UserDialog(MakeMessage(type, title, text, buttons, defaultButton));
        pressed = StringToMessageButton(CXMLUtilities::GetNodeValue(LoadXml(answer), L"//@resultMessage", kMustExist));
    });
    return pressed;
}
