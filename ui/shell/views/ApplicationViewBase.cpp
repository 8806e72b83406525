#include "ui/shell/views/ApplicationViewBase.h"

#include "platform/com/Guard.h"
#include "platform/text/Numbers.h"
#include "ui/toolkit/host/IUIController.h"
#include "ui/toolkit/layout/LayoutManagers.h"
#include "ui/toolkit/utilities/SystemAccess.h"
#include "ui/toolkit/utilities/TextOperations.h"
#include "ui/widgets/Theme.h"

#include <utility>

namespace {

/// Balloons came to the common controls with version 5 of the system's browser.
bool HasBalloonTips()
{
    constexpr unsigned kFirstVersionWithBalloons = 5;
    const std::wstring version =
        ReadRegistryString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Internet Explorer", L"Version");
    return text::TryParseInteger<unsigned>(SubstringBefore(version, L".")) >= kFirstVersionWithBalloons;
}

} // namespace

CApplicationViewBase::CApplicationViewBase() : ScrollDialog(Theme::DialogLook()) {}

CApplicationViewBase::~CApplicationViewBase()
{
    // A control that loses the focus as it goes must still find a whole view.
    m_controls.Clear();
}

void CApplicationViewBase::Create(HWND parent)
{
    ScrollDialog::Create(parent);
}

void CApplicationViewBase::Activate()
{
    if (!std::exchange(m_active, true)) {
        // Without the hook there are no tips, which is no reason to withhold the view.
        com::Guard([&] { m_toolTipRelay.emplace([this](MSG& message) { RelayToToolTip(message); }); });
    }
}

void CApplicationViewBase::Deactivate()
{
    m_toolTipRelay.reset();
    m_active = false;
}

void CApplicationViewBase::SetLayoutManager(std::unique_ptr<ILayoutManager> manager)
{
    m_layoutManager = std::move(manager);
}

void CApplicationViewBase::AddControl(std::unique_ptr<IFdtControl> control)
{
    m_controls.Add(std::move(control), m_layoutManager.get(), m_viewId);
}

void CApplicationViewBase::UpdateControls(const std::wstring& controlData)
{
    m_controls.UpdateControls(controlData);
}

void CApplicationViewBase::RefreshControls()
{
    m_controls.RefreshControls();
}

std::wstring CApplicationViewBase::GetListOfControls() const
{
    return m_controls.GetListOfControls(m_viewId);
}

void CApplicationViewBase::UpdateSummarizedState(int)
{
    if (!m_controller) {
        return;
    }
    if (ViewSummarizedInfo summary = m_controls.Summarize(m_viewId); summary.state != m_summary.state) {
        m_summary = std::move(summary);
        m_controller->RefreshViewState(m_viewId);
    }
}

void CApplicationViewBase::OnInitDialog()
{
    m_toolTip.Create(m_window, win::ToolTip::Mouse::Relayed, HasBalloonTips() ? TTS_BALLOON : 0);
}

LRESULT CApplicationViewBase::OnMessage(const win::Message& message)
{
    if (message.id != WM_HELP) {
        return ScrollDialog::OnMessage(message);
    }
    if (m_controller) {
        m_controller->ShowHelp(m_viewId, static_cast<int>(message.As<HELPINFO>().dwContextId));
    }
    return TRUE;
}

void CApplicationViewBase::RelayToToolTip(const MSG& message) const
{
    // The view itself hears the mouse over a control of its own that is disabled.
    const bool inView = message.hwnd == m_window || IsChild(m_window, message.hwnd);
    if (message.message >= WM_MOUSEMOVE && message.message <= WM_XBUTTONDBLCLK && inView) {
        m_toolTip.Relay(message);
    }
}
