#include "game/services/AdsBridge.h"

#include "engine/core/Log.h"

namespace sb {

AdsBridge& AdsBridge::Of(eng::Scene& scene) {
  if (auto* a = scene.GetSystem<AdsBridge>()) return *a;
  return *scene.AddSystem<AdsBridge>();
}

bool AdsBridge::ShowRewardedAd(Callback onCompleted, Callback onFailed) {
  if (!presenter_ || IsShowing()) {
    eng::Log::Info("Ad not ready");
    return false;
  }
  eng::Log::Info("Showing");
  return presenter_(std::move(onCompleted), std::move(onFailed));
}

bool AdsBridge::ShowRewardedInterstitial(Callback, Callback) { return false; }

bool AdsBridge::IsShowing() const { return showing_ && showing_(); }

void AdsBridge::SetPresenter(Presenter presenter, std::function<bool()> isShowing) {
  presenter_ = std::move(presenter);
  showing_ = std::move(isShowing);
}

void AdsBridge::ClearPresenter() {
  presenter_ = nullptr;
  showing_ = nullptr;
}

}  // namespace sb
