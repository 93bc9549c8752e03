/*
 * Plays the bubble as two chained scale tweens and then deactivates its object. Both share one id,
 * so a restart can stop either.
 */
#include "game/gameplay/EmojiPanel.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/CameraSystem.h"
#include "game/core/Vorn.h"

namespace vorn {

void EmojiPanel::OnEnable() { GetTransform().SetLocalScale({0, 0, 0}); }

void EmojiPanel::EnableEmojiPanel() {
  engine::GameObject& panel = GetGameObject();
  panel.SetActive(true);
  // Otherwise an earlier shrink could finish and deactivate the bubble during the new show.
  engine::Tweens::KillById(this);
  engine::Transform& transform = GetTransform();
  // OnEnable does not run again when the bubble is already active, so the scale is reset here too.
  transform.SetLocalScale({0, 0, 0});
  if (_cameraSystem == nullptr) _cameraSystem = Vorn::GetSystem<CameraSystem>();
  // Faces the camera as it is now; the bubble is not turned again while it shows.
  if (engine::Camera* camera = _cameraSystem->MainCamera())
    transform.SetRotation(camera->GetTransform().Rotation());
  engine::Tweens::Scale(transform, 1, GROW_SECONDS).SetId(this).OnComplete([this] {
    // Started only after the growth ends; the delay is the time at full size, so a full show takes
    // 1.2 s.
    engine::Tweens::Scale(GetTransform(), 0, SHRINK_SECONDS)
        .SetDelay(SHOW_SECONDS)
        .SetId(this)
        .OnComplete([this] { GetGameObject().SetActive(false); });
  });
}

}  // namespace vorn
