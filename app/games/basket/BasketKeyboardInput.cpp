/*
 * Polls the keyboard once a frame and hands Escape and P to the shell, which decides whether a
 * popup may open.
 */
#include "app/games/basket/BasketKeyboardInput.h"

#include "engine/input/Keyboard.h"

namespace quor {

void BasketKeyboardInput::OnUpdate() {
  BasketManager* shell = fields.basketManager.Get();
  if (!shell) return;
  const engine::Keyboard& keys = engine::Keyboard::Get();
  if (keys.GetKeyDown(engine::KeyCode::Escape)) shell->ShowBasketGoBackPopup();
  if (keys.GetKeyDown(engine::KeyCode::P)) shell->ShowBasketPausePopup();
}

}  // namespace quor
