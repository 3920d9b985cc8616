/*
 * Plays a mixer through SDL and checks what comes out at the device's end, once with a driver that
 * records to a file and once with a driver name SDL does not know. Each test sets SDL's
 * environment variables before it constructs the device, because SDL looks at them when its audio
 * starts. In the first test the voice is started on the shared output, the device pulls it, and
 * the recording is read once the device's scope has ended.
 */
#include "platform/desktop/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::shared_ptr<engine::AudioClip> Constant(float value, double seconds) {
  auto s = std::make_shared<engine::AudioSamples>();
  // Two interleaved channels at 48000 frames a second: 0.2 seconds gives 9600 frames, so 19200
  // floats.
  s->data.assign(static_cast<size_t>(seconds * 48000) * 2, value);
  return std::make_shared<engine::AudioClip>("constant", s);
}

// SDL's disk driver writes what the device plays to a file, so the test hears the mix.
TEST(SdlAudioDevice, WhatTheMixerPlaysReachesTheDevice) {
  fs::path file = fs::temp_directory_path() / ("quor-sdl-" + std::to_string(std::random_device{}()) + ".raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  auto output = std::make_shared<engine::MixingAudioOutput>(48000, 2);
  engine::AudioVoice voice;
  voice.id = 1;
  voice.clip = Constant(0.5f, 0.2);
  voice.volume = 0.5f;
  output->Start(voice);
  {
    platform::SdlAudioDevice device(output);
    ASSERT_TRUE(device.IsOpen());
    // The disk driver plays in real time; wait (bounded) until the voice has been pulled.
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (output->Mixer().ActiveVoices() > 0 && std::chrono::steady_clock::now() < limit)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(output->Mixer().ActiveVoices(), 0u);
  }
  std::vector<float> played(fs::file_size(file) / sizeof(float));
  std::ifstream(file, std::ios::binary)
      .read(reinterpret_cast<char*>(played.data()), static_cast<std::streamsize>(played.size() * sizeof(float)));
  fs::remove(file);
  size_t quarter = 0;
  // A sample of 0.5 at volume 0.5 is exactly 0.25 in binary floating point, so comparing with ==
  // works, and silence around the voice is not counted.
  for (float v : played) quarter += v == 0.25f ? 1 : 0;
  EXPECT_EQ(quarter, static_cast<size_t>(0.2 * 48000) * 2);
}

TEST(SdlAudioDevice, WithoutADeviceTheOutputStaysSilentAndKeepsWorking) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto output = std::make_shared<engine::MixingAudioOutput>(48000, 2);
  platform::SdlAudioDevice device(output);
  EXPECT_FALSE(device.IsOpen());
  engine::AudioVoice voice;
  voice.id = 3;
  voice.clip = Constant(0.5f, 0.1);
  output->Start(voice);
  // No device pulls from the mixer here, so the voice does not run out by being played; Stop has
  // to take it away.
  output->Stop(3, 0);
  EXPECT_EQ(output->Mixer().ActiveVoices(), 0u);
}

}  // namespace
