#include "engine/ui/Image.h"

namespace engine {

void Image::FillAmount(float amount) {
  // Written so that NaN fails both comparisons and lands on 0.
  imageFields.fillAmount = amount >= 1 ? 1 : (amount > 0 ? amount : 0);
}

void Image::CopyEditorFields(const Component& source) {
  Graphic::CopyEditorFields(source);
  imageFields = static_cast<const Image&>(source).imageFields;
}

}  // namespace engine
