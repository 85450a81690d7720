#pragma once
#include <functional>

#include "engine/base/NameId.hpp"

namespace eng {

class Animator;
struct AnimState;

// Enter and exit callbacks of an animator's states, attached by the game at run time. A hook matches
// one state by name, or every state carrying a flag, or (both empty) every state. Both callbacks run
// when the current state changes, so inside them CurrentStateIs() already answers the new state.
struct StateHook {
  using Callback = std::function<void(Animator&, const AnimState&)>;

  NameId State;
  NameId Flag;
  Callback OnEnter;
  Callback OnExit;

  static StateHook ForState(NameId state, Callback onEnter, Callback onExit = {}) {
    return {state, NameId(), std::move(onEnter), std::move(onExit)};
  }
  static StateHook ForFlag(NameId flag, Callback onEnter, Callback onExit = {}) {
    return {NameId(), flag, std::move(onEnter), std::move(onExit)};
  }
  static StateHook ForAll(Callback onEnter, Callback onExit = {}) {
    return {NameId(), NameId(), std::move(onEnter), std::move(onExit)};
  }
};

}  // namespace eng
