#pragma once

#include <memory>

#include "app/coding/editor/views/ParameterBlock.h"

namespace quor {

// The LOOP_END view: "x" and the loop's repeat count, following the record.
class LoopEndBlock : public ParameterBlock {
 public:
  void Initialize(std::shared_ptr<BlockData> newData) override;

 protected:
  void Data_PropertyChanged(Lumard::Binding::IPlainPropertyNotify* sender,
                            const Lumard::Binding::PropertyChangedEventArgs& e) override;
};

}  // namespace quor
