#include "app/InputTap.hpp"

namespace quarn {

InputTap::InputTap(eng::Engine& engine, eng::IHost& inner, InputRecording* record)
    : engine_(engine), inner_(inner), record_(record) {
  engine_.SetHost(this);
}

InputTap::~InputTap() {
  engine_.SetHost(&inner_);
}

void InputTap::BeginFrame(double realDelta) {
  delta_ = realDelta;
}

void InputTap::PollEvents(eng::Engine& engine, std::vector<eng::InputEvent>& out) {
  // The engine hands over an empty list each frame, so `out` is exactly this frame's input.
  inner_.PollEvents(engine, out);
  digest_.AddFrame(delta_, out);
  if (record_) record_->frames.push_back({delta_, out});
}

}  // namespace quarn
