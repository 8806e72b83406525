#pragma once

#include "ui/views/common/fields/BitEdits.h"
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
    void ShowRelayWord(std::uint16_t word);
    /// The network ESD's state, and the knob's warning, from the status.
    void ShowStatus();
    void ShowEsdState(bool withKnobWarning = false) const;
    void UpdateRelayEnables() const;
    void UpdateApply() const;

    bool IsChecked(int id) const { return Item<win::Button>(id).IsChecked(); }
    bool KnobBarsCommands() const;
    bool WantsOtherEsdState() const;
    /// The relay word's bits as the boxes show them.
    std::uint16_t CheckedRelayBits() const;
    /// Those that the user has changed since the word was shown.
    std::uint16_t RelayChanges() const;
    /// The word as the parameter set holds it now, with the user's changes.
    std::uint16_t ComposeRelayWord() const;

    CLabel* m_caption = nullptr;
    bool m_esdActive = false;
    /// The relay word as last read or written.
    CBitEdits m_relayWord;
};
