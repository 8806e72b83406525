#pragma once

#include "dtm/DeviceModel/menu/MenuItem.h"
#include "platform/xml/Node.h"

class CBrandingManager;
class INameLookup;
class IOperations;
class IVirtualMemory;

/// Writes one view of a menu, with its controls, into a layout.
class CViewWriter {
public:
    /// Without operations there are no buttons, and without a branding manager no device picture.
    CViewWriter(IVirtualMemory& memory, const IOperations* operations, const INameLookup& lookup,
                const CBrandingManager* branding)
        : m_memory(memory), m_operations(operations), m_lookup(lookup), m_branding(branding)
    {
    }

    /// Returns the view that was written last, which for a tab container is one of its pages.
    CMenuItemBase& WriteView(CMenuItemBase& view, const xml::Node& parent);

private:
    CMenuItemBase& WriteTabs(CTabContainerMenuItem& container, const xml::Node& parent);
    void WriteControls(const CMenuItemBase& view, const xml::Node& element);

    // These append at most one control to the view's element, and return it.
    xml::Node BuildControlXml(const MenuItem& item, const xml::Node& view) const;
    xml::Node BuildMethodControlXml(const std::wstring& name, const xml::Node& view) const;
    xml::Node BuildFloatBarControlXml(const MenuItem& item, const xml::Node& view) const;
    xml::Node BuildDevicePictureXml(const xml::Node& view) const;

    void BuildLocationXml(const CMenuItemBase& view, const xml::Node& control) const;

    IVirtualMemory& m_memory;
    const IOperations* const m_operations;
    const INameLookup& m_lookup;
    const CBrandingManager* const m_branding;

    // Where the next control goes in a view with two columns.
    bool m_newRow = true;
    bool m_secondColumn = false;
};
