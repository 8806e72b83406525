/*
 * Declares a toolbar whose buttons are known by their command numbers. The window control holds
 * the buttons themselves, while this class holds what the control is not asked to keep: the
 * pictures, the full tips and whether a button is a check button. Clicks leave through the
 * controller.
 */
#pragma once

#include "platform/window/Window.h"
#include "ui/shell/areas/IToolbarArea.h"
#include "ui/shell/areas/IWindowVisibility.h"
#include "ui/shell/areas/ImageList.h"

#include <map>

class ITextResource;
class IUIController;

/// The toolbar area: pictures without labels, whose texts are their tips.
class CToolbarArea final : public win::Window, public IToolbarArea, public IWindowVisibility {
public:
    // Forgets the buttons of an earlier window, so they have to be added again afterwards.
    void Create(HWND parent);
    void SetUIController(IUIController* controller) { m_controller = controller; }
    void SetTextResource(ITextResource* texts) { m_texts = texts; }
    int GetHeight() const override;

    void AddIconButton(int command, HICON icon, ToolButtonKind kind, const std::wstring& tip) override;
    void AddResourceButton(int command, WORD bitmap, ToolButtonKind kind, const std::wstring& tip) override;
    void AddFileButton(int command, const std::wstring& path, ToolButtonKind kind, const std::wstring& tip) override;
    void AddSeparator() override;
    void RemoveButton(int command) override;
    void EnableButton(int command, bool enable) override;
    // Fills the request with a pointer into this object, valid until the next call.
    bool GetToolTipText(int command, NMTTDISPINFOW& request) override;

private:
    struct Button {
        std::wstring tip;
        bool isCheck;
    };

    LRESULT OnMessage(const win::Message& message) override;
    win::Reply OnReflected(const win::Message& message) override;
    LRESULT OnCustomDraw(const NMCUSTOMDRAW& draw) const;

    void AddBitmapButton(int command, const win::UniqueBitmap& bitmap, ToolButtonKind kind, const std::wstring& tip);
    void AddButton(int command, int image, ToolButtonKind kind, const std::wstring& tip);

    // Not owned. While it is null, clicks are not handled here.
    IUIController* m_controller = nullptr;
    // Not owned; null gives disabled buttons an empty tip.
    ITextResource* m_texts = nullptr;
    UniqueImageList m_images;
    // By command; separators have no entry.
    std::map<int, Button> m_buttons;
    std::wstring m_tipText;
};
