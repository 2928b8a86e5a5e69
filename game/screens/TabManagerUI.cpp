/*
 * Switches tabs by passing over all of them on every click: the clicked tab's contents and
 * highlight go on, the others go off. Clicks reach ClickTab through the subscriptions made in
 * Awake.
 */
#include "game/screens/TabManagerUI.h"

#include "game/screens/App.h"
#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(ButtonTabUI)
SB_COMPONENT(TabManagerUI)

void ButtonTabUI::ClickThis() {
  if (CanClickButton(this)) OnClick.Invoke(this);
}

void ButtonTabUI::ActiveButton(bool isActive) {
  if (activeButton) activeButton->SetActive(isActive);
}

void TabManagerUI::Awake() {
  links_.clear();
  for (Tab& tab : tabs)
    if (ButtonTabUI* b = tab.button.get()) {
      links_.emplace_back();
      links_.back() = b->OnClick.Subscribe([this](ButtonTabUI* clicked) { ClickTab(clicked); });
    }
  if (!tabs.empty()) ClickTab(tabs.front().button.get());
}

void TabManagerUI::ClickTab(ButtonTabUI* button) {
  for (Tab& tab : tabs) {
    const bool active = tab.button.get() == button;
    // An object listed under two tabs ends up as the later tab in the list sets it.
    for (auto& content : tab.tabContents)
      if (content) content->SetActive(active);
    if (ButtonTabUI* b = tab.button.get()) b->ActiveButton(active);
  }
}

}  // namespace sb
