/*
 * Carries a failed HRESULT as an exception, with whatever text COM or the system has for it.
 * `Throw` and `ThrowLastError` gather the details while the thread still has them, and `Message`
 * and `Report` put them into words later. `SetErrorObject` goes the other way and leaves a
 * description on the thread for a COM caller to collect.
 */
#include "platform/com/Error.h"

#include "platform/com/Bstr.h"
#include "platform/com/Guard.h"
#include "platform/com/Ptr.h"

#include <array>
#include <cstdio>

namespace com {
namespace {

/// "0x" and the code in upper-case hexadecimal digits, at least `width` of them.
std::string HexCode(HRESULT code, int width = 8)
{
    // Eleven characters: the prefix, the eight digits that a 32-bit code can need, and the
    // terminator.
    std::array<char, sizeof "0x12345678"> digits{};
    std::snprintf(digits.data(), digits.size(), "0x%0*lX", width, static_cast<unsigned long>(code));
    return digits.data();
}

} // namespace

Error::Error(HRESULT code, std::wstring description, std::wstring source)
    : m_code(code),
      m_description(std::move(description)),
      m_source(std::move(source)),
      m_what("COM error " + HexCode(code))
{
}

std::wstring Error::Message() const
{
    // `FormatMessageW` returns 0 when it has no text or the text does not fit, which empties the
    // string and leads to the fallbacks below.
    constexpr DWORD kLongestMessage = 512;
    std::wstring message(kLongestMessage, L'\0');
    message.resize(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                  static_cast<DWORD>(m_code), 0, message.data(), kLongestMessage, nullptr));
    // For an empty string or one of line ends alone the search gives `npos`, and adding 1 wraps to
    // 0, so everything is erased.
    message.erase(message.find_last_not_of(L"\r\n") + 1);
    if (!message.empty()) {
        return message;
    }
    // Interfaces number their own errors from 0x200 on, and their clients know them by that number.
    constexpr HRESULT kFirstInterfaceCode = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x200);
    constexpr HRESULT kLastInterfaceCode = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0xFFFF);
    // Both bounds are negative as signed numbers but keep their order. Without a system text,
    // 0x80040300 becomes "IDispatch error #256", while 0x80040200 itself falls through to the
    // unknown form.
    if (m_code > kFirstInterfaceCode && m_code <= kLastInterfaceCode) {
        return L"IDispatch error #" + std::to_wstring(m_code - kFirstInterfaceCode);
    }
    const std::string code = HexCode(m_code, 0);
    return L"Unknown error " + std::wstring(code.begin(), code.end());
}

std::wstring Error::Report() const
{
    std::wstring report(m_what.begin(), m_what.end());
    report += L": " + Message();
    if (!m_description.empty()) {
        report += L"\n" + m_description;
    }
    if (!m_source.empty()) {
        report += L"\n(from " + m_source + L")";
    }
    return report;
}

void Throw(HRESULT code)
{
    Ptr<IErrorInfo> info;
    Bstr description;
    Bstr source;
    // This takes the error object off the thread, so a second call for the same failure finds no
    // description.
    if (GetErrorInfo(0, info.Put()) == S_OK) {
        info->GetDescription(description.Put());
        info->GetSource(source.Put());
    }
    throw Error(code, description.Text(), source.Text());
}

void ThrowLastError(std::wstring description)
{
    // Read before anything else here can overwrite it. Error 5 becomes 0x80070005, but 0 would
    // become `S_OK`, a success code inside an exception, hence `E_FAIL`.
    const DWORD error = GetLastError();
    throw Error(error == ERROR_SUCCESS ? E_FAIL : HRESULT_FROM_WIN32(error), std::move(description));
}

void SetErrorObject(std::wstring_view description, std::wstring_view source, REFIID iid) noexcept
{
    // Not through Guard, which reports failures by calling this function.
    GuardOr(false, [&] {
        Ptr<ICreateErrorInfo> info;
        Check(CreateErrorInfo(info.Put()));
        info->SetDescription(Bstr(description).Get());
        info->SetSource(Bstr(source).Get());
        info->SetGUID(iid);
        return SUCCEEDED(SetErrorInfo(0, info.As<IErrorInfo>().Get()));
    });
}

} // namespace com
