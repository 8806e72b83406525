/*
 * Passes calls on to the pages behind the tabs: activation, notifications and control data go to
 * the current page, while refreshing and summarizing cover all pages. Activate, Deactivate and a
 * change of tab share OnTabChanged, which keeps the order of switching in one place. Either of its
 * pages may be null.
 */
#include "ui/shell/views/TabbedApplicationView.h"

#include "ui/toolkit/host/IUIController.h"
#include "ui/toolkit/model/UIEvents.h"
#include "ui/widgets/Theme.h"

CGenericTabbedApplicationView::CGenericTabbedApplicationView() : Dialog(Theme::DialogLook()) {}

void CGenericTabbedApplicationView::AddPage(const std::wstring& label, std::unique_ptr<IApplicationView> page)
{
    m_tabs.AddPage(label, std::move(page));
}

void CGenericTabbedApplicationView::Activate()
{
    m_active = true;
    // No old page is named, so the current one is activated and reported without another being
    // deactivated.
    OnTabChanged(m_tabs.CurrentPage(), nullptr);
}

void CGenericTabbedApplicationView::Deactivate()
{
    m_active = false;
    // Without a new page, OnTabChanged returns before it sends an event.
    OnTabChanged(nullptr, m_tabs.CurrentPage());
}

void CGenericTabbedApplicationView::OnDataNotification(NotificationKind kind, const std::wstring& text)
{
    if (IApplicationView* page = m_tabs.CurrentPage()) {
        page->OnDataNotification(kind, text);
    }
}

void CGenericTabbedApplicationView::UpdateControls(const std::wstring& controlData)
{
    if (IApplicationView* page = m_tabs.CurrentPage()) {
        page->UpdateControls(controlData);
    }
}

void CGenericTabbedApplicationView::RefreshControls()
{
    for (const auto& page : m_tabs.AllPages()) {
        page->RefreshControls();
    }
}

std::wstring CGenericTabbedApplicationView::GetListOfControls() const
{
    const IApplicationView* page = m_tabs.CurrentPage();
    return page ? page->GetListOfControls() : L"";
}

ViewSummarizedInfo CGenericTabbedApplicationView::GetSummarizedInfo() const
{
    ViewSummarizedInfo worst;
    for (const auto& page : m_tabs.AllPages()) {
        // The comparison is strict, so among pages with the same worst state the first one
        // supplies the details. It also relies on the order of ControlState's values, higher being
        // worse.
        if (ViewSummarizedInfo info = page->GetSummarizedInfo(); info.state > worst.state) {
            worst = std::move(info);
        }
    }
    // The details come from a page, but the summary is given out under the id of the tabbed view.
    worst.viewId = m_viewId;
    return worst;
}

LRESULT CGenericTabbedApplicationView::OnMessage(const win::Message& message)
{
    if (message.id == WM_HELP && m_controller) {
        m_controller->ShowHelp(m_viewId, static_cast<int>(message.As<HELPINFO>().dwContextId));
        return TRUE;
    }
    return Dialog::OnMessage(message);
}

void CGenericTabbedApplicationView::OnTabChanged(IApplicationView* newPage, IApplicationView* oldPage)
{
    // The old page goes first, so the two are not active together during a switch.
    if (oldPage) {
        oldPage->Deactivate();
    }
    if (!newPage) {
        return;
    }
    newPage->Activate();
    if (m_controller) {
        // The event carries the page's id, not that of the tabbed view.
        CViewActivatedEvent event(newPage->GetViewId());
        m_controller->HandleEvent(event);
    }
}
