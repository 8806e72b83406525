#pragma once

#include "ui/views/common/fields/BitBoxes.h"
#include "ui/views/common/fields/ChoiceFields.h"
#include "ui/views/common/fields/EditFields.h"
#include "ui/views/config/ConfigView.h"

/// The settings of the PROFIBUS network board, which can be edited unless the master sets them from the GSD file.
/// Apply writes at once, and asks first when the change may disturb the bus.
class CConfigNWBoardInfoView final : public CConfigView {
public:
    explicit CConfigNWBoardInfoView(CGlobalSupport& support);

private:
    /// What the actuator does on some event, and the position that one of the choices needs.
    struct Reaction {
        CChoiceField* action = nullptr;
        CNumberField* position = nullptr;

        bool NeedsPosition() const;
        void Enable(bool enable) const;
    };

    void BuildPanels() override;
    void BuildSourcePanel();
    void BuildRedundancyPanel();
    Reaction BuildReaction(const FieldRow& action, const FieldRow& position, const win::Box& panel);
    void BuildTuningPanel();

    PollTask ReadSettings() override;
    PollTask ReadNetworkSettings();
    PollTask Rest();
    void Show(Param::Id parameter);
    void EnableNetworkSettings(bool enable) const;
    bool IsRedundant() const { return m_redundancy->Position() != 0; }

    void OnApply() override;
    void ApplySettings(bool confirmed);
    /// What the user has changed, with the control word and the redundancy mode once the user has said yes to them;
    /// then reads back what the device holds.
    PollTask WriteChanges(bool confirmed);
    /// The control word and the redundancy mode.
    PollTask ApplyRedundancy();
    /// Whether the master sets the network settings from the GSD file, where the device has it otherwise.
    PollTask WriteSource(bool notUsingGsd);
    PollTask WriteControlBits();
    PollTask ReadAllButSource();

    CBitBoxes m_control;
    CChoiceField* m_redundancy = nullptr;
    Reaction m_onEsd;
    Reaction m_onCommLoss;

    /// As the device has them, as far as this view knows.
    bool m_notUsingGsd = false;
};
