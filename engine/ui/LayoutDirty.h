#pragma once

namespace engine {

class Component;

// Tells the layout pass that what a component feeds into layout changed (a layout setting, a
// preferred size), so the next pass runs the layout components of its rect and of the parent rect.
// Nothing happens when the component's transform is not a rect transform.
void MarkLayoutDirty(const Component& component);

}  // namespace engine
