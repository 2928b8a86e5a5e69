#pragma once
// Tabs: a row of tab buttons, each showing its own contents while it is the active one.
#include <deque>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/weapons/RuntimeSubscription.h"

namespace sb {

class ButtonTabUI : public eng::Behaviour {
 public:
  eng::Ref<eng::Object> activeButton;  // the highlight shown while this tab is active
  eng::Event<ButtonTabUI*> OnClick;

  void Fields(eng::FieldVisitor& v) override { v("activeButton", activeButton); }
  // A press of the tab, through the per-button guard.
  void ClickThis();
  void ActiveButton(bool isActive);
};

class TabManagerUI : public eng::Behaviour {
 public:
  struct Tab {
    eng::Ref<ButtonTabUI> button;
    std::vector<eng::Ref<eng::Object>> tabContents;
    void Fields(eng::FieldVisitor& v) {
      v("button", button);
      v("tabContents", tabContents);
    }
  };
  std::vector<Tab> tabs;

  void Fields(eng::FieldVisitor& v) override { v("tabs", tabs); }
  // Listens to every tab and opens the first.
  void Awake() override;
  void ClickTab(ButtonTabUI* button);

 private:
  // A deque: growing it never moves (and so never drops) the subscriptions it holds.
  std::deque<RuntimeSubscription> links_;
};

}  // namespace sb
