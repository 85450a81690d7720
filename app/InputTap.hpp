#pragma once
#include "app/InputDigest.hpp"
#include "app/InputRecording.hpp"
#include "engine/loop/Engine.hpp"

namespace quarn {

// Sits between the engine and its host: it passes everything through and sees each frame's input
// as the engine gets it, to digest it and, when asked, to record it.
class InputTap final : public eng::IHost {
 public:
  InputTap(eng::Engine& engine, eng::IHost& inner, InputRecording* record);
  ~InputTap() override;

  // Call before each frame with the real delta it will run with.
  void BeginFrame(double realDelta);
  const InputDigest& Digest() const { return digest_; }
  // Frames after this are not recorded (the save on the way out is not part of the session).
  void StopRecording() { record_ = nullptr; }

  void PollEvents(eng::Engine& engine, std::vector<eng::InputEvent>& out) override;
  void Present(eng::Engine& engine) override { inner_.Present(engine); }
  bool WantsPicture(const eng::Engine& engine) const override { return inner_.WantsPicture(engine); }

 private:
  eng::Engine& engine_;
  eng::IHost& inner_;
  InputRecording* record_;
  InputDigest digest_;
  double delta_ = 0;
};

}  // namespace quarn
