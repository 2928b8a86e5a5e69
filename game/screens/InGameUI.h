#pragma once
// The in-match HUD. For now it keeps what the match shows on it (the level text, the
// big countdown texts, the settings button); drawing it comes with the HUD screen.
#include <string>
#include <vector>

#include "game/shared/Singleton.h"

namespace sb {

class InGameUI : public Singleton<InGameUI> {
 public:
  bool isShow = false;
  bool settingButtonShown = false;
  std::string levelText;
  struct TimeText {
    std::string text;
    float seconds;
  };
  std::vector<TimeText> shownTimes;  // every big text since the HUD was last shown

  void SShow();
  void HHide() { isShow = false; }
  void SetTextLevel(const std::string& text) { levelText = text; }
  // A big text that scales and moves for `seconds`.
  void ShowTime(const std::string& text, float seconds) { shownTimes.push_back({text, seconds}); }
  void ShowButtonSetting(bool show) { settingButtonShown = show; }
};

}  // namespace sb
