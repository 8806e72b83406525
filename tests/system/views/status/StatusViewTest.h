#pragma once

#include "platform/text/Encoding.h"
#include "tests/system/support/ViewTest.h"

#include <ranges>

using Lines = std::vector<std::string>;

/// Reads the status views as their user does, and watches what they ask of the bus.
class StatusViewTest : public ViewTest {
protected:
    StatusViewTest()
    {
        frame->SetDialogHandler([](const rig::UserMessage&) { return L"buttonYes"; });
    }

    /// Opens a view of an actuator with this type code and these option boards.
    void Open(int viewId, int typeCode = 9, std::uint32_t boards = 0x0F)
    {
        actuator.SetTypeCode(typeCode);
        actuator.SetNumber(rig::field::kHardwareOptions, boards);
        user = &OpenOnline(viewId);
    }

    /// What the next ticks ask of the bus: "27" for a read, "12=0000FFFF" for a write, "+" between the requests of
    /// one tick, and "." for a tick without any. `between` runs after each tick, as another window's turn.
    std::string Traffic(int ticks, const std::function<void()>& between = {})
    {
        std::string traffic;
        for (int tick = 0; tick < ticks; ++tick) {
            bus->Requests().Clear();
            actuator.Writes().Clear();
            user->Tick();
            traffic += (tick == 0 ? "" : " ") + Asked();
            if (between) {
                between();
            }
        }
        return traffic;
    }

    /// What has been asked of the bus since its logs were cleared, as `Traffic` words a tick of it: the writes, then
    /// the reads.
    std::string Asked(std::string_view between = "+") const
    {
        Lines requests = actuator.Writes().Texts();
        for (std::string& write : requests) {
            std::ranges::replace(write, ' ', '=');
        }
        for (const std::string& read : bus->Requests().Texts("read")) {
            requests.push_back(read.substr(read.find(' ') + 1));
        }
        return requests.empty() ? "." : Joined(requests, between);
    }

    /// The actuator is set up anew while the view reads this record, which fails; the user is asked, and retries. The
    /// record's read that failed is the latest that the bus has been asked for.
    void ChangeBehindAFailedRead(const std::string& record, const std::function<void()>& change)
    {
        change();
        bus->Answer("read " + record, rig::Reply::ErrorCode);
        bus->Requests().Clear();
        user->TickUntil([&] { return bus->Requests().Count("read " + record) > 0; });
    }

    /// The texts of several controls, with "|" between them.
    std::string Shown(std::initializer_list<int> ids) const
    {
        Lines texts;
        std::ranges::transform(ids, std::back_inserter(texts), [this](int id) { return user->Text(id); });
        return Joined(texts, "|");
    }

    /// The controls from `first` to `last` that show this text.
    std::vector<int> Showing(std::string_view text, int first, int last) const
    {
        return Where(first, last, [&](int id) { return user->IsShown(id) && user->Text(id) == text; });
    }

    static std::vector<int> Where(int first, int last, const std::function<bool(int)>& holds)
    {
        std::vector<int> ids;
        std::ranges::copy_if(std::views::iota(first, last + 1), std::back_inserter(ids), holds);
        return ids;
    }

    /// A button as its window class, its type and its state: "Button, auto check box, disabled, checked". A check box
    /// that the system does not check itself is a "check box".
    std::string ButtonKind(int id) const
    {
        const win::WindowHandle item = user->Item(id);
        wchar_t name[32]{};
        GetClassNameW(item.Hwnd(), name, std::size(name));
        std::string kind = text::ToUtf8(name);
        if (const DWORD type = item.Style() & BS_TYPEMASK; type == BS_AUTOCHECKBOX) {
            kind += ", auto check box";
        } else if (type == BS_CHECKBOX) {
            kind += ", check box";
        }
        if (item.Style() & WS_DISABLED) {
            kind += ", disabled";
        }
        return kind + (user->IsChecked(id) ? ", checked" : ", clear");
    }

    /// The tip of a control, or nothing. A tooltip belongs to the top-level window, so every tooltip is asked.
    std::string TipOf(int id) const
    {
        const HWND control = user->Item(id).Hwnd();
        for (HWND tooltip = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr); tooltip;
             tooltip = FindWindowExW(nullptr, tooltip, TOOLTIPS_CLASSW, nullptr)) {
            wchar_t tip[INFOTIPSIZE]{};
            TTTOOLINFOW tool{.cbSize = TTTOOLINFOW_V2_SIZE,
                             .uFlags = TTF_IDISHWND,
                             .hwnd = GetParent(control),
                             .uId = reinterpret_cast<UINT_PTR>(control),
                             .lpszText = tip};
            SendMessageW(tooltip, TTM_GETTEXTW, std::size(tip), reinterpret_cast<LPARAM>(&tool));
            if (*tip) {
                return text::ToUtf8(tip);
            }
        }
        return {};
    }

    /// The cells of one row of a grid.
    Lines Row(int grid, int row) const { return Split(Split(user->Text(grid), '\n').at(row), '\t'); }

    rig::Engineer* user = nullptr;

private:
    static std::string Joined(const Lines& pieces, std::string_view between)
    {
        std::string joined;
        for (const std::string& piece : pieces) {
            joined.append(&piece == pieces.data() ? "" : between).append(piece);
        }
        return joined;
    }

    static Lines Split(std::string_view text, char separator)
    {
        Lines pieces;
        for (const auto piece : std::views::split(text, separator)) {
            pieces.emplace_back(piece.begin(), piece.end());
        }
        return pieces;
    }
};
