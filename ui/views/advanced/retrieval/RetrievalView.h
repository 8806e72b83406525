#pragma once

#include "ui/views/common/diagnostics/RecordExchange.h"
#include "ui/views/common/polling/PolledView.h"
#include "ui/widgets/Panel.h"

/// What tells the controls of one retrieval view from those of another.
struct RetrievalControls {
    struct Button {
        int id;
        const wchar_t* textKey;
        const wchar_t* tipKey;
    };

    Button retrieve;
    Button clear;
    Button save;
    Button load;
    int back;
    int backViewId;
    int dashboard;
    int progress;
    std::span<const int> statusLines;
    const wchar_t* clearedKey;
};

/// A page with a chart that is either fetched from the actuator, and can then be saved, or loaded from a file. It has
/// to be cleared before it takes another.
class CRetrievalView : public CPolledView {
public:
    void Activate() override;

protected:
    static constexpr int kComplete = 100;

    /// The height of a panel without a title that holds so many rows of fields.
    static constexpr int UntitledHeight(int rows)
    {
        return CPanel::HeightFor(rows) - Theme::kGroupTop + Theme::kMargin;
    }
    /// A row of fields in such a panel, counted from 0.
    static constexpr win::Box UntitledRow(const win::Box& panel, int row)
    {
        return Page::Row(panel, row).Shifted(0, Theme::kMargin - Theme::kGroupTop);
    }

    CRetrievalView(CGlobalSupport& support, PageTitle title, const RetrievalControls& controls);

    /// Fills the page above the status panel.
    virtual void BuildChart(const win::Box& area) = 0;
    virtual void ClearChart() = 0;
    virtual void OnClear();

    /// Runs on the click; then `Fetch` runs, anew after each communication error, and `Draw` on the tick after that.
    virtual void BeginRetrieval() = 0;
    virtual PollTask Fetch() = 0;
    virtual void OnExchangeStep(CRecordExchange::Step) {}
    virtual void Draw() = 0;

    /// No tick comes while these run.
    virtual void OnSave() = 0;
    /// Answers whether the chart holds the file now; a load that is cancelled or fails changes nothing.
    virtual bool OnLoad() = 0;

    void ShowProgress(int percent) const;
    /// A key for each line; the lines after them are emptied.
    void ShowStatus(std::initializer_list<const wchar_t*> keys) const;
    void ShowStatusProcessing() const { ShowStatus({L"Processing Data"}); }

    CRecordExchange& Exchange() { return m_exchange; }

private:
    void Build() final;
    void BuildStatus(const win::Box& panel);
    /// Enables these of the four buttons, and disables the others.
    void Offer(std::initializer_list<RetrievalControls::Button> buttons) const;
    void OnRetrieve();
    void Save();
    void Load();

    PollTask Idle() final;
    PollTask Retrieve();

    const RetrievalControls& m_controls;
    CRecordExchange m_exchange{*this, [this](CRecordExchange::Step step) { OnExchangeStep(step); }};
    bool m_retrieving = false;
};
