/*
 * Runs SdlAudioDevice on SDL's disk driver, which writes the sound to a file, and on a driver name
 * that does not exist. The first test reads the raw samples back and measures their level and
 * frequency; the second checks that play heads still move without a device. AudioDriver has to
 * exist before the device is built, because SDL picks the driver when audio is opened.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <vector>

#include "engine/audio/SoundVoice.hpp"
#include "engine/backend/sdl/SdlAudioDevice.hpp"
#include "engine/base/Log.hpp"

namespace eng {
namespace {

// Forces one audio driver for the test and puts the old setting back.
class AudioDriver {
 public:
  explicit AudioDriver(const char* name) {
    // Override priority makes this win over an SDL_AUDIODRIVER environment variable.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, name, SDL_HINT_OVERRIDE);
  }
  ~AudioDriver() { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }
};

double Goertzel(const std::vector<float>& stereo, double freq, int rate) {
  const double k = 2.0 * std::cos(2.0 * std::numbers::pi * freq / rate);
  double s1 = 0, s2 = 0;
  for (size_t i = 0; i < stereo.size(); i += 2) {
    const double s0 = stereo[i] + k * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return s1 * s1 + s2 * s2 - k * s1 * s2;
}

TEST(SdlAudioDeviceTest, DiskDriverHearsThePitchedAttenuatedTone) {
  const auto file = std::filesystem::temp_directory_path() / "quarn_disk_audio.raw";
  std::filesystem::remove(file);
  // The disk driver looks this variable up when the device opens, so it has to be set before then.
  SDL_setenv("SDL_DISKAUDIOFILE", file.string().c_str(), 1);
  AudioDriver driver("disk");

  Mixer mixer(48000);
  SoundVoice voice(mixer);
  const double seconds = 0.5;
  {
    // The inner block ends the device's life before the file is read, while the voice outlives it
    // for the time check.
    SdlAudioDevice device(48000);
    ASSERT_TRUE(device.HasDevice());
    const GroupId world = mixer.AddGroup("World");
    mixer.SetGroupVolumeDb(world, -6.0f);
    voice.SetClip(SoundClip::Sine(440.0f, 2.0f));
    voice.SetGroup(world);
    voice.SetPitch(0.8f);
    voice.Play();
    for (int frame = 0; frame < 30; ++frame) {  // paced like real frames, so nothing is dropped
      device.Output(mixer, 1.0 / 60.0);
      while (device.QueuedSeconds() > 0.1) SDL_Delay(2);
    }
    // Waits for the queue to drain, for about 3 s at most, so a stuck driver cannot hang the test.
    for (int wait = 0; wait < 300 && device.QueuedSeconds() > 0; ++wait) SDL_Delay(10);
    SDL_Delay(100);  // the driver writes the last buffer
  }
  EXPECT_NEAR(voice.Time(), seconds * 0.8, 1e-6);

  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes(std::filesystem::file_size(file));
  in.clear();
  in.seekg(0);
  in.read(bytes.data(), std::streamsize(bytes.size()));
  std::vector<float> stereo(bytes.size() / sizeof(float));
  // Copying the bytes avoids reading floats through a char pointer; a trailing part of a sample is
  // dropped by the division above.
  std::memcpy(stereo.data(), bytes.data(), stereo.size() * sizeof(float));
  std::filesystem::remove(file);

  // Half a second of stereo is 48000 floats. This is a lower bound because the file may hold more
  // than the tone.
  ASSERT_GE(stereo.size(), size_t(48000 * seconds * 2));
  double peak = 0;
  for (float s : stereo) peak = std::max(peak, double(std::abs(s)));
  EXPECT_NEAR(peak, std::pow(10.0, -6.0 / 20.0), 0.01);
  // Pitch 0.8 moves the tone from 440 to 352 Hz.
  EXPECT_GT(Goertzel(stereo, 352.0, 48000), 100.0 * Goertzel(stereo, 440.0, 48000));
}

TEST(SdlAudioDeviceTest, WithoutADeviceTheGamePlaysOnSilently) {
  TestLog log;
  AudioDriver driver("no-such-driver");
  Mixer mixer;
  SoundVoice voice(mixer);
  voice.SetClip(SoundClip::Silence(5.0f));
  voice.Play();
  SdlAudioDevice device;
  EXPECT_FALSE(device.HasDevice());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Audio device could not be opened; playing silently"));
  // Even with no device to play to, Output moves the mixer on by the frame's time.
  device.Output(mixer, 0.25);
  EXPECT_NEAR(voice.Time(), 0.25, 1e-9);
}

}  // namespace
}  // namespace eng
