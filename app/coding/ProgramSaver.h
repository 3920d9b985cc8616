#pragma once

#include "app/coding/ProgramData.h"
#include "engine/events/Event.h"

namespace quor {

// Writes one program into the current profile's stored list.
class ProgramSaver {
 public:
  static constexpr const char* PROGRAM_KEY = "program";

  // The one saver of the runtime context, made on first use.
  static ProgramSaver& Instance();

  // Stores `program` in place of the stored program of the same name, or at the end; the other
  // programs are written back as they were read. A stored text that cannot be read is kept under a
  // backup key first. Raises OnSave and returns true when a non-blank text was written; false
  // (logged, no event) on any failure.
  bool Save(const ProgramData& program);

  // Raised after every successful save. A handler's exception is logged and does not undo the save.
  engine::Event<> OnSave;
};

}  // namespace quor
