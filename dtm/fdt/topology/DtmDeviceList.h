#pragma once

#include "platform/xml/Document.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// One device of a CDtmDeviceList. What is changed in its element shows in the list's document.
class CDtmDevice {
public:
    explicit CDtmDevice(xml::Node element) : m_element(std::move(element)) {}

    const xml::Node& GetElement() const { return m_element; }

private:
    xml::Node m_element;
};

/// The FDT device list, with which the frame has a channel hand out bus addresses.
class CDtmDeviceList {
public:
    void LoadFromXML(std::wstring_view text);
    /// Throws while no document is loaded.
    std::wstring GetXML() const;

    void AddDtmDevice(std::unique_ptr<CDtmDevice> device);
    std::span<const std::unique_ptr<CDtmDevice>> GetDevices() const { return m_devices; }
    void Clear();

private:
    xml::Document m_document;
    std::vector<std::unique_ptr<CDtmDevice>> m_devices;
};
