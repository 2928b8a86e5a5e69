/*
 * Show rebuilds the weapon and outfit entries from the save and the catalogue, puts the stored
 * choices back in force and starts the countdown. An entry registers a named action, and its tile,
 * when there is a view, is bound to that same name. Clicks pass the guard and end in ChooseWeapon
 * or ChooseEquipment, which store the choice and move the marks. The fight button, the countdown
 * and a watched break all end in Fight, which calls the caller's callback and hides the screen.
 */
#include "game/screens/ChooseWeaponPregameUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Art.h"
#include "engine/ui/UIRect.h"
#include "game/control/DesktopControls.h"
#include "game/economy/OutfitData.h"
#include "game/economy/UserData.h"
#include "game/rules/MatchRules.h"
#include "game/screens/ScreenKit.h"
#include "game/services/AdsBridge.h"
#include "game/weapons/Weapon.h"

namespace sb {

SB_COMPONENT(ChooseWeaponPregameUI)

using namespace eng;
using namespace eng::ui;

// A trial entry does not take the mark, even when its weapon has the chosen id, because the mark
// stands for the stored weapon.
void ChooseWeaponItemUI::UpdateChoosing(int weaponID) {
  choosing = !isFreeTrial && linkWeapon && linkWeapon->WeaponIdentifier.weaponId == weaponID;
  screens::SetShown(mark, choosing);
}

void ChooseEquipmentItemUI::UpdateChoosing(int chosen) {
  choosing = id() == chosen;
  screens::SetShown(mark, choosing);
}

// The same string registers the action and binds the tile, so both must be made here. The prefix
// keeps a trial apart from an owned weapon: id 5 gives "Trial5" or "Weapon5".
std::string ChooseWeaponPregameUI::WeaponAction(int weaponId, bool trial) {
  return (trial ? "Trial" : "Weapon") + std::to_string(weaponId);
}

std::string ChooseWeaponPregameUI::OutfitAction(EquipmentType type, int id) {
  return EquipmentSlotName(type) + (id < 0 ? std::string("None") : std::to_string(id));
}

std::deque<ChooseEquipmentItemUI>& ChooseWeaponPregameUI::Items(EquipmentType type) {
  switch (type) {
    case EquipmentType::Coat: return coatItems;
    case EquipmentType::Gloves: return glovesItems;
    case EquipmentType::Shoes: return shoesItems;
    case EquipmentType::Hat: break;
  }
  // Hats and any value outside the enum end here, so the caller gets a real list to refer to.
  return hatItems;
}

void ChooseWeaponPregameUI::Awake() {
  GameUI<ChooseWeaponPregameUI>::Awake();
  AddAction(kFight, [this] { ClickFight(); });
  defaultFocus = kFight;
}

bool ChooseWeaponPregameUI::Show(std::function<void()> onChooseDone) {
  SShow();
  OnChooseDone = std::move(onChooseDone);
  // The old actions go before the lists are rebuilt, as the weapon actions hold pointers to
  // entries that BuildWeaponList clears.
  for (const std::string& name : entryActions_) RemoveAction(name);
  entryActions_.clear();
  BuildWeaponList();
  for (EquipmentType slot : kEquipmentSlots) BuildOutfitList(slot);
  UserData& save = UserData::Of(*scene());
  // Runs after the lists exist, so the marks have entries to land on; it also puts the stored
  // weapon in the creature's hand.
  ChooseWeapon(save.EquippingWeaponID(), false);
  for (EquipmentType slot : kEquipmentSlots) ChooseEquipment(slot, save.EquippingEquipmentID(slot));
  // A countdown left from an earlier Show would start this fight too soon. An id of 0 means that
  // none is running.
  if (countdown_) StopCoroutine(countdown_);
  countdown_ = timeToFight > 0 ? StartCoroutine(CountDown()) : 0;
  return true;
}

// Owned weapons come first and the trials after them, so the trials take the last places in the
// grid. Without a catalogue the list stays empty.
void ChooseWeaponPregameUI::BuildWeaponList() {
  for (ChooseWeaponItemUI& item : weaponItems)
    if (Object* o = item.root.get()) scene()->Destroy(o);
  weaponItems.clear();
  ICatalogue* catalogue = MatchRules::Of(*scene()).catalogue;
  if (!catalogue) return;
  for (int id : UserData::Of(*scene()).GetOwnerWeaponIds()) {
    weaponItems.emplace_back();
    weaponItems.back().linkWeapon = catalogue->GetWeapon(id);
  }
  if (auto trials = catalogue->GetRandomNotOwnerWeaponList(kTrialWeapons))
    for (Weapon* w : *trials) {
      weaponItems.emplace_back();
      weaponItems.back().linkWeapon = w;
      weaponItems.back().isFreeTrial = true;
    }
  int index = 0;
  for (ChooseWeaponItemUI& item : weaponItems) {
    const std::string action = WeaponAction(item.linkWeapon->WeaponIdentifier.weaponId, item.isFreeTrial);
    // The pointer stays good because a deque does not move its elements when it grows at the end;
    // it lasts until the list is cleared.
    ChooseWeaponItemUI* entry = &item;
    AddAction(action, [this, entry] {
      if (entry->isFreeTrial) ClickWatchADS(*entry);
      else ClickWeapon(*entry);
    });
    entryActions_.push_back(action);
    if (weaponGrid_) BuildWeaponTile(item, index++);
  }
}

void ChooseWeaponPregameUI::BuildOutfitList(EquipmentType type) {
  std::deque<ChooseEquipmentItemUI>& items = Items(type);
  for (ChooseEquipmentItemUI& item : items)
    if (Object* o = item.root.get()) scene()->Destroy(o);
  items.clear();
  ICatalogue* catalogue = MatchRules::Of(*scene()).catalogue;
  if (!catalogue) return;
  // Wearing nothing first, then what the player owns and the starter outfit, each once:
  // an outfit both granted and included is one entry.
  items.emplace_back();
  items.back().type = type;
  if (const EquipmentProperty* none = catalogue->GetEquipmentProperty(type, -1)) items.back().linkEquipmentProperty = *none;
  std::vector<int> ids = UserData::Of(*scene()).GetUnlockedEquipmentsId(type);
  ids.push_back(catalogue->Outfits().idIncluded);
  std::vector<int> listed;
  for (int id : ids) {
    // With 4 and 7 owned and 4 included, ids holds 4, 7, 4 and the entries become nothing, 4, 7.
    // Negative ids are skipped because the wear-nothing entry already stands for them.
    if (id < 0 || std::find(listed.begin(), listed.end(), id) != listed.end()) continue;
    const EquipmentProperty* outfit = catalogue->GetEquipmentProperty(type, id);
    if (!outfit) continue;  // not in the catalogue (any more): nothing to put on
    listed.push_back(id);
    items.emplace_back();
    items.back().type = type;
    items.back().linkEquipmentProperty = *outfit;
  }
  for (ChooseEquipmentItemUI& item : items) {
    const std::string action = OutfitAction(type, item.id());
    // The id is copied into the action, so unlike the weapon actions this one does not depend on
    // the entry staying alive.
    AddAction(action, [this, type, id = item.id()] { ChooseEquipment(type, id); });
    entryActions_.push_back(action);
  }
  if (outfitGrid_) BuildOutfitTiles(type);
}

eng::Sequence ChooseWeaponPregameUI::CountDown() {
  // Counts real time from here, so a changed or stopped game clock does not hold up the fight.
  const float start = eng::Time::realtimeSinceStartup();
  for (;;) {
    float left = timeToFight - (eng::Time::realtimeSinceStartup() - start);
    if (left <= 0) break;
    // Rounded up, so 9.2 seconds left reads 10 and the last part of a second reads 1, not 0.
    if (lblCountdown) lblCountdown->text = "The fight starts in " + std::to_string(static_cast<int>(std::ceil(left)));
    co_await eng::WaitForSecondsRealtime{0.1f};
  }
  // Cleared before Fight, which would otherwise try to stop the coroutine it is being called from.
  countdown_ = 0;
  eng::Log::Info("loadout: nothing chosen in time; the fight starts");
  Fight();
}

// A trial puts the weapon in hand but leaves the save and the marks alone, so the next Show comes
// back to the owned weapon. The name on show is read back from the match, not looked up by id, so
// it tells what is really held.
void ChooseWeaponPregameUI::ChooseWeapon(int weaponID, bool isFreeTrial) {
  IMatchController* game = MatchRules::Of(*scene()).match;
  if (game) game->EquipWeaponForPlayer(weaponID, isFreeTrial);
  if (!isFreeTrial) {
    UserData::Of(*scene()).SetEquippingWeaponID(weaponID);
    for (ChooseWeaponItemUI& item : weaponItems) item.UpdateChoosing(weaponID);
  }
  Weapon* held = game ? game->EquippingWeapon() : nullptr;
  weaponName = held ? held->WeaponIdentifier.weaponName : std::string();
  if (lblWeaponName) lblWeaponName->text = weaponName.empty() ? "Bare legs" : weaponName;
}

void ChooseWeaponPregameUI::ChooseEquipment(EquipmentType type, int id) {
  // Items would answer an unknown slot with the hat list, so such a value has to stop here, before
  // it reaches the save.
  if (static_cast<int>(type) < 0 || static_cast<int>(type) > 3) return;
  UserData::Of(*scene()).SetEquippingEquipmentID(type, id);
  for (ChooseEquipmentItemUI& item : Items(type)) item.UpdateChoosing(id);
}

void ChooseWeaponPregameUI::ClickWeapon(ChooseWeaponItemUI& item) {
  if (item.isFreeTrial || !CanClick()) return;
  ChooseWeapon(item.linkWeapon->WeaponIdentifier.weaponId, false);
}

void ChooseWeaponPregameUI::ClickWatchADS(ChooseWeaponItemUI& item) {
  if (!item.isFreeTrial || !IsShow || !CanClick()) return;
  // The id is copied because the entry may be gone by the time the break ends.
  const int weaponId = item.linkWeapon->WeaponIdentifier.weaponId;
  Ref<ChooseWeaponPregameUI> self = this;
  AdsBridge::Of(*scene()).ShowRewardedAd([self, weaponId] {
    ChooseWeaponPregameUI* screen = self.get();
    // The break can end after the screen was closed or destroyed, for example when the countdown
    // ran out meanwhile; then no weapon is handed out.
    if (!screen || !screen->IsShow) return;
    screen->ChooseWeapon(weaponId, true);
    // Straight to the fight: the click that asked for the break has just passed the
    // screen's guard, and a break that ends within its half second must still start it.
    screen->Fight();
    AdsBridge::Of(*screen->scene()).LogRewarded("Rewarded_TrialWeapon");
  });
}

void ChooseWeaponPregameUI::ClickFight() {
  if (!IsShow || !CanClick()) return;
  Fight();
}

void ChooseWeaponPregameUI::Fight() {
  if (!IsShow) return;
  if (countdown_) StopCoroutine(countdown_);
  countdown_ = 0;
  // The callback is taken out of the member before it runs, so it is called once, and a new one
  // set during the call is not wiped. The explicit null is needed because a moved-from
  // std::function has no defined content.
  auto done = std::move(OnChooseDone);
  OnChooseDone = nullptr;
  if (done) done();
  HHide();
}

// ---- the view --------------------------------------------------------------------------

namespace {
constexpr Vec2 kWeaponTile{136, 100};
constexpr float kOutfitTile = 72;
constexpr int kOutfitsPerLine = 4;

UISprite* Tile(Object* parent, const std::string& name, Vec2 at, Vec2 size, Color face) {
  UISprite* s = screens::Picture(parent, name, at, size, "ui_cell", face);
  s->sliceBorder = {14, 14};
  s->gameObject()->AddComponent<Button>()->pressedColor = {0.82f, 0.82f, 0.82f, 1};
  return s;
}

// The ring is 8 larger than the tile each way, so a 136 by 100 tile gets one of 144 by 108 that
// shows around the edge. It starts hidden; UpdateChoosing shows it.
Object* Mark(Object* tile, Vec2 size) {
  UISprite* ring = screens::Picture(tile, "Choosing", {}, size + Vec2{8, 8}, "menu/ui_focus", screens::kGold);
  ring->sliceBorder = {14, 14};
  ring->depth = 5;
  ring->gameObject()->SetActive(false);
  return ring->gameObject();
}

// Shrinks a picture to its box with the proportions kept, and does not enlarge a small one. A 220
// by 80 picture in a 110 by 56 box has the ratios 0.5 and 0.7; the smaller wins and gives 110 by
// 40. A picture without a usable size fills the box.
UISprite* Fitted(Object* parent, Vec2 at, const std::string& sprite, float scale, Vec2 box) {
  Vec2 size = Art::NaturalSize(sprite) * (Art::kPixelsPerUnit * scale);
  if (size.x <= 0 || size.y <= 0) size = box;
  float shrink = std::min({1.f, box.x / size.x, box.y / size.y});
  UISprite* s = screens::Picture(parent, "Picture", at, size * shrink, sprite, Color::White());
  s->depth = 4;
  return s;
}
}  // namespace

void ChooseWeaponPregameUI::BuildWeaponTile(ChooseWeaponItemUI& item, int index) {
  using namespace screens;
  const WeaponIdentifier& id = item.linkWeapon->WeaponIdentifier;
  // Two columns, filled row by row: index 3 is column 1, row 1, at x 72 and y 82.
  Vec2 at{-72.f + static_cast<float>(index % 2) * 144.f, 190.f - static_cast<float>(index / 2) * 108.f};
  UISprite* tile = Tile(weaponGrid_.get(), id.weaponName, at, kWeaponTile,
                        item.isFreeTrial ? Color{0.42f, 0.30f, 0.16f, 1} : Color{0.20f, 0.24f, 0.33f, 1});
  Object* t = tile->gameObject();
  item.root = t;
  Fitted(t, {0, 12}, id.weaponTexture, 1, {110, 56});
  Text(t, "Name", {0, -34}, 120, id.weaponName, 16)->depth = 4;
  item.mark = Mark(t, kWeaponTile);
  if (item.isFreeTrial) {
    Object* trial = Child(t, "Free Trial", {0, 40});
    UISprite* pill = Picture(trial, "Pill", {}, {104, 24}, "ui_pill", {0.96f, 0.62f, 0.24f, 1});
    pill->sliceBorder = {12, 12};
    pill->depth = 4;
    Text(trial, "Text", {}, 104, "TRY: BREAK", 14)->depth = 5;
    item.groupFreeTrial = trial;
  }
  Bind(WeaponAction(id.weaponId, item.isFreeTrial), tile);
}

void ChooseWeaponPregameUI::BuildOutfitTiles(EquipmentType type) {
  using namespace screens;
  const int slot = static_cast<int>(type);
  // Rows are found by the slot name that BuildView gave them, so the two must use the same name.
  Object* row = outfitGrid_->FindChild(EquipmentSlotName(slot));
  if (!row) return;
  int i = 0;
  for (ChooseEquipmentItemUI& item : Items(type)) {
    Vec2 at{-117.f + static_cast<float>(i % kOutfitsPerLine) * 78.f, -14.f - static_cast<float>(i / kOutfitsPerLine) * 78.f};
    const std::string name = item.linkEquipmentProperty ? item.linkEquipmentProperty->name : "Nothing";
    UISprite* tile = Tile(row, name, at, {kOutfitTile, kOutfitTile}, {0.20f, 0.24f, 0.33f, 1});
    Object* t = tile->gameObject();
    item.root = t;
    Object* none = Child(t, "None");
    Picture(none, "Cross", {}, {40, 6}, "", kMuted)->depth = 4;
    item.noneGroup = none;
    Object* outfit = Child(t, "Outfit");
    item.equipmentGroup = outfit;
    const bool wearsSomething = item.id() >= 0 && item.linkEquipmentProperty;
    if (wearsSomething) Fitted(outfit, {}, item.linkEquipmentProperty->equipmentSprite, 1, {62, 62});
    none->SetActive(!wearsSomething);
    outfit->SetActive(wearsSomething);
    item.mark = Mark(t, {kOutfitTile, kOutfitTile});
    // A new mark is hidden, so the stored choice is applied again here; weapon tiles get theirs
    // from ChooseWeapon.
    item.UpdateChoosing(UserData::Of(*scene()).EquippingEquipmentID(type));
    Bind(OutfitAction(type, item.id()), tile);
    ++i;
  }
}

// Makes the frames, the fight button and the empty grids. The tiles come with Show, which builds
// them just when the grids exist, so this has to run before Show for them to appear.
void ChooseWeaponPregameUI::BuildView(Object* canvasRoot) {
  using namespace screens;
  Object* root = Child(canvasRoot, "Loadout View");
  // Low on the screen, so the creature holding its weapon stays in sight above it.
  UISprite* panel = Panel(root, "Panel", {}, {460, 250});
  panel->anchored = true;
  panel->anchor = {0.5f, 0};
  panel->anchorOffset = {0, 150};
  Object* p = panel->gameObject();
  Text(p, "Title", {0, 78}, 420, "Your weapon", 24, kMuted);
  lblWeaponName = Text(p, "Weapon Name", {0, 34}, 420, weaponName, 36, kGold);
  Button* fight = CaptionButton(p, "Fight Button", {0, -40}, {240, 76}, "Fight!", kGo);
  lblCountdown = Text(p, "Countdown", {0, -96}, 420, "", 18, kMuted);
  KeyCap(p, {170, -40}, 76, DesktopControls::kConfirm);
  btnFight = fight;
  Bind(kFight, fight->GetComponent<UISprite>());

  // The weapons on the left, the outfits on the right, the creature between them.
  UISprite* left = Panel(root, "Weapons", {}, {330, 640});
  left->anchored = true;
  left->anchor = {0, 0.5f};
  left->anchorOffset = {180, 0};
  Text(left->gameObject(), "Title", {0, 286}, 300, "Weapons", 26, kGold);
  Text(left->gameObject(), "Note", {0, 258}, 320, "orange: one match's try, after a break", 14, kMuted);
  weaponGrid_ = Child(left->gameObject(), "Grid");
  UISprite* right = Panel(root, "Outfits", {}, {330, 640});
  right->anchored = true;
  right->anchor = {1, 0.5f};
  right->anchorOffset = {-180, 0};
  Text(right->gameObject(), "Title", {0, 286}, 300, "Outfits", 26, kGold);
  outfitGrid_ = Child(right->gameObject(), "Rows");
  for (int slot = 0; slot < 4; ++slot) {
    // The four rows start at y 236, 90, -56 and -202.
    Object* row = Child(outfitGrid_.get(), EquipmentSlotName(slot), {0, 236.f - static_cast<float>(slot) * 146.f});
    Label* l = Text(row, "Slot", {-50, 28}, 200, EquipmentSlotName(slot), 20, kMuted);
    l->alignment = TextAlign::Left;
  }
  SetGroup(root);
}

}  // namespace sb
