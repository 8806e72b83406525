#pragma once

#include "platform/window/Controls.h"

/// What a state icon says of its field. The numbers are the keys of the pictures.
enum class Marker { Unchanged = 34, Changed = 31, Invalid = 30 };

/// The small picture to the left of an entry field. Its marker alone decides whether the field is written, so it is
/// kept as a number, in the window's user data: the pictures come from a library that may be missing.
class CStateIcon : public win::Static {
public:
    /// Added to the id of a field, gives that of its icon.
    static constexpr int kIdOffset = 20000;

    using Static::Static;

    /// Creates the icon of a field, as a child of the same window.
    static CStateIcon CreateFor(win::WindowHandle field);

    Marker GetMarker() const;
    void SetMarker(Marker marker) const;
    void MarkChanged(bool changed) const { SetMarker(changed ? Marker::Changed : Marker::Unchanged); }
    bool IsChanged() const { return GetMarker() == Marker::Changed; }
};
