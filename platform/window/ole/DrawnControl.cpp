#include "platform/window/ole/DrawnControl.h"

#include "platform/com/Handles.h"

namespace win {
namespace {

SIZEL ExtentOf(SIZE dialogUnits)
{
    // A dialog unit of the 8-point system font is a quarter of 6 by an eighth of 13 pixels.
    constexpr SIZE kCharacterPixels{6, 13};
    constexpr SIZE kCharacterUnits{4, 8};
    constexpr int kHimetricPerInch = 2540;
    return {
        MulDiv(dialogUnits.cx, kCharacterPixels.cx * kHimetricPerInch, kCharacterUnits.cx * USER_DEFAULT_SCREEN_DPI),
        MulDiv(dialogUnits.cy, kCharacterPixels.cy * kHimetricPerInch, kCharacterUnits.cy * USER_DEFAULT_SCREEN_DPI)};
}

/// Runs `body` for the one aspect that a control has.
HRESULT ForContent(DWORD aspect, auto&& body)
{
    return aspect == DVASPECT_CONTENT ? com::Guard(body) : DV_E_DVASPECT;
}

void DrawPlaceholder(HDC dc, const RECTL& bounds)
{
    const int saved = SaveDC(dc);
    SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    Rectangle(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
    RestoreDC(dc, saved);
}

HGLOBAL PlaceholderPicture(SIZEL extent)
{
    Unique<HGLOBAL, GlobalFree> memory(GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT)));
    const HDC dc = memory ? CreateMetaFileW(nullptr) : nullptr;
    if (!dc) {
        throw com::Error(STG_E_MEDIUMFULL);
    }
    SetWindowExtEx(dc, extent.cx, extent.cy, nullptr);
    DrawPlaceholder(dc, {0, 0, extent.cx, extent.cy});
    *static_cast<METAFILEPICT*>(GlobalLock(memory.get())) = {MM_ANISOTROPIC, extent.cx, extent.cy, CloseMetaFile(dc)};
    GlobalUnlock(memory.get());
    return memory.release();
}

} // namespace

DrawnControl::DrawnControl(const ControlClass& controlClass)
    : Extend(controlClass), m_naturalExtent(ExtentOf(controlClass.dialogUnits))
{
}

STDMETHODIMP DrawnControl::Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc, LPCRECTL bounds, LPCRECTL,
                                BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR)
{
    return dc && bounds ? ForContent(aspect, [&] { DrawPlaceholder(dc, *bounds); }) : E_INVALIDARG;
}

STDMETHODIMP DrawnControl::SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink)
{
    m_viewAspects = aspects;
    m_viewFlags = flags;
    m_viewSink = sink;
    return S_OK;
}

STDMETHODIMP DrawnControl::GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink)
{
    if (aspects) {
        *aspects = m_viewAspects;
    }
    if (flags) {
        *flags = m_viewFlags;
    }
    if (sink) {
        *sink = com::Ptr(m_viewSink).Detach();
    }
    return S_OK;
}

STDMETHODIMP DrawnControl::GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, SIZEL* extent)
{
    return ForContent(aspect, [&] { com::Out(extent) = m_extent; });
}

STDMETHODIMP DrawnControl::GetRect(DWORD aspect, RECTL* bounds)
{
    return ForContent(aspect, [&] { com::Out(bounds) = {0, 0, m_extent.cx, m_extent.cy}; });
}

STDMETHODIMP DrawnControl::GetViewStatus(DWORD* status)
{
    return com::Guard([&] { com::Out(status) = VIEWSTATUS_OPAQUE | VIEWSTATUS_SOLIDBKGND; });
}

STDMETHODIMP DrawnControl::QueryHitPoint(DWORD aspect, LPCRECT bounds, POINT point, LONG hint, DWORD* hit)
{
    const RECT pixel{point.x, point.y, point.x + 1, point.y + 1};
    return QueryHitRect(aspect, bounds, &pixel, hint, hit);
}

STDMETHODIMP DrawnControl::QueryHitRect(DWORD aspect, LPCRECT bounds, LPCRECT area, LONG, DWORD* hit)
{
    if (!bounds || !area) {
        return E_POINTER;
    }
    RECT common{};
    const DWORD result = IntersectRect(&common, bounds, area) ? HITRESULT_HIT : HITRESULT_OUTSIDE;
    return ForContent(aspect, [&] { com::Out(hit) = result; });
}

STDMETHODIMP DrawnControl::GetNaturalExtent(DWORD aspect, LONG, DVTARGETDEVICE*, HDC, DVEXTENTINFO*, SIZEL* extent)
{
    return ForContent(aspect, [&] { com::Out(extent) = m_naturalExtent; });
}

STDMETHODIMP DrawnControl::QueryGetData(FORMATETC* format)
{
    if (!format) {
        return E_POINTER;
    }
    return format->cfFormat == CF_METAFILEPICT && (format->tymed & TYMED_MFPICT) ? S_OK : DV_E_FORMATETC;
}

STDMETHODIMP DrawnControl::GetData(FORMATETC* format, STGMEDIUM* medium)
{
    return com::Guard([&] {
        STGMEDIUM& result = com::Out(medium);
        com::Check(QueryGetData(format));
        result.hMetaFilePict = PlaceholderPicture(m_extent);
        result.tymed = TYMED_MFPICT;
    });
}

IUnknown* DrawnControl::FindInterface(REFIID iid) noexcept
{
    return Extend::FindInterface(iid == IID_IViewObject || iid == IID_IViewObject2 ? IID_IViewObjectEx : iid);
}

} // namespace win
