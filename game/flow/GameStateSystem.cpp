/*
 * Runs the game as a state machine whose moves pass through one gate: the current state must be
 * active, and its own delay is waited out before the switch. The switch stops the old state,
 * records the new one and starts it. The name of each state entered is appended to a saved
 * history, from which initialization can restore the last state.
 */
#include "game/flow/GameStateSystem.h"

#include <array>

#include "engine/routine/SharedRoutines.h"
#include "engine/routine/Waits.h"
#include "game/core/EventManager.h"
#include "game/core/SaveVisitor.h"
#include "game/core/events/LevelEvents.h"

namespace vorn {
namespace {

// The state classes a saved history can name.
const std::array<GameStateType, 6>& KnownStates() {
  // A new state class needs an entry here, or its name in a saved history cannot be turned back
  // into a state.
  static const std::array<GameStateType, 6> states = {
      GameStateType::Of<GameInitialState>(), GameStateType::Of<GameReadyState>(),
      GameStateType::Of<GamePlayingState>(), GameStateType::Of<GamePausedState>(),
      GameStateType::Of<GameWonState>(),     GameStateType::Of<GameFailedState>()};
  return states;
}

std::string_view NameOf(const BaseGameState& state) {
  for (const GameStateType& known : KnownStates())
    if (known.type == typeid(state)) return known.name;
  // A class outside the table is recorded under its runtime type name, which the lookup by name
  // does not find.
  return typeid(state).name();
}

}  // namespace

void GameStateSystem::SetDefaults() {
  gamesStarted = 0;
  gamesWon = 0;
  gamesFailed = 0;
  isNewUser = true;
  ResetHistory();
}

void GameStateSystem::VisitSaved(SaveVisitor& visitor) {
  visitor.Field("Vorn.Game.GamesStarted", gamesStarted);
  visitor.Field("Vorn.Game.GamesWon", gamesWon);
  visitor.Field("Vorn.Game.GamesFailed", gamesFailed);
  visitor.Field("Vorn.Game.IsNewUser", isNewUser);
  visitor.Field("Vorn.Game.History", history);
}

void GameStateSystem::Initialize() {
  if (!history.entries.empty() && useHistoryForInitialState) {
    // Copied before the pop destroys the entry. The entry is removed because setting the state
    // appends it again, so [Ready, Playing] stays that way after a restore. An unknown name is
    // dropped, and the initial state takes over below.
    const std::string top = history.entries.back();
    history.entries.pop_back();
    if (BaseGameState* state = GetGameStateByName(top)) SetCurrentGameState(*state);
  }
  if (BaseGameState* state = CurrentGameState()) state->StartState();
  EventManager::Register<&GameStateSystem::OnLevelLoaded>(*this);
}

void GameStateSystem::DeInitialize() {
  EventManager::Unregister<&GameStateSystem::OnLevelLoaded>(*this);
}

BaseGameState* GameStateSystem::CurrentGameState() {
  // Chosen on first use, which also writes the initial state into the history; throws if the list
  // has no such state.
  if (_currentGameState == nullptr)
    SetCurrentGameState(TryGetGameState(GameStateType::Of<GameInitialState>()));
  return _currentGameState;
}

void GameStateSystem::SetCurrentGameState(BaseGameState& state) {
  _currentGameState = &state;
  history.entries.emplace_back(NameOf(state));
}

void GameStateSystem::StartGame() {
  ++gamesStarted;
  MoveToState<GamePlayingState>();
}

void GameStateSystem::PauseGame() { MoveToState<GamePausedState>(); }

// Enters the playing state without going through StartGame, so a resume does not raise
// gamesStarted.
void GameStateSystem::ResumeGame() { MoveToState<GamePlayingState>(); }

void GameStateSystem::WinGame(const vorn::GameEndData& gameEndData) {
  // Stored before the move, so the data is in place when the won state starts.
  GameEndData = gameEndData;
  ++gamesWon;
  MoveToState<GameWonState>();
}

void GameStateSystem::FailGame(const vorn::GameEndData& gameEndData) {
  GameEndData = gameEndData;
  ++gamesFailed;
  MoveToState<GameFailedState>();
}

void GameStateSystem::MoveToState(GameStateType nextState, bool force) {
  BaseGameState* current = CurrentGameState();
  if (!current->IsStateActive()) return;
  // The delay belongs to the state being left, which stays current until the wait ends.
  if (current->DelayForNextState() > 0) {
    static_cast<void>(engine::SharedRoutines::Start(
        DelayedMove(this, nextState, force, current->DelayForNextState())));
    return;
  }
  MoveToStateInstantly(nextState, force);
}

engine::Routine GameStateSystem::DelayedMove(GameStateSystem* system, GameStateType nextState,
                                             bool force, float delay) {
  // The system may be destroyed during the wait; the Ref then reads as empty and the move is
  // dropped.
  const engine::Ref<GameStateSystem> alive(system);
  co_await engine::WaitForSeconds(delay);
  if (alive) alive->MoveToStateInstantly(nextState, force);
}

void GameStateSystem::MoveToStateInstantly(GameStateType nextState, bool force) {
  // Read again here, since the current state may have changed during a delay.
  BaseGameState* current = CurrentGameState();
  if (!force && typeid(*current) == nextState.type) return;
  current->StopState();
  BaseGameState& next = TryGetGameState(nextState);
  // Made current before it starts, so code run by StartState already sees the new state as the
  // current one.
  SetCurrentGameState(next);
  next.StartState();
}

BaseGameState& GameStateSystem::TryGetGameState(GameStateType type) {
  if (BaseGameState* state = GetGameState(type.type)) return *state;
  // For states the game cannot do without: a missing one is a setup error, whereas GetGameState
  // reports it as null.
  throw GameStateConfigurationError("There is no state for " + std::string(type.name) +
                                    " in the Game State List!");
}

BaseGameState* GameStateSystem::GetGameState(std::type_index type) const {
  const int index = GetGameStateIDX(type);
  return index < 0 ? nullptr : gameStates[static_cast<std::size_t>(index)].get();
}

BaseGameState* GameStateSystem::GetGameStateByName(std::string_view name) const {
  for (const GameStateType& known : KnownStates())
    if (known.name == name) return GetGameState(known.type);
  return nullptr;
}

int GameStateSystem::GetGameStateIDX(std::type_index type) const {
  for (std::size_t i = 0; i < gameStates.size(); ++i) {
    const BaseGameState* state = gameStates[i].get();
    // Compares the exact dynamic class, so an object of a derived state class does not match its
    // base.
    if (state != nullptr && typeid(*state) == type) return static_cast<int>(i);
  }
  return -1;
}

void GameStateSystem::ClearHistoryExceptLastOne() {
  // The last entry is the most recently entered state, so [Initial, Ready, Playing] becomes
  // [Playing]; an empty or single-entry history is left alone.
  if (history.entries.size() > 1)
    history.entries.erase(history.entries.begin(), history.entries.end() - 1);
}

void GameStateSystem::OnLevelLoaded(const LevelLoadedEvent& /*event*/) {
  // Clears the previous level's result before the ready state starts.
  GameEndData.reset();
  MoveToState<GameReadyState>(true);
}

}  // namespace vorn
