/*
 * Passes the listener's global pause through to the mixer of the given engine, or of the current
 * one; the flag itself lives in the mixer.
 */
#include "engine/audio/AudioListener.hpp"

#include "engine/audio/Mixer.hpp"
#include "engine/loop/Engine.hpp"

namespace eng {

bool AudioListener::Paused(Engine& engine) {
  return engine.AudioMixer().ListenerPaused();
}

void AudioListener::SetPaused(Engine& engine, bool paused) {
  engine.AudioMixer().SetListenerPaused(paused);
}

bool AudioListener::Paused() {
  return Paused(Engine::Current());
}

void AudioListener::SetPaused(bool paused) {
  SetPaused(Engine::Current(), paused);
}

}  // namespace eng
