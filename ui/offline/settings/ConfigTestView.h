#pragma once

#include "ui/offline/settings/StoredSettingsView.h"

/// A form with one choice and one text, for trying out the way of a value into the stored configuration. It is open to
/// every user level.
class CConfigTestView final : public CStoredSettingsView {
public:
    explicit CConfigTestView(CGlobalSupport& support);

private:
    void Build() override;
    void SetValues() override;
    bool IsReadOnly() const override { return false; }
};
