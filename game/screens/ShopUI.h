#pragma once
// The shop: every weapon and every outfit of the catalogue with its price, bought with
// coins or gems; the upgrade button of an owned weapon opens the weapon panel; and the
// free coins and free gems a sponsor break pays, five of each a calendar day.
//
// The entries are made from the catalogue the first time the screen starts or is shown
// and follow the balances and ownership from then on. Without a view the screen still
// answers its actions (the command line, the tests).
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/economy/EquipmentProperty.h"
#include "game/screens/GameUI.h"
#include "game/screens/TabManagerUI.h"
#include "game/shared/CurrencyType.h"
#include "game/weapons/RuntimeSubscription.h"

namespace sb {

class Weapon;
class UserData;

// A weapon in the shop.
struct ShopItemUI_Weapon {
  Weapon* linkWeapon = nullptr;
  eng::Ref<eng::Object> root, groupBuy, frame, badge;
  eng::Ref<eng::ui::Button> btnBuy, btnUpgrade;
  eng::Ref<eng::ui::Label> lblName, lblPrice;
  void Refresh(UserData& save);
};

// An outfit in the shop.
struct ShopItemUI_Equipment {
  EquipmentProperty linkEquipmentProperty;
  eng::Ref<eng::Object> root, groupBuy, groupOwned, groupCoin, groupGem, frame, badge;
  eng::Ref<eng::ui::Button> btnBuy;
  eng::Ref<eng::ui::Label> lblName, lblCoin, lblGem, lblHealth, lblDamage, lblSpeed;
  void Refresh(UserData& save);
};

// Free coins or free gems for a sponsor break, five a day.
struct ShopItemUI_FreeCurrency {
  static constexpr int kPerDay = 5;
  CurrencyType currency = CurrencyType::Coin;
  std::string packName;
  int64_t amount = 0;  // paid per break watched to the end
  eng::Ref<eng::Object> root, groupWatchVideo;
  eng::Ref<eng::ui::Label> lblPackName, lblAmount, lblTimeLeft;
  // "Today left: 3/5".
  std::string TimeLeftText(UserData& save) const;
  void Refresh(UserData& save);
};

class ShopUI : public GameUI<ShopUI> {
 public:
  static constexpr const char* kBack = "Back";
  static constexpr const char* kPrevPage = "PrevPage";
  static constexpr const char* kNextPage = "NextPage";
  static constexpr const char* kWatchCoin = "WatchCoin";
  static constexpr const char* kWatchGem = "WatchGem";
  static constexpr int kCardsPerPage = 10;
  // The tabs, in their order on screen; their actions are "Tab" + name ("TabHats").
  enum class Tab { Weapons = 0, Hats, Coats, Gloves, Shoes, Coins, Gems };
  static const char* TabName(Tab tab);
  // The actions of the entries: "BuyWeapon3", "UpgradeWeapon0", "BuyHat4", "BuyCoat0"...
  static std::string BuyWeaponAction(int weaponId);
  static std::string UpgradeWeaponAction(int weaponId);
  static std::string BuyOutfitAction(EquipmentType type, int id);

  std::string coinPackName = "Sponsor's purse";
  int64_t coinPerVideo = 250;
  std::string gemPackName = "Sponsor's pouch";
  int64_t gemPerVideo = 5;

  std::deque<ShopItemUI_Weapon> weaponItems;
  std::deque<ShopItemUI_Equipment> equipmentItems;
  ShopItemUI_FreeCurrency coinItem, gemItem;
  Tab currentTab = Tab::Weapons;
  int page = 0;  // of the weapon tab

  void Fields(eng::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SShow() override;
  void HHide() override;
  void ClickBack();
  void ShowShopCoin();
  void ShowShopGem();
  void ShowTab(Tab tab);
  void TurnPage(int direction);

  // The entries' buttons. False when nothing was bought or watched.
  bool ClickBuyWeapon(int weaponId);
  bool ClickUpgrade(int weaponId);
  bool ClickBuyEquipment(EquipmentType type, int id);
  bool ClickWatchVideo(CurrencyType currency);

  ShopItemUI_Weapon* FindWeapon(int weaponId);
  ShopItemUI_Equipment* FindEquipment(EquipmentType type, int id);
  void RefreshAll();

  void BuildView(eng::Object* canvasRoot);

 private:
  // Makes the entries from the catalogue, once; their cards too when there is a view.
  void EnsureEntries();
  // The day's refill of one free-currency entry: five again on a later day.
  void RefillToday(ShopItemUI_FreeCurrency& item);
  void PayVideo(CurrencyType currency);
  void BuildWeaponCard(ShopItemUI_Weapon& item, int index);
  void BuildEquipmentCard(ShopItemUI_Equipment& item, int index);
  void BuildFreeCard(ShopItemUI_FreeCurrency& item);
  void ShowPage();
  eng::Object* TabContent(Tab tab);

  bool built_ = false, freeReady_ = false;
  eng::Ref<eng::ui::Label> lblCoins_, lblGems_;
  eng::Ref<eng::Object> view_;
  std::vector<eng::Ref<eng::Object>> tabContents_;
  std::vector<eng::Ref<ButtonTabUI>> tabButtons_;
  eng::Ref<eng::Object> pager_;
  eng::Ref<eng::ui::Label> lblPage_;
  std::deque<RuntimeSubscription> links_;
};

}  // namespace sb
