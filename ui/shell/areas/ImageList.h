#pragma once

#include "platform/com/Handles.h"
#include "platform/window/CommonControlsScope.h"

#include <commctrl.h>

using UniqueImageList = win::Unique<HIMAGELIST, ImageList_Destroy>;

/// An empty list for full-colour pictures of one size, of the version that the controls showing it have.
inline UniqueImageList CreateImageList(SIZE size)
{
    constexpr int kGrowth = 4;
    const win::CommonControlsScope scope;
    return UniqueImageList(ImageList_Create(size.cx, size.cy, ILC_COLOR32 | ILC_MASK, kGrowth, kGrowth));
}
