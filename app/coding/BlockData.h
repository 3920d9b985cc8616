#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/coding/BlockTypes.h"
#include "app/foundation/binding/IPlainPropertyNotify.h"
#include "app/robot/LedStatus.h"
#include "app/robot/defaultactions/UserActionType.h"
#include "engine/values/PropertyTable.h"

namespace quor {

// One block of a program. Every setter stores a value only when it differs from the stored one and
// then announces the property by name, so block views redraw only what changed. Texts may be none
// (an absent id or action), which is not the same as an empty text.
class BlockData : public Lumard::Binding::IPlainPropertyNotify {
 public:
  using Text = std::optional<std::string>;

  BlockData() = default;
  // A copy has the same values and no subscribers.
  BlockData(const BlockData& other);
  BlockData& operator=(const BlockData& other);

  // A fresh block identity: a new GUID in its 8-4-4-4-12 lower-case form.
  static std::string NewId();

  const Text& Id() const { return id_; }
  void Id(Text value);
  BlockType Type() const { return type_; }
  void Type(BlockType value);
  quor::MovementType MovementType() const { return movementType_; }
  void MovementType(quor::MovementType value);
  quor::UserActionType UserActionType() const { return userActionType_; }
  void UserActionType(quor::UserActionType value);
  const Text& ActionId() const { return actionId_; }
  void ActionId(Text value);
  quor::LedType LedType() const { return ledType_; }
  void LedType(quor::LedType value);
  quor::LedStatus LedStatus() const { return ledStatus_; }
  void LedStatus(quor::LedStatus value);
  bool ArmsClosed() const { return armsClosed_; }
  void ArmsClosed(bool value);
  float Duration() const { return duration_; }
  void Duration(float value);
  std::int32_t Speed() const { return speed_; }
  void Speed(std::int32_t value);
  std::int32_t LoopCount() const { return loopCount_; }
  void LoopCount(std::int32_t value);
  const Text& ProgramName() const { return programName_; }
  void ProgramName(Text value);
  bool IsPreview() const { return isPreview_; }
  void IsPreview(bool value);
  std::int32_t Column() const { return column_; }
  void Column(std::int32_t value);
  std::int32_t Row() const { return row_; }
  void Row(std::int32_t value);

  // The change notification: (sender, property name). A raise works on the subscriber list as it
  // stood when it began; a handler may subscribe or unsubscribe during it.
  Lumard::Binding::PlainPropertyChangedEvent PropertyChanged;
  void SubscribePlainPropertyChanged(const Lumard::Binding::PropertyChangedEventHandler& handler) override {
    PropertyChanged.Add(handler);
  }
  void UnsubscribePlainPropertyChanged(const Lumard::Binding::PropertyChangedEventHandler& handler) override {
    PropertyChanged.Remove(handler);
  }

  ENGINE_DESCRIBED(BlockData)

 private:
  // Stores `value` when it differs (floats compared exactly) and announces `name`.
  template <class T>
  void Set(T& field, T value, const char* name);

  Text id_;
  BlockType type_ = BlockType::START;
  quor::MovementType movementType_ = MovementType::BACKWARD;
  quor::UserActionType userActionType_ = UserActionType::BASKETBALL;
  Text actionId_;
  quor::LedType ledType_ = LedType::GREEN;
  quor::LedStatus ledStatus_ = LedStatus::Off;
  bool armsClosed_ = false;
  float duration_ = 1.0f;
  std::int32_t speed_ = 3;
  std::int32_t loopCount_ = 1;
  Text programName_;
  bool isPreview_ = false;
  std::int32_t column_ = -1;
  std::int32_t row_ = -1;
};

}  // namespace quor
