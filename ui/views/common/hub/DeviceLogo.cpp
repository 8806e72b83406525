#include "ui/views/common/hub/DeviceLogo.h"

#include "ui/views/common/page/PageView.h"
#include "ui/widgets/displays/ImageDisplay.h"

void ShowDeviceLogo(CPageView& view)
{
    constexpr int kPicture = 289;
    constexpr win::Box kArea = win::Box{0, 0, Page::kSize.cx, Page::kSize.cy}.Inset(Theme::kMargin, Theme::kMargin);

    view.Item(CPageView::kTitleId).Show(false);
    view.AddWidget<CImageDisplay>(kPicture, kArea)
        .LoadPicture(CGlobalSupport::GetDtmModulePath() / L"Image" / L"DeviceLogo.bmp");
}
