/*
 * Extends the base view's dimming and restoring to a parameter image and its label, and gives
 * subclasses setters for the texts. The image shares the block's look colours, while the label has
 * its own pair. References that are not set are skipped.
 */
#include "app/coding/editor/views/ParameterBlock.h"

namespace quor {

void ParameterBlock::ChangeToInctive() {
  Block::ChangeToInctive();
  if (parameterLook.parameter) parameterLook.parameter->Color(look.inactiveColor);
  if (parameterLook.indexText) parameterLook.indexText->Color(parameterLook.inactiveTextColor);
}

void ParameterBlock::ChangeToDefault() {
  Block::ChangeToDefault();
  if (parameterLook.parameter) parameterLook.parameter->Color(look.defaultColor);
  if (parameterLook.indexText) parameterLook.indexText->Color(parameterLook.defaultTextColor);
}

void ParameterBlock::SetIndexText(const std::string& text) {
  if (parameterLook.indexText) parameterLook.indexText->Text(text);
}

void ParameterBlock::SetDebugText(const std::string& text) {
  if (parameterLook.debugText) parameterLook.debugText->Text(text);
}

}  // namespace quor
