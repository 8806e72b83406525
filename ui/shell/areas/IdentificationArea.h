/*
 * Declares a dialog that is at once the strip's public interface, a receiver of update
 * notifications and an area with a fixed height. The public setters are thin: they go through
 * SetLine or SetPicture, or store a value directly, and whatever changes the geometry ends in
 * Layout. The controller is held as a plain pointer and is not owned, while bitmaps and the extra
 * window are.
 */
#pragma once

#include "platform/com/Handles.h"
#include "platform/window/Dialog.h"
#include "ui/shell/areas/IIdentificationArea.h"
#include "ui/shell/areas/IWindowVisibility.h"
#include "ui/toolkit/model/IUIEditModel.h"

#include <array>

/// The identification area, on white.
class CIdentificationArea final : public win::Dialog,
                                  public IIdentificationArea,
                                  public IInternalUpdateUI,
                                  public IWindowVisibility {
public:
    /// The ids of the three lines, from the top.
    static constexpr std::array kLineIds{108, 110, 109};

    CIdentificationArea();

    HWND GetWindow() const override { return m_window; }
    int GetHeight() const override;
    void SetUIController(IUIController* controller) override { m_controller = controller; }
    // Passes the notification to the extra window, if there is one, and answers false either way.
    bool UpdateUI(NotificationKind kind, const std::wstring& text) override;

    void SetFirstLine(const std::wstring& text) override { SetLine(0, text); }
    void SetSecondLine(const std::wstring& text) override { SetLine(1, text); }
    void SetThirdLine(const std::wstring& text) override { SetLine(2, text); }

    void SetDevicePicture(HBITMAP bitmap) override;
    void SetDevicePictureResource(WORD resource) override;
    void SetDevicePictureFile(const std::wstring& path) override;
    void SetCompanyLogo(HBITMAP bitmap) override;
    void SetCompanyLogoResource(WORD resource) override;
    void SetCompanyLogoFile(const std::wstring& path) override;
    void SetBackgroundFile(const std::wstring& path) override;

    // The link is read when the cursor moves or a click comes, so setting it needs no new layout.
    void SetDevicePictureLink(const std::wstring& link) override { m_device.link = link; }
    void SetCompanyLogoLink(const std::wstring& link) override { m_logo.link = link; }

    void SetExtraWindow(std::unique_ptr<IExtraWindow> window) override;
    void ShowExtraWindow(bool show) override;

private:
    /// One of the two pictures, which shows the hand cursor while it has a link.
    class Picture final : public win::Window {
    public:
        win::UniqueBitmap bitmap;
        std::wstring link;

    private:
        LRESULT OnMessage(const win::Message& message) override;
    };

    void OnInitDialog() override;
    void OnSize() override { Layout(); }
    bool OnCommand(int id, UINT code, HWND sender) override;
    LRESULT OnMessage(const win::Message& message) override;

    // The line is an index into kLineIds, from 0 to 2: index 1 writes to control 110 and index 2
    // to control 109.
    void SetLine(size_t line, const std::wstring& text);
    // Takes the bitmap over; a null one clears the picture, which then has no size.
    void SetPicture(Picture& picture, win::UniqueBitmap bitmap);
    void Layout();
    /// Answers the width that the extra window takes from the text column.
    int PlaceExtraWindow(int right, int textWidth);
    void PaintBackground(HDC dc) const;

    IUIController* m_controller = nullptr;
    Picture m_device;
    Picture m_logo;
    win::UniqueBitmap m_background;
    // Pixel widths of the texts as last set, kept so that each layout need not measure them again.
    std::array<int, kLineIds.size()> m_lineWidths{};
    std::unique_ptr<IExtraWindow> m_extraWindow;
    // What was asked for, not what is seen: a window without enough room stays hidden until a
    // later layout finds it.
    bool m_extraWindowShown = false;
};
