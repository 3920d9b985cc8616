#pragma once

#include "app/games/boxing/BoxingGameManager.h"
#include "app/games/boxing/BoxingSceneManager.h"
#include "engine/events/ScopedConnection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Morvane::Quor::Boxing {

// Shows the boxing scene's views by the scene's and the match's state: the ready, info and exit
// views by their flags, the pause view while paused, the countdown during the countdown, the
// knock-out banner while it is up and the result view once the game is over.
class BoxingViews : public engine::Component {
 public:
  struct Fields {
    engine::Ref<BoxingSceneManager> scene;
    engine::Ref<BoxingGameManager> match;
    engine::Ref<engine::SceneObject> readyView;
    engine::Ref<engine::SceneObject> infoView;
    engine::Ref<engine::SceneObject> exitView;
    engine::Ref<engine::SceneObject> pauseView;
    engine::Ref<engine::SceneObject> countdownView;
    engine::Ref<engine::SceneObject> knockoutBanner;
    engine::Ref<engine::SceneObject> resultView;
  };
  Fields fields;
  ENGINE_COPY_FIELDS(BoxingViews, fields)

  // Shows and hides every view by the current state.
  void Apply();

 protected:
  // Start-up follows the two managers' changes and applies the state once.
  void OnStart() override;
  void OnDestroy() override;

 private:
  engine::ScopedConnection sceneChanges_;
  engine::ScopedConnection matchChanges_;
};

}  // namespace Morvane::Quor::Boxing
