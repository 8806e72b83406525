#pragma once

#include "ui/views/common/page/PageView.h"
#include "ui/views/common/recordings/DataLoggerPanel.h"
#include "ui/views/common/recordings/StrokeTestPanel.h"
#include "ui/views/common/recordings/TravelHistogramPanel.h"

// Each shows a file that its online namesake has saved. Their Save buttons are hidden, but answer to their commands.

/// Shows a ".thg" file.
class CDiagTravelHistogram final : public CPageView {
public:
    explicit CDiagTravelHistogram(CGlobalSupport& support);

    void Activate() override;

private:
    void Build() override;

    CTravelHistogramPanel m_panel{*this};
};

/// Shows a ".pst" file.
class CDiagPartialStrokeTest final : public CPageView {
public:
    explicit CDiagPartialStrokeTest(CGlobalSupport& support);

private:
    void Build() override;

    CStrokeTestPanel m_panel{*this};
};

/// Shows a ".lgr" file.
class CDiagDataLogger final : public CPageView {
public:
    explicit CDiagDataLogger(CGlobalSupport& support);

private:
    void Build() override;

    CDataLoggerPanel m_panel{*this, kPlainLogger};
};
