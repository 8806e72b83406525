#pragma once

#include "platform/com/Handles.h"
#include "platform/window/Dialog.h"
#include "ui/shell/areas/IWindowVisibility.h"
#include "ui/toolkit/host/IActionArea.h"

#include <memory>
#include <vector>

class CAtlButtonBase;
class IUIController;

/// The action area: a picture or a title on the left, two groups of buttons, and a help icon on the right.
class CActionArea final : public win::Dialog, public IActionArea, public IWindowVisibility {
public:
    CActionArea();
    ~CActionArea() override;

    void SetUIController(IUIController* controller) { m_controller = controller; }
    int GetHeight() const override;

    bool AddAction(int actionId, const std::wstring& text, ActionAlignment alignment, const RECT& bounds) override;
    bool AddActionSized(int actionId, const std::wstring& text, ActionAlignment alignment, bool fit) override;
    bool SetActionText(const std::wstring& text, int actionId) override;
    void EnableAction(int actionId, bool enable) override;
    void EnableAllActions(bool enable) override;
    bool RemoveAction(int actionId) override;
    void RemoveAllActions() override;

    bool SetPictureFile(const std::wstring& path) override;
    bool SetTitle(const std::wstring& text, const LOGFONTW& font, COLORREF colour) override;
    void ShowHelpIcon(bool show) override;

private:
    struct ActionEntry {
        int actionId;
        ActionAlignment alignment;
        /// Shared, because an action's handler may remove its own button.
        std::shared_ptr<CAtlButtonBase> button;
    };

    void OnInitDialog() override;
    void OnDestroy() override { RemoveAllActions(); }
    void OnSize() override { Layout(); }
    bool OnCommand(int id, UINT code, HWND sender) override;
    LRESULT OnMessage(const win::Message& message) override;

    /// No window for an action that has no button.
    win::WindowHandle ButtonOf(int actionId) const;
    void Layout();
    void Paint(HDC dc) const;

    IUIController* m_controller = nullptr;
    std::vector<ActionEntry> m_entries;
    win::Static m_helpIcon;

    // Either the bitmap or the title is shown, whichever was set last.
    win::Box m_picture;
    win::UniqueBitmap m_bitmap;
    std::wstring m_title;
    win::UniqueFont m_titleFont;
    COLORREF m_titleColour = 0;
};
