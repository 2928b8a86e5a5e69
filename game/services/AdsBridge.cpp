#include "game/services/AdsBridge.h"

#include "engine/core/Log.h"

namespace sb {

namespace {
AdsBridge::Presenter& ThePresenter() {
  static AdsBridge::Presenter p;
  return p;
}
std::function<bool()>& TheShowing() {
  static std::function<bool()> s;
  return s;
}
}  // namespace

bool AdsBridge::ShowRewardedAd(Callback onCompleted, Callback onFailed) {
  if (!ThePresenter() || IsShowing()) {
    eng::Log::Info("Ad not ready");
    return false;
  }
  eng::Log::Info("Showing");
  return ThePresenter()(std::move(onCompleted), std::move(onFailed));
}

bool AdsBridge::ShowRewardedInterstitial(Callback, Callback) { return false; }

bool AdsBridge::IsShowing() { return TheShowing() && TheShowing()(); }

void AdsBridge::SetPresenter(Presenter presenter, std::function<bool()> isShowing) {
  ThePresenter() = std::move(presenter);
  TheShowing() = std::move(isShowing);
}

void AdsBridge::ClearPresenter() {
  ThePresenter() = nullptr;
  TheShowing() = nullptr;
}

}  // namespace sb
