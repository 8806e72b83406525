/*
 * Loads, copies and measures GDI bitmaps for the areas, and hands each new one back in an owning
 * handle.
 */
#include "ui/shell/areas/Bitmaps.h"

#include "platform/com/Module.h"

namespace {

win::UniqueBitmap Load(HINSTANCE module, const wchar_t* name, SIZE size, UINT flags)
{
    return win::UniqueBitmap(
        static_cast<HBITMAP>(LoadImageW(module, name, IMAGE_BITMAP, size.cx, size.cy, flags | LR_CREATEDIBSECTION)));
}

} // namespace

win::UniqueBitmap LoadBitmapFile(const std::wstring& path, SIZE size)
{
    return Load(nullptr, path.c_str(), size, LR_LOADFROMFILE);
}

win::UniqueBitmap LoadBitmapResource(WORD resource, SIZE size)
{
    return Load(com::Module::Instance(), MAKEINTRESOURCEW(resource), size, 0);
}

win::UniqueBitmap CopyBitmap(HBITMAP bitmap, SIZE size)
{
    return win::UniqueBitmap(static_cast<HBITMAP>(CopyImage(bitmap, IMAGE_BITMAP, size.cx, size.cy, 0)));
}

SIZE BitmapSize(HBITMAP bitmap)
{
    // Zeroed first, so that a null bitmap measures 0 by 0 and callers need no check of their own.
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    return {info.bmWidth, info.bmHeight};
}

// A picture of 200 by 100 with a maximum of 50 becomes 100 by 50. The product is taken in 64 bits
// so that a wide picture cannot overflow it.
SIZE FitToHeight(SIZE size, int maximumHeight)
{
    if (size.cy <= maximumHeight) {
        return size;
    }
    return {static_cast<LONG>(std::int64_t{size.cx} * maximumHeight / size.cy), maximumHeight};
}
