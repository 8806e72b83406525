#pragma once

#include "rig/common/Journal.h"

#include <limits>

namespace rig {

inline constexpr int kAlways = std::numeric_limits<int>::max();

/// Departures from the usual answer, each for the next few calls that match a journal pattern.
template <class Answer>
class Script {
public:
    /// Rules that match the same call take turns in the order in which they were added.
    void Add(std::string pattern, Answer answer, int times = 1)
    {
        m_rules.push_back({std::move(pattern), std::move(answer), times});
    }

    void Clear() { m_rules.clear(); }

    Answer Take(std::string_view call, Answer usual = {})
    {
        for (Rule& rule : m_rules) {
            if (rule.remaining > 0 && Matches(call, rule.pattern)) {
                --rule.remaining;
                return rule.answer;
            }
        }
        return usual;
    }

private:
    struct Rule {
        std::string pattern;
        Answer answer;
        int remaining;
    };

    std::vector<Rule> m_rules;
};

} // namespace rig
