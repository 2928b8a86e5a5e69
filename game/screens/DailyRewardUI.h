#pragma once
// The daily reward: once per calendar day, when the game starts, the screen offers the
// coins of the next tile of a five-day cycle; a sponsor break doubles them. The day and
// the cycle move on when the screen opens, so a day on which it was opened counts as
// used even when the player leaves without claiming. One claim is paid per offer.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/progression/DailyRewardData.h"
#include "game/screens/GameUI.h"

namespace sb {

class DailyRewardUI : public GameUI<DailyRewardUI> {
 public:
  static constexpr const char* kClaim = "Claim";
  static constexpr const char* kClaimX2 = "ClaimX2";

  // One tile of the cycle.
  struct DailyRewardItemUI {
    float day = 1;
    int64_t earnAmount = 0;
    bool isSelected = false;
    eng::Ref<eng::ui::Label> lblDay, lblEarnAmount;
    eng::Ref<eng::Object> border;
  };
  std::vector<DailyRewardItemUI> dailyRewardItemUis;
  int64_t todayEarn = 0;
  eng::Ref<eng::ui::Button> btnClaim, btnClaimX2;
  eng::Ref<eng::ui::Label> lblClaimX2;

  void Awake() override;
  void LateUpdate() override;

  // Offers today's reward when today is later than the day last offered; otherwise
  // hands straight back to `onHide`.
  void CheckDaily(std::function<void()> onHide);
  void ClickClaim();
  void ClickClaimX2();
  // Pays `value` once per offer, then hides.
  void Claim(int64_t value);
  void HHide() override;
  // Which tile a stored count offers: a count outside the cycle wraps into it.
  static int TileIndex(int storedCount, int tileCount);
  bool Claimed() const { return claimed_; }

  void BuildView(eng::Object* canvasRoot);

 private:
  std::function<void()> onHide_;
  bool claimed_ = false;
  void UseTiles(const DailyRewardData& data);
};

}  // namespace sb
