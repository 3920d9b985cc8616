/*
 * Implements the change-announcing record behind one program block. The setters funnel into Set,
 * which compares, stores and then raises PropertyChanged; copy assignment goes through the same
 * setters, while copy construction fills the fields directly. Describe publishes the getters to
 * the engine's property table under the names the setters announce.
 */
#include "app/coding/BlockData.h"

#include <utility>

#include "engine/text/Guid.h"

namespace quor {

// PropertyChanged is absent from this list, so it starts empty instead of taking over the source's
// subscribers. A field added to the class must be added here and in operator=, or copies silently
// miss it.
BlockData::BlockData(const BlockData& other)
    : IPlainPropertyNotify(other),
      id_(other.id_),
      type_(other.type_),
      movementType_(other.movementType_),
      userActionType_(other.userActionType_),
      actionId_(other.actionId_),
      ledType_(other.ledType_),
      ledStatus_(other.ledStatus_),
      armsClosed_(other.armsClosed_),
      duration_(other.duration_),
      speed_(other.speed_),
      loopCount_(other.loopCount_),
      programName_(other.programName_),
      isPreview_(other.isPreview_),
      column_(other.column_),
      row_(other.row_) {}

// Goes through the setters, so the target keeps its own subscribers and they hear of each property
// that differs. Handlers run in the middle of the copy: one called for "Type" already sees the new
// id but still the old Row.
BlockData& BlockData::operator=(const BlockData& other) {
  if (this == &other) return *this;
  Id(other.id_);
  Type(other.type_);
  MovementType(other.movementType_);
  UserActionType(other.userActionType_);
  ActionId(other.actionId_);
  LedType(other.ledType_);
  LedStatus(other.ledStatus_);
  ArmsClosed(other.armsClosed_);
  Duration(other.duration_);
  Speed(other.speed_);
  LoopCount(other.loopCount_);
  ProgramName(other.programName_);
  IsPreview(other.isPreview_);
  Column(other.column_);
  Row(other.row_);
  return *this;
}

// Returns the text without storing it; the caller hands it to Id(). A copied block keeps the id of
// its source until that is done.
std::string BlockData::NewId() { return engine::Guid::NewGuid().ToString(); }

template <class T>
void BlockData::Set(T& field, T value, const char* name) {
  if (field == value) return;
  // Stored before the raise, so a handler that reads the property back gets the new value. On a
  // new block Speed(3) equals the default and stays silent, while Speed(5) stores 5 and raises
  // "Speed" once.
  field = std::move(value);
  PropertyChanged.Raise(this, Lumard::Binding::PropertyChangedEventArgs(name));
}

void BlockData::Id(Text value) { Set(id_, std::move(value), "Id"); }
void BlockData::Type(BlockType value) { Set(type_, value, "Type"); }
void BlockData::MovementType(quor::MovementType value) { Set(movementType_, value, "MovementType"); }
void BlockData::UserActionType(quor::UserActionType value) { Set(userActionType_, value, "UserActionType"); }
void BlockData::ActionId(Text value) { Set(actionId_, std::move(value), "ActionId"); }
void BlockData::LedType(quor::LedType value) { Set(ledType_, value, "LedType"); }
void BlockData::LedStatus(quor::LedStatus value) { Set(ledStatus_, value, "LedStatus"); }
void BlockData::ArmsClosed(bool value) { Set(armsClosed_, value, "ArmsClosed"); }
// Exact comparison on purpose: 1.0 and 1.0000001 are different durations to the user.
void BlockData::Duration(float value) { Set(duration_, value, "Duration"); }
void BlockData::Speed(std::int32_t value) { Set(speed_, value, "Speed"); }
void BlockData::LoopCount(std::int32_t value) { Set(loopCount_, value, "LoopCount"); }
void BlockData::ProgramName(Text value) { Set(programName_, std::move(value), "ProgramName"); }
void BlockData::IsPreview(bool value) { Set(isPreview_, value, "IsPreview"); }
void BlockData::Column(std::int32_t value) { Set(column_, value, "Column"); }
void BlockData::Row(std::int32_t value) { Set(row_, value, "Row"); }

void BlockData::Describe(engine::PropertyTableBuilder<BlockData>& table) {
  // The table gets plain strings, so a missing id, action or program name shows up as "" and can't
  // be told from an empty one there.
  table.Add("Id", [](const BlockData& b) { return b.Id().value_or(std::string()); });
  table.Add("Type", &BlockData::Type);
  table.Add("MovementType", [](const BlockData& b) { return b.MovementType(); });
  table.Add("UserActionType", [](const BlockData& b) { return b.UserActionType(); });
  table.Add("ActionId", [](const BlockData& b) { return b.ActionId().value_or(std::string()); });
  table.Add("LedType", [](const BlockData& b) { return b.LedType(); });
  table.Add("LedStatus", [](const BlockData& b) { return b.LedStatus(); });
  table.Add("ArmsClosed", &BlockData::ArmsClosed);
  table.Add("Duration", &BlockData::Duration);
  table.Add("Speed", &BlockData::Speed);
  table.Add("LoopCount", &BlockData::LoopCount);
  table.Add("ProgramName", [](const BlockData& b) { return b.ProgramName().value_or(std::string()); });
  table.Add("IsPreview", &BlockData::IsPreview);
  table.Add("Column", &BlockData::Column);
  table.Add("Row", &BlockData::Row);
}

}  // namespace quor
