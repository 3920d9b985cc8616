/*
 * Holds an input field's text as UTF-16 units and edits it around a caret and an anchor. Text
 * coming in is decoded from UTF-8 one code point at a time, passed through the content type's
 * rules, turned into one or two units and put in at the caret. Moving and deleting share the same
 * boundary search, so a deletion removes exactly what the matching caret movement would cross.
 * Positions set from outside are clamped and kept out of surrogate pairs, which lets the erasing
 * code cut at the caret without further checks.
 */
#include "engine/ui/TextEditBuffer.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
// Besides the ASCII blanks, the ideographic space (0x3000) and the no-break space (0xA0) separate
// words.
bool IsSpace(char16_t c) { return c == ' ' || c == '\n' || c == '\t' || c == 0x3000 || c == 0xA0; }
// Letters beyond ASCII count as letters: names and words in any script are accepted.
bool IsLetter(char32_t c) { return IsAsciiLetter(c) || (c >= 0xC0 && c != 0xD7 && c != 0xF7); }

// Decodes UTF-8, dropping bytes that do not form a valid, shortest-form scalar value.
std::vector<char32_t> DecodeUtf8(const std::string& s) {
  std::vector<char32_t> out;
  size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the number of continuation bytes. A stray continuation byte
    // such as 0x80, or 0xF8 and above, matches no pattern and gives -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0) {
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload: 0x1F for one extra byte, 0x0F for two, 0x07 for
    // three.
    char32_t cp = extra == 0 ? b : static_cast<char32_t>(b & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if (i + static_cast<size_t>(k) >= s.size()) {
        ok = false;
        break;
      }
      auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((c >> 6) != 2) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (c & 0x3F);
    }
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms (C0 80 decodes to 0, below the two-byte minimum 0x80), values past
    // Unicode's end and encoded surrogates.
    if (ok && (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (ok) {
      out.push_back(cp);
      i += static_cast<size_t>(extra) + 1;
    } else {
      // Skips just the lead byte, so what follows a broken sequence is still read: E2 41 loses E2
      // and keeps "A".
      ++i;
    }
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// U+1F600 leaves v = 0xF600, whose upper bits give 0xD83D and whose lower ten give 0xDE00.
std::u16string ToUtf16(char32_t cp) {
  if (cp < 0x10000) return std::u16string(1, static_cast<char16_t>(cp));
  char32_t v = cp - 0x10000;
  return {static_cast<char16_t>(0xD800 + (v >> 10)), static_cast<char16_t>(0xDC00 + (v & 0x3FF))};
}

}  // namespace

std::string TextEditBuffer::Text() const {
  std::string out;
  for (size_t i = 0; i < text_.size(); ++i) {
    char16_t c = text_[i];
    if (IsHighSurrogate(c) && i + 1 < text_.size() && IsLowSurrogate(text_[i + 1])) {
      // Joins the pair again: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
      AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text_[i + 1] - 0xDC00));
      ++i;
    } else {
      AppendUtf8(out, c);
    }
  }
  return out;
}

// A pair counts once because its low half is skipped: with "a" and one emoji, index 3 is shown
// position 2.
int TextEditBuffer::DisplayIndex(int index) const {
  if (contentType_ != InputContentType::Password) return index;
  int shown = 0;
  for (int i = 0; i < index && i < Length(); ++i)
    if (!IsLowSurrogate(text_[static_cast<size_t>(i)])) ++shown;
  return shown;
}

// The inverse of DisplayIndex: each shown mask steps over one unit, or two for a pair, so the
// result never lands inside one.
int TextEditBuffer::TextIndex(int displayIndex) const {
  if (contentType_ != InputContentType::Password) return std::clamp(displayIndex, 0, Length());
  int i = 0;
  for (int shown = 0; shown < displayIndex && i < Length(); ++shown) {
    ++i;
    if (i < Length() && IsLowSurrogate(text_[static_cast<size_t>(i)])) ++i;
  }
  return i;
}

std::string TextEditBuffer::DisplayText(char32_t mask) const {
  if (contentType_ != InputContentType::Password) return Text();
  std::string out;
  for (size_t i = 0; i < text_.size(); ++i)
    if (!IsLowSurrogate(text_[i])) AppendUtf8(out, mask);
  return out;
}

