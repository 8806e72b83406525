/*
 * Judges a typed number against its range and shows the verdict on the field's icon and tip. The
 * bounds come either from a parameter's descriptor, as text, or directly from the caller, and both
 * ways end in CheckNumericEntryInRange.
 */
#include "ui/shell/support/EntryCheck.h"

#include "ui/toolkit/descriptors/TypedDescriptors.h"
#include "ui/toolkit/host/IApplicationView.h"
#include "ui/toolkit/utilities/Conversions.h"
#include "ui/toolkit/validation/Validators.h"

namespace {

bool IsInRange(std::wstring_view typed, EntryMode mode, double minimum, double maximum)
{
    if (mode == EntryMode::Floating) {
        return CValidatorNumericRange_double(minimum, maximum, nullptr).Validate(typed);
    }
    return CValidatorNumericRange(static_cast<std::int64_t>(minimum), static_cast<std::int64_t>(maximum), nullptr)
        .Validate(typed);
}

std::wstring RangeTip(EntryMode mode, double minimum, double maximum)
{
    // Few enough digits to show a bound of 0.1 as "0.1".
    constexpr int kDigits = 15;
    const std::wstring range = L"Numeric Range shall be between " + text::FormatGeneral(minimum, kDigits) + L" and " +
                               text::FormatGeneral(maximum, kDigits);
    return mode == EntryMode::Integer ? L"Fraction values are not allowed. " + range : range;
}

} // namespace

bool CheckNumericEntry(IApplicationView& view, const NumericEntry& entry, const CNumericParameterDescriptor& range)
{
    const auto minimum = text::TryParseDouble(range.GetMin());
    const auto maximum = text::TryParseDouble(range.GetMax());
    // A bound that is not a number makes the answer false, and then neither icon nor tip is
    // touched.
    return minimum && maximum && CheckNumericEntryInRange(view, entry, *minimum, *maximum);
}

bool CheckNumericEntryInRange(IApplicationView& view, const NumericEntry& entry, double minimum, double maximum)
{
    const std::wstring typed = entry.edit.Text();
    if (!IsInRange(typed, entry.mode, minimum, maximum)) {
        entry.icon.SetMarker(Marker::Invalid);
        view.AddToolTip(entry.icon, RangeTip(entry.mode, minimum, maximum));
        return false;
    }
    // Numbers are compared, not texts: with 5 as the previous value, "5.0" counts as unchanged and
    // "5.1" as changed. The text has passed the range check by now.
    entry.icon.MarkChanged(text::ScanDouble(typed).value != entry.previous);
    // Takes away the tip that an earlier invalid entry may have left.
    view.RemoveToolTip(entry.icon);
    return true;
}
