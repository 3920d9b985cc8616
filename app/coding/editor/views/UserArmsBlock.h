#pragma once

#include <memory>

#include "app/coding/editor/views/ParameterBlock.h"

namespace quor {

// The USER_ARMS view: "ACT" and the 1-based place of the record's user action in the current list
// (0 when it no longer exists).
class UserArmsBlock : public ParameterBlock {
 public:
  void Initialize(std::shared_ptr<BlockData> newData) override;

 protected:
  void Data_PropertyChanged(Lumard::Binding::IPlainPropertyNotify* sender,
                            const Lumard::Binding::PropertyChangedEventArgs& e) override;

 private:
  void ShowIndex();
};

}  // namespace quor
