#pragma once
// The rewarded videos, as this game has them on the desktop: the sponsor break. The
// sponsor screen of the scene stands in for an ad network with the network's show
// contract: it plays a short break that the player watches to the end (the reward is
// earned) or closes early (it is not). One per scene, made when first asked for.
//
// The presenter behaves like a network: asked to show, it reports back only through
// OnRewardReceived and OnAdHidden, which do nothing but set flags. The frame loop alone
// (the check after every frame) reads the flags and calls the caller back, so a
// caller's callback always runs on the main loop, once. A reward that comes in a
// moment after the hide still counts.
//
// One video at a time: a request while one is in flight is refused and changes
// nothing, so the first caller hears back and only the first is paid.
//
// The breaks can be switched off by the save data's setting or the remote
// configuration; then no video is ever available and every offer pays nothing. The
// analytics hear of each break shown and how it ended, never of an ad impression: there
// is no ad network.
#include <atomic>
#include <functional>

#include "engine/core/Scene.h"

namespace sb {

class AdsBridge : public eng::SceneSystem {
 public:
  using Callback = std::function<void()>;
  // Starts showing a video; false when it cannot (nothing is then reported back).
  using Presenter = std::function<bool()>;

  // Real seconds after the hide in which a reward still counts.
  static constexpr float kLateRewardSeconds = 0.5f;
  // The remote configuration key, and the value that switches the breaks off.
  static constexpr const char* kConfigKey = "sponsor_breaks";
  static constexpr const char* kConfigOff = "off";
  // Analytics events: a break shown; watched to the end; closed early.
  static constexpr const char* kEventShown = "sponsor_video_shown";
  static constexpr const char* kEventCompleted = "sponsor_video_completed";
  static constexpr const char* kEventClosed = "sponsor_video_closed";

  static AdsBridge& Of(eng::Scene& scene);
  explicit AdsBridge(eng::Scene& scene) : scene_(&scene) {}

  // Shows a rewarded video. False at once, calling neither callback, when none can be
  // shown (switched off, no presenter, one already in flight). True when one is shown;
  // later exactly one of `onCompleted` (watched to the end) and `onFailed` (closed
  // early) runs, when present, from the frame loop.
  bool ShowRewardedAd(Callback onCompleted, Callback onFailed = nullptr);
  // The automatic format has no desktop equivalent: never ready.
  bool ShowRewardedInterstitial(Callback onSuccess, Callback onFailed);
  // A video is in flight: shown and not yet answered.
  bool IsShowing() const { return inFlight_; }
  // What an offer's button asks: a video could be shown now.
  bool IsRewardedAvailable() const;
  // Not switched off by the setting or the remote configuration.
  bool Enabled() const;

  // What a caller logs when its video was watched to the end: its own event, then
  // "show_rewarded_done".
  void LogRewarded(const char* event) const;

  // The presenter's reports ("network callbacks"): they only set flags.
  void OnRewardReceived() { rewardCompleted_ = true; }
  void OnAdHidden() { rewardClosed_ = true; }

  // The sponsor screen puts itself here while it exists.
  void SetPresenter(Presenter presenter);
  void ClearPresenter();

  // The frame loop's check.
  void OnLateFrame() override { Check(); }
  void Check();

 private:
  eng::Scene* scene_;
  Presenter presenter_;
  bool inFlight_ = false;
  float closedSeenAt_ = -1;  // real time the frame loop first saw the hide
  std::atomic<bool> rewardCompleted_{false}, rewardClosed_{false};
  Callback rvCompleted_, rvFailed_;
  void LogEvent(const char* name) const;
};

}  // namespace sb
