/*
 * Holds the star count and passes the new total to the listeners after adding or spending, while
 * VisitSaved hands the field to the visitor without telling them.
 */
#include "game/gameplay/StarSystem.h"

#include "game/core/SaveVisitor.h"

namespace vorn {

void StarSystem::AddStar(int addStarCount) {
  starCount += addStarCount;
  StarCountChangeAction.Invoke(starCount);
}

void StarSystem::SpendStar(int spendCount) {
  starCount -= spendCount;
  StarCountChangeAction.Invoke(starCount);
}

void StarSystem::VisitSaved(SaveVisitor& visitor) { visitor.Field(STAR_COUNT_KEY, starCount); }

}  // namespace vorn
