#pragma once

#include <string>

#include "engine/events/Event.h"

namespace engine {

// The keys an on-screen keyboard offers for a field.
enum class SoftKeyboardType { Default, NumberPad, DecimalPad, EmailAddress, NamePhonePad, AsciiCapable };

// What a field asks of the on-screen keyboard when it starts editing.
struct SoftKeyboardRequest {
  SoftKeyboardType type = SoftKeyboardType::Default;
  bool multiline = false;
  bool secure = false;  // a password: no suggestions, no learning
  std::string text;     // the field's text when editing began
};

// The phone's on-screen keyboard, one per runtime context (a slot of its store). Input fields open
// it when they start editing and close it when they stop; a platform that has one listens to the two
// events and shows or hides it. On the desktop nothing is shown, but the events are raised all the
// same as focus moves, so the app's reactions (panels moving out of the keyboard's way) run there too.
class SoftKeyboard {
 public:
  // The current context's soft keyboard.
  static SoftKeyboard& Get();

  bool IsVisible() const { return visible_; }
  // The request of the field that opened the keyboard last.
  const SoftKeyboardRequest& Request() const { return request_; }

  // Shows the keyboard for a field (again, when it is shown, with the new field's request); raises Opened.
  void Open(const SoftKeyboardRequest& request);
  // Hides the keyboard; raises Closed when it was shown.
  void Close();

  Event<const SoftKeyboardRequest&> Opened;
  Event<> Closed;

 private:
  bool visible_ = false;
  SoftKeyboardRequest request_;
};

}  // namespace engine
