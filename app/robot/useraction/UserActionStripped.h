#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/shell/stt/ISTTMatchable.h"
#include "engine/values/PropertyTable.h"

namespace quor {

class UserAction;

// The index entry of one stored user action. Storage writes Index as 0; screens that list actions
// set it in memory for their own ordering. Its fields are readable by name, so the items of a bound
// list of actions can show and pass on each entry's id and name.
class UserActionStripped : public ISTTMatchable, public virtual engine::Described {
 public:
  // An empty entry, as the index reader starts.
  UserActionStripped() = default;
  // The entry of an action: its id and name, Index 0.
  explicit UserActionStripped(const UserAction& action);

  std::string Id() const override { return id_; }
  void Id(std::string value) { id_ = std::move(value); }
  std::optional<std::string> Name() const override { return name_; }
  void Name(std::optional<std::string> value) { name_ = std::move(value); }
  std::int32_t Index() const { return index_; }
  void Index(std::int32_t value) { index_ = value; }

  ENGINE_DESCRIBED(UserActionStripped)

 private:
  std::string id_;
  std::optional<std::string> name_;
  std::int32_t index_ = 0;
};

}  // namespace quor
