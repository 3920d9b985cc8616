/*
 * Decodes sound files made on the spot and checks the clip or the error that comes back. The good
 * tones come from the ffmpeg program, which has to be installed, and the bad files are cut from
 * such tones or written as plain bytes. Everything goes into a folder that is made for each test
 * and removed after it. Load reports these failures in its result, with no clip and an error text,
 * so the tests check the clip before they look at its samples.
 */
#include "platform/media/AudioFileDecoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using platform::AudioFileDecoder;

class AudioFileDecoderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random number keeps test processes that run at the same time out of each other's
    // folders.
    dir_ = fs::temp_directory_path() / ("quor-audio-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Half a second of a 440 Hz tone made by the ffmpeg program, in the format the extension names.
  fs::path Tone(const std::string& name, const std::string& extra = "") {
    fs::path out = dir_ / name;
    // The extra options stand after the input, so ffmpeg applies them to the output file; -ar
    // 22050 there sets the rate of the file written.
    std::string cmd = "ffmpeg -nostdin -y -loglevel error -f lavfi -i sine=frequency=440:duration=0.5 " + extra + " '" +
                      out.string() + "'";
    // ADD_FAILURE lets the function go on and return a path, whereas a fatal assertion can only be
    // used in a function that returns void.
    if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "ffmpeg could not make " << name;
    return out;
  }

  fs::path Write(const std::string& name, const std::string& bytes) {
    fs::path out = dir_ / name;
    std::ofstream(out, std::ios::binary) << bytes;
    return out;
  }

  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  fs::path dir_;
};

// Zero crossings from below count the tone's periods.
int RisingCrossings(const engine::AudioSamples& s) {
  int n = 0;
  // Starts at 1 because each frame is compared with the one before it.
  for (size_t f = 1; f < s.FrameCount(); ++f) {
    // The samples are interleaved stereo, so index f * 2 is the first channel of frame f.
    float a = s.data[(f - 1) * 2], b = s.data[f * 2];
    if (a < 0 && b >= 0) ++n;
  }
  return n;
}

TEST_F(AudioFileDecoderTest, WavOggAndMp3FilesDecodeToTheirToneAtTheMixerRate) {
  for (const char* name : {"tone.wav", "tone.ogg", "tone.mp3"}) {
    SCOPED_TRACE(name);
    // The file's rate differs from the mixer's, so the decoder has to resample to reach 48000.
    auto result = AudioFileDecoder::Load(Tone(name, "-ar 22050"));
    ASSERT_TRUE(result.clip) << result.error;
    EXPECT_EQ(result.clip->Name(), "tone");
    const auto& s = *result.clip->Samples();
    EXPECT_EQ(s.sampleRate, 48000);
    EXPECT_EQ(s.channels, 2);
    // Compressed formats pad the start or the end by a frame or so.
    EXPECT_NEAR(result.clip->Length(), 0.5, 0.06);
    // 440 periods a second for half a second make 220 crossings. A tone resampled wrongly would
    // change its pitch and miss this count.
    EXPECT_NEAR(RisingCrossings(s), 220, 8);
    float peak = 0;
    for (float v : s.data) peak = std::max(peak, std::fabs(v));
    // Rules out a clip of the right length that is nearly silent; the next check keeps the samples
    // within full scale.
    EXPECT_GT(peak, 0.05f);
    EXPECT_LE(peak, 1.0f);
  }
}

TEST_F(AudioFileDecoderTest, MissingMalformedAndSoundlessFilesGiveAnErrorAndNoClip) {
  // A fixed seed gives the same bytes on every run.
  std::mt19937 random(7);
  std::string noise(4096, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  std::string whole = Read(Tone("cut.wav"));
  const std::pair<std::string, fs::path> cases[] = {
      {"a missing file", dir_ / "absent.wav"},
      {"random bytes", Write("noise.mp3", noise)},
      {"an empty file", Write("empty.ogg", "")},
      {"a header alone", Write("header.wav", whole.substr(0, 44))},
      {"a folder", dir_},
      {"a URL", fs::path("http://127.0.0.1:9/tone.wav")},
  };
  for (const auto& [what, path] : cases) {
    SCOPED_TRACE(what);
    auto result = AudioFileDecoder::Load(path);
    EXPECT_FALSE(result.clip);
    EXPECT_NE(result.error.find("Cannot load the sound"), std::string::npos) << result.error;
  }
}

TEST_F(AudioFileDecoderTest, ATruncatedFileKeepsItsWholeSamplesAndAHalfSampleIsRefused) {
  std::string whole = Read(Tone("tone.wav"));  // 16-bit mono after a 44-byte header
  // Dividing by 4 before doubling keeps about half of the sound and an even number of bytes, so
  // the cut falls between two 16-bit samples and leaves about 0.25 seconds.
  size_t half = 44 + (whole.size() - 44) / 4 * 2;
  auto cut = AudioFileDecoder::Load(Write("half.wav", whole.substr(0, half)));
  ASSERT_TRUE(cut.clip) << cut.error;
  EXPECT_NEAR(cut.clip->Length(), 0.25, 0.01);
  // One byte more ends the file in the middle of a sample.
  auto broken = AudioFileDecoder::Load(Write("odd.wav", whole.substr(0, half + 1)));
  EXPECT_FALSE(broken.clip);
  EXPECT_NE(broken.error.find("malformed sound data"), std::string::npos) << broken.error;
}

}  // namespace
