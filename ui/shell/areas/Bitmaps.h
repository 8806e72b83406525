#pragma once

#include "platform/com/Handles.h"

#include <string>

// These answer null for a picture that cannot be had. An empty size means the picture's own.
win::UniqueBitmap LoadBitmapFile(const std::wstring& path, SIZE size = {});
win::UniqueBitmap LoadBitmapResource(WORD resource, SIZE size = {});
win::UniqueBitmap CopyBitmap(HBITMAP bitmap, SIZE size = {});

SIZE BitmapSize(HBITMAP bitmap);
/// The size scaled down, in proportion, to a height that it must not exceed.
SIZE FitToHeight(SIZE size, int maximumHeight);
