#include "ui/views/config/ClockPanel.h"

#include "platform/text/Format.h"
#include "platform/text/Numbers.h"

namespace {

enum Control {
    kCopy = 2969,
    kPanel = 2970,
    kSystemTime = 2972,
    kDeviceLabel = 2973,
    kDeviceTime = 2974,
    kSystemLabel = 2975,
};

constexpr std::pair<Param::Id, WORD SYSTEMTIME::*> kElements[] = {
    {Param::kDay, &SYSTEMTIME::wDay},        {Param::kMonth, &SYSTEMTIME::wMonth},
    {Param::kYear, &SYSTEMTIME::wYear},      {Param::kHour, &SYSTEMTIME::wHour},
    {Param::kMinutes, &SYSTEMTIME::wMinute}, {Param::kSeconds, &SYSTEMTIME::wSecond},
};

constexpr std::wstring_view kPadded = L"%02u /%02u /%u  %02u : %02u : %02u";
constexpr std::wstring_view kPlain = L"%u /%u /%u  %u : %u : %u";

std::wstring TimeText(std::wstring_view pattern, const SYSTEMTIME& time)
{
    return text::Format(pattern, time.wMonth, time.wDay, time.wYear, time.wHour, time.wMinute, time.wSecond);
}

} // namespace

void CClockPanel::Build(const win::Box& bounds, std::function<void()> copy)
{
    constexpr int kTimeWidth = 180;
    constexpr int kButtonWidth = 48;
    constexpr int kDeviceOffset = kTimeWidth + kButtonWidth + 2 * Theme::kMargin;
    constexpr win::ControlKind kTime = win::kind::kReadOnlyEdit.With(ES_CENTER);

    const win::Box labels = Page::Row(bounds, 0);
    const win::Box times = Page::Row(bounds, 1);
    const ItemRow items[] = {
        {kSystemLabel, win::kind::kCentredLabel, Page::Cell(labels, 0, kTimeWidth),
         L"IDC_HI_CONFIG_STATIC_LABEL_CURRENT_DATETIME"},
        {kSystemTime, kTime, Page::Cell(times, 0, kTimeWidth), L"", L"IDC_HI_CONFIG_EDIT_CURRENT_DATETIME_TIP"},
        {kCopy, win::kind::kButton, Page::Cell(times, kTimeWidth + Theme::kMargin, kButtonWidth),
         L"IDC_HI_CONFIG_BTN_MOVE_DATETIME", L"IDC_HI_CONFIG_BTN_MOVE_DATETIME_TIP"},
        {kDeviceLabel, win::kind::kCentredLabel, Page::Cell(labels, kDeviceOffset, kTimeWidth),
         L"IDC_HI_CONFIG_STATIC_LABEL_SET_DATETIME"},
        {kDeviceTime, kTime, Page::Cell(times, kDeviceOffset, kTimeWidth), L"", L"IDC_HI_CONFIG_EDIT_SET_DATETIME_TIP"},
    };
    m_view.AddPanel(bounds, L"IDC_STATIC_GB_TIME_SETTINGS", kPanel);
    m_view.AddItems(items);
    m_view.OnClick(kCopy, std::move(copy));
}

void CClockPanel::EnableCopy(bool enable) const
{
    m_view.Item(kCopy).Enable(enable);
}

void CClockPanel::ShowSystemTime()
{
    GetLocalTime(&m_systemTime);
    m_view.Item(kSystemTime).SetText(TimeText(kPadded, m_systemTime));
}

void CClockPanel::ShowDeviceTime() const
{
    SYSTEMTIME time{};
    for (const auto& [parameter, element] : kElements) {
        time.*element = m_view.Support().GetNumericValueU16(parameter);
    }
    m_view.Item(kDeviceTime).SetText(TimeText(kPlain, time));
}

std::vector<WriteSetting> CClockPanel::SystemTime() const
{
    std::vector<WriteSetting> settings;
    for (const auto& [parameter, element] : kElements) {
        settings.push_back({parameter, text::ToString(m_systemTime.*element)});
    }
    return settings;
}

void CClockPanel::ShowCopiedTime() const
{
    m_view.Item(kDeviceTime).SetText(TimeText(kPadded, m_systemTime));
}

void CClockPanel::SetDeviceTime() const
{
    ShowCopiedTime();
    for (const WriteSetting& setting : SystemTime()) {
        m_view.Support().SetValue(setting.id, setting.value);
    }
}
