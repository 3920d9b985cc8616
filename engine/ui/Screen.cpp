/*
 * Forwards static screen queries and settings to the ScreenDriver held in the current runtime
 * context's store. Driver() looks the driver up again on each call and nothing is cached here, so
 * a switch of context or driver shows in the next call. If the lookup finds none, a simulated
 * screen is made and stored for later calls to find.
 */
#include "engine/ui/Screen.h"

#include <memory>

#include "engine/core/RuntimeContext.h"
#include "engine/ui/SimulatedScreen.h"

namespace engine {

ScreenDriver& Screen::Driver() {
  ContextStore& store = RuntimeContext::Current().Store();
  if (ScreenDriver* found = store.Find<ScreenDriver>()) return *found;
  auto made = std::make_shared<SimulatedScreen>(1920, 1080, 160.0f);
  // Taken before the move below, which leaves `made` empty; the screen object itself stays where
  // it is.
  ScreenDriver& ref = *made;
  // Stored under the interface type, the same key that Find uses above; under another key the next
  // call would miss it.
  store.Set<ScreenDriver>(std::move(made));
  return ref;
}

int Screen::Width() { return Driver().Width(); }
int Screen::Height() { return Driver().Height(); }
float Screen::Dpi() { return Driver().Dpi(); }
ScreenOrientation Screen::Orientation() { return Driver().CurrentOrientation(); }
void Screen::Orientation(ScreenOrientation request) { Driver().RequestOrientation(request); }
ScreenOrientation Screen::RequestedOrientation() { return Driver().RequestedOrientation(); }

bool Screen::AutorotateToPortrait() { return Driver().AutorotateAllowed(ScreenOrientation::Portrait); }
void Screen::AutorotateToPortrait(bool allowed) { Driver().AllowAutorotate(ScreenOrientation::Portrait, allowed); }
bool Screen::AutorotateToPortraitUpsideDown() {
  return Driver().AutorotateAllowed(ScreenOrientation::PortraitUpsideDown);
}
void Screen::AutorotateToPortraitUpsideDown(bool allowed) {
  Driver().AllowAutorotate(ScreenOrientation::PortraitUpsideDown, allowed);
}
bool Screen::AutorotateToLandscapeLeft() { return Driver().AutorotateAllowed(ScreenOrientation::LandscapeLeft); }
void Screen::AutorotateToLandscapeLeft(bool allowed) {
  Driver().AllowAutorotate(ScreenOrientation::LandscapeLeft, allowed);
}
bool Screen::AutorotateToLandscapeRight() { return Driver().AutorotateAllowed(ScreenOrientation::LandscapeRight); }
void Screen::AutorotateToLandscapeRight(bool allowed) {
  Driver().AllowAutorotate(ScreenOrientation::LandscapeRight, allowed);
}

int Screen::SleepTimeout() { return Driver().SleepTimeoutSeconds(); }
void Screen::SleepTimeout(int seconds) { Driver().SleepTimeoutSeconds(seconds); }

}  // namespace engine
