#pragma once

#include <gtest/gtest.h>
#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "app/foundation/animation/AsyncAnimation.h"
#include "app/foundation/animation/AsyncAnimationSequence.h"
#include "engine/async/Async.h"
#include "engine/audio/RecordingAudioSink.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "support/FrameJournal.h"
#include "support/LogWatcher.h"

namespace animation_tests {

// What happened, in order, each line tagged with the frame it happened in ("end@5").
using Journal = testing_support::FrameJournal;

// A processor that writes every call into the journal under its name. Optionally it runs the
// animation itself for a number of frames.
class JournalProcessor : public Lumard::Binding::IAnimationProcessor {
 public:
  struct Status : Lumard::Binding::AnimationStatus {
    explicit Status(int r) : run(r) {}
    int run;
  };

  JournalProcessor(Journal& journal, std::string name, int overrideFrames = -1)
      : journal_(&journal), name_(std::move(name)), overrideFrames_(overrideFrames) {}

  bool OverrideAnimationRoutine() const override { return overrideFrames_ >= 0; }
  engine::Routine OverriddenAnimation(Lumard::Binding::AsyncAnimation*,
                                      std::shared_ptr<Lumard::Binding::AnimationStatus> status) override {
    return Override(journal_, name_, overrideFrames_, status != nullptr);
  }
  std::shared_ptr<Lumard::Binding::AnimationStatus> PrepareAnimationStart(Lumard::Binding::AsyncAnimation&) override {
    journal_->Add(name_ + " prepare");
    return std::make_shared<Status>(++runs_);
  }
  void SetAnimationState(Lumard::Binding::AsyncAnimation& animation,
                         const std::shared_ptr<Lumard::Binding::AnimationStatus>& status, float t) override {
    auto* own = dynamic_cast<Status*>(status.get());
    journal_->Add(fmt::format("{} set {} run {} t {}", name_, t, own ? own->run : 0, animation.t));
  }

 private:
  static engine::Routine Override(Journal* journal, std::string name, int frames, bool hadStatus) {
    journal->Add(name + " own routine" + (hadStatus ? " with status" : ""));
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
    journal->Add(name + " own routine done");
  }

  Journal* journal_;
  std::string name_;
  int overrideFrames_;
  int runs_ = 0;
};

// The target of the animations' editor-wired event listeners: persistent listeners survive the
// copies that placing an animation into a group makes.
class JournalListener : public engine::Component {
 public:
  Journal* journal = nullptr;
  void Note(std::string what) { journal->Add(what); }
};

// A component that holds animations and runs them, as a bound view does.
class Host : public engine::Component {
 public:
  Lumard::Binding::AsyncAnimationSequence sequence;
};

class AnimationTest : public ::testing::Test {
 protected:
  AnimationTest() : player(0.25) {
    sink = &engine::RecordingAudioSink::Install();
    host = &engine::CreateObject("host").AddComponent<Host>();
    listener = &engine::CreateObject("listener").AddComponent<JournalListener>([this](JournalListener& l) {
      l.journal = &journal;
    });
    target = &engine::CreateObject("target");
    player.Step();  // frame 1: the frame time is now 0.25 s
  }

  // An animation of `target` through a journal processor with events written to the journal.
  Lumard::Binding::AsyncAnimation Animation(const std::string& name, float duration, float delay = 0,
                                            int overrideFrames = -1) {
    Lumard::Binding::AsyncAnimation a;
    a.toAnimate = target;
    a.duration = duration;
    a.delay = delay;
    a.animationProcessor = std::make_shared<JournalProcessor>(journal, name, overrideFrames);
    a.onAnimationStart.AddPersistentListener(*listener, &JournalListener::Note, name + " start");
    a.onAnimationEnd.AddPersistentListener(*listener, &JournalListener::Note, name + " end");
    return a;
  }

  // Runs frames until the routine has ended, at most `maxFrames` of them (the watchdog).
  bool RunToEnd(const engine::RoutineHandle& run, int maxFrames = 200) {
    return player.StepUntil([&] { return !run.IsRunning(); }, maxFrames);
  }

  Journal journal;
  engine::TestPlayer player;
  testing_support::LogWatcher log;
  engine::RecordingAudioSink* sink = nullptr;
  Host* host = nullptr;
  JournalListener* listener = nullptr;
  engine::SceneObject* target = nullptr;
};

using Lines = std::vector<std::string>;

}  // namespace animation_tests
