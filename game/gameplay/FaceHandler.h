#pragma once
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace vorn {

// Shows one of a car's face models; the car's colour picks it.
class FaceHandler final : public engine::Component {
 public:
  explicit FaceHandler(std::vector<engine::Ref<engine::GameObject>> models)
      : faces(std::move(models)) {}

  // Shows faces[index] alone; an index with no face hides them all.
  void SetFace(int index);

 private:
  std::vector<engine::Ref<engine::GameObject>> faces;
};

}  // namespace vorn
