/*
 * Keeps a record of each voice a source starts and judges by engine time, not by asking the
 * output, whether it still sounds. Play and PlayOneShot build voices from the current fields and
 * hand them to the context's output; later queries and stops test those stored voices through
 * Sounding. An ended main voice may stay stored, so its presence alone doesn't mean sound.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RuntimeContext.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
// Voice ids are counted per runtime context, so every test sees the same ids.
struct VoiceIds {
  // Starting at 1 keeps ids apart from 0, the default id of an AudioVoice.
  uint64_t next = 1;
};
}  // namespace

uint64_t AudioOutput::NewVoiceId() { return RuntimeContext::Current().Store().Get<VoiceIds>().next++; }

double AudioSource::Now() { return Time::TimeSinceStart(); }

void AudioSource::Volume(float volume) {
  fields.volume = std::clamp(volume, 0.0f, 1.0f);
  // Only a sounding main voice is updated; one-shots keep the volume they started with.
  if (main_ && Sounding(*main_, Now())) {
    main_->volume = fields.volume;
    AudioOutput::Current().SetVolume(main_->id, fields.volume);
  }
}

void AudioSource::SpatialBlend(float blend) { fields.spatialBlend = std::clamp(blend, 0.0f, 1.0f); }

AudioVoice AudioSource::MakeVoice(const std::shared_ptr<AudioClip>& clip, float volume, bool loop, bool oneShot) const {
  AudioVoice v;
  v.id = AudioOutput::NewVoiceId();
  v.clip = clip;
  v.sourceName = Name();
  v.volume = volume;
  v.spatialBlend = fields.spatialBlend;
  v.loop = loop;
  v.oneShot = oneShot;
  v.startTime = Now();
  return v;
}

void AudioSource::Play() {
  if (!fields.clip || !IsActiveAndEnabled()) return;
  AudioOutput& out = AudioOutput::Current();
  if (main_ && Sounding(*main_, Now())) out.Stop(main_->id, Now());
  main_ = MakeVoice(fields.clip, fields.volume, fields.loop, false);
  out.Start(*main_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!clip || !IsActiveAndEnabled()) return;
  double now = Now();
  // Voices that ended are dropped here, so the list stays as long as what sounds.
  std::erase_if(oneShots_, [&](const AudioVoice& v) { return !Sounding(v, now); });
  // A negative scale becomes silence, but nothing caps the top: volume 0.5 with scale 3 gives 1.5.
  oneShots_.push_back(MakeVoice(clip, fields.volume * std::max(0.0f, volumeScale), false, true));
  AudioOutput::Current().Start(oneShots_.back());
}

void AudioSource::Stop() { StopAll(); }

bool AudioSource::Sounding(const AudioVoice& voice, double now) const {
  if (voice.loop) return true;
  // The end is exclusive: a 1 s clip started at 3 sounds at 3.9 but not at 4.
  return now < voice.startTime + (voice.clip ? voice.clip->Length() : 0.0);
}

bool AudioSource::IsPlaying() const {
  double now = Now();
  if (main_ && Sounding(*main_, now)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const AudioVoice& v) { return Sounding(v, now); });
}

double AudioSource::PlaybackTime() const {
  double now = Now();
  if (!main_ || !Sounding(*main_, now)) return 0;
  double length = main_->clip ? main_->clip->Length() : 0.0;
  double elapsed = now - main_->startTime;
  // Wraps into the current pass: 5 s into a 2 s loop gives 5 - 2 * 2 = 1. The length check avoids
  // dividing by zero.
  if (main_->loop && length > 0) return elapsed - length * std::trunc(elapsed / length);
  return elapsed;
}

void AudioSource::StopAll() {
  double now = Now();
  AudioOutput* out = nullptr;
  auto stop = [&](const AudioVoice& v) {
    if (!Sounding(v, now)) return;
    // Looked up only once a sounding voice is found, so stopping an idle source never creates a
    // silent output.
    if (!out) out = &AudioOutput::Current();
    out->Stop(v.id, now);
  };
  if (main_) stop(*main_);
  for (const auto& v : oneShots_) stop(v);
  main_.reset();
  oneShots_.clear();
}

void AudioSource::OnEnable() {
  if (fields.playOnAwake) Play();
}

void AudioSource::OnDisable() { StopAll(); }

void AudioSource::OnDestroy() { StopAll(); }

}  // namespace engine
