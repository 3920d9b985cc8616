#pragma once

#include <string>

namespace engine {

// What an input field accepts.
enum class InputContentType {
  Standard,       // any text
  IntegerNumber,  // digits with an optional leading minus
  DecimalNumber,  // the same with one decimal point
  Alphanumeric,   // ASCII letters and digits
  Name,           // letters, single spaces and one apostrophe; words start with a capital
  EmailAddress,   // the characters of an address, one @, no two dots in a row
  Password,       // any text, shown masked
};

// Whether an input field takes several lines, and what Enter does.
enum class InputLineType {
  SingleLine,        // Enter submits; line breaks are never entered
  MultiLineSubmit,   // text may wrap, Enter submits
  MultiLineNewline,  // Enter starts a new line
};

// The text being edited in an input field, with its caret and selection, and the rules of what may
// be entered. Positions count UTF-16 units (as the character limit does) and never fall inside a
// surrogate pair; the caret is the selection's moving end and the anchor its fixed end. Text comes
// in and goes out as UTF-8; bytes that are not valid UTF-8 are dropped.
class TextEditBuffer {
 public:
  // The text as UTF-8.
  std::string Text() const;
  // Replaces the text (the entry rules and the limit apply, as if it were typed); keeps the caret
  // where it was when it still fits, else at the end.
  void SetText(const std::string& text);
  // The length in UTF-16 units.
  int Length() const { return static_cast<int>(text_.size()); }

  int CharacterLimit() const { return characterLimit_; }
  // Sets the limit in UTF-16 units (0 or less: none); longer text is cut at the limit.
  void CharacterLimit(int limit);
  InputContentType ContentType() const { return contentType_; }
  void ContentType(InputContentType type) { contentType_ = type; }
  InputLineType LineType() const { return lineType_; }
  void LineType(InputLineType type) { lineType_ = type; }

  // A position of the text as a position of the shown text (a password shows one mask character
  // per character), and back.
  int DisplayIndex(int index) const;
  int TextIndex(int displayIndex) const;

  int Caret() const { return caret_; }
  int Anchor() const { return anchor_; }
  bool HasSelection() const { return caret_ != anchor_; }
  // Moves the caret (clamped, moved off a surrogate pair's middle); without `extend` the selection
  // collapses onto it.
  void SetCaret(int position, bool extend = false);
  void SetSelection(int anchor, int caret);
  void SelectAll() { SetSelection(0, Length()); }

  // Replaces the selection with typed text; characters the content type refuses and those past the
  // limit are dropped. Returns whether the text changed.
  bool Insert(const std::string& text);
  // Deletes the selection, or the character (the word with `word`) before the caret.
  bool Backspace(bool word = false);
  // Deletes the selection, or the character (the word with `word`) after the caret.
  bool Delete(bool word = false);
  // Caret movements; `extend` grows the selection, `word` jumps over whole words.
  void MoveLeft(bool extend, bool word);
  void MoveRight(bool extend, bool word);
  void MoveHome(bool extend) { SetCaret(0, extend); }
  void MoveEnd(bool extend) { SetCaret(Length(), extend); }

  // The text as shown: a password's characters each become `mask`, other text as it is (UTF-8).
  std::string DisplayText(char32_t mask) const;

 private:
  // The character to enter for `ch` typed at `pos`, or 0 when it is refused.
  char32_t Validate(char32_t ch, int pos) const;
  bool DeleteSelection();
  int PreviousBoundary(int pos, bool word) const;
  int NextBoundary(int pos, bool word) const;
  int Snap(int pos) const;

  std::u16string text_;
  int caret_ = 0;
  int anchor_ = 0;
  int characterLimit_ = 0;
  InputContentType contentType_ = InputContentType::Standard;
  InputLineType lineType_ = InputLineType::SingleLine;
};

}  // namespace engine
