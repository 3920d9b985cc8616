/*
 * Builds separately allocated objects that all add to one caller-owned counter, so a pass over
 * 1000 of them raises it by 1000.
 */
#include "bench/PlainUpdateLoop.h"

namespace bench {

namespace {

class Counting final : public PlainUpdatable {
 public:
  explicit Counting(long& counter) : counter_(counter) {}
  void Update() override { ++counter_; }

 private:
  // Held by reference, so the caller's counter must outlive the objects.
  long& counter_;
};

}  // namespace

std::vector<std::unique_ptr<PlainUpdatable>> MakePlainUpdatables(int count, long& counter) {
  std::vector<std::unique_ptr<PlainUpdatable>> out;
  // Needs a count of zero or more, as a negative one converts to a huge size and reserve throws.
  out.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) out.push_back(std::make_unique<Counting>(counter));
  return out;
}

void RunPlainUpdates(const std::vector<std::unique_ptr<PlainUpdatable>>& objects) {
  for (const auto& o : objects) o->Update();
}

}  // namespace bench
