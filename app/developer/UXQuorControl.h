#pragma once

#include <optional>
#include <string>

#include "engine/scene/Component.h"

namespace quor {

// The developer scenes' T-pose recording panel, as far as the video cutter reads it: the id of the
// user action the panel recorded or saved last, which the cutter plays along with the video.
class UXQuorControl : public engine::Component {
 public:
  // None until the panel has recorded something; the id StopRecording returned when its recording
  // ended, the last listed user action's id after it saved a trimmed one, and none again after it
  // discarded its recording. The cutter only reads it.
  std::optional<std::string> currentActionId;  // NOLINT(readability-identifier-naming)
};

}  // namespace quor
