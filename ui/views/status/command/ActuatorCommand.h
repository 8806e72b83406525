#pragma once

#include "ui/views/common/polling/PolledView.h"

class CLabel;

/// Starts and stops the network ESD, and switches the outputs that are under network control.
class CActuatorCommand final : public CPolledView {
public:
    explicit CActuatorCommand(CGlobalSupport& support);

    void Activate() override;

private:
    void Build() override;
    void BuildEsd();
    void BuildRelays();
    void OnApply();

    PollTask ReadAll() override;
    PollTask Idle() override;
    void UpdateInput() override;
    PollTask WriteCommands();

    void ShowEsdCommand();
    void ShowRelayWord();
    /// The network ESD's state, and the knob's warning, from the status.
    void ShowStatus();
    void ShowEsdState(bool withKnobWarning = false) const;
    void UpdateRelayEnables() const;
    void UpdateApply() const;

    bool IsChecked(int id) const { return Item<win::Button>(id).IsChecked(); }
    bool KnobBarsCommands() const;
    bool WantsOtherEsdState() const;
    std::uint16_t ComposeRelayWord() const;

    CLabel* m_caption = nullptr;
    bool m_esdActive = false;
    /// As last read or written.
    std::uint16_t m_relayWord = 0;
};
