/*
 * Labels a block with its program's position in the stored list, looked up at setup and on each
 * "ProgramName" change. A blank name leaves the label as it was.
 */
#include "app/coding/editor/views/ProgramBlock.h"

#include <utility>

#include "app/coding/BlockNames.h"
#include "app/coding/ProgramsLoader.h"

namespace quor {

void ProgramBlock::Initialize(std::shared_ptr<BlockData> newData) {
  ParameterBlock::Initialize(std::move(newData));
  ShowIndex();
  SetDebugText("Program");
  ListenToData();
}

void ProgramBlock::ShowIndex() {
  if (IsBlank(data->ProgramName())) return;
  size_t place = 0;
  auto stored = ProgramsLoader::Instance().Load();
  // A nonzero place ends the search, so the first of several equal names counts; a match at index
  // 2 shows "P3".
  for (size_t i = 0; i < stored.size() && place == 0; ++i)
    if (stored[i].Name == data->ProgramName()) place = i + 1;
  SetIndexText("P" + std::to_string(place));
}

void ProgramBlock::Data_PropertyChanged(Lumard::Binding::IPlainPropertyNotify*,
                                        const Lumard::Binding::PropertyChangedEventArgs& e) {
  if (e.PropertyName == "ProgramName") ShowIndex();
}

}  // namespace quor
