#pragma once
// The rewarded-ad network, as this game has it: a local stand-in with the network's show
// contract. The sponsor screen of the scene presents the "video": the player watches it
// to the end (the reward is earned) or closes it early (it is not). With no sponsor
// screen in the scene there is no video ready. One per scene, made when first asked for.
#include <functional>

#include "engine/core/Scene.h"

namespace sb {

class AdsBridge : public eng::SceneSystem {
 public:
  using Callback = std::function<void()>;
  // Shows a video and later calls exactly one of the two (when present); false at once,
  // calling neither, when nothing can be shown.
  using Presenter = std::function<bool(Callback onCompleted, Callback onFailed)>;

  static AdsBridge& Of(eng::Scene& scene);

  bool ShowRewardedAd(Callback onCompleted, Callback onFailed = nullptr);
  // The automatic format is not set up: it is never ready.
  bool ShowRewardedInterstitial(Callback onSuccess, Callback onFailed);
  bool IsShowing() const;

  // The sponsor screen puts itself here while it exists.
  void SetPresenter(Presenter presenter, std::function<bool()> isShowing);
  void ClearPresenter();

 private:
  Presenter presenter_;
  std::function<bool()> showing_;
};

}  // namespace sb
