#pragma once

#include "ui/views/common/page/PageView.h"

/// The device's picture. Whenever the device has come online, it asks once for the two records from which the edit
/// model learns the actuator's type and boards.
class CRootPage_MD final : public CPageView {
public:
    explicit CRootPage_MD(CGlobalSupport& support) : CPageView(support, {}) {}

    void Activate() override;
    void Deactivate() override;

private:
    enum class Step { Start, Identify, Done };

    void Build() override;
    void OnTimer(UINT_PTR id) override;

    Step m_step = Step::Start;
};
