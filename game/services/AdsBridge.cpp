/*
 * Takes a request for a rewarded video, hands it to the presenter and holds the two callbacks
 * until the outcome is known. The presenter's reports arrive as flags, and Check turns them into
 * one answer per request, then frees the bridge for the next.
 */
#include "game/services/AdsBridge.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/UserData.h"
#include "game/services/HalvaneBridge.h"

namespace sb {

AdsBridge& AdsBridge::Of(eng::Scene& scene) {
  if (auto* a = scene.GetSystem<AdsBridge>()) return *a;
  return *scene.AddSystem<AdsBridge>(scene);
}

bool AdsBridge::Enabled() const {
  // A save without this setting counts as switched on.
  if (UserData::Of(*scene_).Store().GetInt(SaveKeys::SponsorBreaks, 1) == 0) return false;
  if (auto* bridge = HalvaneBridge::Of(*scene_); bridge && bridge->GetConfig(kConfigKey) == kConfigOff) return false;
  return true;
}

bool AdsBridge::IsRewardedAvailable() const { return presenter_ && !inFlight_ && Enabled(); }

bool AdsBridge::ShowRewardedAd(Callback onCompleted, Callback onFailed) {
  // A refused request leaves the video in flight and its callbacks as they were.
  if (inFlight_) {
    eng::Log::Info("Ad not ready: a video is already showing");
    return false;
  }
  if (!presenter_ || !Enabled()) {
    eng::Log::Info("Ad not ready");
    return false;
  }
  // Cleared before the presenter runs, since it may report during the call and a later reset would
  // wipe that out.
  rewardCompleted_ = false;
  rewardClosed_ = false;
  closedSeenAt_ = -1;
  eng::Log::Info("Showing");
  if (!presenter_()) {
    eng::Log::Warning("sponsor break: the video could not be shown");
    return false;
  }
  inFlight_ = true;
  rvCompleted_ = std::move(onCompleted);
  rvFailed_ = std::move(onFailed);
  LogEvent(kEventShown);
  return true;
}

bool AdsBridge::ShowRewardedInterstitial(Callback, Callback) {
  eng::Log::Info("Rewarded interstitial not ready");
  return false;
}

void AdsBridge::Check() {
  if (!inFlight_) {
    // Reports with nothing in flight belong to no request.
    rewardCompleted_ = false;
    rewardClosed_ = false;
    return;
  }
  if (!rewardClosed_) return;
  const float now = eng::Time::realtimeSinceStartup();
  if (closedSeenAt_ < 0) closedSeenAt_ = now;
  // If the hide is first seen at 20.0 with no reward, checks before 20.5 return and keep waiting;
  // a reward found at 20.3 completes the request, otherwise it fails from 20.5 on.
  const bool earned = rewardCompleted_.exchange(false);
  // The network may report the reward a moment after the hide: wait for it a little.
  if (!earned && now - closedSeenAt_ < kLateRewardSeconds) return;
  rewardClosed_ = false;
  inFlight_ = false;
  closedSeenAt_ = -1;
  // The callbacks are moved out and the request is closed before either runs, so a callback may
  // itself ask for another video without its new state being overwritten here.
  Callback done = std::move(rvCompleted_);
  Callback failed = std::move(rvFailed_);
  rvCompleted_ = rvFailed_ = nullptr;
  LogEvent(earned ? kEventCompleted : kEventClosed);
  if (earned && done) done();
  if (!earned && failed) failed();
}

void AdsBridge::SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

void AdsBridge::ClearPresenter() { presenter_ = nullptr; }

void AdsBridge::LogRewarded(const char* event) const {
  LogEvent(event);
  LogEvent("show_rewarded_done");
}

// Without a HalvaneBridge the event goes to the log instead.
void AdsBridge::LogEvent(const char* name) const {
  if (auto* bridge = HalvaneBridge::Of(*scene_)) bridge->LogEvent(name);
  else eng::Log::Info(std::string("analytics: ") + name);
}

}  // namespace sb
