#pragma once

#include "interfaces/OrbanyteSatellite.h"
#include "platform/com/Ptr.h"
#include "ui/toolkit/descriptors/IParameterDescription.h"

#include <string_view>

namespace xml {
class Node;
}

/// Reads what the ControlData elements of all kinds of parameter have in common.
class CParameterDescriptor : public IParameterDescription {
public:
    const std::wstring& GetLabel() const override { return m_label; }
    const std::wstring& GetTooltip() const override { return m_tooltip; }
    const std::wstring& GetValue() const override { return m_value; }
    const std::wstring& GetUnit() const override { return m_unit; }
    const std::wstring& GetName() const override { return m_name; }
    ValueType GetValueType() const override { return m_valueType; }
    /// Whether the set holds a value of the parameter that was not applied.
    bool IsModified() const { return m_modified; }
    /// False for an online value that can be read and that the DTM has not learnt from the device on the present
    /// connection, or learnt too long ago.
    bool IsAvailable() const { return m_available; }

    void Refresh(ViewType viewType) override;
    void ParseDescription(std::wstring_view description);

    /// Ignores case, and throws for a type that the user interfaces cannot show.
    static ValueType StringToEValueType(std::wstring_view name);
    /// The type that a description names; Unknown in place of any failure.
    static ValueType ValueTypeOf(std::wstring_view description);

protected:
    CParameterDescriptor(uint32_t parameterId, com::Ptr<IParameterAccess> access);

    /// Ends the constructor of each kind: parses the description, or fetches one when it is empty.
    void Load(ViewType viewType, std::wstring_view description);

private:
    /// Reads what only this kind of parameter has, after the common attributes.
    virtual void ReadOwnAttributes(const xml::Node& controlData) = 0;

    void ReadCommonAttributes(const xml::Node& controlData);
    static ValueType ReadValueType(const xml::Node& controlData);

    com::Ptr<IParameterAccess> m_access;
    uint32_t m_parameterId;
    std::wstring m_label;
    std::wstring m_tooltip;
    std::wstring m_value;
    std::wstring m_unit;
    std::wstring m_name;
    ValueType m_valueType = ValueType::Unknown;
    bool m_modified = false;
    bool m_available = true;
};
