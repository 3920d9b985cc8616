#pragma once

namespace quor {

// Builds the boxing scene: the match and scene managers, the two fighters on the shipped fighter
// animator (the bot with two skins and a ladder of three levels), the super-hit buttons, the sounds,
// the timer, score, gauges and controls, and the ready, info, pause, exit and result views. The
// scene opens on its ready view; its way home is the exit view's answer.
void BuildBoxingScene();

}  // namespace quor
