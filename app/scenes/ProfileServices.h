#pragma once

namespace quor {

// Builds the home scene's profile services: the profile manager, the progress store, the trophy
// manager with the shipped catalogue and its checkers (kept across scene loads, so every scene counts
// and announces trophies), the profile creator and the profile page's popups, the home page, and the
// start-up restore of the last profile, in this order.
void BuildProfileServices();

}  // namespace quor
