#pragma once

#include "interfaces/ParameterIds.h"
#include "ui/views/common/page/PageView.h"

/// A fixed text beside a field.
struct FieldLabel {
    int id = CPageView::kNoId;
    const wchar_t* key = L"";
};

inline constexpr FieldLabel kPercentUnit{.key = L"%"};
inline constexpr FieldLabel kSecondsUnit{.key = L"s"};

/// One labelled control of a page, and the parameter that it stands for.
struct FieldRow {
    Param::Id parameter;
    int id;
    const wchar_t* tipKey;
    FieldLabel label;
    FieldLabel unit = {};
    /// The parameter by which this one is read and written, together with others.
    Param::Id record = parameter;

    constexpr FieldRow In(Param::Id carrier) const { return {parameter, id, tipKey, label, unit, carrier}; }
};

namespace FieldWidth {
/// With the room for a state icon.
inline constexpr int kLabel = 184;
inline constexpr int kNumber = 88;
/// Fills a panel that is half as wide as the page.
inline constexpr int kWide = 248;
} // namespace FieldWidth

/// Puts the label, the control and the unit of a row on a line of a panel, and answers the control.
win::WindowHandle AddLabelledItem(CPageView& view, const FieldRow& row, const win::Box& line, win::ControlKind kind,
                                  int width);
/// The same for a value that is only shown.
inline win::WindowHandle AddReadOut(CPageView& view, const FieldRow& row, const win::Box& line,
                                    int width = FieldWidth::kWide)
{
    return AddLabelledItem(view, row, line, win::kind::kReadOnlyEdit, width);
}
