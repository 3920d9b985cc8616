/*
 * Feeds SDL's default sound device from the mixer. The constructor opens the device and tells the
 * mixer that it is being pulled; SDL then calls Pull for each block until the destructor closes
 * the device. A failed start leaves device_ at 0, so the destructor has nothing to undo.
 */
#include "platform/desktop/SdlAudioDevice.h"

#include <SDL2/SDL.h>

#include <span>

#include "engine/core/Log.h"

namespace platform {

SdlAudioDevice::SdlAudioDevice(std::shared_ptr<engine::MixingAudioOutput> output) : output_(std::move(output)) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::Info(std::string("No audio device; the app runs silently: ") + SDL_GetError());
    return;
  }
  SDL_AudioSpec want{};
  want.freq = output_->Mixer().SampleRate();
  want.format = AUDIO_F32SYS;
  want.channels = static_cast<Uint8>(output_->Mixer().Channels());
  want.samples = 1024;
  want.callback = &SdlAudioDevice::Pull;
  want.userdata = this;
  SDL_AudioSpec got{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (device_ == 0) {
    engine::Log::Info(std::string("No audio device; the app runs silently: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
  output_->Mixer().DevicePulls(true);
}

SdlAudioDevice::~SdlAudioDevice() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  output_->Mixer().DevicePulls(false);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Pull(void* self, std::uint8_t* stream, int length) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  // SDL counts bytes: 1024 stereo frames arrive as 8192 bytes, which is 2048 floats.
  std::span<float> out(reinterpret_cast<float*>(stream), static_cast<size_t>(length) / sizeof(float));
  device->output_->Mixer().Mix(out);
}

}  // namespace platform
