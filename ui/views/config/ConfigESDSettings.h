#pragma once

#include "ui/views/common/settings/SettingPanels.h"
#include "ui/views/config/ConfigView.h"

/// Whether an emergency shutdown is signalled, and which conditions one overrides.
class CConfigESDSettings final : public CConfigView {
public:
    explicit CConfigESDSettings(CGlobalSupport& support);

private:
    void BuildPanels() override;
    PollTask ReadContext(Occasion occasion) override;
    PollTask ReadSettings() override;
    PollTask WriteSettings() override;

    CEsdOverridesPanel m_overrides{*this};
};
