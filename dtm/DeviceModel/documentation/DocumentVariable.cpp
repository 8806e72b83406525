/*
 * Writes one parameter into a documentation as a variable with its label, display text, unit and
 * ranges. InsertDocumentVariable finds the parameter under the memory's lock and lets
 * GetDisplayText choose the wording by the parameter's type; ranges follow for numeric parameters.
 */
#include "dtm/DeviceModel/documentation/DocumentVariable.h"

#include "dtm/DeviceModel/common/DeviceModelLogger.h"
#include "dtm/DeviceModel/descriptions/SharedUITags.h"
#include "dtm/DeviceModel/parameters/BitEnumParameter.h"
#include "dtm/DeviceModel/parameters/EnumParameter.h"
#include "dtm/DeviceModel/parameters/NumericParameter.h"
#include "dtm/DeviceModel/parameters/references/HARTIndexArray.h"
#include "dtm/DeviceModel/parameters/references/IndexParameter.h"
#include "dtm/fdt/documents/Documentation.h"
#include "dtm/foundation/text/LanguageSupport.h"
#include "platform/thread/Locks.h"

namespace {

// Joins the names of the entries that share a bit with the value. With entries 1, 2 and 4 and the
// value 5, the names of 1 and 4 are joined by a bar. An entry of several bits matches as soon as
// one of them is set, and an entry of 0 matches nothing.
std::wstring GetBitEnumText(const CBitEnumParameter& bits)
{
    std::wstring names;
    for (const CPossibleEnumValue& entry : bits.GetEntries()) {
        if ((entry.GetValue() & bits.GetValue()) != 0) {
            names += (names.empty() ? L"" : L" | ") + GetLanguageText(bits.GetTextForValue(entry.GetValue()));
        }
    }
    return names;
}

std::wstring GetUiCaptionNlsKeyForCurrentIndex(const CIndexParameter& index)
{
    const auto* array = dynamic_cast<const CHARTIndexArray*>(index.GetMemory().FindParameter(index.GetIndexArrayId()));
    // The cast gives null both for a missing parameter and for one that is no index array; either
    // way the key is empty.
    return array ? array->GetArrayElement(index.GetValue()).textKey : std::wstring();
}

std::wstring GetDisplayText(const CPrimitiveParameter& parameter)
{
    if (const auto* enumeration = dynamic_cast<const CEnumParameter*>(&parameter)) {
        return GetLanguageText(enumeration->GetTextKey());
    }
    if (const auto* bits = dynamic_cast<const CBitEnumParameter*>(&parameter)) {
        return GetBitEnumText(*bits);
    }
    if (const auto* index = dynamic_cast<const CIndexParameter*>(&parameter)) {
        return GetLanguageText(GetUiCaptionNlsKeyForCurrentIndex(*index));
    }
    return GetDocumentValue(parameter);
}

void AddParameterRanges(CDocumentation& document, const CNumericParameter& number)
{
    if (number.HasNaturalRange()) {
        return;
    }
    for (const CNumericRange& range : number.GetRanges()) {
        // A range equal to a default-constructed one is left out.
        if (range != CNumericRange()) {
            document.AddRange(number.GetMinimumText(range), number.GetMaximumText(range));
        }
    }
}

} // namespace

void InsertDocumentVariable(ParameterId id, const IVirtualMemory& memory, CDocumentation& document,
                            IDeviceModelLogger& logger)
{
    try {
        // Held to the end of the function, so that label, value, unit and ranges are read under
        // one lock.
        const CAutoLock lock(memory.GetLock());
        const auto* const parameter = dynamic_cast<const CPrimitiveParameter*>(memory.FindParameter(id));
        if (!parameter || !parameter->IsVisible()) {
            return;
        }
        document.AddDocumentVariable(GetLanguageText(parameter->GetLabel()), GetDisplayText(*parameter),
                                     Validity::None);
        // Neither the unit nor the ranges name their variable, so they have to follow
        // AddDocumentVariable.
        document.AddUnit(parameter->GetUnit());
        if (const auto* number = dynamic_cast<const CNumericParameter*>(parameter)) {
            AddParameterRanges(document, *number);
        }
    } catch (...) {
        // The exception stops here, so the caller goes on with its next parameter.
        logger.Log(ModelLogLevel::Error,
                   L"CDocumentationService::InsertDocumentVariable - failed to create <DocumentVariable> for Parameter",
                   {});
    }
}
