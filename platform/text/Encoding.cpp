#include "platform/text/Encoding.h"

#include <windows.h>

namespace text {
namespace {

std::string Encode(UINT codePage, std::wstring_view text)
{
    const auto convert = [&](char* target, int size) {
        return WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), target, size, nullptr,
                                   nullptr);
    };
    const int size = convert(nullptr, 0);
    std::string bytes(size, '\0');
    convert(bytes.data(), size);
    return bytes;
}

std::wstring Decode(UINT codePage, std::string_view bytes)
{
    const auto convert = [&](wchar_t* target, int size) {
        return MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), target, size);
    };
    const int size = convert(nullptr, 0);
    std::wstring text(size, L'\0');
    convert(text.data(), size);
    return text;
}

} // namespace

std::string ToUtf8(std::wstring_view text)
{
    return Encode(CP_UTF8, text);
}

std::wstring FromUtf8(std::string_view bytes)
{
    return Decode(CP_UTF8, bytes);
}

std::string ToAnsi(std::wstring_view text)
{
    return Encode(CP_ACP, text);
}

std::wstring FromAnsi(std::string_view bytes)
{
    return Decode(CP_ACP, bytes);
}

} // namespace text
