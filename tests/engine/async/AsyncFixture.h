#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/Async.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "support/FrameJournal.h"
#include "support/LogWatcher.h"

namespace async_tests {

// What happened, in order, each entry tagged with the frame it happened in ("update@3").
using Trace = testing_support::FrameJournal;

// Marks the update and late-update phases in the trace, so tests can tell where a resumption fell.
struct PhaseProbe : engine::Component {
  Trace* trace = nullptr;
  void OnUpdate() override { trace->Add("update"); }
  void OnLateUpdate() override { trace->Add("late"); }
};

// Counts its own destructions: a local of a coroutine shows when that frame is destroyed.
struct FrameGuard {
  explicit FrameGuard(int* destroyed_) : destroyed(destroyed_) {}
  FrameGuard(const FrameGuard&) = delete;
  FrameGuard& operator=(const FrameGuard&) = delete;
  ~FrameGuard() { ++*destroyed; }
  int* destroyed;
};

class AsyncTest : public ::testing::Test {
 protected:
  AsyncTest() : player(1.0 / 60.0) {}

  engine::SceneObject& MakeObject(const char* name) { return engine::CreateObject(name); }
  PhaseProbe& AddProbe() {
    auto& o = engine::CreateObject("probe");
    return o.AddComponent<PhaseProbe>([this](PhaseProbe& p) { p.trace = &trace; });
  }

  // Declared before the player, so that frames the player's end destroys may still write to them.
  Trace trace;
  int destroyed = 0;
  engine::TestPlayer player;
  testing_support::LogWatcher log;
};

}  // namespace async_tests
