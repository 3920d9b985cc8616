#pragma once

#include <memory>
#include <vector>

// The anchor of the frame benchmarks: a plain loop calling a virtual update on heap objects. Its
// definitions live in their own translation unit so the calls cannot be devirtualised.
namespace bench {

class PlainUpdatable {
 public:
  virtual ~PlainUpdatable() = default;
  virtual void Update() = 0;
};

// Objects whose update adds to a counter, each allocated on its own.
std::vector<std::unique_ptr<PlainUpdatable>> MakePlainUpdatables(int count, long& counter);
// Calls Update on every object once.
void RunPlainUpdates(const std::vector<std::unique_ptr<PlainUpdatable>>& objects);

}  // namespace bench
