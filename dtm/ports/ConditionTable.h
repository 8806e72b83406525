#pragma once

#include "dtm/ports/DTMState.h"

#include <array>
#include <cstddef>

/// One kind of call, its name in messages and the states that allow it.
template <typename Condition>
struct ConditionRow {
    Condition condition;
    const wchar_t* name;
    CDTMStateSet allowedIn;
};

/// Says in which states each kind of call is allowed. An unknown kind is allowed in none.
template <typename Condition, std::size_t Count>
class CConditionTable {
public:
    constexpr explicit CConditionTable(const ConditionRow<Condition> (&rows)[Count]) : m_rows(std::to_array(rows)) {}

    constexpr const wchar_t* GetName(Condition condition) const
    {
        const auto* row = Find(condition);
        return row ? row->name : L"? Unknown Condition ?";
    }

    constexpr bool IsAllowed(Condition condition, DTMState state) const
    {
        const auto* row = Find(condition);
        return row && row->allowedIn.Contains(state);
    }

private:
    constexpr const ConditionRow<Condition>* Find(Condition condition) const
    {
        for (const auto& row : m_rows) {
            if (row.condition == condition) {
                return &row;
            }
        }
        return nullptr;
    }

    std::array<ConditionRow<Condition>, Count> m_rows;
};
