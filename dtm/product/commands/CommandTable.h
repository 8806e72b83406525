#pragma once

#include "interfaces/ParameterIds.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace CommandTable {

/// A short list of parameter ids, put together at compile time from single ids and from families of them.
class CIdList {
public:
    template <typename... Members>
    constexpr CIdList(const Members&... members)
    {
        (Add(members), ...);
    }

    constexpr std::span<const Param::Id> Ids() const { return std::span{m_ids}.first(m_count); }

private:
    // Before its callers: clang evaluates them in constant expressions only then.
    constexpr void AddAll(const auto& members)
    {
        for (const auto& member : members) {
            Add(member);
        }
    }
    constexpr void Add(Param::Id id) { m_ids.at(m_count++) = id; }
    constexpr void Add(const CIdList& list) { AddAll(list.Ids()); }
    constexpr void Add(const Param::FaultRecord& ids) { Add(CIdList{ids.timeStamp, ids.faults}); }
    constexpr void Add(const Param::DiscreteOutput& ids)
    {
        Add(CIdList{ids.function, ids.contactType, ids.position, ids.startPosition, ids.stopPosition});
    }
    template <typename Member, std::size_t Size>
    constexpr void Add(const std::array<Member, Size>& family)
    {
        AddAll(family);
    }

    std::array<Param::Id, 22> m_ids{};
    std::size_t m_count = 0;
};

/// The command that carries a record in one direction.
struct Command {
    std::uint32_t id;
    CIdList selectors; ///< The parameters whose read or write runs the command.
};

/// One DP-V1 data record: the values of its items, back to back and most significant byte first.
struct Record {
    std::uint32_t slot;
    std::uint32_t index;
    CIdList items;
    std::optional<Command> read{};
    std::optional<Command> write{};

    /// Without selectors, the record's last item selects the command.
    constexpr Record Read(std::uint32_t id, CIdList selectors = {}) const
    {
        return {slot, index, items, MakeCommand(id, selectors), write};
    }
    constexpr Record Write(std::uint32_t id, CIdList selectors = {}) const
    {
        return {slot, index, items, read, MakeCommand(id, selectors)};
    }

private:
    constexpr Command MakeCommand(std::uint32_t id, const CIdList& selectors) const
    {
        return {id, selectors.Ids().empty() ? CIdList{items.Ids().back()} : selectors};
    }
};

/// Every acyclic record of the actuator.
std::span<const Record> Records();

} // namespace CommandTable
