#include "app/coding/kit/WaitAll.h"

#include <utility>

namespace quor {

WaitAll::WaitAll(engine::Component& owner, std::vector<engine::Routine> routines) {
  *remaining_ = static_cast<int>(routines.size());
  for (auto& routine : routines) {
    auto started = std::make_shared<bool>(false);
    owner.StartRoutine(Counted(std::move(routine), remaining_, started));
    // A refused start (an inactive owner, logged by the engine) runs nothing and never ends, so it
    // is not waited for.
    if (!*started) --*remaining_;
  }
}

engine::Routine WaitAll::Counted(engine::Routine routine, std::shared_ptr<int> remaining,
                                 std::shared_ptr<bool> started) {
  *started = true;
  co_await std::move(routine);
  --*remaining;
}

}  // namespace quor
