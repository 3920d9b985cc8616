/*
 * Builds controllers from JSON through AnimatorControllerReader and answers lookups on the
 * finished data. Load and Parse differ in where the JSON, the name and the sprite folder come
 * from. The name lookups are linear scans that return the first match, which the reader's
 * duplicate checks rely on.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/AnimatorControllerReader.h"
#include "engine/animation/JsonFields.h"

namespace engine {

int AnimatorLayer::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::filesystem::path& path) {
  nlohmann::json root = JsonFields::ParseFile(path);
  return AnimatorControllerReader(path.filename().string(), path.parent_path()).Read(root);
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text, const std::string& name,
                                                                    const std::filesystem::path& folder) {
  return AnimatorControllerReader(name, folder).Read(JsonFields::ParseText(text, name));
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == parameterName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindClip(std::string_view clipName) const {
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == clipName) return static_cast<int>(i);
  return -1;
}

// The clip's length wins even when the file also gives the state a length of its own. A clip index
// that is not negative must lie within clips.
float AnimatorController::StateLength(const AnimatorState& state) const {
  return state.clip >= 0 ? clips[static_cast<size_t>(state.clip)].length : state.length;
}

}  // namespace engine
