#include "ui/views/common/fields/FieldRow.h"

win::WindowHandle AddLabelledItem(CPageView& view, const FieldRow& row, const win::Box& line, win::ControlKind kind,
                                  int width)
{
    constexpr int kIconRoom = 20;
    constexpr int kUnitWidth = 40;

    const bool hasUnit = *row.unit.key != L'\0';
    // A number stands at the right end of its field, next to its unit.
    if (hasUnit && std::wstring_view(kind.className) == win::kind::kEdit.className) {
        kind = kind.With(ES_RIGHT);
    }
    view.AddLabel(Page::Cell(line, 0, FieldWidth::kLabel - kIconRoom), row.label.key, row.label.id);
    const auto control = view.AddItem({row.id, kind, Page::Cell(line, FieldWidth::kLabel, width), L"", row.tipKey});
    if (hasUnit) {
        view.AddLabel(Page::Cell(line, FieldWidth::kLabel + width + Theme::kGap, kUnitWidth), row.unit.key,
                      row.unit.id);
    }
    return control;
}
