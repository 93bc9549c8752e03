#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/routine/Task.h"
#include "game/core/BaseSystem.h"
#include "game/core/IGameEndService.h"
#include "game/core/SystemHookOrder.h"
#include "game/core/TypeName.h"
#include "game/flow/GameStates.h"
#include "game/save/SaveValue.h"

namespace vorn {

class LevelLoadedEvent;

// A move to a state class that has no asset in the state list.
class GameStateConfigurationError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Which state class a move goes to: its type and its full name (for the error text and the
// saved history).
struct GameStateType {
  std::type_index type;
  std::string_view name;

  template <class S>
  [[nodiscard]] static GameStateType Of() noexcept {
    return {typeid(S), TypeName<S>()};
  }
};

// Where the player is in the life of a level: main menu, a loaded level, playing, paused, won
// or failed. Also counts games started, won and failed and keeps the history of states.
class GameStateSystem final : public BaseSystem<GameStateSystem>, public IGameEndService {
 public:
  static constexpr int HOOK_ORDER = SystemHookOrder::GAME_STATE_SYSTEM;

  // Authored: the available states, found by their exact class.
  std::vector<std::unique_ptr<BaseGameState>> gameStates;
  bool useHistoryForInitialState = false;

  // How the last level ended; cleared when a level is loaded.
  std::optional<vorn::GameEndData> GameEndData;

  // Selects the initial state when none is set yet.
  BaseGameState* CurrentGameState();
  [[nodiscard]] int GamesStarted() const noexcept { return gamesStarted; }
  [[nodiscard]] int GamesWon() const noexcept { return gamesWon; }
  [[nodiscard]] int GamesFailed() const noexcept { return gamesFailed; }
  [[nodiscard]] bool IsNewUser() const noexcept { return isNewUser; }
  void SetIsNewUser(bool value) noexcept { isNewUser = value; }
  [[nodiscard]] const std::vector<std::string>& GameStateHistory() const noexcept {
    return history.entries;
  }

  [[nodiscard]] bool IsGameInitialState() { return Is<GameInitialState>(); }
  [[nodiscard]] bool IsGameReady() { return Is<GameReadyState>(); }
  [[nodiscard]] bool IsGamePlaying() { return Is<GamePlayingState>(); }
  [[nodiscard]] bool IsGamePaused() { return Is<GamePausedState>(); }
  [[nodiscard]] bool IsGameWon() { return Is<GameWonState>(); }
  [[nodiscard]] bool IsGameFailed() { return Is<GameFailedState>(); }

  void StartGame();
  void PauseGame();
  void ResumeGame();
  void WinGame(const vorn::GameEndData& gameEndData) override;
  void FailGame(const vorn::GameEndData& gameEndData) override;

  // The only way to change state. Ignored while the current state is inactive; waits the
  // leaving state's delay first; without `force`, a move to the current class does nothing.
  template <class S>
  void MoveToState(bool force = false) {
    MoveToState(GameStateType::Of<S>(), force);
  }
  void MoveToState(GameStateType nextState, bool force = false);

  void Initialize() override;
  void DeInitialize() override;
  void PreSave() override { ClearHistoryExceptLastOne(); }
  void VisitSaved(SaveVisitor& visitor) override;

 protected:
  void SetDefaults() override;

 private:
  template <class S>
  [[nodiscard]] bool Is() {
    BaseGameState* state = CurrentGameState();
    return state != nullptr && typeid(*state) == typeid(S);
  }
  void SetCurrentGameState(BaseGameState& state);
  void MoveToStateInstantly(GameStateType nextState, bool force);
  static engine::Routine DelayedMove(GameStateSystem* system, GameStateType nextState, bool force,
                                     float delay);
  BaseGameState& TryGetGameState(GameStateType type);
  [[nodiscard]] BaseGameState* GetGameState(std::type_index type) const;
  [[nodiscard]] BaseGameState* GetGameStateByName(std::string_view name) const;
  [[nodiscard]] int GetGameStateIDX(std::type_index type) const;
  void ResetHistory() { history.entries.clear(); }
  void ClearHistoryExceptLastOne();
  void OnLevelLoaded(const LevelLoadedEvent& event);

  BaseGameState* _currentGameState = nullptr;
  int gamesStarted = 0;
  int gamesWon = 0;
  int gamesFailed = 0;
  bool isNewUser = true;
  // The states entered, oldest first (the top is the last), as the states' type names.
  StateHistory history;
};

}  // namespace vorn
