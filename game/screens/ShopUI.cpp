/*
 * Turns the catalogue's weapons and outfits into shop entries, gives each its own named actions,
 * and draws their cards when the screen has a view. EnsureEntries and BuildView may come in either
 * order: whichever runs second makes the cards, so each entry gets one card. A click finds its
 * entry by id, checks it, then hands over to Purchases, PanelWeaponUI or AdsBridge. Changes in
 * balance and ownership come back through the subscriptions in links_ to RefreshAll. Free currency
 * hangs on two saved values per currency, the day of the last refill and the breaks left, which
 * RefillToday and PayVideo write.
 */
#include "game/screens/ShopUI.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/render/Art.h"
#include "engine/ui/UIRect.h"
#include "game/economy/OutfitData.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/SaveValues.h"
#include "game/economy/UserData.h"
#include "game/rules/MatchRules.h"
#include "game/screens/App.h"
#include "game/screens/PanelWeaponUI.h"
#include "game/screens/Purchases.h"
#include "game/screens/ScreenKit.h"
#include "game/screens/TabManagerUI.h"
#include "game/services/AdsBridge.h"
#include "game/shared/GameClock.h"
#include "game/weapons/Weapon.h"

namespace sb {

SB_COMPONENT(ShopUI)

using namespace eng;
using namespace eng::ui;

namespace {


// Rounds to a whole number for display, so 7.6 becomes "8"; the stored value is untouched.
std::string Whole(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", v);
  return buf;
}

// DayKey and LeftKey must stay paired: RefillToday writes the day under one and the count under
// the other for the same currency.
std::string_view DayKey(CurrencyType c) {
  return c == CurrencyType::Gem ? SaveKeys::DayResetWatchVideoGem : SaveKeys::DayResetWatchVideoCoin;
}
std::string_view LeftKey(CurrencyType c) {
  return c == CurrencyType::Gem ? SaveKeys::WatchVideoLeftGemToday : SaveKeys::WatchVideoCoinLeftToday;
}
// A missing count reads as 0, so nothing is on offer until RefillToday has written one. The clamp
// keeps a bad save in range: -3 reads as 0 and 9 as 5.
int VideosLeft(UserData& save, CurrencyType c) {
  return std::clamp(save.Store().GetInt(LeftKey(c), 0), 0, ShopItemUI_FreeCurrency::kPerDay);
}

// A picture at its natural size times `scale`, shrunk to fit the box.
UISprite* FittedPicture(Object* parent, const std::string& name, Vec2 at, const std::string& sprite, float scale, Vec2 box) {
  // A sprite that reports no size takes the whole box, which also keeps the divisions below away
  // from zero.
  Vec2 size = eng::Art::NaturalSize(sprite) * (eng::Art::kPixelsPerUnit * scale);
  if (size.x <= 0 || size.y <= 0) size = box;
  // One factor for both sides keeps the proportions, and the 1 stops small pictures from being
  // enlarged. A 300 by 100 picture in a 180 by 80 box gives min(1, 0.6, 0.8) = 0.6, so it is drawn
  // 180 by 60.
  float shrink = std::min({1.f, box.x / size.x, box.y / size.y});
  return screens::Picture(parent, name, at, size * shrink, sprite, Color::White());
}

// The coin or gem and the amount beside it.
Label* PriceTag(Object* parent, const std::string& name, Vec2 at, CurrencyType currency, const std::string& text) {
  Object* o = screens::Child(parent, name, at);
  screens::Picture(o, "Icon", {-36, 0}, {26, 26}, currency == CurrencyType::Gem ? "menu/icon_gem" : "menu/icon_coin",
                   Color::White())
      ->depth = 4;
  Label* l = screens::Text(o, "Amount", {14, 0}, 90, text, 22, screens::kGold);
  l->depth = 4;
  return l;
}

}  // namespace

// ---- entries ---------------------------------------------------------------------------

void ShopItemUI_Weapon::Refresh(UserData& save) {
  // An owned weapon shows Upgrade, an unowned one of Shop origin shows Buy, and an unowned one of
  // another origin shows neither. The two buttons share one place on the card, so they must never
  // be on together.
  const bool owned = save.IsHasWeapon(linkWeapon->WeaponIdentifier);
  const bool forSale = linkWeapon->WeaponIdentifier.Origin == ItemOrigin::Shop;
  if (btnUpgrade) btnUpgrade->gameObject()->SetActive(owned);
  screens::SetShown(groupBuy, !owned && forSale);
}

// Owned and Buy exclude each other here as well; an unowned outfit that is not of Shop origin
// shows neither.
void ShopItemUI_Equipment::Refresh(UserData& save) {
  const bool owned = save.IsHasEquipment(linkEquipmentProperty.type, linkEquipmentProperty.id);
  const bool forSale = linkEquipmentProperty.Origin == ItemOrigin::Shop;
  screens::SetShown(groupOwned, owned);
  screens::SetShown(groupBuy, !owned && forSale);
}

std::string ShopItemUI_FreeCurrency::TimeLeftText(UserData& save) const {
  return "Today left: " + std::to_string(VideosLeft(save, currency)) + "/" + std::to_string(kPerDay);
}

// At zero only the watch button goes; the label stays and reads "Today left: 0/5".
void ShopItemUI_FreeCurrency::Refresh(UserData& save) {
  if (lblTimeLeft) lblTimeLeft->text = TimeLeftText(save);
  screens::SetShown(groupWatchVideo, VideosLeft(save, currency) > 0);
}

// ---- the screen ------------------------------------------------------------------------

const char* ShopUI::TabName(Tab tab) {
  // Indexed by the enum's value, so the order must match Tab. The names also go into the tab
  // action names, so changing one here changes what keys and commands must ask for.
  static constexpr const char* kNames[] = {"Weapons", "Hats", "Coats", "Gloves", "Shoes", "Coins", "Gems"};
  return kNames[static_cast<int>(tab)];
}
// EnsureEntries registers the action under this string and BuildWeaponCard binds the button with
// it, so both must go through this function.
std::string ShopUI::BuyWeaponAction(int weaponId) { return "BuyWeapon" + std::to_string(weaponId); }
std::string ShopUI::UpgradeWeaponAction(int weaponId) { return "UpgradeWeapon" + std::to_string(weaponId); }
std::string ShopUI::BuyOutfitAction(EquipmentType type, int id) {
  return std::string("Buy") + EquipmentSlotName(type) + std::to_string(id);
}

void ShopUI::Fields(FieldVisitor& v) {
  GameUI<ShopUI>::Fields(v);
  v("coinPackName", coinPackName);
  v("coinPerVideo", coinPerVideo);
  v("gemPackName", gemPackName);
  v("gemPerVideo", gemPerVideo);
}

void ShopUI::Awake() {
  GameUI<ShopUI>::Awake();
  // The loop takes Gems as the last tab; one added after it would get neither an action here nor a
  // button in BuildView.
  for (int t = 0; t <= static_cast<int>(Tab::Gems); ++t)
    AddAction(std::string("Tab") + TabName(static_cast<Tab>(t)), [this, t] { ShowTab(static_cast<Tab>(t)); });
  AddAction(kPrevPage, [this] { TurnPage(-1); });
  AddAction(kNextPage, [this] { TurnPage(1); });
  AddAction(kWatchCoin, [this] { ClickWatchVideo(CurrencyType::Coin); });
  AddAction(kWatchGem, [this] { ClickWatchVideo(CurrencyType::Gem); });
  AddAction(kBack, [this] { ClickBack(); });
  backAction = kBack;
  // Both entries start out as Coin, so without these lines gemItem would refill and display the
  // coin count.
  coinItem.currency = CurrencyType::Coin;
  gemItem.currency = CurrencyType::Gem;
  UserData& save = UserData::Of(*scene());
  // The callbacks hold a raw this, so the subscriptions are kept in links_ and dropped in
  // OnDestroy.
  for (eng::Event<>* e : {&save.OnCoinChange, &save.OnGemChange, &save.OnUnlockEquipment}) {
    links_.emplace_back();
    links_.back() = e->Subscribe([this] { RefreshAll(); });
  }
}

// SShow makes the same call, so a shop opened before its Start still has entries; the two flags
// make the repeat harmless.
void ShopUI::Start() { EnsureEntries(); }

void ShopUI::OnDestroy() {
  links_.clear();
  GameUI<ShopUI>::OnDestroy();
}

// Works in two halves with a flag each. The free entries need no catalogue and are made on the
// first call; the catalogue's entries wait, and each later call tries again until there is one.
void ShopUI::EnsureEntries() {
  if (!freeReady_) {
    // The day's breaks are counted from the moment the entries are made.
    freeReady_ = true;
    // Copied now rather than in Awake; a later change to the pack fields does not reach the
    // entries.
    coinItem.packName = coinPackName;
    coinItem.amount = coinPerVideo;
    gemItem.packName = gemPackName;
    gemItem.amount = gemPerVideo;
    RefillToday(coinItem);
    RefillToday(gemItem);
    // Without a view the cards are left to BuildView, which looks at freeReady_ for that.
    if (view_) {
      BuildFreeCard(coinItem);
      BuildFreeCard(gemItem);
    }
  }
  if (built_) return;
  ICatalogue* catalogue = MatchRules::Of(*scene()).catalogue;
  if (!catalogue) return;  // no catalogue yet: the entries come when there is one
  // Set only after the null check, so a call without a catalogue can be repeated, while the
  // actions and subscriptions below are registered once.
  built_ = true;
  int index = 0;
  for (Weapon* w : catalogue->WeaponPool()) {
    // A deque keeps its elements in place while it grows at the end, so references and addresses
    // of earlier entries stay good.
    weaponItems.emplace_back();
    ShopItemUI_Weapon& item = weaponItems.back();
    item.linkWeapon = w;
    const int id = w->WeaponIdentifier.weaponId;
    // The actions capture the id, not the entry, and look the entry up again at each click.
    AddAction(BuyWeaponAction(id), [this, id] { ClickBuyWeapon(id); });
    AddAction(UpgradeWeaponAction(id), [this, id] { ClickUpgrade(id); });
    links_.emplace_back();
    // Each weapon announces its own unlock; this comes on top of the three account events
    // subscribed in Awake.
    links_.back() = w->WeaponIdentifier.onUnlock.Subscribe([this] { RefreshAll(); });
    if (view_) BuildWeaponCard(item, index++);
  }
  const OutfitData& outfits = catalogue->Outfits();
  for (EquipmentType slot : kEquipmentSlots) {
    // Each slot has its own grid, so its cards count from 0 again.
    index = 0;
    for (const EquipmentProperty& e : outfits.Slot(slot)) {
      if (e.id == -1) continue;  // wearing nothing is not sold
      equipmentItems.emplace_back();
      ShopItemUI_Equipment& item = equipmentItems.back();
      // The entry holds its own copy of the outfit's data, unlike a weapon entry, which points at
      // the Weapon itself.
      item.linkEquipmentProperty = e;
      AddAction(BuyOutfitAction(slot, e.id), [this, slot, id = e.id] { ClickBuyEquipment(slot, id); });
      if (view_) BuildEquipmentCard(item, index++);
    }
  }
  // The cards were all made visible; this hides those beyond the current page.
  if (view_) ShowPage();
  RefreshAll();
}

void ShopUI::RefillToday(ShopItemUI_FreeCurrency& item) {
  UserData& save = UserData::Of(*scene());
  const SaveValues::Day today = GameClock::Of(*scene()).Today();
  // Only a strictly later day refills, so the same day or a clock set back gives nothing. Breaks
  // do not pile up: 2 left over from yesterday become 5, not 7.
  if (std::chrono::sys_days{today} > std::chrono::sys_days{SaveValues::GetDay(save.Store(), DayKey(item.currency))}) {
    SaveValues::SetDay(save.Store(), DayKey(item.currency), today);
    save.Store().SetInt(LeftKey(item.currency), ShopItemUI_FreeCurrency::kPerDay);
  }
}

// Safe to call without a view for the balances, whose labels are then empty and skipped.
void ShopUI::RefreshAll() {
  UserData& save = UserData::Of(*scene());
  for (ShopItemUI_Weapon& w : weaponItems) w.Refresh(save);
  for (ShopItemUI_Equipment& e : equipmentItems) e.Refresh(save);
  coinItem.Refresh(save);
  gemItem.Refresh(save);
  if (lblCoins_) lblCoins_->text = std::to_string(save.Coin());
  if (lblGems_) lblGems_->text = std::to_string(save.Gem());
}

void ShopUI::SShow() {
  if (IsShow) return;
  // Comes before the base class shows the screen, so a catalogue that arrived after Start is
  // picked up by the time the shop is seen.
  EnsureEntries();
  GameUI<ShopUI>::SShow();
  RefreshAll();
  Log::Info("shop: open");
}

void ShopUI::HHide() {
  if (!IsShow) return;
  GameUI<ShopUI>::HHide();
}

void ShopUI::ClickBack() {
  if (CanClick()) HHide();
}

// With the shop already open SShow returns at once and only the tab changes.
void ShopUI::ShowShopCoin() {
  SShow();
  ShowTab(Tab::Coins);
}

void ShopUI::ShowShopGem() {
  SShow();
  ShowTab(Tab::Gems);
}

void ShopUI::ShowTab(Tab tab) {
  currentTab = tab;
  const size_t i = static_cast<size_t>(tab);
  // Without a view there are no tab buttons, and only currentTab moves.
  if (i < tabButtons_.size()) {
    if (ButtonTabUI* b = tabButtons_[i].get()) b->ClickThis();
  }
  // The pager belongs to the weapon tab alone, so it is worked out anew at every change of tab.
  ShowPage();
}

void ShopUI::TurnPage(int direction) {
  // Rounds up: 23 weapons give (23 + 9) / 10 = 3 pages and 20 give 2. An empty shop still counts
  // as one page, which keeps the clamp's range valid.
  const int pages = std::max(1, (static_cast<int>(weaponItems.size()) + kCardsPerPage - 1) / kCardsPerPage);
  page = std::clamp(page + direction, 0, pages - 1);
  ShowPage();
}

void ShopUI::ShowPage() {
  const int pages = std::max(1, (static_cast<int>(weaponItems.size()) + kCardsPerPage - 1) / kCardsPerPage);
  int i = 0;
  // Whole division gives each weapon its page: entries 0 to 9 are on page 0, 10 to 19 on page 1.
  // page counts from 0 and the label from 1.
  for (ShopItemUI_Weapon& w : weaponItems) screens::SetShown(w.root, i++ / kCardsPerPage == page);
  screens::SetShown(pager_, currentTab == Tab::Weapons && pages > 1);
  if (lblPage_) lblPage_->text = std::to_string(page + 1) + " / " + std::to_string(pages);
}

ShopItemUI_Weapon* ShopUI::FindWeapon(int weaponId) {
  for (ShopItemUI_Weapon& w : weaponItems)
    if (w.linkWeapon->WeaponIdentifier.weaponId == weaponId) return &w;
  return nullptr;
}

ShopItemUI_Equipment* ShopUI::FindEquipment(EquipmentType type, int id) {
  for (ShopItemUI_Equipment& e : equipmentItems)
    if (e.linkEquipmentProperty.type == type && e.linkEquipmentProperty.id == id) return &e;
  return nullptr;
}

// Refreshes nothing itself; the cards and balances follow through the events subscribed in Awake
// and EnsureEntries.
bool ShopUI::ClickBuyWeapon(int weaponId) {
  ShopItemUI_Weapon* item = FindWeapon(weaponId);
  // The address is that of the entry's own field, so it is never null, even when no view has put a
  // button there.
  if (!item || !CanClickButton(&item->btnBuy)) return false;
  return Purchases::BuyWeapon(UserData::Of(*scene()), item->linkWeapon->WeaponIdentifier);
}

bool ShopUI::ClickUpgrade(int weaponId) {
  ShopItemUI_Weapon* item = FindWeapon(weaponId);
  if (!item || !CanClickButton(&item->btnUpgrade)) return false;
  // The action exists for every weapon, owned or not, and can be called by name while its button
  // is hidden, so ownership is checked here too.
  if (!UserData::Of(*scene()).IsHasWeapon(item->linkWeapon->WeaponIdentifier)) return false;
  PanelWeaponUI* panel = PanelWeaponUI::gInstance();
  if (!panel) return false;
  // True means the panel was opened; the upgrade itself is not done here.
  panel->Show(item->linkWeapon);
  return true;
}

bool ShopUI::ClickBuyEquipment(EquipmentType type, int id) {
  ShopItemUI_Equipment* item = FindEquipment(type, id);
  if (!item || !CanClickButton(&item->btnBuy)) return false;
  return Purchases::BuyOutfit(UserData::Of(*scene()), item->linkEquipmentProperty);
}

// The result says what ShowRewardedAd answered to the request; payment comes later, when its
// callback reaches PayVideo.
bool ShopUI::ClickWatchVideo(CurrencyType currency) {
  ShopItemUI_FreeCurrency& item = currency == CurrencyType::Gem ? gemItem : coinItem;
  UserData& save = UserData::Of(*scene());
  if (!freeReady_ || VideosLeft(save, currency) <= 0) return false;
  // A gem pack whose name is empty or only blanks and tabs is not offered; coins have no such
  // condition.
  if (currency == CurrencyType::Gem && item.packName.find_first_not_of(" \t") == std::string::npos) return false;
  if (!CanClickButton(&item)) return false;
  // The callback can come after the shop has gone, so it goes through a Ref and pays nothing when
  // that gives null.
  Ref<ShopUI> self = this;
  return AdsBridge::Of(*scene()).ShowRewardedAd([self, currency] {
    if (ShopUI* shop = self.get()) shop->PayVideo(currency);
  });
}

void ShopUI::PayVideo(CurrencyType currency) {
  ShopItemUI_FreeCurrency& item = currency == CurrencyType::Gem ? gemItem : coinItem;
  UserData& save = UserData::Of(*scene());
  // Read again because the count may have changed since the click: if two breaks were started with
  // 1 left, the first to finish writes 0 and the second ends at the check below.
  const int left = VideosLeft(save, currency);
  if (left <= 0) return;  // the day's five were paid already
  if (currency == CurrencyType::Gem) {
    save.EarnCurrency(Currency(CurrencyType::Gem, item.amount));
    save.Store().SetInt(LeftKey(currency), left - 1);
    AdsBridge::Of(*scene()).LogRewarded("Rewarded_ShopGem");
  } else {
    save.Store().SetInt(LeftKey(currency), left - 1);
    save.EarnCurrency(Currency(CurrencyType::Coin, item.amount));
    AdsBridge::Of(*scene()).LogRewarded("Rewarded_ShopCoin");
  }
  // The gem branch writes its count after paying, so a refresh set off by the payment would still
  // show the old number; this one shows the new.
  item.Refresh(save);
}

// ---- the view --------------------------------------------------------------------------

namespace {
constexpr Vec2 kCard{206, 214};
// Two rows of five. Index 7 lands in column 2 of row 1, at x = -444 + 444 = 0 and y = 92 - 232 =
// -140. Index 12 wraps to place 2; weapon pages can share places because ShowPage shows one page
// at a time.
Vec2 CardAt(int index) {
  const int i = index % ShopUI::kCardsPerPage;
  return {-444.f + static_cast<float>(i % 5) * 222.f, 92.f - static_cast<float>(i / 5) * 232.f};
}
}  // namespace

// Null until BuildView has made the grids, so cards are built only once there is a view.
Object* ShopUI::TabContent(Tab tab) {
  const size_t i = static_cast<size_t>(tab);
  return i < tabContents_.size() ? tabContents_[i].get() : nullptr;
}

void ShopUI::BuildView(Object* canvasRoot) {
  using namespace screens;
  Object* root = Child(canvasRoot, "Shop View");
  // From here on EnsureEntries makes the cards of new entries itself.
  view_ = root;
  Backdrop(root, 0.72f);
  UISprite* panel = Panel(root, "Panel", {0, -6}, {1200, 680});
  Object* p = panel->gameObject();
  Text(p, "Title", {-500, 298}, 200, "Shop", 40, kGold);
  lblCoins_ = PriceTag(p, "Coins", {-430, -298}, CurrencyType::Coin, "0");
  lblGems_ = PriceTag(p, "Gems", {-290, -298}, CurrencyType::Gem, "0");

  // The tabs: each shows its own grid.
  Object* tabRow = Child(p, "Tabs", {60, 298});
  tabRow->SetActive(false);  // filled before the manager wakes
  auto* manager = tabRow->AddComponent<TabManagerUI>();
  Object* grids = Child(p, "Grids", {0, -10});
  for (int t = 0; t <= static_cast<int>(Tab::Gems); ++t) {
    const Tab tab = static_cast<Tab>(t);
    Button* b = CaptionButton(tabRow, std::string(TabName(tab)) + " Tab", {-420.f + static_cast<float>(t) * 138.f, 0},
                              {130, 50}, TabName(tab), kNeutral);
    if (Label* caption = b->GetComponentInChildren<Label>()) caption->fontSize = 21;
    UISprite* lit = Picture(b->gameObject(), "Active", {0, -30}, {110, 6}, "", kGold);
    lit->depth = 3;
    auto* tabButton = b->gameObject()->AddComponent<ButtonTabUI>();
    tabButton->activeButton = lit->gameObject();
    // ShowTab and TabContent index these lists by the Tab value, so buttons and grids must be
    // added in the enum's order.
    tabButtons_.emplace_back(tabButton);
    Bind(std::string("Tab") + TabName(tab), b->GetComponent<UISprite>());
    Object* content = Child(grids, std::string(TabName(tab)) + " Grid");
    tabContents_.emplace_back(content);
    manager->tabs.push_back({tabButton, {content}});
  }
  tabRow->SetActive(true);

  // The weapon tab's pages.
  Object* pager = Child(TabContent(Tab::Weapons), "Pager", {0, -262});
  pager_ = pager;
  Button* prev = CaptionButton(pager, "Prev Page", {-110, 0}, {64, 44}, "\u25C0", kNeutral);
  Button* next = CaptionButton(pager, "Next Page", {110, 0}, {64, 44}, "\u25B6", kNeutral);
  lblPage_ = Text(pager, "Page", {}, 120, "1 / 1", 22, kMuted);
  Bind(kPrevPage, prev->GetComponent<UISprite>());
  Bind(kNextPage, next->GetComponent<UISprite>());

  Button* back = CaptionButton(p, "Back Button", {480, -298}, {180, 56}, "Back", kStop);
  Bind(kBack, back->GetComponent<UISprite>());
  KeyCap(back->gameObject(), {0, 42}, 80, "Back");
  SetGroup(root);
  // The entries that came first (a screen given its view late) get their cards now.
  int i = 0;
  for (ShopItemUI_Weapon& w : weaponItems) BuildWeaponCard(w, i++);
  for (EquipmentType slot : kEquipmentSlots) {
    // equipmentItems holds all slots in one list, but a card's place counts within its slot, just
    // as in EnsureEntries.
    i = 0;
    for (ShopItemUI_Equipment& e : equipmentItems)
      if (e.linkEquipmentProperty.type == slot) BuildEquipmentCard(e, i++);
  }
  // If the free entries are not ready, EnsureEntries makes their cards when it sets them up.
  if (freeReady_) {
    BuildFreeCard(coinItem);
    BuildFreeCard(gemItem);
  }
  // Both need the cards in place: ShowPage hides the other pages, and RefreshAll replaces the
  // placeholder balances and sets the buttons by ownership.
  ShowPage();
  RefreshAll();
}

namespace {

// A card: its face, with the Included frame behind it and the season-pass badge on it.
Object* Card(Object* parent, const std::string& name, Vec2 at, ItemOrigin origin, Ref<Object>& frame, Ref<Object>& badge) {
  using namespace screens;
  Object* card = Child(parent, name, at);
  // Ten larger than the face in each direction, which leaves a gold rim of 5 on every side.
  UISprite* gold = Picture(card, "Included Frame", {}, kCard + Vec2{10, 10}, "ui_cell", kGold);
  gold->sliceBorder = {14, 14};
  gold->depth = 2;
  // Frame and badge are made for every card and handed back through the reference arguments; the
  // origin only switches them. Included lights the frame, BattlePass the badge, and Shop neither.
  frame = gold->gameObject();
  gold->gameObject()->SetActive(origin == ItemOrigin::Included);
  UISprite* face = Picture(card, "Face", {}, kCard, "ui_cell", {0.20f, 0.24f, 0.33f, 1});
  face->sliceBorder = {14, 14};
  face->depth = 2;
  Object* pass = Child(card, "Season Pass Badge", {62, 92});
  UISprite* pill = Picture(pass, "Pill", {}, {84, 26}, "ui_pill", {0.24f, 0.70f, 0.66f, 1});
  pill->sliceBorder = {12, 12};
  pill->depth = 4;
  Text(pass, "Text", {}, 84, "PASS", 17)->depth = 5;
  badge = pass;
  pass->SetActive(origin == ItemOrigin::BattlePass);
  return card;
}

}  // namespace

void ShopUI::BuildWeaponCard(ShopItemUI_Weapon& item, int index) {
  using namespace screens;
  WeaponIdentifier& id = item.linkWeapon->WeaponIdentifier;
  Object* card = Card(TabContent(Tab::Weapons), id.weaponName + " Card", CardAt(index), id.Origin, item.frame, item.badge);
  item.root = card;
  item.lblName = Text(card, "Name", {0, 78}, 190, id.weaponName, 22);
  item.lblName->depth = 4;
  FittedPicture(card, "Picture", {0, 18}, id.weaponTexture, 1, {180, 80})->depth = 4;
  Object* buy = Child(card, "Buy");
  item.groupBuy = buy;
  // The caption is empty because the price tag is drawn on the button in its stead.
  Button* btn = CaptionButton(buy, "Buy Button", {0, -66}, {180, 54}, "", kGo);
  item.btnBuy = btn;
  item.lblPrice = PriceTag(btn->gameObject(), "Price", {0, 2}, id.currencyWeapon.type, Whole(static_cast<double>(id.currencyWeapon.value)));
  Bind(BuyWeaponAction(id.weaponId), btn->GetComponent<UISprite>());
  Button* up = CaptionButton(card, "Upgrade Button", {0, -66}, {180, 54}, "Upgrade", kNeutral);
  item.btnUpgrade = up;
  Bind(UpgradeWeaponAction(id.weaponId), up->GetComponent<UISprite>());
  // Sits above the place of the buttons, so it can stay when the weapon is owned and Upgrade
  // appears.
  if (id.Origin == ItemOrigin::BattlePass) Text(card, "From The Pass", {0, -28}, 190, "Season pass reward", 16, kMuted)->depth = 4;
}

void ShopUI::BuildEquipmentCard(ShopItemUI_Equipment& item, int index) {
  using namespace screens;
  const EquipmentProperty& e = item.linkEquipmentProperty;
  // Relies on EquipmentType counting from 0 in the order of the tabs from Hats on: a type of 2
  // gives 1 + 2 = 3, the Gloves tab.
  Tab tab = static_cast<Tab>(static_cast<int>(Tab::Hats) + static_cast<int>(e.type));
  Object* card = Card(TabContent(tab), e.name + " Card", CardAt(index), e.Origin, item.frame, item.badge);
  item.root = card;
  item.lblName = Text(card, "Name", {0, 80}, 190, e.name, 21);
  item.lblName->depth = 4;
  FittedPicture(card, "Picture", {0, 28}, e.equipmentSprite, 2, {150, 70})->depth = 4;
  // Makes a number with its caption below and returns only the number's label, for the entry to
  // keep. A bonus of zero is still shown, as "+0%".
  auto bonus = [&](const char* name, float x, const char* what, float value, Color c) {
    Label* l = Text(card, name, {x, -22}, 64, "+" + Whole(value) + "%", 18, c);
    l->depth = 4;
    Text(card, std::string(name) + " Caption", {x, -40}, 64, what, 13, kMuted)->depth = 4;
    return l;
  };
  item.lblHealth = bonus("Health", -62, "health", e.healthIncreasePercent, {0.45f, 0.90f, 0.50f, 1});
  item.lblDamage = bonus("Damage", 0, "damage", e.damageIncreasePercent, {0.98f, 0.50f, 0.40f, 1});
  item.lblSpeed = bonus("Speed", 62, "speed", e.moveSpeedIncreasePercent, {0.45f, 0.75f, 1.0f, 1});
  Object* buy = Child(card, "Buy");
  item.groupBuy = buy;
  Button* btn = CaptionButton(buy, "Buy Button", {0, -78}, {180, 48}, "", kGo);
  item.btnBuy = btn;
  const std::string price = Whole(static_cast<double>(e.currencyEquipment.value));
  // Both tags carry the same price figure; the outfit's currency type decides which one is
  // switched on.
  Object* coin = Child(btn->gameObject(), "Coin Price");
  item.lblCoin = PriceTag(coin, "Price", {}, CurrencyType::Coin, price);
  Object* gem = Child(btn->gameObject(), "Gem Price");
  item.lblGem = PriceTag(gem, "Price", {}, CurrencyType::Gem, price);
  item.groupCoin = coin;
  item.groupGem = gem;
  coin->SetActive(e.currencyEquipment.type == CurrencyType::Coin);
  gem->SetActive(e.currencyEquipment.type == CurrencyType::Gem);
  Bind(BuyOutfitAction(e.type, e.id), btn->GetComponent<UISprite>());
  // Takes the place of the Buy button; Refresh sees to it that the two are not shown together.
  Object* owned = Child(card, "Owned", {0, -78});
  item.groupOwned = owned;
  Picture(owned, "Tick", {-44, 0}, {26, 26}, "ui_check", kGo)->depth = 4;
  Text(owned, "Text", {12, 0}, 120, "Owned", 22, kGo)->depth = 4;
  if (e.Origin == ItemOrigin::BattlePass) {
    Object* pass = Child(card, "Not For Sale", {0, -78});
    Text(pass, "Text", {}, 190, "Season pass reward", 16, kMuted)->depth = 4;
    pass->SetActive(true);
  }
}

void ShopUI::BuildFreeCard(ShopItemUI_FreeCurrency& item) {
  using namespace screens;
  const bool gem = item.currency == CurrencyType::Gem;
  Object* content = TabContent(gem ? Tab::Gems : Tab::Coins);
  Object* card = Child(content, gem ? "Free Gems" : "Free Coins", {0, 10});
  item.root = card;
  UISprite* face = Picture(card, "Face", {}, {420, 400}, "ui_cell", {0.20f, 0.24f, 0.33f, 1});
  face->sliceBorder = {14, 14};
  // Name and amount are read once, when the card is made, so EnsureEntries must have filled the
  // entry first.
  item.lblPackName = Text(card, "Pack Name", {0, 160}, 400, item.packName, 30, kGold);
  Picture(card, "Icon", {0, 70}, {110, 110}, gem ? "menu/icon_gem" : "menu/icon_coin", Color::White())->depth = 4;
  item.lblAmount = Text(card, "Amount", {0, -20}, 400, "+" + Whole(static_cast<double>(item.amount)), 40, kGold);
  Text(card, "What", {0, -60}, 400, std::string("for a sponsor break watched to the end"), 18, kMuted);
  Object* watch = Child(card, "Watch");
  item.groupWatchVideo = watch;
  Button* btn = CaptionButton(watch, "Watch Button", {0, -118}, {260, 60}, "Watch", kGo);
  Bind(gem ? kWatchGem : kWatchCoin, btn->GetComponent<UISprite>());
  // Blank until a Refresh writes it. It hangs on the card and not on the Watch group, so it
  // outlasts the button when the day's breaks are used up.
  item.lblTimeLeft = Text(card, "Time Left", {0, -170}, 400, "", 20, kMuted);
}

}  // namespace sb
