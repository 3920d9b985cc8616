/*
 * Gives a palette item its record, its two looks and its link to the page. Initialize must run
 * first, since it finds the image and group that the looks change; copying and removal are passed
 * to the page.
 */
#include "app/coding/editor/drag/Spawner.h"

#include "app/coding/editor/drag/SpawnersDrawer.h"

namespace quor {

SpawnersDrawer* Spawner::Page() const { return dynamic_cast<SpawnersDrawer*>(drawer_.Get()); }

void Spawner::Initialize(SpawnersDrawer& page) {
  image_ = GetComponent<engine::Image>();
  canvasGroup_ = GetComponent<engine::CanvasGroup>();
  drawer_ = engine::Ref<engine::Component>(&page);
  data = std::make_shared<BlockData>();
  // A new record and id each time keep a copied spawner from sharing its source's block;
  // subclasses add their parameters after this.
  data->Id(BlockData::NewId());
  data->Type(holder.type);
}

void Spawner::ChangeToDefaultColor() {
  if (image_) image_->Color(spawner.defaultColor);
  if (canvasGroup_) canvasGroup_->BlocksRaycasts(true);
}

void Spawner::ChangeToInctiveColor() {
  if (image_) image_->Color(spawner.inactiveColor);
  if (canvasGroup_) canvasGroup_->BlocksRaycasts(false);
}

void Spawner::CreateSpawner() {
  if (auto* page = Page()) page->CreateSpawner(*this);
}

void Spawner::OnDestroy() {
  if (auto* page = Page()) page->Forget(*this);
}

}  // namespace quor
