/*
 * Announces score changes: the added and new-best events share a template holding a copy of the
 * four values, while the reset event carries none. Create returns the event for the caller to
 * send.
 */
#pragma once

#include "game/core/CustomEvent.h"
#include "game/core/events/Scores.h"

namespace vorn {

// Score events carrying the four score values.
template <class Self>
class ScoresEvent : public CustomEvent {
 public:
  [[nodiscard]] static Self Create(Scores scores) noexcept { return Self(scores); }

  [[nodiscard]] const Scores& GetScores() const noexcept { return scores; }

 protected:
  // The score events inherit this with its protected access, so outside code goes through Create
  // and must supply the values.
  explicit ScoresEvent(Scores values) noexcept : scores(values) {}

 private:
  Scores scores;
};

class ScoreAddedEvent final : public ScoresEvent<ScoreAddedEvent> {
  friend ScoresEvent;
  using ScoresEvent::ScoresEvent;
};

class ScoreNewBestEvent final : public ScoresEvent<ScoreNewBestEvent> {
  friend ScoresEvent;
  using ScoresEvent::ScoresEvent;
};

class ScoreResetEvent final : public CustomEvent {
 public:
  [[nodiscard]] static ScoreResetEvent Create() noexcept { return ScoreResetEvent(); }

 private:
  ScoreResetEvent() = default;
};

}  // namespace vorn
