#include "app/coding/ProgramDeleter.h"

#include <exception>

#include "app/coding/StoredProgramList.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeContext.h"

namespace quor {

ProgramDeleter& ProgramDeleter::Instance() { return engine::RuntimeContext::Current().Store().Get<ProgramDeleter>(); }

std::vector<ProgramData> ProgramDeleter::Delete(const ProgramData& program) {
  std::vector<ProgramData> after;
  try {
    StoredProgramList list = StoredProgramList::Read(StoredProgramList::CurrentKey());
    // An unreadable list counts as empty here: deleting from it has nothing to remove, and writing
    // would only replace the text the user may still recover.
    if (list.Empty()) return after;
    list.Remove(program.Name);
    if (!list.Write()) return after;
    after = StoredProgramList::Read(list.Key()).Programs();
  } catch (const std::exception& e) {
    engine::Log::Error("{} - deleting the program", e.what());
    return {};
  }
  try {
    OnDelete.Raise();
  } catch (const std::exception& e) {
    engine::Log::Error("{} - a listener of the program delete", e.what());
  }
  return after;
}

}  // namespace quor
