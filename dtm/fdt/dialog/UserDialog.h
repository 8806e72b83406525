#pragma once

#include "dtm/foundation/text/FdtEnumerations.h"

#include <string_view>

class IContainerServices;

/// Has the frame show a message box, and waits until the user has closed it.
class CUserDialog {
public:
    explicit CUserDialog(IContainerServices& container) : m_container(container) {}

    /// With an OK button alone. Throws when the message cannot be put together.
    void ShowDialog(MessageType type, std::wstring_view title, std::wstring_view text) const;

    /// The button that was pressed. Every failure is logged and answered with NoButton.
    MessageResult ShowDialog(MessageType type, std::wstring_view title, std::wstring_view text, MessageButtons buttons,
                             MessageButton defaultButton) const;

private:
    IContainerServices& m_container;
};
