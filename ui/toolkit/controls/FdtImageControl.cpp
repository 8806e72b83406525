#include "ui/toolkit/controls/FdtImageControl.h"

#include "platform/com/Module.h"
#include "platform/window/DeviceContext.h"
#include "platform/xml/Node.h"
#include "ui/toolkit/utilities/Conversions.h"
#include "ui/toolkit/utilities/SystemAccess.h"
#include "ui/toolkit/utilities/TextOperations.h"

#include <span>

namespace {

constexpr win::ControlKind kPicture{WC_STATICW, WS_VISIBLE | SS_BITMAP | SS_NOTIFY, WS_EX_TRANSPARENT};
constexpr WORD kBitsPerPixel = 32;
constexpr DWORD kColourBits = 0x00FFFFFF;

std::wstring Resolve(const std::wstring& path)
{
    if (path.empty() || text::Contains(path, L":")) {
        return path;
    }
    return JoinWithSeparator(GetModuleDirectory(com::Module::Instance()), path, L"\\");
}

/// A copy in which the colour of the top left pixel has given way to the background. Null when none can be made.
win::UniqueBitmap OnBackground(HBITMAP source, COLORREF background)
{
    BITMAP size{};
    GetObjectW(source, sizeof size, &size);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = size.bmWidth;
    format.bmiHeader.biHeight = -size.bmHeight; // From the top.
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = kBitsPerPixel;

    void* bits = nullptr;
    win::UniqueBitmap copy(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    const auto lines = static_cast<UINT>(size.bmHeight);
    if (!copy || !GetDIBits(win::ClientDc(nullptr), source, 0, lines, bits, &format, DIB_RGB_COLORS)) {
        return nullptr;
    }

    const std::span pixels(static_cast<DWORD*>(bits), static_cast<size_t>(size.bmWidth) * lines);
    const DWORD transparent = pixels.front() & kColourBits;
    const DWORD replacement = RGB(GetBValue(background), GetGValue(background), GetRValue(background));
    for (DWORD& pixel : pixels) {
        // A static control would make a copy of its own, and leak it, if any pixel had an alpha value.
        pixel &= kColourBits;
        if (pixel == transparent) {
            pixel = replacement;
        }
    }
    return copy;
}

} // namespace

CFdtImageControl::CFdtImageControl(const ControlContext& context)
    : CFdtControlBase(context, {}), m_image([this](const win::Message& message) { return OnImageMessage(message); })
{
}

void CFdtImageControl::SetImagePath(const std::wstring& path)
{
    m_path = Resolve(path);
}

void CFdtImageControl::SetResourceId(WORD resourceId)
{
    m_resourceId = resourceId;
    m_path.clear();
}

void CFdtImageControl::ReadImageSize(const xml::Node& element)
{
    const SIZE size{ClampExtent(StringToULongNoCheck(element.Attribute(L"width"))),
                    ClampExtent(StringToULongNoCheck(element.Attribute(L"height")))};
    m_imageSize = size.cx != 0 && size.cy != 0 ? size : SIZE{};
}

void CFdtImageControl::Create()
{
    CreateChild(m_image, kPicture, {});
    ImageLoad();
}

void CFdtImageControl::Update(const xml::Node& controlData)
{
    ReadValueFlags(controlData);
    ReadEnabled(controlData);
    ReadImageSize(controlData);

    const auto path = controlData.FindAttribute(L"imagePath");
    if (!path) {
        SetResourceId(LOWORD(StringToULongNoCheck(controlData.Attribute(L"resourceId"))));
        ImageLoad();
    } else if (Resolve(*path) != m_path) {
        SetImagePath(*path);
        ImageLoad();
    }
}

void CFdtImageControl::ImageLoad()
{
    const bool fromFile = !m_path.empty();
    const win::UniqueBitmap loaded(static_cast<HBITMAP>(LoadImageW(
        fromFile ? nullptr : com::Module::Instance(), fromFile ? m_path.c_str() : MAKEINTRESOURCEW(m_resourceId),
        IMAGE_BITMAP, m_imageSize.cx, m_imageSize.cy, LR_CREATEDIBSECTION | (fromFile ? LR_LOADFROMFILE : 0))));
    if (win::UniqueBitmap shown = loaded ? OnBackground(loaded.get(), GetSysColor(COLOR_BTNFACE)) : nullptr) {
        win::Static(m_image.Hwnd()).SetBitmap(shown.get());
        m_bitmap = std::move(shown);
    }
}

win::Reply CFdtImageControl::OnImageMessage(const win::Message& message) const
{
    if (message.id != WM_LBUTTONUP || m_actionId == kNoAction) {
        return {};
    }
    CActionEvent event(m_actionId);
    Raise(event);
    return 0;
}
