/*
 * Passes a tap on a label's link to the registered address opener; the label is looked up once at
 * creation, and taps do nothing without it.
 */
#include "app/foundation/ui/StyledTextOpenLink.h"

#include "engine/core/Log.h"
#include "engine/ui/PointerEventData.h"
#include "platform/Services.h"
#include "platform/links/IUrlOpener.h"

namespace quor {

void StyledTextOpenLink::OnCreate() {
  _text = engine::Ref<engine::RichTextLabel>(GetComponent<engine::RichTextLabel>());
}

void StyledTextOpenLink::OnPointerClick(engine::PointerEventData& eventData) {
  engine::RichTextLabel* label = _text.Get();
  if (!label) return;
  // A tap beside every link yields none and ends here without a log line.
  const std::optional<std::string> link = label->GetLinkAt(eventData.position);
  if (!link) return;
  // The opener is looked up at each tap, so one registered after this view's creation is still
  // found.
  auto* opener = platform::Services::Find<platform::IUrlOpener>();
  if (!opener) {
    engine::Log::Warning("No address handler is registered; the link {} is not opened.", *link);
    return;
  }
  if (!opener->Open(*link)) engine::Log::Warning("The link {} was not opened.", *link);
}

}  // namespace quor
