#pragma once

#include "platform/com/Handles.h"
#include "ui/toolkit/controls/base/FdtControlBase.h"

/// An etched line through the middle of its window.
class CSeparator final : public win::Window {
private:
    LRESULT OnMessage(const win::Message& message) override;
    void Paint(HDC dc) const;
};

/// The heading of a section: a bold text, and a line from there to the right edge of the layout.
class CFdtCaptionControl final : public CFdtControlBase {
public:
    static constexpr wchar_t kElement[] = L"FdtCaptionControl";

    explicit CFdtCaptionControl(const ControlContext& context);

    void Create() override;
    void SetLabel(const std::wstring& label) override;
    std::wstring GetControlType() const override { return kElement; }
    void Update(const xml::Node& controlData) override { ReadLabel(controlData); }
    /// The caption grows with the layout, and never shrinks.
    void SetLayoutWidth(int width) override;

    win::WindowHandle GetWindow() const { return m_caption; }

private:
    std::vector<win::WindowHandle> GetWindows() const override { return {m_caption}; }
    void PlaceSeparator();

    int m_layoutWidth = 0;
    win::UniqueFont m_font;
    win::Window m_caption;
    CSeparator m_separator;
};
