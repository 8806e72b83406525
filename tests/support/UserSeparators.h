#pragma once

#include <array>
#include <string>

/// Gives the user's locale these separators of numbers for the length of a test, and then those that it had.
class UserSeparators {
public:
    UserSeparators(const wchar_t* decimal, const wchar_t* thousands);
    ~UserSeparators();

    UserSeparators(const UserSeparators&) = delete;
    UserSeparators& operator=(const UserSeparators&) = delete;

private:
    std::array<std::wstring, 4> m_earlier;
};

/// Makes the user's locale one that writes "2,5".
class DecimalComma : public UserSeparators {
public:
    DecimalComma() : UserSeparators(L",", L".") {}
};
