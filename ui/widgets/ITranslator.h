#pragma once

#include <string>
#include <string_view>

/// Gives the text of a key of the language file in the DTM's current language. The shell hands one down to every
/// widget, so that the words a widget writes of its own are the user's too.
class ITranslator {
public:
    virtual std::wstring GetText(std::wstring_view key) const = 0;

protected:
    ~ITranslator() = default;
};
