#pragma once

#include "dtm/fdt/documents/BusInformation.h"

#include <cstdint>
#include <optional>

/// The bus information of a PROFIBUS slave: its address, and its part of the master's configuration (BMCP).
class CMasterSlaveBusInfo final : public CBusInformation {
public:
    /// The highest address of a DP slave. 127 is the address of a broadcast.
    static constexpr std::uint8_t kHighestSlaveAddress = 126;

    /// None when there is none, or it is above 255.
    std::optional<std::uint8_t> FindBusAddress() const;
    /// Throws where FindBusAddress finds none.
    std::uint8_t GetBusAddress() const;
    /// None also above kHighestSlaveAddress. A stored project may hold such an address, and still loads.
    std::optional<std::uint8_t> FindSlaveAddress() const;
    /// Throws where FindSlaveAddress finds none, with WhyNoSlaveAddress.
    std::uint8_t GetSlaveAddress() const;
    /// Empty where FindSlaveAddress finds one.
    std::wstring WhyNoSlaveAddress() const;
    /// Whether there is an address at all, of a slave or not.
    bool HoldsBusAddress() const { return m_values.address.has_value(); }
    /// The same address, or none in both, whatever it is good for.
    bool HasSameBusAddress(const CMasterSlaveBusInfo& other) const
    {
        return m_values.address == other.m_values.address;
    }
    void SetBusAddress(std::uint8_t address);
    /// In hexadecimal digits.
    const std::wstring& GetBusMasterConfigurationPart() const { return m_values.configuration; }
    void SetBusMasterConfigurationPart(std::wstring_view configuration);
    /// Leaves the modified flag as it is, as Parse does.
    void Clear() { m_values = {}; }

    /// An empty busAddress reads as no address, as BuildXML writes it.
    void Parse(std::wstring_view document) override;
    /// Reads a stored item as ReadFromXML does, except that one that cannot be read whole keeps what can be read of it:
    /// one whose address cannot be read, or that holds no bus, reads as one without an address, and one without a part
    /// as one with an empty part. The failure is logged.
    void ReadStoredItem(std::wstring_view item);
    std::wstring BuildXML() const override;
    /// The access rights do not count; the case of the BMCP does.
    bool IsEqual(const CBusInformation& other) const override;
    std::unique_ptr<CBusInformation> Clone() const override;
    xml::Node GetNode() const override;

private:
    struct Values {
        /// Read once, as any number that a document may hold; the getters say what it is good for.
        std::optional<std::uint32_t> address;
        std::wstring configuration;
        AccessRights rights;
    };

    template <class T>
    void Change(T& field, T value);

    Values m_values;
};
