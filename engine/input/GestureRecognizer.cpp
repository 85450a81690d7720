/*
 * Holds a recognizer's state and listeners, and calls the listeners from inside SetState when the
 * state changes to Recognized; setting Recognized again calls nobody.
 */
#include "engine/input/GestureRecognizer.hpp"

#include "engine/input/GestureKit.hpp"

namespace eng {

GestureRecognizer::GestureRecognizer() {
  tracked_.reserve(10);
}

GestureRecognizer::~GestureRecognizer() {
  if (kit_) kit_->RemoveRecognizer(*this);
}

void GestureRecognizer::SetState(RecognizerState state) {
  const bool entering = state == RecognizerState::Recognized && state_ != RecognizerState::Recognized;
  state_ = state;
  if (!entering) return;
  // state_ is already Recognized when these run, and the copy lets a listener add or remove
  // listeners during the loop.
  const std::vector<Entry> snapshot = listeners_;
  for (const auto& e : snapshot) e.fn(*this);
}

int GestureRecognizer::AddRecognizedListener(RecognizedListener listener) {
  listeners_.push_back(Entry{nextToken_, std::move(listener)});
  return nextToken_++;
}

void GestureRecognizer::RemoveRecognizedListener(int token) {
  std::erase_if(listeners_, [&](const Entry& e) { return e.token == token; });
}

float GestureRecognizer::PixelsPerCm() const {
  return kit_ ? kit_->PixelsPerCm() : 96.0f / 2.54f;
}

void GestureRecognizer::Reset() {
  state_ = RecognizerState::Possible;
  tracked_.clear();
}

}  // namespace eng
