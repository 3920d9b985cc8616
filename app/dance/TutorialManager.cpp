/*
 * Publishes the tutorial page's two flags to bound views; StopAsync clears the video flag and
 * leaves the page itself open.
 */
#include "app/dance/TutorialManager.h"

namespace quor {

engine::Task<void> TutorialManager::StopAsync() {
  IsMediaOpen(false);
  co_return;
}

void TutorialManager::Describe(engine::PropertyTableBuilder<TutorialManager>& table) {
  table.Base<Lumard::Binding::BindableComponentBase>();
  table.Add("IsTutorialPage", &TutorialManager::IsTutorialPage);
  table.Add("IsMediaOpen", &TutorialManager::IsMediaOpen);
}

}  // namespace quor
