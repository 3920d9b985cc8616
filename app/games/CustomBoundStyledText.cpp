#include "app/games/CustomBoundStyledText.h"

namespace quor {

void CustomBoundStyledText::OnTargetPropertyChanged(const engine::Value& sender,
                                                    const Lumard::Binding::PropertyChangedExtendedEventArgs& e) {
  // The games' rule is the bound label's own: formatted numbers and dates, plain text otherwise,
  // and none clearing the label only with emptyOnNull.
  BoundStyledText::OnTargetPropertyChanged(sender, e);
}

}  // namespace quor
