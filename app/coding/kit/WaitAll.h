#pragma once

#include <memory>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/async/Waits.h"
#include "engine/scene/Component.h"

namespace quor {

// A wait object that keeps a routine waiting until every routine it started has ended. Each routine
// runs on the owner inside a wrapper that lowers the shared counter when it ends, so the counter
// outlives this object if the waiter goes first.
class WaitAll : public engine::CustomWait {
 public:
  // Starts every routine on `owner`; with no routines the wait is done at once.
  WaitAll(engine::Component& owner, std::vector<engine::Routine> routines);

  // True while a started routine still runs.
  bool KeepWaiting() override { return *remaining_ > 0; }

 private:
  static engine::Routine Counted(engine::Routine routine, std::shared_ptr<int> remaining,
                                 std::shared_ptr<bool> started);

  std::shared_ptr<int> remaining_ = std::make_shared<int>(0);
};

}  // namespace quor
