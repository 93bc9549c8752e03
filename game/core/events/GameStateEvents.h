#pragma once

#include "game/core/CustomEvent.h"

namespace vorn {

class GameInitialState;
class GameReadyState;
class GamePlayingState;
class GamePausedState;
class GameWonState;
class GameFailedState;

// Sent by a game state when it starts, carrying that state. States are assets of the game-state
// system that live for the whole run.
template <class State>
class GameStateEvent : public CustomEvent {
 public:
  [[nodiscard]] State* GetState() const noexcept { return state; }

 protected:
  explicit GameStateEvent(State* started) noexcept : state(started) {}

 private:
  State* state;
};

class GameInitialEvent final : public GameStateEvent<GameInitialState> {
 public:
  [[nodiscard]] static GameInitialEvent Create(GameInitialState& state) noexcept {
    return GameInitialEvent(&state);
  }

 private:
  using GameStateEvent::GameStateEvent;
};

class GameReadyEvent final : public GameStateEvent<GameReadyState> {
 public:
  [[nodiscard]] static GameReadyEvent Create(GameReadyState& state) noexcept {
    return GameReadyEvent(&state);
  }

 private:
  using GameStateEvent::GameStateEvent;
};

class GamePlayingEvent final : public GameStateEvent<GamePlayingState> {
 public:
  [[nodiscard]] static GamePlayingEvent Create(GamePlayingState& state) noexcept {
    return GamePlayingEvent(&state);
  }

 private:
  using GameStateEvent::GameStateEvent;
};

// Sent by the playing state when it stops.
class GamePlayingEndEvent final : public CustomEvent {
 public:
  [[nodiscard]] static GamePlayingEndEvent Create() noexcept { return GamePlayingEndEvent(); }

 private:
  GamePlayingEndEvent() = default;
};

class GamePausedEvent final : public GameStateEvent<GamePausedState> {
 public:
  [[nodiscard]] static GamePausedEvent Create(GamePausedState& state) noexcept {
    return GamePausedEvent(&state);
  }

 private:
  using GameStateEvent::GameStateEvent;
};

class GameWonEvent final : public GameStateEvent<GameWonState> {
 public:
  [[nodiscard]] static GameWonEvent Create(GameWonState& state) noexcept {
    return GameWonEvent(&state);
  }

 private:
  using GameStateEvent::GameStateEvent;
};

class GameFailedEvent final : public GameStateEvent<GameFailedState> {
 public:
  [[nodiscard]] static GameFailedEvent Create(GameFailedState& state) noexcept {
    return GameFailedEvent(&state);
  }

 private:
  using GameStateEvent::GameStateEvent;
};

// Sent by the won window once its appearance reaches the next button.
class GameWonEventOnCanvas final : public CustomEvent {
 public:
  [[nodiscard]] static GameWonEventOnCanvas Create() noexcept { return GameWonEventOnCanvas(); }

 private:
  GameWonEventOnCanvas() = default;
};

// Sent by the failed window once its appearance reaches the retry button.
class GameFailedEventOnCanvas final : public CustomEvent {
 public:
  [[nodiscard]] static GameFailedEventOnCanvas Create() noexcept {
    return GameFailedEventOnCanvas();
  }

 private:
  GameFailedEventOnCanvas() = default;
};

}  // namespace vorn
