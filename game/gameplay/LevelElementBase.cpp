/*
 * Stores the match object before calling Show, so overrides can use it.
 */
#include "game/gameplay/LevelElementBase.h"

#include "game/gameplay/MatchObject.h"

namespace vorn {

void LevelElementBase::SetCharacterAndShow(MatchObject* character) {
  matchObject = character;
  Show();
}

}  // namespace vorn
