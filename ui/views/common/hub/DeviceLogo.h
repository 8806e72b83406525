#pragma once

class CPageView;

/// Fills the whole page, title and all, with the device's logo. Without the picture's file the page stays empty.
void ShowDeviceLogo(CPageView& view);
