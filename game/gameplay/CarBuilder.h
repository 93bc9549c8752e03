#pragma once
#include <memory>

#include "engine/scene/GameObject.h"
#include "game/gameplay/Board.h"
#include "game/rules/MatchObjectType.h"

namespace vorn {

class MatchObject;
class MatchObjectsData;

// Builds one car on `root`: its body and path, the model lengthened to `length` cells, the roof
// faces (the colour's glyph, or a question mark while hidden) and the bubble it shows when bumped.
MatchObject& BuildCar(engine::GameObject& root, int length, MatchObjectType color, bool hidden,
                      const std::shared_ptr<const MatchObjectsData>& palette,
                      const BoardSettings& settings);

}  // namespace vorn
