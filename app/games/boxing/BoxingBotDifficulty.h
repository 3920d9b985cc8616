#pragma once

namespace Morvane::Quor::Boxing {

// One level of the bot's difficulty ladder.
struct BoxingBotDifficulty {
  bool DoubleHanded = false;            // combos may come from both sides; otherwise every hit is a left hit
  bool RandomizeHitsDirection = false;  // with DoubleHanded, the side is drawn again after each hit
  int MinConsecutiveHits = 1;           // fewest hits in a combo
  int MaxConsecutiveHits = 1;           // most hits in a combo (inclusive)
  float HealthValue = 100;              // the bot's full health at this level
  float NormalHitDamage = 10;
  float NormalHitSpeed = 1;             // per second
  float NormalHitRecoveryDelay = 0.5f;  // a negative value counts as 0
  float ParrySpeed = 4;                 // per second
  float RandomizeConsecutiveHitsMinDelay = 0.2f;
  float RandomizeConsecutiveHitsMaxDelay = 0.5f;
  float MinChoiceDelay = 1;  // shortest pause before a combo
  float MaxChoiceDelay = 2;  // longest pause before a combo

  bool operator==(const BoxingBotDifficulty&) const = default;
};

}  // namespace Morvane::Quor::Boxing
