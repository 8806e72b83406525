#pragma once

#include "rig/common/Pump.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rig {

/// Whether `text` begins with the whole words of `pattern`: "read 3" matches "read 3" but not "read 33", and the
/// empty pattern matches everything.
inline bool Matches(std::string_view text, std::string_view pattern)
{
    return text.starts_with(pattern) &&
           (pattern.empty() || text.size() == pattern.size() || text[pattern.size()] == ' ');
}

/// What has happened, in order. An Entry tells itself in one line of words, Text(), by which patterns find it.
template <class Entry>
class Journal {
public:
    void Add(Entry entry)
    {
        std::string text = entry.Text();
        m_lines.push_back({std::move(entry), std::move(text)});
    }

    void Clear() { m_lines.clear(); }

    std::vector<Entry> Entries(std::string_view pattern = {}) const { return Collect(pattern, &Line::entry); }
    std::vector<std::string> Texts(std::string_view pattern = {}) const { return Collect(pattern, &Line::text); }
    std::size_t Count(std::string_view pattern = {}) const { return Texts(pattern).size(); }

    /// The first word of every entry.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names = Texts();
        for (std::string& name : names) {
            name = name.substr(0, name.find(' '));
        }
        return names;
    }

    /// The oldest matching entry that no Await has returned yet. Pumps until there is one, or throws.
    Entry Await(std::string_view pattern)
    {
        const auto next = [&] {
            return std::ranges::find_if(m_lines,
                                        [&](const Line& line) { return !line.awaited && Matches(line.text, pattern); });
        };
        if (!PumpUntil([&] { return next() != m_lines.end(); })) {
            throw std::runtime_error("Waited in vain for \"" + std::string(pattern) + "\". So far:" + Listing());
        }
        Line& line = *next();
        line.awaited = true;
        return line.entry;
    }

    /// All entries, each on a new line.
    std::string Listing() const
    {
        std::string listing;
        for (const Line& line : m_lines) {
            listing += "\n  " + line.text;
        }
        return listing;
    }

private:
    struct Line {
        Entry entry;
        std::string text;
        bool awaited = false;
    };

    template <class Field>
    std::vector<Field> Collect(std::string_view pattern, Field Line::*field) const
    {
        std::vector<Field> found;
        for (const Line& line : m_lines) {
            if (Matches(line.text, pattern)) {
                found.push_back(line.*field);
            }
        }
        return found;
    }

    std::vector<Line> m_lines;
};

} // namespace rig
