#pragma once

#include "dtm/DeviceModel/menu/MenuItem.h"

class IVirtualMemory;

namespace xml {
class Node;
}

/// Writes a menu tree as the entries of a navigation area, each with the state of its view's parameters.
class CNavigationWriter {
public:
    CNavigationWriter(IVirtualMemory& memory, std::uint32_t rights) : m_memory(memory), m_rights(rights) {}

    /// The entries of those children of the view that the user may see, and of theirs.
    void WriteEntries(const CMenuItemBase& view, const xml::Node& parent) const;

    /// Removes the entries that lead to an empty view and to nothing else. True when that was the node itself.
    static bool Prune(const xml::Node& node, const xml::Node& applicationArea);

private:
    void WriteStatus(const CMenuItemBase& view, const xml::Node& entry) const;

    IVirtualMemory& m_memory;
    const std::uint32_t m_rights;
};
