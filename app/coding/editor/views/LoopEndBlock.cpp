/*
 * Shows the loop's repeat count in the parameter label, "x3" for a count of 3, at setup and again
 * each time the record reports a "LoopCount" change.
 */
#include "app/coding/editor/views/LoopEndBlock.h"

#include <string>
#include <utility>

namespace quor {

void LoopEndBlock::Initialize(std::shared_ptr<BlockData> newData) {
  ParameterBlock::Initialize(std::move(newData));
  SetIndexText("x" + std::to_string(data->LoopCount()));
  ListenToData();
}

void LoopEndBlock::Data_PropertyChanged(Lumard::Binding::IPlainPropertyNotify*,
                                        const Lumard::Binding::PropertyChangedEventArgs& e) {
  if (e.PropertyName == "LoopCount") SetIndexText("x" + std::to_string(data->LoopCount()));
}

}  // namespace quor
