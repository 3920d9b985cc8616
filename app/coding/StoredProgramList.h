#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/coding/ProgramJson.h"

namespace quor {

// The stored program list of the current profile as one read found it: the programs, and beside
// them each stored element exactly as read, so that a save or a delete writes back what it did
// not change as it was (unknown members, odd values and all). The services of the list share it.
class StoredProgramList {
 public:
  // What the key held.
  enum class State { Absent, Readable, Unreadable };

  // The preference key of the current profile: "program_" and its id, or "program" when nobody is
  // signed in.
  static std::string CurrentKey();

  // Reads and parses the text under `key`. An unreadable text is logged (message " - " where) and
  // reads as no programs, with the state Unreadable and the text kept in `text`.
  static StoredProgramList Read(const std::string& key);

  // Puts `program` in place of the first stored program of the same name (exact comparison), or
  // appends it.
  void Put(const ProgramData& program);
  // Removes the first stored program of the same name; returns whether one was removed.
  bool Remove(const std::optional<std::string>& name);

  // Writes the list under the key and flushes the store. When the key held an unreadable text, that
  // text is first kept under a backup key (logged); when that fails nothing is written. Returns the
  // written text, or none (logged) on a failure.
  std::optional<std::string> Write();

  const std::string& Key() const { return key_; }
  State ReadState() const { return state_; }
  // The programs read, in stored order (elements that are not objects are not programs). Made on
  // first use: a save or a delete needs only the names.
  const std::vector<ProgramData>& Programs() const;
  // Whether the list holds no program.
  bool Empty() const;

 private:
  // One stored element and, when it is a program, the name it is stored under.
  struct Entry {
    ProgramJson::Json element;
    bool isProgram = false;
    std::optional<std::string> name;
  };
  static Entry EntryOf(ProgramJson::Json element);

  bool KeepUnreadableText();

  std::string key_;
  State state_ = State::Absent;
  std::string text_;
  std::vector<Entry> entries_;
  mutable std::optional<std::vector<ProgramData>> programs_;
};

}  // namespace quor
