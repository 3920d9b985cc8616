/*
 * Turns parsed JSON into a controller in which names are already resolved to indices, and throws
 * at a fault, so a caller never receives a half-read controller. Read takes parameters, then
 * clips, then layers, because states look up clips and parameters by name. Within a layer the
 * states come before the transitions for the same reason. Most checks here uphold what Animator
 * assumes when it indexes and divides without testing again.
 */
#include "engine/animation/AnimatorControllerReader.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "engine/graphics/Sprite.h"

namespace engine {

namespace {

// The upper limit in seconds for the length of both clips and states.
constexpr float kMaxLength = 3600;

// A key without tangents gets straight ones: the slope towards each neighbour.
AnimationCurve ReadCurve(const nlohmann::json& keys, const std::string& where) {
  if (!keys.is_array() || keys.empty()) throw FormatException(fmt::format("{}: expected a list of keys", where));
  if (keys.size() > JsonFields::MaxListLength)
    throw FormatException(fmt::format("{}: more than {} keys", where, JsonFields::MaxListLength));
  std::vector<Keyframe> out;
  // Remembers which keys brought their own tangents, since a tangent of 0 is a valid value and
  // cannot serve as the mark.
  std::vector<bool> given;
  for (size_t i = 0; i < keys.size(); ++i) {
    const auto& k = keys[i];
    std::string at = fmt::format("{}[{}]", where, i);
    if (!k.is_array() || (k.size() != 2 && k.size() != 4))
      throw FormatException(fmt::format("{}: expected [time, value] or [time, value, in, out]", at));
    // The tangents stay 0 until the second pass, because the outgoing slope needs the next key,
    // which has not been read yet.
    Keyframe key{JsonFields::NumberOf(k[0], at), JsonFields::NumberOf(k[1], at), 0, 0};
    if (k.size() == 4) {
      key.inTangent = JsonFields::NumberOf(k[2], at);
      key.outTangent = JsonFields::NumberOf(k[3], at);
    }
    // Equal times are refused as well, since the slopes below divide by the time difference.
    if (!out.empty() && key.time <= out.back().time)
      throw FormatException(fmt::format("{}: keys must be in increasing time order", at));
    out.push_back(key);
    given.push_back(k.size() == 4);
  }
  for (size_t i = 0; i < out.size(); ++i) {
    if (given[i]) continue;
    // Keys [0,0], [1,2], [3,2] have slopes 2 and 0, so the middle key gets 2 in and 0 out. The
    // first key copies its outgoing slope to its incoming side and the last does the reverse; a
    // single key keeps 0 on both.
    if (i > 0) out[i].inTangent = (out[i].value - out[i - 1].value) / (out[i].time - out[i - 1].time);
    if (i + 1 < out.size()) out[i].outTangent = (out[i + 1].value - out[i].value) / (out[i + 1].time - out[i].time);
    if (i == 0) out[i].inTangent = out[i].outTangent;
    if (i + 1 == out.size()) out[i].outTangent = out[i].inTangent;
  }
  return AnimationCurve(std::move(out));
}

AnimatorParameterType ParameterType(const JsonFields& f) {
  std::string type = f.String("type");
  if (type == "float") return AnimatorParameterType::Float;
  if (type == "int") return AnimatorParameterType::Int;
  if (type == "bool") return AnimatorParameterType::Bool;
  if (type == "trigger") return AnimatorParameterType::Trigger;
  // No return value follows, so this relies on Fail never returning.
  f.Fail("type", fmt::format("unknown parameter type '{}' (float, int, bool or trigger)", type));
}

AnimatorConditionMode ConditionMode(const JsonFields& f, AnimatorParameterType type) {
  std::string mode = f.String("mode");
  bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
  // Checks that the mode fits the parameter's type before accepting it: 'greater' on a bool fails,
  // and so does 'if' on a float. The message names the group the parameter belongs to, not the one
  // the mode expects.
  auto check = [&](AnimatorConditionMode m, bool forFlags) {
    if (forFlags != flag)
      f.Fail("mode", fmt::format("'{}' does not apply to a {} parameter", mode, flag ? "bool or trigger" : "number"));
    if (type == AnimatorParameterType::Trigger && m == AnimatorConditionMode::IfNot)
      f.Fail("mode", "a trigger is tested with 'if' only");
    return m;
  };
  if (mode == "if") return check(AnimatorConditionMode::If, true);
  if (mode == "ifNot") return check(AnimatorConditionMode::IfNot, true);
  if (mode == "greater") return check(AnimatorConditionMode::Greater, false);
  if (mode == "less") return check(AnimatorConditionMode::Less, false);
  if (mode == "equals") return check(AnimatorConditionMode::Equals, false);
  if (mode == "notEqual") return check(AnimatorConditionMode::NotEqual, false);
  f.Fail("mode", fmt::format("unknown condition mode '{}'", mode));
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorControllerReader::Read(const nlohmann::json& root) {
  auto out = std::make_shared<AnimatorController>();
  out->name = name_;
  JsonFields top(root, name_);
  top.Object();
  // Each parameter is appended before the next one is read, which lets the duplicate check see the
  // earlier names.
  for (size_t i = 0; i < top.Array("parameters").size(); ++i) ReadParameter(top.At("parameters", i), *out);
  const auto& clips = top.Array("clips");
  out->clips.resize(clips.size());
  for (size_t i = 0; i < clips.size(); ++i) {
    // FindClip returns the first match, so any index other than i means an earlier clip has the
    // name: with 'Run' at 0 and 2, reading clip 2 finds 0 and fails.
    ReadClip(top.At("clips", i), out->clips[i]);
    if (out->FindClip(out->clips[i].name) != static_cast<int>(i))
      top.At("clips", i).Fail("name", fmt::format("a second clip '{}'", out->clips[i].name));
  }
  const auto& layers = top.Array("layers");
  // Animator::Play reads layer 0 for its warning, so a controller needs at least that one.
  if (layers.empty()) top.Fail("layers", "an animator needs at least one layer");
  out->layers.resize(layers.size());
  for (size_t i = 0; i < layers.size(); ++i) ReadLayer(top.At("layers", i), *out, out->layers[i]);
  return out;
}

void AnimatorControllerReader::ReadParameter(const JsonFields& f, AnimatorController& out) const {
  AnimatorParameter p;
  p.name = f.String("name");
  if (p.name.empty()) f.Fail("name", "empty");
  if (out.FindParameter(p.name) >= 0) f.Fail("name", fmt::format("a second parameter '{}'", p.name));
  p.type = ParameterType(f);
  switch (p.type) {
    case AnimatorParameterType::Float: p.defaultValue = f.Number("default", 0); break;
    // Stored as a float like the other types, which is also how the animator keeps the value at
    // run time.
    case AnimatorParameterType::Int: p.defaultValue = static_cast<float>(f.Integer("default", 0)); break;
    case AnimatorParameterType::Bool: p.defaultValue = f.Bool("default", false) ? 1.0f : 0.0f; break;
    // Triggers start unset, and a "default" given for one is not read.
    case AnimatorParameterType::Trigger: p.defaultValue = 0; break;
  }
  out.parameters.push_back(std::move(p));
}

void AnimatorControllerReader::ReadClip(const JsonFields& f, AnimationClip& out) {
  out.name = f.String("name");
  if (out.name.empty()) f.Fail("name", "empty");
  out.length = f.Number("length");
  // The lower bound matters to Animator::Rate, which divides by this length.
  if (out.length <= 0 || out.length > kMaxLength)
    f.Fail("length", fmt::format("must be above 0 and at most {} s", kMaxLength));
  for (size_t i = 0; i < f.Array("targets").size(); ++i)
    out.targets.push_back(ReadTarget(f.At("targets", i), out.length));
}

ClipTarget AnimatorControllerReader::ReadTarget(const JsonFields& f, float length) {
  (void)length;
  ClipTarget target;
  target.path = f.String("path", "");
  if (f.Has("curves")) {
    const auto& curves = f.Object().at("curves");
    if (!curves.is_object()) f.Fail("curves", "expected an object of property names");
    for (const auto& [property, keys] : curves.items()) {
      // Maps the property's name to its slot in target.curves; slots the file does not mention
      // keep their default curve.
      auto which = AnimationClip::PropertyNamed(property);
      std::string where = f.Where("curves") + "." + property;
      if (!which) throw FormatException(fmt::format("{}: unknown property", where));
      target.curves[static_cast<size_t>(*which)] = ReadCurve(keys, where);
    }
  }
  const auto& sprites = f.Array("sprites");
  for (size_t i = 0; i < sprites.size(); ++i) {
    std::string where = fmt::format("{}[{}]", f.Where("sprites"), i);
    const auto& k = sprites[i];
    if (!k.is_array() || k.size() != 2 || !k[1].is_string())
      throw FormatException(fmt::format("{}: expected [time, \"file.png\"]", where));
    SpriteKey key{JsonFields::NumberOf(k[0], where), Sprite::FromTexture(images_.Get(k[1].get<std::string>(), where))};
    // Sprite times must strictly increase too; the first key has nothing to be compared with.
    if (!target.sprites.empty() && key.time <= target.sprites.back().time)
      throw FormatException(fmt::format("{}: keys must be in increasing time order", where));
    target.sprites.push_back(std::move(key));
  }
  return target;
}

// Reads all states before any transition, so a transition may name a state wherever it stands in
// the list. Duplicate names are refused because lookups would only ever find the first.
void AnimatorControllerReader::ReadLayer(const JsonFields& f, const AnimatorController& controller,
                                         AnimatorLayer& out) const {
  out.name = f.String("name", "Base Layer");
  const auto& states = f.Array("states");
  if (states.empty()) f.Fail("states", "a layer needs at least one state");
  for (size_t i = 0; i < states.size(); ++i) {
    JsonFields s = f.At("states", i);
    AnimatorState state;
    state.name = s.String("name");
    // '*' is reserved as the "from" of transitions that start in any state.
    if (state.name.empty() || state.name == "*") s.Fail("name", "a state needs a name other than '*'");
    if (out.FindState(state.name) >= 0) s.Fail("name", fmt::format("a second state '{}'", state.name));
    if (s.Has("clip")) {
      std::string clip = s.String("clip");
      state.clip = controller.FindClip(clip);
      if (state.clip < 0) s.Fail("clip", fmt::format("no clip '{}'", clip));
    }
    // Checked even when the state has a clip, although StateLength then uses the clip's length
    // instead.
    state.length = s.Number("length", 1);
    if (state.length <= 0 || state.length > kMaxLength) s.Fail("length", "must be above 0");
    state.speed = s.Number("speed", 1);
    state.loop = s.Bool("loop", false);
    if (s.Has("speedParameter")) {
      std::string p = s.String("speedParameter");
      state.speedParameter = controller.FindParameter(p);
      // Settled here once, so Animator::Rate can index the parameter and multiply by it without
      // checking its type.
      if (state.speedParameter < 0 ||
          controller.parameters[static_cast<size_t>(state.speedParameter)].type != AnimatorParameterType::Float)
        s.Fail("speedParameter", fmt::format("no float parameter '{}'", p));
    }
    out.states.push_back(std::move(state));
  }
  // Without a "defaultState" the first state in the file is used; the check above ensures there is
  // one.
  std::string initial = f.String("defaultState", out.states.front().name);
  out.defaultState = out.FindState(initial);
  if (out.defaultState < 0) f.Fail("defaultState", fmt::format("no state '{}'", initial));
  const auto& transitions = f.Array("transitions");
  for (size_t i = 0; i < transitions.size(); ++i) {
    JsonFields t = f.At("transitions", i);
    std::string from = t.String("from");
    AnimatorTransition transition = ReadTransition(t, controller, out);
    if (from == "*") {
      // The animator tests transitions from any state only by their conditions, so one with an
      // exit time would never be taken.
      if (transition.hasExitTime) t.Fail("exitTime", "a transition from any state has no exit time");
      out.anyStateTransitions.push_back(std::move(transition));
      continue;
    }
    int source = out.FindState(from);
    if (source < 0) t.Fail("from", fmt::format("no state '{}'", from));
    // Appending keeps file order, which decides between transitions of one state that could be
    // taken at the same moment.
    out.states[static_cast<size_t>(source)].transitions.push_back(std::move(transition));
  }
}

AnimatorTransition AnimatorControllerReader::ReadTransition(const JsonFields& f, const AnimatorController& controller,
                                                            const AnimatorLayer& layer) const {
  AnimatorTransition t;
  std::string to = f.String("to");
  t.destination = layer.FindState(to);
  if (t.destination < 0) f.Fail("to", fmt::format("no state '{}'", to));
  // An explicit null counts the same as a missing exit time.
  if (f.Has("exitTime") && !f.Object().at("exitTime").is_null()) {
    t.hasExitTime = true;
    t.exitTime = f.Number("exitTime");
    // Values above 1 are allowed and count plays: 2.5 in a looping state waits until halfway
    // through the third play.
    if (t.exitTime < 0) f.Fail("exitTime", "must not be negative");
  }
  t.offset = f.Number("offset", 0);
  if (t.offset < 0 || t.offset > 1) f.Fail("offset", "must lie in 0..1");
  t.canTransitionToSelf = f.Bool("canTransitionToSelf", true);
  const auto& conditions = f.Array("conditions");
  for (size_t i = 0; i < conditions.size(); ++i) {
    JsonFields c = f.At("conditions", i);
    std::string name = c.String("parameter");
    int index = controller.FindParameter(name);
    if (index < 0) c.Fail("parameter", fmt::format("no parameter '{}'", name));
    AnimatorCondition condition;
    condition.parameter = index;
    // The parameter has to be found first, because its type decides which modes are valid.
    condition.mode = ConditionMode(c, controller.parameters[static_cast<size_t>(index)].type);
    bool numeric = condition.mode != AnimatorConditionMode::If && condition.mode != AnimatorConditionMode::IfNot;
    // Number modes must give a threshold; 'if' and 'ifNot' compare with zero and never read
    // theirs.
    condition.threshold = numeric ? c.Number("threshold") : 0;
    t.conditions.push_back(condition);
  }
  // An empty condition list holds at every test, so only an exit time could keep such a transition
  // back.
  if (!t.hasExitTime && t.conditions.empty())
    f.Fail("to", "a transition needs an exit time or a condition, or it would fire every frame");
  return t;
}

}  // namespace engine
