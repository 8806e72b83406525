#pragma once

#include "platform/window/Controls.h"
#include "ui/toolkit/utilities/IconCache.h"

namespace win {
class Dialog;
}

/// What a state icon says of its field. The numbers are the keys of the pictures.
enum class Marker { Unchanged = 34, Changed = 31, Invalid = 30 };

/// The small picture to the left of an entry field. Its marker alone decides whether the field is written, so it is
/// kept as a number, in the window's user data: the pictures come from a library that may be missing.
class CStateIcon : public win::Static {
public:
    /// Added to the id of a field, gives that of its icon.
    static constexpr int kIdOffset = 20000;

    using Static::Static;

    /// Creates the icon of a field that stands at `field` in the dialog, through the dialog's own way of adding a
    /// control, so that the dialog places the icon as it places its other controls.
    static CStateIcon CreateFor(win::Dialog& dialog, int fieldId, const win::Box& field);

    /// Where the icon of a field stands: just left of it, and centred on it.
    static constexpr win::Box Beside(const win::Box& field)
    {
        constexpr int kDistance = 2;
        return {field.x - kDistance - kSmallIconSize, field.Centre().y - kSmallIconSize / 2, kSmallIconSize,
                kSmallIconSize};
    }

    Marker GetMarker() const;
    void SetMarker(Marker marker) const;
    void MarkChanged(bool changed) const { SetMarker(changed ? Marker::Changed : Marker::Unchanged); }
    bool IsChanged() const { return GetMarker() == Marker::Changed; }
};
