/*
 * Shows one stored program and switches between the plain and the selected look. It keeps its own
 * copy of the program, which the load popup reads back to open or delete it.
 */
#include "app/coding/screen/ProgramItem.h"

#include "engine/font/RichTextParser.h"

namespace quor {

void ProgramItem::Initialize(const ProgramData& data) {
  data_ = data;
  if (fields.nameText) fields.nameText->Text(engine::RichTextParser::Escape(data.Name.value_or("")));
  if (fields.deleteButton) fields.deleteButton->SetActive(false);
}

void ProgramItem::ChangeActive(bool isActive) {
  active_ = isActive;
  engine::Color color = isActive ? fields.activeColor : fields.inactiveColor;
  if (fields.indexText) fields.indexText->Color(color);
  if (fields.nameText) fields.nameText->Color(color);
  if (fields.background) fields.background->Sprite(isActive ? fields.activeSprite : fields.inactiveSprite);
  if (fields.deleteButton) fields.deleteButton->SetActive(isActive);
}

void ProgramItem::OnDestroy() {
  // Subscribers are dropped with the item, so a late raise reaches nobody.
  onProgramTap.Clear();
  onProgramDelete.Clear();
}

}  // namespace quor
