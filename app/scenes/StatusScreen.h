#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/RichTextLabel.h"

namespace quor {

// The labels of the home scene's status screen, for the components that fill them.
struct StatusScreen {
  engine::Ref<engine::RichTextLabel> status;
  engine::Ref<engine::RichTextLabel> robotState;
};

// Builds the home scene's status screen: a portrait canvas with the app's title, the robot link's
// status, the state the robot decoded, an LED button, the signed-in profile and a field and button
// that create one. It stands until the home page exists.
StatusScreen BuildStatusScreen();

// Builds the page of a feature scene that is not built yet: its name and a button back home.
void BuildPlaceholderPage(const char* title);

}  // namespace quor
