#pragma once

#include "dtm/DeviceModel/ui/LayoutBuilder.h"
#include "dtm/DeviceModel/ui/UIServiceBase.h"

#include <optional>

class IDTMNotification;

/// The UI service that takes its layouts from a file. It has none for single views.
class CUIService final : public CUIServiceBase {
public:
    /// A file that does not load is reported to the DTM, if there is one, and leaves a service that describes nothing.
    CUIService(const UIServiceEnvironment& environment, std::wstring_view layoutFile, IDTMNotification* dtm);

    std::wstring GetLayoutDescription(const IUserInfo& user, std::wstring_view progId, MemoryKey viewType) override;
    std::wstring GetViewLayout(const IUserInfo&, std::wstring_view, MemoryKey, std::uint32_t) override;

private:
    std::optional<CLayoutBuilder> m_layouts;
};
