/*
 * Holds the lookup of the context's audio output and a sink that logs voices in start order.
 * Installing the sink fills the same store slot that AudioOutput::Current reads, so sources reach
 * it without knowing about it.
 */
#include "engine/audio/RecordingAudioSink.h"

#include "engine/core/RuntimeContext.h"

namespace engine {

AudioOutput& AudioOutput::Current() {
  ContextStore& store = RuntimeContext::Current().Store();
  if (AudioOutput* found = store.Find<AudioOutput>()) return *found;
  auto silent = std::make_shared<SilentAudioOutput>();
  // The reference is taken before the move empties the pointer; the store then keeps the object
  // alive.
  AudioOutput& ref = *silent;
  store.Set<AudioOutput>(std::move(silent));
  return ref;
}

RecordingAudioSink& RecordingAudioSink::Install() {
  auto made = std::make_shared<RecordingAudioSink>();
  RecordingAudioSink& ref = *made;
  RuntimeContext::Current().Store().Set<AudioOutput>(std::move(made));
  return ref;
}

void RecordingAudioSink::Start(const AudioVoice& voice) { played_.push_back({voice, std::nullopt, {}}); }

void RecordingAudioSink::Stop(uint64_t voiceId, double time) {
  // The first stop time wins; repeated stops and unknown ids change nothing.
  if (Entry* e = Find(voiceId); e && !e->stoppedAt) e->stoppedAt = time;
}

void RecordingAudioSink::SetVolume(uint64_t voiceId, float volume) {
  if (Entry* e = Find(voiceId)) e->volumeChanges.push_back(volume);
}

std::vector<std::string> RecordingAudioSink::ClipNames() const {
  std::vector<std::string> out;
  // A voice without a clip adds an empty name, so indexes match Played().
  for (const auto& e : played_) out.push_back(e.voice.clip ? e.voice.clip->Name() : std::string());
  return out;
}

RecordingAudioSink::Entry* RecordingAudioSink::Find(uint64_t voiceId) {
  for (auto& e : played_)
    if (e.voice.id == voiceId) return &e;
  return nullptr;
}

}  // namespace engine
