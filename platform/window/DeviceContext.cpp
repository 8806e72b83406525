#include "platform/window/DeviceContext.h"

namespace win {

void Fill(HDC dc, const Box& box, COLORREF colour)
{
    const RECT rect = box.Rect();
    SetDCBrushColor(dc, colour);
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

SIZE MeasureText(std::wstring_view text, HFONT font)
{
    const ClientDc screen(nullptr);
    const Selection selection(screen, font);
    SIZE size{};
    GetTextExtentPoint32W(screen, text.data(), static_cast<int>(text.size()), &size);
    return size;
}

} // namespace win
