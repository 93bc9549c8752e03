/*
 * Walks the whole list, switching faces on or off and skipping empty references.
 */
#include "game/gameplay/FaceHandler.h"

namespace vorn {

void FaceHandler::SetFace(int index) {
  for (std::size_t i = 0; i < faces.size(); ++i)
    if (engine::GameObject* face = faces[i].Get()) face->SetActive(static_cast<int>(i) == index);
}

}  // namespace vorn
