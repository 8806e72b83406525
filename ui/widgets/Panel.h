#pragma once

#include "ui/widgets/Widget.h"

/// A titled group: a white card whose caption is its title. Like a group box it is a sibling of what it holds, created
/// before or after it; the controls of a `win::Dialog` that lie on it get its background.
class CPanel : public CWidget {
public:
    CPanel() : CWidget(WS_GROUP) {}

    /// Where the content of a titled panel with these bounds goes.
    static constexpr win::Box ContentOf(const win::Box& bounds)
    {
        return {bounds.x + Theme::kMargin, bounds.y + Theme::kGroupTop, bounds.width - 2 * Theme::kMargin,
                bounds.height - Theme::kGroupTop - Theme::kMargin};
    }

    /// The height of a titled panel that holds so many rows of fields.
    static constexpr int HeightFor(int rows)
    {
        return Theme::kGroupTop + (rows - 1) * Theme::kRowPitch + Theme::kFieldHeight + Theme::kMargin;
    }

private:
    void Paint(CCanvas& canvas) const override;
    LRESULT OnMessage(const win::Message& message) override;
    void OnCreate() override;
    void OnSize() override;
    void OnCaptionChanged() override { OnSize(); }
    /// The part that the window leaves open, for the dialog and the controls on it to paint.
    win::Box Opening() const;
};
