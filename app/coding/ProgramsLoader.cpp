/*
 * Turns the current profile's stored text into program records, reading the store at each call and
 * keeping nothing between calls.
 */
#include "app/coding/ProgramsLoader.h"

#include "app/coding/StoredProgramList.h"
#include "engine/core/RuntimeContext.h"

namespace quor {

ProgramsLoader& ProgramsLoader::Instance() { return engine::RuntimeContext::Current().Store().Get<ProgramsLoader>(); }

std::vector<ProgramData> ProgramsLoader::Load() {
  StoredProgramList list = StoredProgramList::Read(StoredProgramList::CurrentKey());
  return list.Programs();
}

}  // namespace quor