void TextEditBuffer::SetText(const std::string& text) {
  int caret = caret_;
  text_.clear();
  // Both ends go to 0 along with the text, so that Insert finds no selection to delete and
  // validates from an empty field.
  caret_ = anchor_ = 0;
  Insert(text);
  caret_ = anchor_ = std::min(caret, Length());
  // The old caret may fall in the middle of a pair of the new text.
  caret_ = anchor_ = Snap(caret_);
}

void TextEditBuffer::CharacterLimit(int limit) {
  characterLimit_ = limit > 0 ? limit : 0;
  if (characterLimit_ > 0 && Length() > characterLimit_) {
    text_.resize(static_cast<size_t>(characterLimit_));
    // The cut may split a pair: a limit of 3 on "ab" plus an emoji leaves a lone high half, which
    // goes too, for a length of 2.
    if (!text_.empty() && IsHighSurrogate(text_.back())) text_.pop_back();
    // Brings both ends back inside the shortened text.
    SetSelection(anchor_, caret_);
  }
}

int TextEditBuffer::Snap(int pos) const {
  pos = std::clamp(pos, 0, Length());
  if (pos > 0 && pos < Length() && IsLowSurrogate(text_[static_cast<size_t>(pos)]) &&
      IsHighSurrogate(text_[static_cast<size_t>(pos - 1)]))
    --pos;
  return pos;
}

void TextEditBuffer::SetCaret(int position, bool extend) {
  caret_ = Snap(position);
  if (!extend) anchor_ = caret_;
}

void TextEditBuffer::SetSelection(int anchor, int caret) {
  anchor_ = Snap(anchor);
  caret_ = Snap(caret);
}

// Judges one character against the text as it stands, with `pos` the place it would take. The
// result may differ from `ch`, since names have their case adjusted.
char32_t TextEditBuffer::Validate(char32_t ch, int pos) const {
  bool multiline = lineType_ == InputLineType::MultiLineNewline;
  if (ch == '\r') return 0;
  if (ch == '\n') return multiline && contentType_ == InputContentType::Standard ? ch : 0;
  if (ch < 0x20 || ch == 0x7F) return 0;
  auto at = [&](int i) -> char16_t { return i >= 0 && i < Length() ? text_[static_cast<size_t>(i)] : u'\0'; };
  bool hasChar = false;
  switch (contentType_) {
    case InputContentType::Standard:
    case InputContentType::Password: return ch;
    case InputContentType::IntegerNumber:
    case InputContentType::DecimalNumber: {
      // Nothing may go in front of an existing minus, which has to stay first.
      bool beforeMinus = pos == 0 && at(0) == u'-';
      if (beforeMinus) return 0;
      if (IsDigit(ch)) return ch;
      if (ch == '-' && pos == 0) return ch;
      if (ch == '.' && contentType_ == InputContentType::DecimalNumber) {
        // Searches the whole text, as a second point is refused on either side of the first.
        hasChar = text_.find(u'.') != std::u16string::npos;
        return hasChar ? 0 : ch;
      }
      return 0;
    }
    case InputContentType::Alphanumeric: return IsAsciiLetter(ch) || IsDigit(ch) ? ch : 0;
    case InputContentType::Name: {
      char16_t prev = at(pos - 1);
      char16_t next = at(pos);
      bool prevBreak = pos == 0 || prev == u' ' || prev == u'\'';
      if (IsLetter(ch)) {
        // Words start with a capital and go on in small letters (ASCII letters only).
        if (ch >= 'a' && ch <= 'z' && (pos == 0 || prev == u' ')) return ch - 'a' + 'A';
        // A capital after an apostrophe is kept, so "O'Brien" stays as typed, while "McDonald"
        // becomes "Mcdonald".
        if (ch >= 'A' && ch <= 'Z' && !prevBreak) return ch - 'A' + 'a';
        return ch;
      }
      bool nextBreak = next == u' ' || next == u'\'';
      if (ch == '\'') {
        hasChar = text_.find(u'\'') != std::u16string::npos;
        return !hasChar && !prevBreak && !nextBreak ? ch : 0;
      }
      // Refused at the start and beside another space or an apostrophe, on either side.
      if (ch == ' ') return !prevBreak && !nextBreak ? ch : 0;
      return 0;
    }
    case InputContentType::EmailAddress: {
      if (IsAsciiLetter(ch) || IsDigit(ch)) return ch;
      if (ch == '@') return text_.find(u'@') == std::u16string::npos ? ch : 0;
      static constexpr std::u16string_view kSpecial = u"!#$%&'*+-/=?^_`{|}~";
      // The range test comes before the narrowing cast, which would otherwise turn U+10021 into
      // "!".
      if (ch < 0x80 && kSpecial.find(static_cast<char16_t>(ch)) != std::u16string_view::npos) return ch;
      // A dot may not come first or touch another dot.
      if (ch == '.') return pos > 0 && at(pos - 1) != u'.' && at(pos) != u'.' ? ch : 0;
      return 0;
    }
  }
  return 0;
}

