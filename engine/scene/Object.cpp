#include "engine/scene/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> nextId{1};
}

Object::Object() {
  auto record = std::make_shared<detail::ObjectRecord>();
  record->id = nextId++;
  record_ = record.get();
  record_->self = std::move(record);
}

Object::~Object() {
  record_->alive = false;
  // Weak handles may keep the record for longer; the object's own hold ends here.
  std::shared_ptr<Liveness> own = std::move(record_->self);
}

uint64_t Object::NextInstanceId() { return nextId.load(); }

}  // namespace engine
