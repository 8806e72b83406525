#pragma once

#include "tests/system/views/status/StatusViewTest.h"

/// A configuration view, with the ids of its two buttons.
struct ConfigPage {
    int viewId;
    int retrieve;
    int apply;
};

/// The bus traffic of a refresh of the status banner.
inline const std::string kBanner = "81+82+16+26";

class ConfigViewTest : public StatusViewTest {
protected:
    explicit ConfigViewTest(const ConfigPage& page) : m_page(page) {}

    /// Opens the view, and lets it read its settings.
    void OpenAndRead(int typeCode = 9, std::uint32_t boards = 0x0F, std::string_view model = "RV-40")
    {
        constexpr std::size_t kModelOffset = 18;
        actuator.SetTypeCode(typeCode);
        actuator.Patch(rig::record::kIdentity, kModelOffset, rig::Ascii(model, 32));
        actuator.SetNumber(rig::field::kHardwareOptions, boards);
        user = &OpenOnline(m_page.viewId);
        firstRead = TrafficUntilReady();
    }

    /// Both press the button, and answer the traffic until the buttons are back.
    std::string Apply() { return Press(m_page.apply); }
    std::string Retrieve() { return Press(m_page.retrieve); }
    bool CanApply() const { return user->IsEnabled(m_page.apply); }
    bool CanRetrieve() const { return user->IsEnabled(m_page.retrieve); }

    /// Has the next read of the status fail, and the user retry. The view has had no tick since the answer.
    void FailAStatusRead()
    {
        const std::size_t dialogs = frame->Dialogs().size();
        bus->Answer("read 26", rig::Reply::ErrorCode);
        frame->PressInNextDialog(L"buttonYes");
        user->TickUntil([&] { return frame->Dialogs().size() > dialogs; });
    }

    /// "u" for unchanged, "c" for changed and "!" for invalid, for each of the fields.
    std::string Marks(std::initializer_list<int> ids) const
    {
        std::string marks;
        for (const int id : ids) {
            const rig::Mark mark = user->MarkOf(id);
            marks += mark == rig::Mark::Unchanged ? 'u' : mark == rig::Mark::Changed ? 'c' : '!';
        }
        return marks;
    }

    std::vector<int> Enabled(std::initializer_list<int> ids) const
    {
        std::vector<int> enabled;
        std::ranges::copy_if(ids, std::back_inserter(enabled), [this](int id) { return user->IsEnabled(id); });
        return enabled;
    }

    std::vector<int> Checked(int first, int last) const
    {
        return Where(first, last, [this](int id) { return user->IsChecked(id); });
    }

    /// Types each text into the field, and answers the marks that it got.
    std::string MarksOfEntries(int id, std::initializer_list<const wchar_t*> texts)
    {
        std::string marks;
        for (const wchar_t* text : texts) {
            user->Type(id, text);
            marks += Marks({id});
        }
        return marks;
    }

    /// Throws when the buttons are not back after a generous number of ticks.
    std::string TrafficUntilReady()
    {
        constexpr int kPatience = 30;
        std::string traffic;
        for (int tick = 0; !user->IsEnabled(m_page.retrieve); ++tick) {
            if (tick == kPatience) {
                throw std::runtime_error("View " + std::to_string(m_page.viewId) +
                                         " never got ready. So far: " + traffic);
            }
            traffic += (traffic.empty() ? "" : " ") + Traffic(1);
        }
        return traffic;
    }

    /// During the action, which must not settle, the DTM's queue takes no request.
    void WithFullQueue(const std::function<void()>& action) const
    {
        SetItem(L"MaxNumberOfWorkerQueueItems", L"0");
        action();
        SetItem(L"MaxNumberOfWorkerQueueItems", L"20");
    }

    void TickWithFullQueue() const
    {
        WithFullQueue([this] { user->TickWithoutSettling(); });
    }

    void SetItem(const wchar_t* name, const wchar_t* value) const
    {
        rig::Ask(device->Dtm(), &IDTMBaseServices::SetItem, name, value);
    }

    std::string firstRead;

private:
    /// What the press itself writes comes first, in brackets.
    std::string Press(int button)
    {
        actuator.Writes().Clear();
        user->Click(button);
        std::string atOnce;
        for (const std::string& write : actuator.Writes().Texts()) {
            atOnce += '[' + write + "] ";
        }
        return atOnce + TrafficUntilReady();
    }

    ConfigPage m_page;
};

using Ids = std::vector<int>;
