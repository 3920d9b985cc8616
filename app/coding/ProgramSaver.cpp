/*
 * Reads the current profile's stored list afresh, puts the program into it, writes the list back
 * and then raises OnSave, so listeners run only after the write.
 */
#include "app/coding/ProgramSaver.h"

#include <exception>

#include "app/coding/StoredProgramList.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeContext.h"

namespace quor {

ProgramSaver& ProgramSaver::Instance() { return engine::RuntimeContext::Current().Store().Get<ProgramSaver>(); }

bool ProgramSaver::Save(const ProgramData& program) {
  std::optional<std::string> text;
  try {
    StoredProgramList list = StoredProgramList::Read(StoredProgramList::CurrentKey());
    list.Put(program);
    text = list.Write();
  } catch (const std::exception& e) {
    engine::Log::Error("{} - saving the program", e.what());
    return false;
  }
  // No text means the write failed, so listeners are not told of it.
  if (!text) return false;
  try {
    OnSave.Raise();
  } catch (const std::exception& e) {
    engine::Log::Error("{} - a listener of the program save", e.what());
  }
  return !text->empty();
}

}  // namespace quor
