#pragma once
#include "engine/ui/ListenerList.h"
#include "game/core/BaseSystem.h"

namespace vorn {

// The player's stars, kept across levels and runs in the save data.
class StarSystem final : public BaseSystem<StarSystem> {
 public:
  static constexpr const char* STAR_COUNT_KEY = "Vorn.StarSystem.StarCount";

  // The new count after every change.
  engine::ListenerList<int> StarCountChangeAction;

  [[nodiscard]] int StarCount() const noexcept { return starCount; }
  void AddStar(int addStarCount);
  // No lower bound: the count may go negative.
  void SpendStar(int spendCount);

  void VisitSaved(SaveVisitor& visitor) override;

 protected:
  void SetDefaults() override { starCount = 0; }

 private:
  int starCount = 0;
};

}  // namespace vorn
