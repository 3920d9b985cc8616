#include "app/foundation/binding/BoundStyledText.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/text/CultureInfo.h"
#include "engine/text/FormatArg.h"
#include "engine/text/InvariantText.h"

namespace Lumard::Binding::BindingBehaviours {

namespace {

// Whether a pattern is empty or only white space, which counts as no pattern at all.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; });
}

// Whether the value's type has format patterns: numbers, dates and times, time spans. Texts,
// flags, enumerations and objects show as they are whatever the pattern says.
bool TakesPattern(const engine::Value& value) {
  switch (value.Kind()) {
    case engine::ValueKind::Int32:
    case engine::ValueKind::UInt32:
    case engine::ValueKind::Float:
    case engine::ValueKind::Double:
    case engine::ValueKind::DateTime:
    case engine::ValueKind::TimeSpan: return true;
    default: return false;
  }
}

}  // namespace

void BoundStyledText::CopyEditorFields(const engine::Component& source) {
  SingleBoundBehaviour::CopyEditorFields(source);
  fields = static_cast<const BoundStyledText&>(source).fields;
}

void BoundStyledText::OnCreate() {
  SingleBoundBehaviour::OnCreate();
  FindLabel();
}

void BoundStyledText::FindLabel() {
  _text = FindOnOwnObject<engine::RichTextLabel>("BoundStyledText", "rich-text label");
}

std::string BoundStyledText::TextOf(const engine::Value& value) const {
  const engine::CultureInfo& culture = engine::CultureInfo::Current();
  const engine::FormatArg arg(value);
  if (!IsBlank(fields.formatString) && TakesPattern(value)) {
    if (std::optional<std::string> formatted = arg.ToString(fields.formatString, culture)) return *std::move(formatted);
    // Once per pattern and kind: a value that changes every frame would otherwise flood the log.
    if (refusedPattern_ != fields.formatString || refusedKind_ != value.Kind()) {
      refusedPattern_ = fields.formatString;
      refusedKind_ = value.Kind();
      engine::Log::Warning(
          "BoundStyledText on '{}': the format \"{}\" does not apply to the value {}; it is shown as is.", Name(),
          fields.formatString, engine::InvariantText::Of(value));
    }
  }
  return TextFormOf(value);
}

std::string BoundStyledText::TextFormOf(const engine::Value& value) {
  // The empty format is every type's own text form, so this never comes back empty-handed.
  return engine::FormatArg(value)
      .ToString("", engine::CultureInfo::Current())
      .value_or(engine::InvariantText::Of(value));
}

void BoundStyledText::OnTargetPropertyChanged(const engine::Value& sender, const PropertyChangedExtendedEventArgs& e) {
  (void)sender;
  engine::RichTextLabel* label = _text.Get();
  if (!label) return;  // reported at creation
  if (!e.NewValue.IsNone())
    label->Text(TextOf(e.NewValue));
  else if (binding.emptyOnNull)
    label->Text(std::string());
}

}  // namespace Lumard::Binding::BindingBehaviours
