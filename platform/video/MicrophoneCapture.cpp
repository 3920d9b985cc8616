/*
 * Opens the default capture device and moves its samples into a ring from SDL's callback, while
 * Read takes them out on the recorder's side. A failed start leaves device_ at 0, and Read then
 * gives silence from the empty ring.
 */
#include "platform/video/MicrophoneCapture.h"

#include <SDL2/SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace platform {

MicrophoneCapture::MicrophoneCapture() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::Info(std::string("No microphone; the recording's sound is silent: ") + SDL_GetError());
    return;
  }
  if (SDL_GetNumAudioDevices(1) <= 0) {
    engine::Log::Info("No microphone; the recording's sound is silent.");
    // The destructor returns early when device_ is 0, so a failed start has to give back the audio
    // subsystem here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = 1024;
  want.callback = &MicrophoneCapture::Push;
  want.userdata = this;
  SDL_AudioSpec got{};
  // The last 0 allows no changes to the format, so SDL converts to what was asked for; Push relies
  // on this when it casts the bytes to floats.
  device_ = SDL_OpenAudioDevice(nullptr, 1, &want, &got, 0);
  if (device_ == 0) {
    engine::Log::Info(std::string("No microphone; the recording's sound is silent: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

MicrophoneCapture::~MicrophoneCapture() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MicrophoneCapture::Read(std::span<float> out) { ring_.Pop(out); }

void MicrophoneCapture::Push(void* self, std::uint8_t* stream, int length) {
  auto* capture = static_cast<MicrophoneCapture*>(self);
  // SDL hands the samples in the format asked for (32-bit floats), as bytes.
  std::span<const float> samples(
      reinterpret_cast<const float*>(stream),  // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
      static_cast<std::size_t>(length) / sizeof(float));
  capture->ring_.Push(samples);
}

}  // namespace platform
