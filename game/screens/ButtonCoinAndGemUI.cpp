/*
 * Two running counters carry the shown coin and gem numbers towards the balances in the save. A
 * balance event sets a new target, Update eases the current value towards it, and ShowValues
 * writes the rounded result to the labels. Start subscribes to the save and sets both counters at
 * once; OnDestroy drops those links. The failed-spend events replay a colour tween on the label,
 * and a press on a pill goes to the shop's coin or gem page.
 */
#include "game/screens/ButtonCoinAndGemUI.h"

#include <cmath>
#include <string>

#include "engine/ui/Button.h"
#include "game/economy/UserData.h"
#include "game/screens/ShopUI.h"
#include "game/screens/ScreenKit.h"

namespace sb {

SB_COMPONENT(ButtonCoinAndGemUI)

void ButtonCoinAndGemUI::Fields(eng::FieldVisitor& v) {
  GameUI<ButtonCoinAndGemUI>::Fields(v);
  v("lblCoin", lblCoin);
  v("lblGem", lblGem);
}

void ButtonCoinAndGemUI::Awake() {
  _startAction = StartAction::Show;
  takesKeys = false;  // part of the menu (and the shop), not a screen of its own
  GameUI<ButtonCoinAndGemUI>::Awake();
  // Pressed with the mouse here; the menu's keys press them through the menu.
  AddAction(kCoin, [this] { ClickCoin(); }, false);
  AddAction(kGem, [this] { ClickGem(); }, false);
}

void ButtonCoinAndGemUI::Start() {
  UserData& save = UserData::Of(*scene());
  coinLink_ = save.OnCoinChange.Subscribe([this] { SetCoin(false); });
  gemLink_ = save.OnGemChange.Subscribe([this] { SetGem(false); });
  poorCoinLink_ = save.OnNotEnoughCoin.Subscribe([this] { FlickCoin(); });
  poorGemLink_ = save.OnNotEnoughGem.Subscribe([this] { FlickGem(); });
  // Set instantly, so the display opens on the real balances and does not count up from 0.
  SetCoin(true);
  SetGem(true);
}

void ButtonCoinAndGemUI::OnDestroy() {
  coinLink_.Reset();
  gemLink_.Reset();
  poorCoinLink_.Reset();
  poorGemLink_.Reset();
  GameUI<ButtonCoinAndGemUI>::OnDestroy();
}

// Without isInstant just the target moves; the old number stays on show and Update carries on from
// it.
void ButtonCoinAndGemUI::SetCoin(bool isInstant) {
  targetCoin = static_cast<float>(UserData::Of(*scene()).Coin());
  if (isInstant) currentCoin = targetCoin;
  ShowValues();
}

void ButtonCoinAndGemUI::SetGem(bool isInstant) {
  targetGem = static_cast<float>(UserData::Of(*scene()).Gem());
  if (isInstant) currentGem = targetGem;
  ShowValues();
}

// A step leaves four fifths of the gap, which by itself would not quite close, so the snap ends
// it. From 0 to 100 with a snap of 10 the values run 20, 36, 48.8 and on; after eleven steps the
// gap is about 8.6, and the twelfth returns 100 exactly. The gap is compared by its absolute
// value, so counting down works the same way.
float ButtonCoinAndGemUI::Ease(float current, float target, float snap) {
  if (std::fabs(target - current) >= snap) return current + (target - current) * kEase;
  return target;
}

void ButtonCoinAndGemUI::Update() {
  // Counts only while it is seen, and is found at its target when it is seen again.
  if (lblCoin && !lblCoin->gameObject()->activeInHierarchy()) return;
  // The coin label's visibility decides for both counters; with no coin label the count still
  // runs.
  currentCoin = Ease(currentCoin, targetCoin, kCoinSnap);
  currentGem = Ease(currentGem, targetGem, kGemSnap);
  ShowValues();
}

void ButtonCoinAndGemUI::ShowValues() {
  if (lblCoin) lblCoin->text = std::to_string(std::lround(currentCoin));
  if (lblGem) lblGem->text = std::to_string(std::lround(currentGem));
}

void ButtonCoinAndGemUI::FlickCoin() {
  if (!lblCoin) return;
  if (auto* flash = lblCoin->GetComponent<eng::ui::TweenColor>()) {
    // Rewound first, so a second failed spend during a flash starts again from red.
    flash->ResetToBeginning();
    flash->PlayForward();
  }
}

void ButtonCoinAndGemUI::FlickGem() {
  if (!lblGem) return;
  if (auto* flash = lblGem->GetComponent<eng::ui::TweenColor>()) {
    flash->ResetToBeginning();
    flash->PlayForward();
  }
}

void ButtonCoinAndGemUI::ClickCoin() {
  if (!CanClick()) return;
  if (auto* shop = ShopUI::gInstance()) shop->ShowShopCoin();
}

void ButtonCoinAndGemUI::ClickGem() {
  if (!CanClick()) return;
  if (auto* shop = ShopUI::gInstance()) shop->ShowShopGem();
}

void ButtonCoinAndGemUI::BuildView(eng::Object* parent) {
  using namespace screens;
  using namespace eng::ui;
  eng::Object* root = Child(parent, "Coin And Gem View");
  auto* rect = root->AddComponent<UIRect>();
  rect->size = {330, 56};
  rect->anchored = true;
  rect->anchor = {1, 1};
  rect->anchorOffset = {-290, -46};
  auto counter = [&](const char* name, float x, const char* icon, Label*& label) {
    UISprite* pill = Picture(root, name, {x, 0}, {150, 46}, "ui_pill", {0.05f, 0.07f, 0.13f, 0.78f});
    pill->sliceBorder = {20, 20};
    pill->raycastTarget = true;
    pill->gameObject()->AddComponent<Button>()->pressedColor = {0.8f, 0.8f, 0.8f, 1};
    Picture(pill->gameObject(), "Icon", {-56, 1}, {44, 44}, icon, eng::Color::White())->depth = 2;
    label = Text(pill->gameObject(), "Amount", {12, 1}, 110, "0", 26, eng::Color::White());
    auto* flash = label->gameObject()->AddComponent<TweenColor>();
    flash->from = {1, 0.35f, 0.35f, 1};
    flash->to = eng::Color::White();
    flash->duration = 0.6f;
    // Off until a failed spend plays it, so a new label does not flash red.
    flash->SetEnabled(false);
    return pill;
  };
  // The lambda fills plain pointers, which are then stored in the Ref members.
  Label* coin = nullptr;
  Label* gem = nullptr;
  UISprite* coinPill = counter("Coins", -80, "menu/icon_coin", coin);
  UISprite* gemPill = counter("Gems", 80, "menu/icon_gem", gem);
  lblCoin = coin;
  lblGem = gem;
  Bind(kCoin, coinPill);
  Bind(kGem, gemPill);
  SetGroup(root);
  ShowValues();
}

}  // namespace sb
