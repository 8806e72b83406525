#pragma once

#include "ui/widgets/gauges/Gauge.h"

/// A vertical bar, filled to its value, with a pointer that the user may be allowed to drag. The pointer appears once
/// it has a value or is movable; a gauge with no value of its own is filled to the pointer. It looks best from 90 by
/// 160 pixels up.
class CLinearGauge : public CGauge {
public:
    struct ScaleColours {
        /// Of the ticks and their labels.
        COLORREF scale = Theme::kMutedText;
        COLORREF track = Theme::kHeader;
        /// Of what fills the track up to the value.
        COLORREF bar = Theme::kGaugeFill;

        bool operator==(const ScaleColours&) const = default;
    };

    using CGauge::SetRange;
    /// The track is shaded from `endZone` up.
    void SetRange(double minimum, double maximum, double endZone);
    void SetScaleColours(const ScaleColours& colours) { Update(m_colours, colours); }

    double PointerValue() const { return m_pointer.value_or(0); }
    void SetPointerValue(double value) { Update(m_pointer, value); }
    bool IsPointerMovable() const { return m_movable; }
    /// Fixing the pointer cancels a drag.
    void SetPointerMovable(bool movable);
    /// Where the pointer is, or would be, at a value.
    POINT PointerAt(double value) const;

    /// The handler may set the pointer elsewhere.
    void OnPointerMoving(std::function<void()> handler) { m_pointerMoving = std::move(handler); }
    /// The user has let go. Either this or "cancelled" follows the last "moving"; a click that moves nothing raises
    /// none.
    void OnPointerReleased(std::function<void()> handler) { m_pointerReleased = std::move(handler); }
    /// The pointer was taken out of the user's hand, by a message box for instance, and stands where it happened to be.
    void OnDragCancelled(std::function<void()> handler) { m_dragCancelled = std::move(handler); }

private:
    /// The pointer in the user's hand.
    struct Drag {
        int startY;
        double startValue;
        bool moved = false;
    };

    void Paint(CCanvas& canvas) const override;
    void PaintPointer(CCanvas& canvas) const;
    /// "37 (-10 to 110), pointer 40".
    std::wstring Describe() const override;
    LRESULT OnMessage(const win::Message& message) override;
    win::Box Track() const;
    bool ShowsPointer() const { return m_pointer || m_movable; }
    bool CanGrip(POINT point) const;
    void BeginDrag(POINT point);
    void ContinueDrag(POINT point);
    void EndDrag(const std::function<void()>& event);

    ScaleColours m_colours;
    std::optional<double> m_endZone;
    std::optional<double> m_pointer;
    bool m_movable = false;
    std::optional<Drag> m_drag;
    std::function<void()> m_pointerMoving;
    std::function<void()> m_pointerReleased;
    std::function<void()> m_dragCancelled;
};
