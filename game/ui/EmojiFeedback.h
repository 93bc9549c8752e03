/*
 * Adds an emoji picture to the pooled feedback animation; the type is chosen between taking it
 * from the pool and calling Appear.
 */
#pragma once

#include <memory>

#include "engine/scene/Ref.h"
#include "game/ui/BaseFeedback.h"
#include "game/ui/EmojiSpriteData.h"

namespace engine {
class Image;
}

namespace vorn {

// An emoji picture that bursts out and wobbles.
class EmojiFeedback final : public BaseFeedback {
 public:
  // Authored.
  engine::Ref<engine::Image> image;
  std::shared_ptr<const EmojiSpriteData> emojiSpriteData;

  [[nodiscard]] EmojiType GetEmojiType() const noexcept { return emojiType; }
  // Returns the feedback itself so that setup calls can be chained.
  EmojiFeedback& SetEmojiType(EmojiType type) {
    emojiType = type;
    return *this;
  }

 protected:
  void OnPreAppear() override;

 private:
  // Not reset on return to the pool: a reused feedback keeps its last type until set again.
  EmojiType emojiType = EmojiType::None;
};

}  // namespace vorn
