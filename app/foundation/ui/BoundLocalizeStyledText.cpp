/*
 * Turns a bound value into label text in two steps: the value becomes a text, then a localized
 * frame, if one is configured, takes that text in place of its placeholder. Creation looks up the
 * label once and checks the frame's settings; each change then runs through TextOf, which decides
 * between new text, empty text and no update. Both the value's key and the frame's key are looked
 * up at the change itself.
 */
#include "app/foundation/ui/BoundLocalizeStyledText.h"

#include "app/foundation/binding/BoundStyledText.h"
#include "app/foundation/localization/LocalizationManager.h"
#include "engine/core/Log.h"
#include "engine/text/WhiteSpace.h"

namespace quor {

namespace {

std::string ReplaceAll(std::string text, const std::string& placeholder, const std::string& with) {
  // An empty placeholder occurs nowhere (reported at creation).
  if (placeholder.empty()) return text;
  // The search resumes behind the inserted text, so a placeholder inside that text is not expanded
  // again and the loop ends: "{0} of {0}" filled with "a{0}" gives "a{0} of a{0}".
  for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + with.size()))
    text.replace(at, placeholder.size(), with);
  return text;
}

}  // namespace

void BoundLocalizeStyledText::CopyEditorFields(const engine::Component& source) {
  SingleBoundBehaviour::CopyEditorFields(source);
  fields = static_cast<const BoundLocalizeStyledText&>(source).fields;
}

void BoundLocalizeStyledText::OnCreate() {
  SingleBoundBehaviour::OnCreate();
  _text = FindOnOwnObject<engine::RichTextLabel>("BoundLocalizeStyledText", "rich-text label");
  // Without a base key the placeholder is never used, so an empty one matters only when a base key
  // is set.
  if (!engine::WhiteSpace::IsBlank(fields.baseLocalizationKey) && fields.baseLocalizationPlaceholder.empty())
    engine::Log::Error("BoundLocalizeStyledText on '{}' has an empty placeholder; its base text shows unfilled.",
                       Name());
}

std::optional<std::string> BoundLocalizeStyledText::TextOf(const engine::Value& value) const {
  std::string text;
  if (value.Kind() == engine::ValueKind::Text)
    text = LocalizationManager::LocalizedOrKey(value.As<std::string>());
  else if (!value.IsNone())
    text = Lumard::Binding::BindingBehaviours::BoundStyledText::TextFormOf(value);
  else if (!binding.emptyOnNull)
    return std::nullopt;
  // A blank result never reaches the base text, so a missing value leaves no empty frame behind.
  if (engine::WhiteSpace::IsBlank(text)) return std::string();
  if (engine::WhiteSpace::IsBlank(fields.baseLocalizationKey)) return text;
  return ReplaceAll(LocalizationManager::LocalizedOrKey(fields.baseLocalizationKey), fields.baseLocalizationPlaceholder,
                    text);
}

void BoundLocalizeStyledText::OnTargetPropertyChanged(const engine::Value& sender,
                                                      const Lumard::Binding::PropertyChangedExtendedEventArgs& e) {
  (void)sender;
  engine::RichTextLabel* label = _text.Get();
  if (!label) return;
  // An empty string is a result and clears the label; only nullopt leaves it untouched.
  if (std::optional<std::string> text = TextOf(e.NewValue)) label->Text(*text);
}

}  // namespace quor
