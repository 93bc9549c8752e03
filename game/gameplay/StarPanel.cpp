#include "game/gameplay/StarPanel.h"

#include <fmt/format.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/Vorn.h"
#include "game/core/events/ComboEvents.h"
#include "game/core/events/MatchCompleteEvent.h"
#include "game/economy/CurrencyParticleFlow.h"
#include "game/gameplay/StarSystem.h"

namespace vorn {

StarSystem& StarPanel::GetStarSystem() {
  if (!_starSystem) _starSystem = Vorn::GetSystem<StarSystem>();
  return *_starSystem;
}

void StarPanel::OnEnable() {
  ShowCount(GetStarSystem().StarCount());
  countListener =
      GetStarSystem().StarCountChangeAction.AddListener([this](int count) { ShowCount(count); });
  EventManager::Register<&StarPanel::OnMatchComplete>(*this);
  EventManager::Register<&StarPanel::OnGiveExtraTimeStars>(*this);
}

void StarPanel::OnDisable() {
  if (StarSystem* stars = _starSystem.Get())
    stars->StarCountChangeAction.RemoveListener(countListener);
  EventManager::Unregister<&StarPanel::OnMatchComplete>(*this);
  EventManager::Unregister<&StarPanel::OnGiveExtraTimeStars>(*this);
}

void StarPanel::ShowCount(int count) {
  if (engine::Text* text = starCountText.Get()) text->SetText(fmt::format("{}", count));
}

// The stars of a merge are handed out by the star system, not the panel: the winning merge
// disables the HUD (and the panel with it) before its later stars would leave, and those stars
// must still reach the saved count.
void StarPanel::OnMatchComplete(const MatchCompleteEvent& event) {
  static_cast<void>(engine::StartRoutine(
      GetStarSystem(), GiveStars(*this, event.ComboMultiplier(), event.Position())));
}

void StarPanel::OnGiveExtraTimeStars(const GiveExtraTimeStarsEvent& event) {
  if (engine::RectTransform* from = event.From())
    GiveStarFromUI(*from, STAR_FLIGHT_SECONDS, UI_STAR_SCALE);
}

engine::Routine StarPanel::GiveStars(engine::Ref<StarPanel> panel, int count,
                                     engine::Vec3 position) {
  for (int i = 0; i < count; ++i) {
    if (StarPanel* alive = panel.Get())
      alive->GiveStarFormWorld(position, STAR_FLIGHT_SECONDS, MERGE_STAR_SCALE);
    else if (StarSystem* stars = Vorn::GetSystem<StarSystem>())
      stars->AddStar(1);
    co_await engine::WaitForSeconds(STAR_GAP_SECONDS / static_cast<float>(i + 1));
  }
}

void StarPanel::GiveStarFormWorld(const engine::Vec3& position, float time, float scale) {
  engine::RectTransform* to = Target();
  if (to == nullptr) {  // nowhere to fly to: the star still counts
    GetStarSystem().AddStar(1);
    return;
  }
  CurrencyParticleFlow(time, scale, 0)
      .MoveFromTo(starIconSprite, position, *to, GetTransform(), CountOnArrival());
}

void StarPanel::GiveStarFromUI(engine::RectTransform& from, float time, float scale) {
  engine::RectTransform* to = Target();
  if (to == nullptr) return;
  CurrencyParticleFlow(time, scale, 0)
      .MoveFromTo(starIconSprite, from, *to, GetTransform(), CountOnArrival());
}

engine::RectTransform* StarPanel::Target() const {
  engine::Image* icon = starIcon.Get();
  return icon != nullptr ? icon->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
}

std::function<void(std::optional<double>)> StarPanel::CountOnArrival() {
  // A star in flight still counts when the panel has gone away meanwhile.
  return [stars = engine::Ref<StarSystem>(GetStarSystem())](std::optional<double>) {
    if (StarSystem* system = stars.Get()) system->AddStar(1);
  };
}

}  // namespace vorn
