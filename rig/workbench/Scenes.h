#pragma once

#include "rig/engineer/Engineer.h"
#include "rig/workbench/Plant.h"

namespace rig {

struct Scene;

/// A view that is shown, with the plant behind it.
struct Stage {
    const Plant& plant;
    Engineer& engineer;

    /// Lets the view and the actuator live for so many ticks.
    void Run(int ticks) const;
    /// Lets the view fill itself, with the scene around that.
    void Play(const Scene& scene) const;
};

/// What must happen, beyond its own polling, for a view to have something to show in a picture.
struct Scene {
    /// Before the view has read anything, and after it has.
    void (*before)(const Stage&) = nullptr;
    void (*after)(const Stage&) = nullptr;
};

Scene SceneFor(int functionId, int viewId);

} // namespace rig
