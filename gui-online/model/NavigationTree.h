#pragma once

struct ActuatorType;
class INavigationArea;
class ITextResource;

// Both leave out what the tree already has.

/// The root and the dashboard, which every user gets before the actuator is known.
void AddRootEntries(INavigationArea& tree, const ITextResource& texts);
/// All further views that an actuator of this type has.
void BuildNavigationTree(INavigationArea& tree, const ITextResource& texts, ActuatorType type);
