#pragma once

namespace quor {

// Builds the golf scene: the ten courses, the ball with its camera pivot, aim arrow and avatar, the
// golf sounds, the menu, the course picker, the course's stroke counter, power bar and shot
// controls, and the games popup with its view.
void BuildGolfScene();

}  // namespace quor
