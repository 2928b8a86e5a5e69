/*
 * The line is worked out anew each late update from the store's own report, so it comes and goes
 * as that report changes. The text is settled first and the widgets follow only if BuildView made
 * them.
 */
#include "game/screens/SaveNoticeUI.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/storage/Storage.h"
#include "engine/ui/UISprite.h"
#include "game/economy/UserData.h"
#include "game/screens/ScreenKit.h"
#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(SaveNoticeUI)

std::string SaveNoticeUI::Notice(const eng::Storage& store, bool movedAsideToo) {
  std::string text;
  if (movedAsideToo && !store.MovedAside().empty()) text = kMovedAside;
  // The ". " goes in only after a moved-aside text, so either notice can also stand alone.
  if (!store.NotSaving().empty()) text += (text.empty() ? "" : ". ") + std::string(kNotSaving);
  return text;
}

void SaveNoticeUI::Start() { startedAt_ = eng::Time::realtimeSinceStartup(); }

void SaveNoticeUI::LateUpdate() {
  bool early = eng::Time::realtimeSinceStartup() - startedAt_ < kMovedAsideSeconds;
  shownText = Notice(UserData::Of(*scene()).Store(), early);
  if (eng::ui::Label* l = label.get()) {
    l->text = shownText;
    // At font size 22 the 27 letters of kNotSaving give 40 + 0.52 * 22 * 27, about 349 units;
    // longer text stops at 1200, the label's own width.
    if (eng::ui::UISprite* pill = backing.get()) {
      // About half the font size a letter.
      pill->size = {std::min(1200.f, 40 + 0.52f * l->fontSize * static_cast<float>(shownText.size())), 40};
      pill->gameObject()->SetActive(!shownText.empty());
    }
  }
}

void SaveNoticeUI::BuildView(eng::Object* canvasRoot) {
  using namespace screens;
  // A dark pill under the line, so that it reads over any arena.
  auto* pill = Child(canvasRoot, "Save Notice View")->AddComponent<eng::ui::UISprite>();
  pill->anchored = true;
  pill->anchor = {0.5f, 1};
  pill->anchorOffset = {0, -122};
  pill->sprite = "ui_pill";
  pill->sliceBorder = {12, 12};
  pill->size = {600, 40};
  pill->color = {0.05f, 0.07f, 0.12f, 0.8f};
  pill->depth = 4;
  backing = pill;
  label = Text(pill->gameObject(), "Save Notice", {0, 1}, 1200, "", 22, {1.0f, 0.55f, 0.52f, 1});
  label->depth = 5;
  // Hidden until LateUpdate finds something to say.
  pill->gameObject()->SetActive(false);
}

}  // namespace sb
