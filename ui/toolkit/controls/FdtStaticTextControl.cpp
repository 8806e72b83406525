#include "ui/toolkit/controls/FdtStaticTextControl.h"

#include "ui/toolkit/utilities/SystemAccess.h"

#include <algorithm>

namespace {

/// The height is the least that the text takes.
constexpr SIZE kTextSize{400, 20};
constexpr win::ControlKind kText{WC_STATICW, WS_VISIBLE | WS_CLIPCHILDREN};

} // namespace

CFdtStaticTextControl::CFdtStaticTextControl(const ControlContext& context) : CFdtControlBase(context, kTextSize) {}

void CFdtStaticTextControl::Create()
{
    CreateChild(m_text, kText, {0, 0, GetControlSize().cx, GetControlSize().cy});
}

void CFdtStaticTextControl::SetLayoutWidth(int width)
{
    SetLabelText(m_text.Text(), std::max(width, m_text.Bounds().width));
}

void CFdtStaticTextControl::SetLabelText(const std::wstring& label, int width)
{
    // Measured in the system font, which is larger than the one shown: that leaves room for breaking at words.
    const double lines = static_cast<double>(GetTextWidth(GetViewWindow(), label)) / std::max(width, 1) + 1;
    const int height = ClampExtent(static_cast<int64_t>(GetTextHeight(GetViewWindow(), label) * lines));
    const win::Box bounds = m_text.Bounds();
    m_text.SetText(label);
    m_text.Move({bounds.x, bounds.y, width, std::max<int>(height, GetControlSize().cy)});
}
