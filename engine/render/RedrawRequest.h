#pragma once

namespace engine {

// Tells the current context's screen renderer that something it shows changed, so that the next
// frame redraws; costs a look-up and nothing more, and does nothing when no renderer runs (headless).
void RequestRedraw();

}  // namespace engine
