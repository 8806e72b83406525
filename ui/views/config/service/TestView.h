#pragma once

#include "ui/views/config/ClockPanel.h"

struct TestEntry;

/// A developer's page, which no entry of the navigation tree leads to. It reads and writes the device's records one
/// by one, by their index, and sets the clock. It does not poll, and most of its texts are not translated.
class CTestView final : public CPageView {
public:
    explicit CTestView(CGlobalSupport& support) : CPageView(support, {}) {}

    void Activate() override;
    void OnDataNotification(NotificationKind kind, const std::wstring& text) override;

private:
    void Build() override;
    void OnReadRequest();
    void OnWriteRequest();
    /// Puts the I&M call's fields into the parameter set. False when one of them holds no whole number that fits, or
    /// the DTM refuses it: then the call must not go out.
    bool SetCall() const;
    /// Null for an index that has none.
    const TestEntry* ChosenEntry() const;
    void List(const TestEntry& entry) const;

    CClockPanel m_clock{*this};
};
