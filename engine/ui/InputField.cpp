/*
 * Edits text in a TextEditBuffer, which applies the content type, limit and line rules, and copies
 * what it accepts back to fields.text before the label is refreshed and listeners hear of it.
 * Focus arriving through the event system leads to ActivateInputField, which sets focused_ and
 * opens the soft keyboard. While focused_ is set, OnUpdateSelected passes the frame's key events
 * to HandleKey and refreshes the caret. Editing ends only in DeactivateInputField, whether by key,
 * lost focus, disabling or lost interactability, so the keyboard closes and onEndEdit fires once
 * per edit.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/RuntimeContext.h"
#include "engine/core/Time.h"
#include "engine/input/Keyboard.h"
#include "engine/input/SoftKeyboard.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ITextLabel.h"
#include "engine/ui/RichTextLabel.h"

namespace engine {

namespace {

// Password shares the default layout with Standard; what sets it apart is the secure flag that
// ActivateInputField puts in the request. The return after the switch covers values outside the
// enum.
SoftKeyboardType KeyboardFor(InputContentType type) {
  switch (type) {
    case InputContentType::IntegerNumber: return SoftKeyboardType::NumberPad;
    case InputContentType::DecimalNumber: return SoftKeyboardType::DecimalPad;
    case InputContentType::Alphanumeric: return SoftKeyboardType::AsciiCapable;
    case InputContentType::Name: return SoftKeyboardType::NamePhonePad;
    case InputContentType::EmailAddress: return SoftKeyboardType::EmailAddress;
    case InputContentType::Standard:
    case InputContentType::Password: return SoftKeyboardType::Default;
  }
  return SoftKeyboardType::Default;
}

}  // namespace

void InputField::CharacterLimit(int limit) {
  // Negative limits are stored as 0, so -5 reads back as 0.
  fields.characterLimit = limit > 0 ? limit : 0;
  ApplySettings();
}

void InputField::ContentType(InputContentType type) {
  fields.contentType = type;
  ApplySettings();
}

void InputField::LineType(InputLineType type) {
  fields.lineType = type;
  ApplySettings();
}

void InputField::AsteriskChar(char32_t mask) {
  // A mask must be a visible scalar value; anything else keeps the old one.
  if (mask < 0x20 || mask > 0x10FFFF || (mask >= 0xD800 && mask <= 0xDFFF)) return;
  fields.asteriskChar = mask;
  UpdateLabel();
}

void InputField::TextComponent(Component* label) {
  if (label && !dynamic_cast<ITextLabel*>(label)) {
    Log::Error("InputField \"{}\": the text component must be a text label; it is left unset.", Name());
    label = nullptr;
  }
  fields.textComponent = label;
  UpdateLabel();
}

void InputField::Placeholder(Graphic* placeholder) {
  fields.placeholder = placeholder;
  UpdateLabel();
}

ITextLabel* InputField::Label() const { return dynamic_cast<ITextLabel*>(fields.textComponent.Get()); }

// The caret shows in the first half of each blink period: at 0.85 blinks per second a period lasts
// about 1.18 s, of which 0.59 s is visible. A zero, negative, NaN or infinite rate keeps it
// steadily on. Unscaled time keeps it blinking while the game is paused.
bool InputField::CaretOn() const {
  if (!(fields.caretBlinkRate > 0) || !std::isfinite(fields.caretBlinkRate)) return true;
  double phase = std::fmod((Time::UnscaledTime() - blinkStart_) * fields.caretBlinkRate, 1.0);
  return phase < 0.5;
}

void InputField::RestartBlink() { blinkStart_ = Time::UnscaledTime(); }

void InputField::ApplySettings() {
  // Typed text is shown as typed: angle brackets on the label are text, never tags.
  if (auto* rich = dynamic_cast<RichTextLabel*>(fields.textComponent.Get())) rich->RichText(false);
  // Changing the rules re-checks the text under them; what they refuse now is dropped.
  buffer_.CharacterLimit(fields.characterLimit);
  buffer_.ContentType(fields.contentType);
  buffer_.LineType(fields.lineType);
  std::string before = buffer_.Text();
  // Fed from fields.text, not from the buffer's own text, so this is also how text copied in by
  // CopyEditorFields reaches the buffer.
  buffer_.SetText(fields.text);
  fields.text = buffer_.Text();
  if (fields.text != before) TextChanged(true);
  UpdateLabel();
}

void InputField::SetText(const std::string& text, bool notify) {
  std::string before = fields.text;
  buffer_.SetText(text);
  fields.text = buffer_.Text();
  // While the user is editing, the caret stays where the buffer left it; otherwise it goes to the
  // end of the new text.
  if (!focused_) buffer_.MoveEnd(false);
  if (fields.text != before)
    TextChanged(notify);
  else
    UpdateLabel();
}

void InputField::TextChanged(bool notify) {
  // The label comes first, so a listener that reads it already sees the new text.
  UpdateLabel();
  if (notify) onValueChanged.Invoke(fields.text);
}

std::string InputField::DisplayText() const { return buffer_.DisplayText(fields.asteriskChar); }

void InputField::UpdateLabel() {
  if (ITextLabel* label = Label()) {
    std::string shown = DisplayText();
    // Written only on a difference, because this runs every frame while editing.
    if (label->Text() != shown) label->Text(shown);
  }
  if (auto* rich = dynamic_cast<RichTextLabel*>(fields.textComponent.Get())) {
    if (focused_) {
      RichTextLabel::CaretOverlay overlay;
      // Caret and anchor index the real text, while the label shows the display text, which may be
      // masked; DisplayIndex converts between the two.
      overlay.caret = buffer_.DisplayIndex(buffer_.Caret());
      overlay.anchor = buffer_.DisplayIndex(buffer_.Anchor());
      overlay.caretVisible = CaretOn();
      overlay.caretColor = fields.caretColor;
      overlay.selectionColor = fields.selectionColor;
      rich->ShowCaret(overlay);
    } else {
      rich->HideCaret();
    }
  }
  if (Graphic* placeholder = fields.placeholder.Get()) {
    bool show = fields.text.empty();
    if (placeholder->Enabled() != show) {
      placeholder->Enabled(show);
      placeholder->SetVisualDirty();
    }
  }
}

// Usually runs twice for one activation. The first call finds another object selected, moves the
// selection here and returns; OnSelect then calls it again, and that second call starts editing.
// Without an event system the first call starts editing directly.
void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  EventSystem* system = EventSystem::Current();
  if (system && system->CurrentSelectedGameObject() != &GetSceneObject()) {
    // Taking the focus comes back here through OnSelect; a refused move leaves the field as it is.
    system->SetSelectedGameObject(&GetSceneObject());
    return;
  }
  if (focused_) return;
  focused_ = true;
  buffer_.MoveEnd(false);
  RestartBlink();
  SoftKeyboardRequest request;
  request.type = KeyboardFor(fields.contentType);
  request.multiline = fields.lineType != InputLineType::SingleLine;
  request.secure = fields.contentType == InputContentType::Password;
  request.text = fields.text;
  SoftKeyboard::Get().Open(request);
  UpdateLabel();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before anything else, so a listener of onEndEdit that disables or deselects the field
  // finds editing already over and the event is not raised twice.
  focused_ = false;
  buffer_.SetCaret(buffer_.Caret());
  SoftKeyboard::Get().Close();
  UpdateLabel();
  onEndEdit.Invoke(fields.text);
}

void InputField::OnSelect(BaseEventData& eventData) {
  Selectable::OnSelect(eventData);
  ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
  DeactivateInputField();
  Selectable::OnDeselect(eventData);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
  // Must come before the caret is placed, since starting an edit moves the caret to the end.
  ActivateInputField();
  // A tap on the text puts the caret where it landed.
  auto* rich = dynamic_cast<RichTextLabel*>(fields.textComponent.Get());
  if (!focused_ || !rich) return;
  buffer_.SetCaret(buffer_.TextIndex(rich->GetCaretIndexAt(eventData.position)));
  RestartBlink();
  UpdateLabel();
}

void InputField::OnSubmit(BaseEventData& eventData) {
  if (focused_ || !IsInteractable()) return;
  eventData.Use();
  ActivateInputField();
}

void InputField::OnUpdateSelected(BaseEventData& eventData) {
  if (!focused_) return;
  // A field that stopped being usable while edited stops editing.
  if (!IsInteractable()) {
    DeactivateInputField();
    return;
  }
  eventData.Use();
  Keyboard* keyboard = RuntimeContext::Current().Store().Find<Keyboard>();
  if (!keyboard) return;
  // Copied: a change handler may type into the keyboard's source, which does not touch this frame.
  std::vector<KeyboardEvent> events = keyboard->Events();
  // Caret, anchor and text are remembered from before the keys, to tell afterwards whether
  // anything moved or changed.
  const int caret = buffer_.Caret(), anchor = buffer_.Anchor();
  const std::string text = fields.text;
  for (const KeyboardEvent& e : events)
    if (!HandleKey(e)) break;
  // A key or a listener may have ended editing; DeactivateInputField has then already refreshed
  // the label.
  if (!focused_) return;
  // Typing and caret moves show the caret at once; the blink starts over.
  if (caret != buffer_.Caret() || anchor != buffer_.Anchor() || text != fields.text) RestartBlink();
  // Needed even in a frame without keys, as this is what turns the caret on and off during its
  // blink.
  UpdateLabel();
}

bool InputField::HandleKey(const KeyboardEvent& e) {
  // Copies the buffer back to fields.text before raising onValueChanged. A key that changed
  // nothing, such as text the buffer refused, raises no event.
  auto edited = [&](bool didChange) {
    if (!didChange) return;
    fields.text = buffer_.Text();
    TextChanged(true);
  };
  if (e.type == KeyboardEvent::Type::Text) {
    edited(buffer_.Insert(e.text));
    // False if an onValueChanged listener ended editing, for instance by disabling the field; the
    // rest of the frame's keys are then dropped.
    return focused_;
  }
  if (e.type != KeyboardEvent::Type::KeyDown) return true;
  bool shift = e.HasShift();
  bool word = e.HasShortcutModifier();
  switch (e.key) {
    case KeyCode::Backspace: edited(buffer_.Backspace(word)); break;
    case KeyCode::Delete: edited(buffer_.Delete(word)); break;
    case KeyCode::LeftArrow: buffer_.MoveLeft(shift, word); break;
    case KeyCode::RightArrow: buffer_.MoveRight(shift, word); break;
    case KeyCode::Home:
    case KeyCode::UpArrow: buffer_.MoveHome(shift); break;
    case KeyCode::End:
    case KeyCode::DownArrow: buffer_.MoveEnd(shift); break;
    case KeyCode::A:
      if (word) buffer_.SelectAll();
      break;
    case KeyCode::Return:
    case KeyCode::KeypadEnter:
      // Only MultiLineNewline turns Enter into text. With the other line types it raises onSubmit,
      // then onEndEdit through DeactivateInputField.
      if (fields.lineType == InputLineType::MultiLineNewline) {
        edited(buffer_.Insert("\n"));
        break;
      }
      onSubmit.Invoke(fields.text);
      DeactivateInputField();
      return false;
    case KeyCode::Escape:
      // The back key closes the keyboard and keeps what was typed, as phones do.
      DeactivateInputField();
      return false;
    // Stops the key loop even when there is no other field to go to, so keys after Tab in the same
    // frame are not typed here.
    case KeyCode::Tab: MoveFocus(shift); return false;
    default: break;
  }
  return focused_;
}

void InputField::MoveFocus(bool backwards) {
  Canvas* canvas = nullptr;
  // The walk continues to the top of the hierarchy, so the outermost canvas found decides which
  // fields Tab goes through.
  for (Transform* t = &GetTransform(); t; t = t->Parent())
    if (auto* c = t->GetSceneObject().GetComponent<Canvas>()) canvas = c->RootCanvas();
  if (!canvas) return;
  std::vector<InputField*> all = canvas->GetComponentsInChildren<InputField>();
  std::vector<InputField*> usable;
  // This field is kept even when not interactable, because its position in the list is where the
  // step starts.
  for (InputField* f : all)
    if (f == this || f->IsInteractable()) usable.push_back(f);
  auto it = std::find(usable.begin(), usable.end(), this);
  if (usable.size() < 2 || it == usable.end()) return;
  auto index = static_cast<size_t>(it - usable.begin());
  // Wraps at both ends: with three fields, going back from index 0 gives (0 + 3 - 1) % 3 = 2, and
  // going forward from 2 gives 0. Adding the size before subtracting keeps the unsigned index from
  // underflowing.
  size_t next = backwards ? (index + usable.size() - 1) % usable.size() : (index + 1) % usable.size();
  // Selecting the other field deselects this one, and OnDeselect ends the edit here.
  usable[next]->ActivateInputField();
}

void InputField::OnCreate() {
  Selectable::OnCreate();
  // Repeats the setter's check, since CopyEditorFields assigns the component without going through
  // the setter.
  if (fields.textComponent && !Label()) {
    Log::Error("InputField \"{}\": the text component must be a text label; it is left unset.", Name());
    fields.textComponent = nullptr;
  }
  ApplySettings();
  buffer_.MoveEnd(false);
}

void InputField::OnDisable() {
  // Ends the edit before the base class disables the field, so a disabled field does not leave the
  // soft keyboard open.
  DeactivateInputField();
  Selectable::OnDisable();
}

// Copies settings and listeners but not the buffer, focus or blink state; the buffer takes up the
// copied values when ApplySettings next runs, as it does in OnCreate.
void InputField::CopyEditorFields(const Component& source) {
  Selectable::CopyEditorFields(source);
  const auto& other = static_cast<const InputField&>(source);
  fields = other.fields;
  onValueChanged = other.onValueChanged;
  onEndEdit = other.onEndEdit;
  onSubmit = other.onSubmit;
}

}  // namespace engine
