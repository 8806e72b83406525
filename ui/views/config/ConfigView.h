#pragma once

#include "ui/views/common/fields/FieldSet.h"
#include "ui/views/common/polling/PolledView.h"

#include <map>
#include <set>

/// The ids of a configuration view's buttons.
struct ConfigButtons {
    int back;
    int dashboard;
    int retrieve;
    int apply;
    const wchar_t* retrieveKey = L"IDC_ESDV_BUTTON_RETRIVE";
    const wchar_t* applyKey = L"IDC_ESDV_BUTTON_APPLY";
};

/// A page of the device's settings. It reads them when it is shown and on Retrieve; on Apply it writes what the user
/// has changed, and reads back what it has written. Both buttons rest meanwhile, and Apply also while an entry is
/// invalid.
class CConfigView : public CPolledView {
public:
    void Activate() override;
    void OnDataNotification(NotificationKind kind, const std::wstring& text) override;

protected:
    /// Why all settings are read. After a communication error they are read as on activation: the actuator may have
    /// been set up anew meanwhile.
    enum class Occasion { Activation, Retrieval };

    CConfigView(CGlobalSupport& support, PageTitle title, const ConfigButtons& buttons, PollOptions options = {});

    virtual void BuildPanels() = 0;
    /// Reads what the view shows or goes by, but does not write. It comes before the settings, and not after Apply.
    virtual PollTask ReadContext(Occasion) { return {}; }
    virtual PollTask ReadSettings() = 0;
    virtual PollTask WriteSettings() { return {}; }
    /// A view without settings keeps its buttons disabled.
    virtual bool HasSettings() const { return true; }
    virtual void OnApply();

    /// Reads a record and loads its fields. After Apply, one that was not written only uses up its tick.
    PollTask ReadRecord(Param::Id record);
    /// Loads the fields that travel with this parameter. The entry of a write that the DTM dropped stays the user's
    /// change, over what has been read.
    void LoadRecord(Param::Id record) const;
    /// Reads a record that has changed fields, sets them over what it has read, and writes it. One that has none only
    /// uses up its tick.
    PollTask WriteRecord(Param::Id record);
    /// Writes a field that is a record by itself, if it is changed.
    void ApplyField(Param::Id parameter);

    /// From here on only what gets written is due to be read.
    void BeginApplying();
    void EndApplying() { m_applying = false; }
    bool IsApplying() const { return m_applying; }
    bool IsDue(Param::Id record) const;
    /// Reads the settings that are due, and gives the buttons back.
    PollTask Refresh();
    void SetBusy(bool busy);

    CFieldSet m_fields{*this, [this] { UpdateInput(); }};

private:
    void Build() final;
    PollTask ReadAll() final;
    PollTask ReadAll(Occasion occasion);
    PollTask WriteAndVerify();
    void NotePassedOn(Param::Id written, std::vector<CField*> fields);
    void OnWriteDropped(Param::Id id) final;
    /// The news of the write of this record has come.
    void ForgetPassedOn(Param::Id id);
    void OnRetrieve();
    void DiscardChanges();
    void UpdateInput() final;

    ConfigButtons m_buttons;
    bool m_busy = true;
    bool m_applying = false;
    /// The records that the latest Apply has written, each with the fields that it passed on until the news of the
    /// write has come.
    std::map<Param::Id, std::vector<CField*>> m_written;
    /// The fields whose write the DTM dropped: each stays the user's change through the reads until it is passed on
    /// again.
    std::set<CField*> m_dropped;
};
