/*
 * Loads an icon asynchronously for the bound text and puts it on the image found at creation. Each
 * change takes a new number from a shared counter and hands it to its load, which compares the two
 * after the wait; this keeps a slow earlier load from replacing a later choice.
 */
#include "app/foundation/ui/BoundProfileIcon.h"

#include <algorithm>

#include "app/foundation/misc/WebRequestHelper.h"
#include "engine/core/Log.h"

namespace quor {

namespace {

// Dots and slashes are refused, so an id can name neither another folder nor its own extension:
// "fox_1" passes, "../fox" does not. Empty ids and those over 64 characters fail too.
bool IsPlainName(const std::string& id) {
  return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
  });
}

}  // namespace

void BoundProfileIcon::OnCreate() {
  SingleBoundBehaviour::OnCreate();
  _image = engine::Ref<engine::Image>(GetComponent<engine::Image>());
}

void BoundProfileIcon::OnEnable() {
  SingleBoundBehaviour::OnEnable();
  ResetBinding();
}

void BoundProfileIcon::OnTargetPropertyChanged(const engine::Value& sender,
                                               const Lumard::Binding::PropertyChangedExtendedEventArgs& e) {
  (void)sender;
  // The number rises even when the new value is no text or a refused id, so an earlier icon cannot
  // appear after it.
  const std::uint64_t request = ++requests_;  // a load still in flight is overtaken
  if (e.NewValue.Kind() == engine::ValueKind::Text) {
    const std::string id = e.NewValue.As<std::string>();
    if (IsPlainName(id))
      Load(id, request).Forget();
    else
      engine::Log::Warning("BoundProfileIcon on '{}': \"{}\" is no icon id.", Name(), id);
  }
  if (binding.emptyOnNull)
    if (engine::Image* image = _image.Get()) image->Sprite(nullptr);
}

engine::Task<void> BoundProfileIcon::Load(std::string id, std::uint64_t request) {
  auto sprite = co_await WebRequestHelper::GetSprite(std::string(ICONS_PATH), id + ".png");
  // A load that yields no sprite leaves the image as it is.
  if (request != requests_ || !sprite) co_return;
  if (engine::Image* image = _image.Get()) image->Sprite(std::move(sprite));
}

}  // namespace quor
