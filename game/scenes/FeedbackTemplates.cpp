/*
 * Supplies the templates from which text and emoji feedback is made. Both builders start from the
 * same kind of root, put the visible part under a content child, and store pointers to those parts
 * in the feedback component that they return. The emoji builder also attaches a table that pairs
 * each picture name with its type.
 */
#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/UiParts.h"
#include "game/ui/EmojiFeedback.h"
#include "game/ui/TextFeedback.h"

namespace vorn {
namespace {

using engine::Vec2;

// Counts the value 0 as well, which gets no picture: the loop in EmojiPictures runs from 1 to 16
// and so makes sixteen entries.
constexpr int EMOJI_TYPE_COUNT = 17;

// The root of a feedback and the content that scales and wobbles inside it.
template <class F>
F& FeedbackRoot(engine::GameObject& root, Vec2 size) {
  root.AddComponent<engine::RectTransform>().SetSizeDelta(size);
  root.AddComponent<engine::CanvasGroup>();
  // Added to the root itself, while `content` points at the child, so animating the content leaves
  // the root's own rect alone.
  F& feedback = root.AddComponent<F>();
  feedback.content = &ui::Element("Content", root, ui::CENTRE, {0, 0}, size);
  return feedback;
}

TextFeedback& BuildText(engine::GameObject& root) {
  TextFeedback& feedback = FeedbackRoot<TextFeedback>(root, {800, 200});
  feedback.textMesh = &ui::Caption(feedback.content->GetGameObject(), "", ui::TITLE_SIZE);
  return feedback;
}

// Each emoji is a picture named after its type ("emoji/HeartEyes").
std::shared_ptr<const EmojiSpriteData> EmojiPictures() {
  auto data = std::make_shared<EmojiSpriteData>();
  for (int i = 1; i < EMOJI_TYPE_COUNT; ++i) {
    const auto type = static_cast<EmojiType>(i);
    data->emojiDetails.push_back({"emoji/" + std::string(NameOf(type)), type});
  }
  return data;
}

EmojiFeedback& BuildEmoji(engine::GameObject& root) {
  EmojiFeedback& feedback = FeedbackRoot<EmojiFeedback>(root, Vec2(220));
  feedback.image = &ui::Decoration(*feedback.content, ui::PLAIN, ui::palette::GOLD);
  feedback.emojiSpriteData = EmojiPictures();
  return feedback;
}

}  // namespace

std::vector<engine::Template> GameScenes::FeedbackTemplates() {
  return {engine::Template::Of<TextFeedback>("TextFeedback", BuildText),
          engine::Template::Of<EmojiFeedback>("EmojiFeedback", BuildEmoji)};
}

}  // namespace vorn
