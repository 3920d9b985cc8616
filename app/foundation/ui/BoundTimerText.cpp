/*
 * Formats a bound number of seconds as a duration. The value is widened to double, checked for
 * range, rounded to whole milliseconds and turned into a time span, which the configured pattern
 * then writes in the current culture. A failure at any of these steps yields an empty text, so the
 * label never keeps an outdated time.
 */
#include "app/foundation/ui/BoundTimerText.h"

#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/text/CultureInfo.h"
#include "engine/text/FormatArg.h"
#include "engine/values/TimeSpan.h"

namespace quor {

namespace {

// Nullopt marks a value that is no number, which keeps it apart from a real 0; the latter is still
// formatted.
std::optional<double> Seconds(const engine::Value& v) {
  switch (v.Kind()) {
    case engine::ValueKind::Int32: return static_cast<double>(v.As<std::int32_t>());
    case engine::ValueKind::UInt32: return static_cast<double>(v.As<std::uint32_t>());
    case engine::ValueKind::Float: return static_cast<double>(v.As<float>());
    case engine::ValueKind::Double: return v.As<double>();
    default: return std::nullopt;
  }
}

}  // namespace

void BoundTimerText::CopyEditorFields(const engine::Component& source) {
  SingleBoundBehaviour::CopyEditorFields(source);
  fields = static_cast<const BoundTimerText&>(source).fields;
}

void BoundTimerText::OnCreate() {
  SingleBoundBehaviour::OnCreate();
  _text = FindOnOwnObject<engine::RichTextLabel>("BoundTimerText", "rich-text label");
}

std::string BoundTimerText::TextOf(const engine::Value& value) const {
  const std::optional<double> seconds = Seconds(value);
  // A span holds about 29 000 years; what lies beyond is no timer.
  if (!seconds || !std::isfinite(*seconds) || std::fabs(*seconds) > 9.0e11) return {};
  const double milliseconds = std::round(*seconds * 1000.0);  // halves away from zero
  // The range check above must come first, since converting a NaN or an oversized double to a
  // 64-bit integer is undefined. Rounding before the scaling gives whole milliseconds: 1.2346 s
  // becomes 1235 ms, and only then ticks.
  const engine::TimeSpan span(static_cast<std::int64_t>(milliseconds) * (engine::TimeSpan::TicksPerSecond / 1000));
  const engine::FormatArg arg(engine::Value::Of(span));
  // No text comes back when the pattern cannot format a span; the label is then emptied and the
  // pattern logged.
  if (std::optional<std::string> text = arg.ToString(fields.formatString, engine::CultureInfo::Current())) return *text;
  engine::Log::Warning("BoundTimerText on '{}': the format \"{}\" is not a duration pattern.", Name(),
                       fields.formatString);
  return {};
}

void BoundTimerText::OnTargetPropertyChanged(const engine::Value& sender,
                                             const Lumard::Binding::PropertyChangedExtendedEventArgs& e) {
  (void)sender;
  if (engine::RichTextLabel* label = _text.Get()) label->Text(TextOf(e.NewValue));
}

}  // namespace quor
