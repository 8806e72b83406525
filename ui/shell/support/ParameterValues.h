#pragma once

#include "ui/shell/support/DtmLink.h"
#include "ui/shell/support/StateIcon.h"
#include "ui/toolkit/descriptors/ParameterDescriptionFactory.h"
#include "ui/toolkit/descriptors/TypedDescriptors.h"
#include "ui/toolkit/utilities/Conversions.h"

#include <optional>
#include <stdexcept>

/// The values of the DTM's parameter set, by id. Nothing is cached and nothing goes to the device unless it says so.
///
/// A getter throws when the parameter is of another kind than its name says, or its value does not fit.
class CParameterValues : public CDtmLink {
public:
    CParameterValues(const com::Ptr<IParameterAccess>& access, ViewType viewType, const ITextResource& texts);

    /// The parameter's description as the DTM gives it now. It holds until the same id is asked for again.
    template <class Descriptor>
    const Descriptor& Describe(Param::Id id)
    {
        const auto* descriptor = dynamic_cast<const Descriptor*>(m_factory.GetParameterDescription(GetViewType(), id));
        return descriptor ? *descriptor : throw std::runtime_error("Parameter is not of the expected kind");
    }

    /// Whether the set holds an edit of the parameter that was not applied.
    bool HoldsEdit(Param::Id id) { return Describe<CParameterDescriptor>(id).IsModified(); }
    /// Whether the value is one that the DTM has lately learnt from the device on the present connection
    /// (CParameterDescriptor::IsAvailable).
    bool IsAvailable(Param::Id id) { return Describe<CParameterDescriptor>(id).IsAvailable(); }

    std::wstring GetNumericValueText(Param::Id id) { return Describe<CNumericParameterDescriptor>(id).GetValue(); }
    std::uint8_t GetNumericValueU8(Param::Id id) { return StringToUInt8(GetNumericValueText(id)); }
    std::uint16_t GetNumericValueU16(Param::Id id) { return StringToUInt16(GetNumericValueText(id)); }
    std::uint32_t GetNumericValueU32(Param::Id id) { return StringToUInt32(GetNumericValueText(id)); }
    double GetNumericValueDouble(Param::Id id) { return StringToDouble(GetNumericValueText(id)); }

    std::uint8_t GetEnumValueU8(Param::Id id) { return StringToUInt8(GetEnumValueText(id)); }
    std::uint16_t GetEnumValueU16(Param::Id id) { return StringToUInt16(GetEnumValueText(id)); }
    /// The position of the value among the choices; 0 when it is none of them.
    int GetEnumIndex(Param::Id id);
    /// The same, but empty when the value is none of the choices: a view that acts on the value must not take it as
    /// the first.
    std::optional<int> FindEnumIndex(Param::Id id);
    std::vector<EnumChoiceItem> GetEnumChoices(Param::Id id);
    /// Empty when no choice has that number.
    std::wstring GetChoiceText(std::uint32_t value, Param::Id id);
    void FillComboWithChoices(const win::ItemList& list, Param::Id id);

    std::uint8_t GetBitEnumValueU8(Param::Id id) { return StringToUInt8(GetBitEnumValueText(id)); }
    std::uint16_t GetBitEnumValueU16(Param::Id id) { return StringToUInt16(GetBitEnumValueText(id)); }
    std::uint32_t GetBitEnumValueU32(Param::Id id) { return StringToUInt32(GetBitEnumValueText(id)); }
    std::uint32_t GetBitEnumValueULong(Param::Id id) { return GetBitEnumValueU32(id); }
    void FillListWithBitTexts(const win::ItemList& list, Param::Id id);

    /// Without the white space at its ends.
    std::wstring GetStringValue(Param::Id id);
    void ShowNumericValue(Param::Id id, win::WindowHandle window);
    void ShowStringValue(Param::Id id, win::WindowHandle window) { window.SetText(GetStringValue(id)); }

    // "Set" puts a value into the parameter set. "Write" also queues it for the device, unless the DTM has refused it.
    // "Apply" writes a field that is marked as changed. Each answers whether it has done all that, and only then does
    // the marker go. Each throws WriteRefused, and sets nothing, while the gate refuses writes.

    bool SetValue(Param::Id id, std::wstring_view value) const;
    bool WriteValue(Param::Id id, std::wstring_view value) const { return SetValue(id, value) && RequestWrite(id); }
    bool SetIntegerValue(Param::Id id, int value) const { return SetValue(id, IntToBstr(value)); }

    bool SetEditValue(Param::Id id, win::WindowHandle edit, CStateIcon icon) const;
    /// Whatever the marker, as the field has none. A refused value leaves the one before it in the parameter set, which
    /// must then not be written.
    [[nodiscard]] bool SetEditValueUnchecked(Param::Id id, win::WindowHandle edit) const
    {
        return SetValue(id, edit.Text());
    }
    bool WriteEditValue(Param::Id id, win::WindowHandle edit) const { return WriteValue(id, edit.Text()); }
    bool ApplyEditValue(Param::Id id, win::WindowHandle edit, CStateIcon icon) const;

    bool SetCheckBoxValue(Param::Id id, win::Button box, CStateIcon icon) const;

    /// A position that has no choice is refused.
    bool SetEnumSelection(Param::Id id, int position, CStateIcon icon);
    bool WriteEnumSelection(Param::Id id, int position) { return SetChoice(id, position) && RequestWrite(id); }
    bool ApplyEnumSelection(Param::Id id, int position, CStateIcon icon);

private:
    std::wstring GetEnumValueText(Param::Id id) { return Describe<CEnumParameterDescriptor>(id).GetValue(); }
    std::wstring GetBitEnumValueText(Param::Id id) { return Describe<CBitEnumParameterDescriptor>(id).GetValue(); }
    bool SetChoice(Param::Id id, int position);

    CParameterDescriptionFactory m_factory;
};
