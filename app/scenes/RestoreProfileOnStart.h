#pragma once

#include "engine/scene/Component.h"

namespace quor {

// The home scene's start-up restore of the last profile, once per run: the id stored as the
// preference "ProfileId" is signed in; when it cannot be (the profile is gone or its files cannot be
// read) the key is deleted, and without a signed-in profile the home page opens its profile section.
// Created after the profile manager and the progress store, so their start-up runs first.
class RestoreProfileOnStart : public engine::Component {
 protected:
  void OnStart() override;
};

}  // namespace quor
