#pragma once
#include <functional>
#include <utility>

#include "game/core/CustomEvent.h"

namespace vorn {

// Asks the publishing bridge to show an interstitial advertisement.
class ShowInterstitialAdEvent final : public CustomEvent {
 public:
  [[nodiscard]] static ShowInterstitialAdEvent Create() noexcept {
    return ShowInterstitialAdEvent();
  }

 private:
  ShowInterstitialAdEvent() = default;
};

// Asks the publishing bridge to show a rewarded video; it reports the outcome through one of the
// callbacks (each may be empty).
class ShowRewardedVideoEvent final : public CustomEvent {
 public:
  using Callback = std::function<void()>;

  [[nodiscard]] static ShowRewardedVideoEvent Create(Callback onCompletedCallback,
                                                     Callback onFailedCallback,
                                                     Callback onSkipCallback,
                                                     Callback onEditorCallback = {}) {
    return ShowRewardedVideoEvent(std::move(onCompletedCallback), std::move(onFailedCallback),
                                  std::move(onSkipCallback), std::move(onEditorCallback));
  }

  [[nodiscard]] const Callback& OnCompletedCallback() const noexcept { return onCompleted; }
  [[nodiscard]] const Callback& OnFailedCallback() const noexcept { return onFailed; }
  [[nodiscard]] const Callback& OnSkipCallback() const noexcept { return onSkip; }
  [[nodiscard]] const Callback& OnEditorCallback() const noexcept { return onEditor; }

 private:
  ShowRewardedVideoEvent(Callback completed, Callback failed, Callback skipped, Callback inEditor)
      : onCompleted(std::move(completed)),
        onFailed(std::move(failed)),
        onSkip(std::move(skipped)),
        onEditor(std::move(inEditor)) {}

  Callback onCompleted;
  Callback onFailed;
  Callback onSkip;
  Callback onEditor;
};

// Asks whether a rewarded video is ready; the answer comes through the callback.
class IsRewardedAdReadyEvent final : public CustomEvent {
 public:
  using Callback = std::function<void(bool)>;

  [[nodiscard]] static IsRewardedAdReadyEvent Create(Callback onRewardedVideoReadyCallback) {
    return IsRewardedAdReadyEvent(std::move(onRewardedVideoReadyCallback));
  }

  [[nodiscard]] const Callback& OnRewardedVideoReadyCallback() const noexcept { return onReady; }

 private:
  explicit IsRewardedAdReadyEvent(Callback answer) : onReady(std::move(answer)) {}

  Callback onReady;
};

}  // namespace vorn
