#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

/// A diagnostics record that the command console can list.
struct ConsoleObject {
    /// Numbers of one kind that are listed on one line.
    struct Field {
        enum class Type { UInt16, UInt32, Int32, Int64 };

        const wchar_t* label;
        std::size_t offset;
        Type type;
        std::size_t count = 1;
    };

    /// Only this very text selects it.
    std::wstring_view idText;
    std::uint16_t readyStatus;
    std::size_t size;
    std::span<const Field> fields;
    /// Follows each label.
    const wchar_t* suffix = L"";

    /// Null for a text that names none.
    static const ConsoleObject* Find(std::wstring_view idText);
    /// Whether the console takes note of this status while it waits for `object`, which may be null.
    static bool IsOfInterest(std::uint16_t status, const ConsoleObject* object);

    /// A line for each field. Throws when the record is too short.
    std::vector<std::wstring> List(std::span<const std::uint8_t> record) const;
};
