#pragma once
#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include "game/rules/PlayRules.h"

namespace vorn::rules {

// Players of different skill, played on the rules model, each deterministic by its seed. They
// stand in for real players when a level's difficulty is measured: what share of their plays
// win tells levels apart.
enum class PersonaKind {
  Random,     // any drag that changes something, at random
  BarGreedy,  // watches only the bar: a triple, else a colour waiting, else a new one, else a bump
  LookAhead,  // tries every line of `depth` drags and takes the best first drag
  Blind,      // looks ahead like LookAhead but plans only with colours it could see at the start
};

struct Persona {
  PersonaKind kind = PersonaKind::Random;
  int depth = 0;  // LookAhead and Blind: drags looked ahead

  [[nodiscard]] std::string Name() const;
};

// How one play ended.
enum class PlayEnd { Won, Lost, Unfinished };

class PersonaPlayer {
 public:
  // Drags after which a play counts as going nowhere: a player who only bumps never ends.
  static constexpr int MAX_DRAGS = 300;

  PersonaPlayer(const PlayRules& rules, Persona persona, std::uint32_t seed)
      : rules_(rules), persona_(persona), random_(seed) {}

  // One play from the start; `visited`, when given, receives every position the play passed.
  PlayEnd Play(std::vector<PlayState>* visited = nullptr);
  // The drag the persona makes from a position, or none when no drag changes anything.
  [[nodiscard]] std::optional<Move> Choose(const PlayState& state);

 private:
  [[nodiscard]] std::optional<Move> ChooseAtRandom(const PlayState& state);
  [[nodiscard]] std::optional<Move> ChooseByBar(const PlayState& state);
  [[nodiscard]] std::optional<Move> ChooseByLookAhead(const PlayState& state);

  const PlayRules& rules_;
  Persona persona_;
  std::mt19937 random_;
};

}  // namespace vorn::rules
