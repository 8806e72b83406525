#pragma once

#include "platform/xml/Document.h"

#include <string>

/// Looks the pictures of the device types up in a DTMBrandingData document.
class CBrandingManager {
public:
    /// The document may be empty: then there are no pictures.
    explicit CBrandingManager(xml::Document branding, std::wstring defaultDeviceType = {})
        : m_branding(std::move(branding)), m_defaultDeviceType(std::move(defaultDeviceType))
    {
    }

    /// An absolute path, or the empty text when there is none. The empty name stands for the default device type, and
    /// without one for the first picture.
    std::wstring GetLargeDevicePicturePath(std::wstring_view deviceType) const;

private:
    xml::Document m_branding;
    std::wstring m_defaultDeviceType;
};
