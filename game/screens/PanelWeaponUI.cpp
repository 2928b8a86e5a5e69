/*
 * Shows a weapon's upgradable parameters as rows and sells their next levels. Awake creates the
 * rows, BuildView gives each its widgets, and Show links them to a weapon's parameters with the
 * levels read from the save; BuildView walks the rows, so Awake has to come first. A purchase, by
 * click or by action, goes through ClickUpgrade to Purchases::Upgrade, and the row is then redrawn
 * at its new level. The coin-change event redraws the rows as well, so the upgrade buttons dim and
 * light up with the balance.
 */
#include "game/screens/PanelWeaponUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Art.h"
#include "engine/ui/UIRect.h"
#include "game/economy/UserData.h"
#include "game/rules/CurveData.h"
#include "game/rules/MatchRules.h"
#include "game/screens/Purchases.h"
#include "game/screens/ScreenKit.h"
#include "game/weapons/Weapon.h"

namespace sb {

SB_COMPONENT(PanelWeaponUI)

using namespace eng;
using namespace eng::ui;

namespace {

float Display(const CurveData* curves, float share) {
  return curves ? curves->displayWeaponParameterConvert.Evaluate(share) : share;
}

}  // namespace

// Keeps pointers, not copies: the parameter has to outlive the link. When shown is true both
// pointers are set, which UpdateUI and FindRow rely on. The texts and bars stay as they were until
// UpdateUI runs.
void WeaponParameterUI::Set(Weapon* weapon, const WeaponParameter* parameter, int level) {
  linkWeapon = weapon;
  linkParameter = parameter;
  currentLevel = level;
  shown = weapon && parameter && parameter->IsUpgradable;
  if (Object* r = root.get()) r->SetActive(shown);
}

void WeaponParameterUI::UpdateUI(Scene& scene) {
  if (!shown) return;
  const WeaponParameter& p = *linkParameter;
  const CurveData* curves = MatchRules::Of(scene).Curves();
  // The inner max keeps the upper bound from falling below zero, which std::clamp does not allow.
  // With maxLevel 5 the level stays within 0 to 4 and the text reads Lv1 to Lv5.
  currentLevel = std::clamp(currentLevel, 0, std::max(0, p.maxLevel - 1));
  description = p.ToString() + " " + p.GetParameterDisplay(currentLevel, curves) + "  (Lv" +
                std::to_string(currentLevel + 1) + ")";
  const float max = p.GetMaxParameter();
  const float now = p.GetParameter(currentLevel, curves), then = p.GetParameter(currentLevel + 1, curves);
  currentFill = std::clamp(Display(curves, now / max), 0.f, 1.f);
  nextFill = std::clamp(Display(curves, then / max), 0.f, 1.f);
  maxLevel = !Purchases::HasNextLevel(p, currentLevel);
  nextShown = !maxLevel;
  nextReversed = then < now;
  price = Purchases::UpgradePrice(p, currentLevel, curves);
  affordable = UserData::Of(scene).Coin() >= price;

  if (lblDescription) lblDescription->text = description;
  if (lblUpgradeConsum) lblUpgradeConsum->text = std::to_string(price);
  const float full = static_cast<float>(maxFillWidth);
  if (UISprite* bar = sprFillCurrent.get()) bar->size.x = std::round(currentFill * full);
  // With a full width of 300, a current fill of 0.5 and a next of 0.6, the current bar is 150 wide
  // and the next one starts at x = 0 and runs 30 to the right. With a next of 0.4 it is also 30
  // wide, but the right-hand pivot lays it over the current bar's end, from -30 to 0.
  if (UISprite* bar = sprFillNext.get()) {
    bar->gameObject()->SetActive(nextShown);
    bar->size.x = std::round(std::fabs(nextFill - currentFill) * full);
    // From the current bar's end: forward when the next level is more, back when less.
    bar->transform()->SetLocalX(-full / 2 + std::round(currentFill * full));
    bar->pivot = {nextReversed ? 1.f : 0.f, 0.5f};
    bar->color = nextReversed ? colorSmaller : colorGreater;
  }
  if (Button* b = btnUpgrade.get()) {
    b->gameObject()->SetActive(!maxLevel);
    // Dimmed while the coins fall short of the price.
    if (auto* face = b->GetComponent<UISprite>()) face->color = {screens::kGo.r, screens::kGo.g, screens::kGo.b, affordable ? 1.f : 0.5f};
  }
  if (Object* g = groupMaxLevel.get()) g->SetActive(maxLevel);
}

std::string PanelWeaponUI::UpgradeAction(WeaponParameterType type) {
  return std::string("Upgrade") + EnumNames<WeaponParameterType>::names[static_cast<int>(type)];
}

void PanelWeaponUI::Awake() {
  GameUI<PanelWeaponUI>::Awake();
  // One action per parameter type, not per row, because the row that shows a type changes with the
  // weapon; Show points each action at the right button. The cast needs the enum's values to run
  // from 0 without gaps.
  for (int t = 0; t < EnumNames<WeaponParameterType>::count; ++t) {
    const auto type = static_cast<WeaponParameterType>(t);
    AddAction(UpgradeAction(type), [this, type] { ClickUpgrade(type); });
  }
  AddAction(kBack, [this] { ClickBack(); });
  backAction = kBack;
  while (_weaponPropertyUis.size() < kRows) _weaponPropertyUis.emplace_back();
  links_.emplace_back();
  links_.back() = UserData::Of(*scene()).OnCoinChange.Subscribe([this] { UpdateAll(); });
}

void PanelWeaponUI::OnDestroy() {
  links_.clear();
  rowClicks_.clear();
  GameUI<PanelWeaponUI>::OnDestroy();
}

// With no weapon the name is emptied and every row hidden; the picture keeps what it last showed.
void PanelWeaponUI::Show(Weapon* weapon) {
  SShow();
  linkWeapon = weapon;
  if (lblName) lblName->text = weapon ? weapon->WeaponIdentifier.weaponName : "";
  if (lblDescription) lblDescription->text = "Every level makes it better; coins buy the next.";
  if (UISprite* pic = picture.get(); pic && weapon) {
    const std::string& art = weapon->WeaponIdentifier.weaponTexture;
    Vec2 size = Art::NaturalSize(art) * Art::kPixelsPerUnit;
    // Shrinks to fit 360 by 450 and never enlarges: art of 720 by 300 gives min(1, 1.5, 0.5) = 0.5
    // and is drawn at 360 by 150. Art without a height keeps scale 1, clear of the division.
    float shrink = size.y > 0 ? std::min({1.f, 450.f / size.y, 360.f / size.x}) : 1.f;
    pic->sprite = art;
    pic->size = size * shrink;
  }
  UserData& save = UserData::Of(*scene());
  size_t i = 0;
  // The index i runs through the parameters while the loop runs through the rows. If the second of
  // three is not upgradable, rows 0 and 1 take parameters 0 and 2 and the rest are hidden.
  // Upgradable parameters beyond the last row are not shown.
  const auto* parameters = weapon && weapon->Property ? &weapon->Property->WeaponParameters : nullptr;
  // The upgradable parameters fill the rows from the top.
  for (WeaponParameterUI& row : _weaponPropertyUis) {
    while (parameters && i < parameters->size() && !(*parameters)[i].IsUpgradable) ++i;
    if (parameters && i < parameters->size()) {
      const WeaponParameter& p = (*parameters)[i++];
      row.Set(weapon, &p, save.GetLevelOfParameter(weapon->WeaponIdentifier, p.type));
    } else {
      row.Set(nullptr, nullptr, 0);
    }
    row.UpdateUI(*scene());
  }
  // Each parameter's action is reached through the row that shows it now; the others
  // through nothing on screen.
  for (int t = 0; t < EnumNames<WeaponParameterType>::count; ++t) {
    const auto type = static_cast<WeaponParameterType>(t);
    WeaponParameterUI* row = FindRow(type);
    if (Action* a = FindAction(UpgradeAction(type)); a && nowhere_)
      a->widget = row && row->btnUpgrade ? row->btnUpgrade->GetComponent<UIRect>() : nowhere_.get();
  }
  Log::Info("weapon panel: " + (weapon ? weapon->WeaponIdentifier.weaponName : std::string("none")));
}

void PanelWeaponUI::ClickBack() {
  if (CanClick()) HHide();
}

WeaponParameterUI* PanelWeaponUI::FindRow(WeaponParameterType type) {
  for (WeaponParameterUI& row : _weaponPropertyUis)
    if (row.shown && row.linkParameter->type == type) return &row;
  return nullptr;
}

bool PanelWeaponUI::ClickUpgrade(WeaponParameterType type) {
  WeaponParameterUI* row = FindRow(type);
  if (!IsShow || !row) return false;
  UserData& save = UserData::Of(*scene());
  if (!Purchases::Upgrade(save, row->linkWeapon->WeaponIdentifier, *row->linkParameter, MatchRules::Of(*scene()).Curves()))
    return false;
  // UpdateUI works from currentLevel and does not read the save, so the raised level is fetched
  // before the redraw.
  row->currentLevel = save.GetLevelOfParameter(row->linkWeapon->WeaponIdentifier, type);
  row->UpdateUI(*scene());
  Log::Info("weapon panel: " + row->linkWeapon->WeaponIdentifier.weaponName + " " + row->linkParameter->ToString() +
            " to level " + std::to_string(row->currentLevel + 1));
  return true;
}

void PanelWeaponUI::UpdateAll() {
  for (WeaponParameterUI& row : _weaponPropertyUis) row.UpdateUI(*scene());
}

void PanelWeaponUI::BuildView(Object* canvasRoot) {
  using namespace screens;
  Object* root = Child(canvasRoot, "Weapon Panel View");
  Backdrop(root, 0.6f);
  UISprite* panel = Panel(root, "Panel", {0, -6}, {1100, 620});
  Object* p = panel->gameObject();
  lblName = Text(p, "Name", {-300, 250}, 440, "", 40, kGold);
  lblDescription = Text(p, "Description", {-300, 205}, 440, "", 18, kMuted);
  picture = Picture(p, "Picture", {-300, 20}, {300, 120}, "", Color::White());
  picture->depth = 3;
  size_t i = 0;
  for (WeaponParameterUI& row : _weaponPropertyUis) {
    const float y = 220 - 84.f * static_cast<float>(i);
    Object* r = Child(p, "Row " + std::to_string(i), {210, y});
    row.root = r;
    row.lblDescription = Text(r, "Description", {-70, 20}, 300, "", 21);
    row.lblDescription->alignment = TextAlign::Left;
    Object* bar = Child(r, "Bar", {-70, -12});
    UISprite* back = Picture(bar, "Back", {}, {static_cast<float>(row.maxFillWidth) + 6, 18}, "", {0.08f, 0.10f, 0.15f, 1});
    back->depth = 3;
    // The left pivot at the track's left end lets UpdateUI grow the bar by its width alone.
    UISprite* now = Picture(bar, "Current", {-row.maxFillWidth / 2.f, 0}, {0, 12}, "", {0.35f, 0.65f, 1, 1});
    now->pivot = {0, 0.5f};
    now->depth = 4;
    UISprite* next = Picture(bar, "Next", {-row.maxFillWidth / 2.f, 0}, {0, 12}, "", row.colorGreater);
    next->pivot = {0, 0.5f};
    next->depth = 4;
    row.sprFillCurrent = now;
    row.sprFillNext = next;
    Button* up = CaptionButton(r, "Upgrade Button", {200, 0}, {150, 58}, "", kGo);
    screens::Picture(up->gameObject(), "Coin", {-44, 2}, {26, 26}, "menu/icon_coin", Color::White())->depth = 4;
    row.lblUpgradeConsum = Text(up->gameObject(), "Price", {14, 2}, 100, "", 22, kGold);
    row.lblUpgradeConsum->depth = 4;
    row.btnUpgrade = up;
    rowClicks_.emplace_back();
    // The reference to the row stays good because a deque does not move its elements when it grows
    // at the end. The parameter is read at the click, since Show may have linked the row to
    // another one by then.
    rowClicks_.back() = up->onClick.Subscribe([this, &row](const PointerEvent&) {
      if (row.shown) ClickUpgrade(row.linkParameter->type);
    });
    Object* max = Child(r, "Max Level", {200, 0});
    Text(max, "Text", {}, 150, "MAX", 26, kGold);
    row.groupMaxLevel = max;
    max->SetActive(false);
    r->SetActive(false);
    ++i;
  }
  Object* nowhere = Child(p, "Nowhere");
  nowhere_ = nowhere->AddComponent<UIRect>();
  nowhere->SetActive(false);
  Button* back = CaptionButton(p, "Back Button", {-300, -250}, {200, 60}, "Back", kStop);
  Bind(kBack, back->GetComponent<UISprite>());
  SetGroup(root);
}

}  // namespace sb