bool TextEditBuffer::DeleteSelection() {
  if (!HasSelection()) return false;
  int from = std::min(caret_, anchor_);
  int to = std::max(caret_, anchor_);
  text_.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
  caret_ = anchor_ = from;
  return true;
}

bool TextEditBuffer::Insert(const std::string& text) {
  // The selection goes first, so its characters no longer count: a selected "." can be replaced by
  // a new one, and its length is free for the limit. Its removal counts as a change even if all
  // the new text is refused.
  bool changed = DeleteSelection();
  for (char32_t cp : DecodeUtf8(text)) {
    char32_t ch = Validate(cp, caret_);
    if (ch == 0) continue;
    std::u16string units = ToUtf16(ch);
    // Stops at the first character that does not fit, so a shorter one after it is not moved up:
    // with a limit of 3 and "ab" entered, an emoji ends the insertion.
    if (characterLimit_ > 0 && Length() + static_cast<int>(units.size()) > characterLimit_) break;
    text_.insert(static_cast<size_t>(caret_), units);
    caret_ += static_cast<int>(units.size());
    anchor_ = caret_;
    changed = true;
  }
  return changed;
}

// By word, skips the spaces before `pos` and then the word: from the end of "ab cd " (6) to 3. A
// word stop lies beside a space or at the start, so it cannot split a pair.
int TextEditBuffer::PreviousBoundary(int pos, bool word) const {
  if (pos <= 0) return 0;
  if (!word) return Snap(pos - 1);
  while (pos > 0 && IsSpace(text_[static_cast<size_t>(pos - 1)])) --pos;
  while (pos > 0 && !IsSpace(text_[static_cast<size_t>(pos - 1)])) --pos;
  return pos;
}

// By word, skips the rest of the word and then the spaces, landing on the next word's start: from
// 0 to 3 in "ab cd".
int TextEditBuffer::NextBoundary(int pos, bool word) const {
  if (pos >= Length()) return Length();
  if (!word) {
    int next = pos + 1;
    if (next < Length() && IsLowSurrogate(text_[static_cast<size_t>(next)])) ++next;
    return next;
  }
  while (pos < Length() && !IsSpace(text_[static_cast<size_t>(pos)])) ++pos;
  while (pos < Length() && IsSpace(text_[static_cast<size_t>(pos)])) ++pos;
  return pos;
}

bool TextEditBuffer::Backspace(bool word) {
  if (DeleteSelection()) return true;
  int from = PreviousBoundary(caret_, word);
  // At the start of the text there is nothing to delete.
  if (from == caret_) return false;
  text_.erase(static_cast<size_t>(from), static_cast<size_t>(caret_ - from));
  caret_ = anchor_ = from;
  return true;
}

bool TextEditBuffer::Delete(bool word) {
  if (DeleteSelection()) return true;
  int to = NextBoundary(caret_, word);
  if (to == caret_) return false;
  text_.erase(static_cast<size_t>(caret_), static_cast<size_t>(to - caret_));
  // The caret stays put, and the anchor already equals it since no selection was left.
  return true;
}

void TextEditBuffer::MoveLeft(bool extend, bool word) {
  // Without `extend`, a selection collapses to its left edge and the caret goes no further,
  // whatever `word` says.
  if (HasSelection() && !extend) {
    SetCaret(std::min(caret_, anchor_));
    return;
  }
  SetCaret(PreviousBoundary(caret_, word), extend);
}

void TextEditBuffer::MoveRight(bool extend, bool word) {
  // The mirror of MoveLeft: the selection collapses to its right edge.
  if (HasSelection() && !extend) {
    SetCaret(std::max(caret_, anchor_));
    return;
  }
  SetCaret(NextBoundary(caret_, word), extend);
}

}  // namespace engine
