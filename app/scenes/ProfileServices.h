#pragma once

namespace quor {

class MainPageManager;

// Builds the home scene's profile services: the profile manager, the progress store, the trophy
// manager with the shipped catalogue and its checkers (kept across scene loads, so every scene counts
// and announces trophies), the profile creator and the profile page's popups, and the home page,
// whose opening sequence restores the last profile; returns the home page for the caller to wire.
MainPageManager& BuildProfileServices();

}  // namespace quor
