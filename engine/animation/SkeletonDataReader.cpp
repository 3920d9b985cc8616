/*
 * Turns parsed skeleton JSON into a SkeletonData that callers share as const, replacing names by
 * list indices on the way. Bones are read first, then slots, attachments, each slot's setup
 * attachment and last the animations, because a later stage looks names up in lists that an
 * earlier stage filled. A fault ends the read with an exception that carries the path to the
 * faulty place, so a partly filled skeleton is not returned. The timelines share one key reader,
 * which also reports the latest key time, and the animation's duration is derived from that or
 * checked against it.
 */
#include "engine/animation/SkeletonDataReader.h"

#include <fmt/format.h>

#include "engine/core/Exceptions.h"

namespace engine {

namespace {

// The keys of one timeline: arrays of [time, values...], in increasing time; `read` makes one key.
template <class Key, class Read>
std::vector<Key> ReadKeys(const nlohmann::json& node, const std::string& where, size_t values, Read read,
                          float& lastTime) {
  // An empty list is refused, so a timeline that is present has at least one key.
  if (!node.is_array() || node.empty()) throw FormatException(fmt::format("{}: expected a list of keys", where));
  if (node.size() > JsonFields::MaxListLength)
    throw FormatException(fmt::format("{}: more than {} keys", where, JsonFields::MaxListLength));
  std::vector<Key> keys;
  for (size_t i = 0; i < node.size(); ++i) {
    std::string at = fmt::format("{}[{}]", where, i);
    const auto& k = node[i];
    // `values` counts the entries after the time: a rotate key [0.6, 30] has size 2 for 1 value, a
    // translate key [0, 0, 0] size 3 for 2. This check must come before `read`, which indexes k[1]
    // and k[2] unchecked.
    if (!k.is_array() || k.size() != values + 1)
      throw FormatException(fmt::format("{}: expected a time and {} value{}", at, values, values == 1 ? "" : "s"));
    float time = JsonFields::NumberOf(k[0], at);
    // Equal times are refused too: 0, 0.6, 0.6 fails at index 2. The first key may lie after 0.
    if (time < 0 || (!keys.empty() && time <= keys.back().time))
      throw FormatException(fmt::format("{}: keys must be in increasing time order from 0", at));
    keys.push_back(read(k, time, at));
    // Shared by the timelines of one animation, hence the maximum: after a rotate timeline ending
    // at 1.2, a colour timeline ending at 0.3 leaves it at 1.2.
    lastTime = std::max(lastTime, time);
  }
  return keys;
}

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonDataReader::Read(const nlohmann::json& root) {
  auto out = std::make_shared<SkeletonData>();
  out->name = name_;
  JsonFields top(root, name_);
  top.Object();
  ReadBones(top, *out);
  ReadSlots(top, *out);
  const auto& animations = top.Array("animations");
  // Sized once, before the loop, so the element addresses compared below stay fixed.
  out->animations.resize(animations.size());
  for (size_t i = 0; i < animations.size(); ++i) {
    JsonFields f = top.At("animations", i);
    ReadAnimation(f, *out, out->animations[i]);
    // The lookup must lead back to the entry just read. If 'wave' stands at 0 and 2, the search at
    // i = 2 finds entry 0 and the addresses differ. Entries still to be read have no name yet, and
    // an empty name was refused, so they can't match.
    if (out->FindAnimation(out->animations[i].name) != &out->animations[i])
      f.Fail("name", fmt::format("a second animation '{}'", out->animations[i].name));
  }
  return out;
}

void SkeletonDataReader::ReadBones(const JsonFields& top, SkeletonData& out) const {
  const auto& bones = top.Array("bones");
  if (bones.empty()) top.Fail("bones", "a skeleton needs at least one bone");
  for (size_t i = 0; i < bones.size(); ++i) {
    JsonFields f = top.At("bones", i);
    BoneData b;
    b.name = f.String("name");
    if (b.name.empty()) f.Fail("name", "empty");
    if (out.FindBone(b.name) >= 0) f.Fail("name", fmt::format("a second bone '{}'", b.name));
    if (f.Has("parent")) {
      std::string parent = f.String("parent");
      // The search sees just the bones added so far, so a parent's index is below its child's: a
      // bone can't be its own parent, and no cycle can form.
      b.parent = out.FindBone(parent);
      if (b.parent < 0) f.Fail("parent", fmt::format("no bone '{}' listed before this one", parent));
    }
    b.x = f.Number("x", 0);
    b.y = f.Number("y", 0);
    b.rotation = f.Number("rotation", 0);
    b.scaleX = f.Number("scaleX", 1);
    b.scaleY = f.Number("scaleY", 1);
    out.bones.push_back(std::move(b));
  }
}

void SkeletonDataReader::ReadSlots(const JsonFields& top, SkeletonData& out) {
  const auto& slots = top.Array("slots");
  for (size_t i = 0; i < slots.size(); ++i) {
    JsonFields f = top.At("slots", i);
    SlotData s;
    s.name = f.String("name");
    if (s.name.empty()) f.Fail("name", "empty");
    if (out.FindSlot(s.name) >= 0) f.Fail("name", fmt::format("a second slot '{}'", s.name));
    std::string bone = f.String("bone");
    s.bone = out.FindBone(bone);
    if (s.bone < 0) f.Fail("bone", fmt::format("no bone '{}'", bone));
    s.color = f.Color("color", Color::White());
    out.slots.push_back(std::move(s));
  }
  // A second pass, since an attachment names its slot and may name any of them. It adds nothing to
  // out.slots, so the reference `s` stays valid.
  const auto& attachments = top.Array("attachments");
  for (size_t i = 0; i < attachments.size(); ++i) {
    JsonFields f = top.At("attachments", i);
    std::string slotName = f.String("slot");
    int slot = out.FindSlot(slotName);
    if (slot < 0) f.Fail("slot", fmt::format("no slot '{}'", slotName));
    SlotData& s = out.slots[static_cast<size_t>(slot)];
    RegionAttachment a;
    a.name = f.String("name");
    // Names are unique within one slot; two slots may both have an attachment 'arm'.
    if (s.FindAttachment(a.name) >= 0)
      f.Fail("name", fmt::format("a second attachment '{}' in slot '{}'", a.name, s.name));
    if (f.Has("image")) a.texture = images_.Get(f.String("image"), f.Where("image"));
    a.x = f.Number("x", 0);
    a.y = f.Number("y", 0);
    a.rotation = f.Number("rotation", 0);
    a.scaleX = f.Number("scaleX", 1);
    a.scaleY = f.Number("scaleY", 1);
    a.width = f.Number("width");
    a.height = f.Number("height");
    if (a.width <= 0 || a.height <= 0) f.Fail(a.width <= 0 ? "width" : "height", "must be above 0");
    a.color = f.Color("color", Color::White());
    s.attachments.push_back(std::move(a));
  }
  // The setup attachment is an index into the slot's attachments, so it has to wait for the pass
  // above. Entry i of the file is slot i here, because the first pass added them in order without
  // skipping.
  for (size_t i = 0; i < slots.size(); ++i) {
    JsonFields f = top.At("slots", i);
    SlotData& s = out.slots[i];
    std::string setup = f.String("attachment", "");
    if (setup.empty()) continue;
    s.attachment = s.FindAttachment(setup);
    if (s.attachment < 0) f.Fail("attachment", fmt::format("no attachment '{}' in slot '{}'", setup, s.name));
  }
}

void SkeletonDataReader::ReadAnimation(const JsonFields& f, const SkeletonData& data, SkeletalAnimation& out) const {
  out.name = f.String("name");
  if (out.name.empty()) f.Fail("name", "empty");
  float last = 0;
  // Null means the section is absent, and the caller skips it; a section of the wrong kind or size
  // fails instead of being ignored.
  auto object = [&](const char* key) -> const nlohmann::json* {
    if (!f.Has(key)) return nullptr;
    const auto& node = f.Object().at(key);
    if (!node.is_object()) f.Fail(key, "expected an object keyed by name");
    if (node.size() > JsonFields::MaxListLength) f.Fail(key, "too many entries");
    return &node;
  };
  if (const auto* bones = object("bones")) {
    for (const auto& [boneName, timelines] : bones->items()) {
      std::string where = f.Where("bones") + "." + boneName;
      BoneTimeline t;
      t.bone = data.FindBone(boneName);
      if (t.bone < 0) throw FormatException(fmt::format("{}: no bone '{}'", where, boneName));
      JsonFields tf(timelines, where);
      for (const auto& [kind, keys] : tf.Object().items()) {
        std::string at = fmt::format("{}.{}", where, kind);
        auto pair = [](const nlohmann::json& k, float time, const std::string& w) {
          return PairKey{time, JsonFields::NumberOf(k[1], w), JsonFields::NumberOf(k[2], w)};
        };
        if (kind == "rotate") {
          t.rotate = ReadKeys<FloatKey>(
              keys, at, 1,
              [](const nlohmann::json& k, float time, const std::string& w) {
                return FloatKey{time, JsonFields::NumberOf(k[1], w)};
              },
              last);
        } else if (kind == "translate") {
          t.translate = ReadKeys<PairKey>(keys, at, 2, pair, last);
        } else if (kind == "scale") {
          t.scale = ReadKeys<PairKey>(keys, at, 2, pair, last);
        } else {
          throw FormatException(fmt::format("{}: unknown timeline (rotate, translate or scale)", at));
        }
      }
      out.bones.push_back(std::move(t));
    }
  }
  if (const auto* slots = object("slots")) {
    for (const auto& [slotName, timelines] : slots->items()) {
      std::string where = f.Where("slots") + "." + slotName;
      SlotTimeline t;
      t.slot = data.FindSlot(slotName);
      if (t.slot < 0) throw FormatException(fmt::format("{}: no slot '{}'", where, slotName));
      const SlotData& slot = data.slots[static_cast<size_t>(t.slot)];
      JsonFields tf(timelines, where);
      for (const auto& [kind, keys] : tf.Object().items()) {
        std::string at = fmt::format("{}.{}", where, kind);
        if (kind == "attachment") {
          t.attachment = ReadKeys<AttachmentKey>(
              keys, at, 1,
              [&slot](const nlohmann::json& k, float time, const std::string& w) {
                // Index -1 stands for no attachment. A name becomes its index within this slot, so
                // the same name may be 0 in one slot and 2 in another.
                if (k[1].is_null()) return AttachmentKey{time, -1};
                if (!k[1].is_string()) throw FormatException(fmt::format("{}: expected an attachment name or null", w));
                int index = slot.FindAttachment(k[1].get<std::string>());
                if (index < 0)
                  throw FormatException(
                      fmt::format("{}: no attachment '{}' in slot '{}'", w, k[1].get<std::string>(), slot.name));
                return AttachmentKey{time, index};
              },
              last);
        } else if (kind == "color") {
          t.color = ReadKeys<ColorKey>(
              keys, at, 1,
              [](const nlohmann::json& k, float time, const std::string& w) {
                if (!k[1].is_string()) throw FormatException(fmt::format("{}: expected a colour text", w));
                return ColorKey{time, JsonFields::ParseColor(k[1].get<std::string>(), w)};
              },
              last);
        } else {
          throw FormatException(fmt::format("{}: unknown timeline (attachment or color)", at));
        }
      }
      out.slots.push_back(std::move(t));
    }
  }
  // Without a duration the last key sets it: keys up to 1.2 s give 1.2, and no keys give 0, which
  // passes. A given 1.0 with a key at 1.2 fails, and a derived value above 3600 fails as well.
  out.duration = f.Number("duration", last);
  if (out.duration < last || out.duration > 3600)
    f.Fail("duration", fmt::format("must cover the last key ({} s) and be at most 3600 s", last));
}

}  // namespace engine
