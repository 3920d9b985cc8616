#pragma once

#include <string>

#include "app/foundation/binding/BindableSingleton.h"
#include "app/games/basket/BallOutOfBorderController.h"
#include "app/games/basket/BallStatus.h"
#include "app/games/basket/BasketHoopController.h"
#include "app/games/basket/BasketLifeController.h"
#include "app/games/basket/BasketManager.h"
#include "app/games/basket/BasketPlayerManager.h"
#include "app/games/basket/BasketRobot.h"
#include "app/games/basket/BasketThrowRangeController.h"
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/render3d/Camera.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace quor {

// The rules of the basket game: hoops at random places along the court, throws judged by the
// avatar's place and the power, a point and a narrower power window per basket, a life per miss,
// and at the last miss the stored best score and the results popup.
class BasketGameManager : public Lumard::Binding::BindableSingleton<BasketGameManager> {
 public:
  struct Fields {
    engine::Ref<BasketManager> basketManager;
    engine::Ref<BallOutOfBorderController> ballAnimation;
    engine::Ref<BasketPlayerManager> player;
    engine::Ref<BasketLifeController> lifeController;
    engine::Ref<BasketThrowRangeController> validThrowPowerRange;
    engine::Ref<BasketRobot> robotAnimationController;
    engine::Ref<engine::Camera> basketCamera;
    engine::Ref<engine::SceneObject> spawnArea;
    // Screen points (x, y in pixels) of the court's ends, with their world depth as z.
    engine::Ref<engine::SceneObject> pointA;
    engine::Ref<engine::SceneObject> pointB;
    // Builds one hoop with a BasketHoopController on its root.
    engine::Template hoop;
    float yBasketOffset = 0.1f;  // half-width of the power window
    float xBasketOffset = 0.2f;  // half-width of the position window, in court fractions
  };
  Fields fields;

  bool BallThrown() const { return ballThrown_; }
  void BallThrown(bool value) { SetProperty(ballThrown_, value, "BallThrown"); }
  BallStatus Basket() const { return basket_; }
  void Basket(BallStatus value) { SetProperty(basket_, value, "Basket"); }
  int Score() const { return score_; }
  void Score(int value) { SetProperty(score_, value, "Score"); }

  // The power window's current half-width and the hoop on the court.
  float yBasketOffset() const { return yOffset_; }  // NOLINT(readability-identifier-naming)
  BasketHoopController* ActiveHoop() const { return activeHoop_.Get(); }
  engine::Vector3 worldPointA() const { return worldPointA_; }  // NOLINT(readability-identifier-naming)
  engine::Vector3 worldPointB() const { return worldPointB_; }  // NOLINT(readability-identifier-naming)

  // The verdict for an avatar at court fraction `position`, a hoop at fraction `hoop` and a throw
  // of `power`: IN_BASKET only strictly inside both windows.
  static BallStatus Judge(float position, float hoop, float power, float yTarget, float xOffset, float yOffset);

  // Starts a throw: only while charging, with lives left and no throw under way.
  void ThrowBall();
  // A new game: three lives, the scene's power window, score 0 and a new hoop.
  void ResetBasketGame();
  // Replaces the hoop on the court with a new one at a random place, depth and target power.
  void SpawnNewHoop();

  // The preference key of the best score for the signed-in profile.
  static std::string BestScoreKey();

  void CopyEditorFields(const engine::Component& source) override {
    BindableSingleton::CopyEditorFields(source);
    fields = static_cast<const BasketGameManager&>(source).fields;
  }
  ENGINE_DESCRIBED(BasketGameManager)

 protected:
  // Set-up before the first frame: the court ends, the windows and the first hoop.
  void OnStart() override;

 private:
  engine::Task<void> Throw();
  engine::Routine PlayThrowAudio();
  engine::Task<void> GetThrowResult();
  // The last life is gone: the best score is stored and the results popup offers a new game or home.
  engine::Task<void> EndGame();
  // The court fraction (0 at end A, 1 at end B) of the world x.
  float CourtFraction(float x) const;
  engine::Vector3 ScreenMarkerToWorld(const engine::SceneObject& marker) const;
  int LivesLeft() const;

  bool ballThrown_ = false;
  BallStatus basket_ = BallStatus::NONE;
  int score_ = 0;

  float yOffset_ = 0.1f;
  float yDefaultOffset_ = 0.1f;
  float reduction_ = 0.01f;
  float spawnWidth_ = 1;
  engine::Vector3 worldPointA_{};
  engine::Vector3 worldPointB_{};
  engine::Ref<BasketHoopController> activeHoop_;
  engine::ScopedConnection resultStep_;
};

}  // namespace quor
