#pragma once

#include "platform/com/Handles.h"
#include "ui/toolkit/controls/base/FdtControlBase.h"
#include "ui/toolkit/model/UIEvents.h"

/// A bitmap from a file or from the module's resources, in which the colour of the top left pixel is transparent.
/// With an action id it is a button.
class CFdtImageControl final : public CFdtControlBase {
public:
    static constexpr wchar_t kElement[] = L"FdtImageControl";

    explicit CFdtImageControl(const ControlContext& context);

    /// A path without a drive counts from the module's folder.
    void SetImagePath(const std::wstring& path);
    void SetResourceId(WORD resourceId);
    /// Takes "width" and "height". Unless both are given, the picture has its own size.
    void ReadImageSize(const xml::Node& element);
    void SetActionId(int actionId) { m_actionId = actionId; }

    void Create() override;
    std::wstring GetControlType() const override { return kElement; }
    void Update(const xml::Node& controlData) override;
    void RefreshEnabled() override { m_image.Enable(IsEditable()); }

    bool HasBitmap() const { return m_bitmap != nullptr; }
    win::WindowHandle GetWindow() const { return m_image; }

private:
    std::vector<win::WindowHandle> GetWindows() const override { return {m_image}; }
    /// When nothing loads, the picture stays.
    void ImageLoad();
    win::Reply OnImageMessage(const win::Message& message) const;

    /// Empty for a resource.
    std::wstring m_path;
    WORD m_resourceId = 0;
    SIZE m_imageSize{};
    int m_actionId = kNoAction;
    win::UniqueBitmap m_bitmap;
    win::ContainedWindow m_image;
};
