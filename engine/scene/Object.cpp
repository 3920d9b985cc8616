#include "engine/scene/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> nextId{1};
}

Object::Object() : life_(std::make_shared<Liveness>()), id_(nextId++) {}

Object::~Object() { life_->alive = false; }

uint64_t Object::NextInstanceId() { return nextId.load(); }

}  // namespace engine
