#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/routine/Routines.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace vorn {

class GiveExtraTimeStarsEvent;
class MatchCompleteEvent;
class StarSystem;

// HUD widget of the star count. Every merge flies as many stars as its combo multiplier from
// the merge point to the star icon; each star that lands adds one to the count.
class StarPanel final : public engine::Component {
 public:
  static constexpr float STAR_FLIGHT_SECONDS = 0.7f;
  static constexpr float MERGE_STAR_SCALE = 1.5f;
  static constexpr float UI_STAR_SCALE = 0.1f;
  static constexpr float STAR_GAP_SECONDS = 0.1f;

  StarPanel(engine::Ref<engine::Image> icon, engine::Ref<engine::Text> countText,
            std::string iconSprite)
      : starIcon(icon), starCountText(countText), starIconSprite(std::move(iconSprite)) {}

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  StarSystem& GetStarSystem();
  void ShowCount(int count);
  void OnMatchComplete(const MatchCompleteEvent& event);
  void OnGiveExtraTimeStars(const GiveExtraTimeStarsEvent& event);
  static engine::Routine GiveStars(engine::Ref<StarPanel> panel, int count, engine::Vec3 position);
  void GiveStarFormWorld(const engine::Vec3& position, float time, float scale);
  void GiveStarFromUI(engine::RectTransform& from, float time, float scale);
  [[nodiscard]] engine::RectTransform* Target() const;
  [[nodiscard]] std::function<void(std::optional<double>)> CountOnArrival();

  engine::Ref<engine::Image> starIcon;
  engine::Ref<engine::Text> starCountText;
  std::string starIconSprite;
  engine::Ref<StarSystem> _starSystem;
  int countListener = 0;
};

}  // namespace vorn
