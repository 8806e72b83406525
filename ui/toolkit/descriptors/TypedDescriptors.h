#pragma once

#include "ui/toolkit/descriptors/BitEnumerator.h"
#include "ui/toolkit/descriptors/ParameterDescriptor.h"

#include <optional>
#include <vector>

/// A number, with its range as the DTM writes it. A bound that the DTM does not give is empty.
class CNumericParameterDescriptor final : public CParameterDescriptor {
public:
    CNumericParameterDescriptor(ViewType viewType, uint32_t parameterId, com::Ptr<IParameterAccess> access,
                                std::wstring_view description);

    const std::wstring& GetMin() const { return m_min; }
    const std::wstring& GetMax() const { return m_max; }

private:
    void ReadOwnAttributes(const xml::Node& controlData) override;

    std::wstring m_min;
    std::wstring m_max;
};

/// A text.
class CStringParameterDescriptor final : public CParameterDescriptor {
public:
    static constexpr int kUnknownLength = -1;

    CStringParameterDescriptor(ViewType viewType, uint32_t parameterId, com::Ptr<IParameterAccess> access,
                               std::wstring_view description);

    bool IsPacked() const { return GetValueType() == ValueType::PackedAscii; }
    int GetStringLength() const { return m_stringLength; }

private:
    void ReadOwnAttributes(const xml::Node& controlData) override;

    int m_stringLength = kUnknownLength;
};

/// One value that an enumeration can take.
struct EnumChoiceItem {
    std::wstring caption;
    std::wstring tooltip;
    uint32_t tag = 0;
};

/// An enumeration. A choice that cannot be read ends the list.
class CEnumParameterDescriptor final : public CParameterDescriptor {
public:
    CEnumParameterDescriptor(ViewType viewType, uint32_t parameterId, com::Ptr<IParameterAccess> access,
                             std::wstring_view description);

    const std::vector<EnumChoiceItem>& GetChoices() const { return m_choices; }
    /// The last choice with the tag, or null.
    const EnumChoiceItem* FindChoice(uint32_t tag) const;
    uint32_t GetSelectedIndex() const { return m_selectedIndex; }
    /// The position of the value among the choices, and 0 when it is none of them. Throws when it is no number.
    int GetCurrentChoicePosition() const { return FindCurrentChoicePosition().value_or(0); }
    /// The same, but empty when the value is none of the choices.
    std::optional<int> FindCurrentChoicePosition() const;

private:
    void ReadOwnAttributes(const xml::Node& controlData) override;

    uint32_t m_selectedIndex = 0;
    std::vector<EnumChoiceItem> m_choices;
};

/// A set of named bits. A bit whose value cannot be read makes the constructor or the refresh throw.
class CBitEnumParameterDescriptor final : public CParameterDescriptor {
public:
    CBitEnumParameterDescriptor(ViewType viewType, uint32_t parameterId, com::Ptr<IParameterAccess> access,
                                std::wstring_view description);

    const CBitEnumeratorList& GetBitEnumerators() const { return m_enumerators; }
    /// The last enumerator with the value, or null.
    const CBitEnumerator* FindBitEnumerator(uint32_t value) const;

private:
    void ReadOwnAttributes(const xml::Node& controlData) override;

    CBitEnumeratorList m_enumerators;
};

/// One element of a value array.
struct ValueArrayItem {
    std::wstring index;
    std::wstring value;
    std::wstring description;
};

/// An array of values, all as texts.
class CFFValueArrayParameterDescriptor final : public CParameterDescriptor {
public:
    CFFValueArrayParameterDescriptor(ViewType viewType, uint32_t parameterId, com::Ptr<IParameterAccess> access,
                                     std::wstring_view description);

    const std::wstring& GetElementType() const { return m_elementType; }
    const std::wstring& GetArrayValueType() const { return m_arrayValueType; }
    const std::vector<ValueArrayItem>& GetArrayElements() const { return m_elements; }

private:
    void ReadOwnAttributes(const xml::Node& controlData) override;

    std::wstring m_elementType;
    std::wstring m_arrayValueType;
    std::vector<ValueArrayItem> m_elements;
};
