#include "ui/toolkit/controls/base/FdtControlBase.h"

#include "platform/xml/Node.h"
#include "ui/toolkit/host/ITextResource.h"
#include "ui/toolkit/host/IUIController.h"
#include "ui/toolkit/utilities/Conversions.h"
#include "ui/toolkit/utilities/SystemAccess.h"

#include <algorithm>

namespace {

constexpr int kLabelHeight = 32;

constexpr struct {
    ControlState state;
    unsigned textNumber;
} kStateTexts[] = {
    {ControlState::Refreshing, UIText::kReadPeriodically}, {ControlState::InstanceDataset, UIText::kDataSetValue},
    {ControlState::Modified, UIText::kModified},           {ControlState::Invalid, UIText::kInvalid},
    {ControlState::NotAvailable, UIText::kNotAvailable},
};

} // namespace

CFdtControlBase::CFdtControlBase(const ControlContext& context, SIZE controlSize)
    : m_context(context), m_controlSize(controlSize), m_labelSize{DefaultLabelWidth, kLabelHeight}
{
}

void CFdtControlBase::Destroy()
{
    if (m_attached) {
        return;
    }
    for (const win::WindowHandle window : GetWindows()) {
        if (window.Exists()) {
            DestroyWindow(window);
        }
    }
}

win::Box CFdtControlBase::GetBounds() const
{
    std::optional<RECT> whole;
    for (const win::WindowHandle window : GetWindows()) {
        if (!window.Exists()) {
            continue;
        }
        // UnionRect would drop a window without width, such as an empty label, and with it the control's origin.
        const RECT part = window.Bounds().Rect();
        const RECT known = whole.value_or(part);
        whole = {std::min(known.left, part.left), std::min(known.top, part.top), std::max(known.right, part.right),
                 std::max(known.bottom, part.bottom)};
    }
    return win::Box::From(whole.value_or(RECT{}));
}

SIZE CFdtControlBase::GetSize() const
{
    const win::Box bounds = GetBounds();
    return {bounds.width, bounds.height};
}

POINT CFdtControlBase::GetPosition() const
{
    const win::Box bounds = GetBounds();
    return {bounds.x, bounds.y};
}

void CFdtControlBase::MoveTo(int x, int y)
{
    const POINT from = GetPosition();
    for (const win::WindowHandle window : GetWindows()) {
        if (window.Exists()) {
            // Without the size, since that of a combo box would be taken for the height of its open list.
            const win::Box to = window.Bounds().Shifted(x - from.x, y - from.y);
            SetWindowPos(window, nullptr, to.x, to.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}

bool CFdtControlBase::IsEditable() const
{
    return m_enabledByData && (!m_context.controller || m_context.controller->IsEditAllowed());
}

std::wstring CFdtControlBase::GetStateText(ControlState state) const
{
    const ITextResource* texts = m_context.controller ? m_context.controller->GetTextResource() : nullptr;
    for (const auto& row : kStateTexts) {
        if (texts && row.state == state) {
            return texts->GetText(row.textNumber);
        }
    }
    return {};
}

void CFdtControlBase::SetLabelLines(int lines)
{
    if (lines != 0 && lines != 1) {
        m_labelSize.cy = ClampExtent(int64_t{lines} * GetTextHeight(GetViewWindow(), L"("));
    }
}

HWND CFdtControlBase::GetViewWindow() const
{
    return m_context.view->GetWindowHandle();
}

void CFdtControlBase::CreateChild(win::Window& window, const win::ControlKind& kind, const win::Box& bounds) const
{
    window.Create({.base = kind.className}, GetViewWindow(), {bounds, 0, WS_CHILD | kind.style, kind.exStyle});
    window.SetFont(DefaultGuiFont());
}

void CFdtControlBase::Raise(CUIEventBase& event) const
{
    if (m_context.controller) {
        m_context.controller->HandleEvent(event);
    }
}

void CFdtControlBase::SetState(ControlState state)
{
    if (std::exchange(m_state, state) != state) {
        m_context.view->UpdateSummarizedState(m_context.controlId);
    }
}

void CFdtControlBase::SetToolTip(HWND window, const std::wstring& tip) const
{
    if (!window) {
        return;
    }
    if (tip.empty()) {
        m_context.view->RemoveToolTip(window);
    } else {
        m_context.view->AddToolTip(window, tip);
    }
}

void CFdtControlBase::ReadValueFlags(const xml::Node& controlData)
{
    m_available = controlData.Attribute(L"available") != L"0";
    m_modified = controlData.Attribute(L"modified") == L"1";
    m_refreshing = controlData.Attribute(L"refreshing") == L"1";
    m_semanticError = controlData.FindAttribute(L"semanticError");
}

void CFdtControlBase::ReadEnabled(const xml::Node& controlData)
{
    m_enabledByData = StringToBool(controlData.Attribute(L"enabled", L"1"));
    RefreshEnabled();
}

void CFdtControlBase::ReadVisible(const xml::Node& controlData) const
{
    const bool visible = StringToBool(controlData.Attribute(L"visible", L"1"));
    for (const win::WindowHandle window : GetWindows()) {
        window.Show(visible);
    }
}

void CFdtControlBase::ReadLabel(const xml::Node& controlData)
{
    if (const auto label = controlData.FindAttribute(L"label")) {
        SetLabel(*label);
    }
}

void CFdtControlBase::ReadTooltip(const xml::Node& controlData, HWND window) const
{
    if (const auto tip = controlData.FindAttribute(L"tooltip")) {
        SetToolTip(window, *tip);
    }
}

void CFdtControlBase::ReadHelpContextId(const xml::Node& controlData)
{
    constexpr std::wstring_view kUnchanged = L"-1";
    if (const std::wstring id = controlData.Attribute(L"helpContextID", kUnchanged); id != kUnchanged) {
        m_helpContextId = StringToULong(id);
    }
}
