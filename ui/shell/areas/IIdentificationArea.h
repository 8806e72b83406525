#pragma once

#include "interfaces/Protocol.h"

#include <memory>
#include <string>
#include <windows.h>

class IUIController;

/// A further window in the identification area, to the left of the logo.
class IExtraWindow {
public:
    virtual ~IExtraWindow() = default;

    virtual HWND GetWindowHandle() const = 0;
    virtual void Start() = 0;
    virtual void Update(NotificationKind kind, const std::wstring& text) = 0;
};

/// The strip at the top of a user interface: the device's picture, three lines of text and the company's logo.
/// A picture that is too tall is scaled down, and one that cannot be loaded leaves its place empty.
class IIdentificationArea {
public:
    virtual ~IIdentificationArea() = default;

    virtual HWND GetWindow() const = 0;
    virtual void SetUIController(IUIController* controller) = 0;

    virtual void SetFirstLine(const std::wstring& text) = 0;
    virtual void SetSecondLine(const std::wstring& text) = 0;
    virtual void SetThirdLine(const std::wstring& text) = 0;

    /// A bitmap is copied; a null one changes nothing.
    virtual void SetDevicePicture(HBITMAP bitmap) = 0;
    virtual void SetDevicePictureResource(WORD resource) = 0;
    virtual void SetDevicePictureFile(const std::wstring& path) = 0;
    virtual void SetCompanyLogo(HBITMAP bitmap) = 0;
    virtual void SetCompanyLogoResource(WORD resource) = 0;
    virtual void SetCompanyLogoFile(const std::wstring& path) = 0;
    virtual void SetBackgroundFile(const std::wstring& path) = 0;

    /// What a click on the picture opens.
    virtual void SetDevicePictureLink(const std::wstring& link) = 0;
    virtual void SetCompanyLogoLink(const std::wstring& link) = 0;
    void SetLogoLink(const std::wstring& link) { SetCompanyLogoLink(link); }

    virtual void SetExtraWindow(std::unique_ptr<IExtraWindow> window) = 0;
    virtual void ShowExtraWindow(bool show) = 0;
};
