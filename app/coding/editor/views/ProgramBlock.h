#pragma once

#include <memory>

#include "app/coding/editor/views/ParameterBlock.h"

namespace quor {

// The PROGRAM view: "P" and the 1-based place of the named program in the stored list (0 when it
// is no longer stored).
class ProgramBlock : public ParameterBlock {
 public:
  void Initialize(std::shared_ptr<BlockData> newData) override;

 protected:
  void Data_PropertyChanged(Lumard::Binding::IPlainPropertyNotify* sender,
                            const Lumard::Binding::PropertyChangedEventArgs& e) override;

 private:
  void ShowIndex();
};

}  // namespace quor
