#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "game/core/BaseSystem.h"

namespace vorn {

class BoardRules;

// The boosters a player may buy during a level.
enum class Booster { Undo, ExtraSlot, Hint };
inline constexpr std::array<Booster, 3> BOOSTERS{Booster::Undo, Booster::ExtraSlot, Booster::Hint};

// Sells the boosters for gold and carries them out on the board in play: an undo takes back the
// last car that left, an extra slot widens the bar by one for the rest of the level, a hint points
// the onboarding hand at the solver's next drag (or says "NO WINNING MOVE"). The first use of each
// is free and shows its picture tutorial. How often each was used is saved, "Vorn.Boosters.<name>".
class BoosterSystem final : public BaseSystem<BoosterSystem> {
 public:
  static constexpr int UNDO_PRICE = 30;
  static constexpr int EXTRA_SLOT_PRICE = 60;
  static constexpr int HINT_PRICE = 40;

  [[nodiscard]] static std::string_view NameOf(Booster booster) noexcept;
  // What the next use costs: nothing for the first one.
  [[nodiscard]] int PriceOf(Booster booster) const noexcept;
  [[nodiscard]] int UsesOf(Booster booster) const noexcept;
  // The board in play allows it now (an undo needs a car that may come back, an extra slot and
  // a hint a level still in play, an extra slot a bar of fewer than BoardRules::MAX_SLOTS).
  [[nodiscard]] static bool IsAvailable(Booster booster);
  // There is gold enough for its price.
  [[nodiscard]] bool IsAffordable(Booster booster) const;
  // Carries it out and takes its price when it is available and affordable; false otherwise.
  bool Use(Booster booster);

  // Authored: shows a booster's picture tutorial on its first use.
  std::function<void(Booster)> showFirstUseTutorial;
  // Authored: shows a short message (no winning move).
  std::function<void(std::string_view)> showMessage;

  void VisitSaved(SaveVisitor& visitor) override;

 protected:
  void SetDefaults() override { uses = {}; }

 private:
  [[nodiscard]] static BoardRules* RulesInPlay();
  bool Perform(Booster booster, BoardRules& rules);

  std::array<int, BOOSTERS.size()> uses{};
};

}  // namespace vorn
