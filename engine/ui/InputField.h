#pragma once

#include <string>

#include "engine/events/EditorEvent.h"
#include "engine/math/Color.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextEditBuffer.h"

namespace engine {

class Graphic;
class ITextLabel;
struct KeyboardEvent;

// A text field. A tap (or the focus arriving by Tab) starts editing: the soft keyboard opens and
// this frame's keys go to the field; losing the focus, Enter (unless new lines are entered), or
// Escape ends it, closing the keyboard and raising onEndEdit. Typed text follows the content type
// and the character limit (in UTF-16 units); each change raises onValueChanged. Enter raises
// onSubmit before onEndEdit. Tab moves the focus to the next interactable field of the same canvas
// (Shift+Tab to the previous one), in hierarchy order. The text is shown through an ITextLabel
// component (a password masked), and the placeholder graphic while the text is empty. Caret and
// selection are indices in UTF-16 units; where they are drawn is the label's business.
class InputField : public Selectable,
                   public IPointerClickHandler,
                   public IUpdateSelectedHandler,
                   public ISubmitHandler {
 public:
  // Editor: raised with the text after every change, by the user or by Text().
  EditorEvent<const std::string&> onValueChanged;
  // Editor: raised with the text when editing ends.
  EditorEvent<const std::string&> onEndEdit;
  // Editor: raised with the text when Enter ends editing.
  EditorEvent<const std::string&> onSubmit;

  const std::string& Text() const { return fields.text; }
  // Sets the text (the content type and the limit apply); raises onValueChanged when it changed.
  void Text(const std::string& text) { SetText(text, true); }
  void SetTextWithoutNotify(const std::string& text) { SetText(text, false); }
  int CharacterLimit() const { return fields.characterLimit; }
  void CharacterLimit(int limit);
  InputContentType ContentType() const { return fields.contentType; }
  void ContentType(InputContentType type);
  InputLineType LineType() const { return fields.lineType; }
  void LineType(InputLineType type);
  char32_t AsteriskChar() const { return fields.asteriskChar; }
  void AsteriskChar(char32_t mask);
  // The component that shows the text; it must implement ITextLabel (others are refused with an error).
  Component* TextComponent() const { return fields.textComponent.Get(); }
  void TextComponent(Component* label);
  Graphic* Placeholder() const { return fields.placeholder.Get(); }
  void Placeholder(Graphic* placeholder);

  // Whether the field is being edited.
  bool IsFocused() const { return focused_; }
  // Starts editing (when interactable) and takes the focus.
  void ActivateInputField();
  // Ends editing, raising onEndEdit; the field keeps the focus, so Enter starts editing again.
  void DeactivateInputField();

  int CaretPosition() const { return buffer_.Caret(); }
  void CaretPosition(int position) { buffer_.SetCaret(position); }
  int SelectionAnchorPosition() const { return buffer_.Anchor(); }
  int SelectionFocusPosition() const { return buffer_.Caret(); }
  void SetSelection(int anchor, int focus) { buffer_.SetSelection(anchor, focus); }
  // What the label shows now.
  std::string DisplayText() const;

  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;
  void OnPointerClick(PointerEventData& eventData) override;
  // Takes this frame's keys while editing.
  void OnUpdateSelected(BaseEventData& eventData) override;
  // Enter while the field has the focus and is not being edited starts editing.
  void OnSubmit(BaseEventData& eventData) override;

  struct Fields {
    std::string text;
    Ref<Component> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;
    InputContentType contentType = InputContentType::Standard;
    InputLineType lineType = InputLineType::SingleLine;
    char32_t asteriskChar = U'*';
    // The caret and selection drawn on a rich-text label target while the field has the focus.
    engine::Color caretColor{0.2f, 0.2f, 0.2f, 1};
    engine::Color selectionColor{0.66f, 0.81f, 1, 0.75f};
    float caretBlinkRate = 0.85f;  // blinks per second; 0 keeps the caret steady
  };
  void CopyEditorFields(const Component& source) override;

 protected:
  void OnCreate() override;
  void OnDisable() override;

 private:
  void SetText(const std::string& text, bool notify);
  void ApplySettings();
  // Applies one key; returns false when the key ended editing or moved the focus.
  bool HandleKey(const KeyboardEvent& e);
  void MoveFocus(bool backwards);
  void TextChanged(bool notify);
  void UpdateLabel();
  ITextLabel* Label() const;
  // Whether the caret shows in this moment of its blink.
  bool CaretOn() const;
  void RestartBlink();

  Fields fields;
  TextEditBuffer buffer_;
  bool focused_ = false;
  double blinkStart_ = 0;  // unscaled time of the last edit or caret move
};

}  // namespace engine
