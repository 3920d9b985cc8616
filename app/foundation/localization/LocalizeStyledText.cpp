/*
 * The label is fetched once at creation, and each update that LocalizeBase asks for writes the
 * manager's text to it.
 */
#include "app/foundation/localization/LocalizeStyledText.h"

#include "app/foundation/localization/LocalizationManager.h"
#include "engine/core/Log.h"

namespace quor {

void LocalizeStyledText::OnCreate() {
  textMesh_ = GetComponent<engine::RichTextLabel>();
  if (!textMesh_) engine::Log::Warning("{} has no rich-text label to show the text of its key.", Name());
}

void LocalizeStyledText::UpdateLocalization() {
  engine::RichTextLabel* label = textMesh_.Get();
  LocalizationManager* manager = LocalizationManager::Instance();
  // Silent, because OnCreate and BeginLocalization already warn about a missing label or manager.
  if (!label || !manager) return;
  label->Text(manager->GetLocalizedString(fields.localizationKey));
}

}  // namespace quor
