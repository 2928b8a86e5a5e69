#pragma once
// The main menu. For now: whether it and its buttons are shown; the pages, tabs and
// buttons themselves come with the menu screens.
#include "game/shared/Singleton.h"

namespace sb {

class MenuUI : public Singleton<MenuUI> {
 public:
  bool isShow = true;
  bool buttonsShown = false;

  void SShow() { isShow = true; }
  void HHide() { isShow = false; }
  void ShowButton() { buttonsShown = true; }
  void HideButton() { buttonsShown = false; }
};

}  // namespace sb
