#pragma once

#include "platform/window/Controls.h"
#include "platform/window/Window.h"
#include "ui/toolkit/controls/base/IFdtControl.h"
#include "ui/toolkit/layout/ILayoutItem.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

class CUIEventBase;
class IUIController;

/// The label width that a control starts with. A view that sizes its labels changes it while it is being built.
inline int DefaultLabelWidth = 160;

/// A width or height that a window can have, whatever number a layout gives.
constexpr int ClampExtent(int64_t pixels)
{
    return static_cast<int>(std::clamp<int64_t>(pixels, 0, MAXSHORT));
}

/// What a control is constructed with. The view and the controller outlive the control's windows.
struct ControlContext {
    int controlId = 0;
    IApplicationView* view = nullptr;
    /// Without one the control raises no events.
    IUIController* controller = nullptr;
    bool stateIconTooltips = false;
    bool showInstanceDatasetIcon = false;
};

/// What all controls of a layout share: their identity, the flags of their ControlData, and their place in a layout.
class CFdtControlBase : public IFdtControl, public ILayoutItem {
public:
    CFdtControlBase(const CFdtControlBase&) = delete;
    CFdtControlBase& operator=(const CFdtControlBase&) = delete;

    void Destroy() override;
    void SetLabel(const std::wstring&) override {}
    int GetControlId() const override { return m_context.controlId; }
    std::wstring GetTag() const override { return m_tag; }
    void SetViewId(int viewId) override { m_viewId = viewId; }
    ControlState GetState() const override { return m_state; }
    bool GetShowInstanceDatasetIcon() const override { return m_context.showInstanceDatasetIcon; }
    void SetShowInstanceDatasetIcon(bool show) override { m_context.showInstanceDatasetIcon = show; }
    void RefreshEnabled() override {}

    SIZE GetSize() const override;
    POINT GetPosition() const override;
    void MoveTo(int x, int y) override;

    void SetTag(std::wstring tag) { m_tag = std::move(tag); }
    /// A read-only control stays as it is, whatever its ControlData and the edit model allow.
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool IsReadOnly() const { return m_readOnly; }
    bool IsEditable() const;
    /// An attached control drives items of a dialog, and leaves their creation and destruction to that.
    void SetAttached(bool attached) { m_attached = attached; }
    bool IsAttached() const { return m_attached; }

    void SetModified(bool modified) { m_modified = modified; }
    bool IsModified() const { return m_modified; }
    void SetAvailable(bool available) { m_available = available; }
    bool IsAvailable() const { return m_available; }
    bool IsRefreshing() const { return m_refreshing; }
    void SetSemanticError(std::wstring message) { m_semanticError = std::move(message); }
    void ClearSemanticError() { m_semanticError.reset(); }
    bool HasSemanticError() const { return m_semanticError.has_value(); }
    std::wstring GetSemanticErrorText() const { return m_semanticError.value_or(L""); }
    /// Empty for the normal state.
    std::wstring GetStateText(ControlState state) const;

    // These take effect when the windows are created.
    void SetControlWidth(int width) { m_controlSize.cx = ClampExtent(width); }
    void SetControlHeight(int height) { m_controlSize.cy = ClampExtent(height); }
    void SetLabelLines(int lines);
    void SetHelpContextId(DWORD helpContextId) { m_helpContextId = helpContextId; }

protected:
    /// `controlSize` is that of the control proper, without label and unit.
    CFdtControlBase(const ControlContext& context, SIZE controlSize);

    /// The windows that make up the control's rectangle; those that do not exist count for nothing.
    virtual std::vector<win::WindowHandle> GetWindows() const = 0;

    const ControlContext& GetContext() const { return m_context; }
    HWND GetViewWindow() const;
    int GetViewId() const { return m_viewId; }
    SIZE GetControlSize() const { return m_controlSize; }
    SIZE GetLabelSize() const { return m_labelSize; }
    DWORD GetHelpContextId() const { return m_helpContextId; }

    /// Creates one of the control's windows in the view, in the default GUI font.
    void CreateChild(win::Window& window, const win::ControlKind& kind, const win::Box& bounds) const;
    /// Hands the event to the controller. The view may be closed by the time this returns.
    void Raise(CUIEventBase& event) const;
    /// Tells the view when the state is a new one.
    void SetState(ControlState state);
    /// An empty text removes the tip.
    void SetToolTip(HWND window, const std::wstring& tip) const;

    /// Whether the value is available, modified, being refreshed, or at odds with other values.
    void ReadValueFlags(const xml::Node& controlData);
    /// Also applies it.
    void ReadEnabled(const xml::Node& controlData);
    void ReadVisible(const xml::Node& controlData) const;
    // These leave things as they are when their attribute is missing.
    void ReadLabel(const xml::Node& controlData);
    void ReadTooltip(const xml::Node& controlData, HWND window) const;
    void ReadHelpContextId(const xml::Node& controlData);

private:
    win::Box GetBounds() const;

    ControlContext m_context;
    int m_viewId = 0;
    std::wstring m_tag;
    SIZE m_controlSize;
    SIZE m_labelSize;
    DWORD m_helpContextId = 0;

    ControlState m_state = ControlState::Normal;
    std::optional<std::wstring> m_semanticError;
    bool m_modified = false;
    bool m_available = true;
    bool m_refreshing = false;
    bool m_enabledByData = true;
    bool m_readOnly = false;
    bool m_attached = false;
};
