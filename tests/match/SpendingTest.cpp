// Spending on the menu scene: the outfit catalogue, the shop, the loadout with its
// outfit rows and trial weapons, and the weapon panel's upgrades reaching the match.
#include "match/MatchFixture.h"

#include <cmath>
#include <limits>

#include "game/creature/SpiderEquipmentRenderer.h"
#include "game/creature/SpiderSkinController.h"
#include "game/economy/OutfitData.h"
#include "game/economy/SaveKeys.h"
#include "game/rules/MatchRules.h"
#include "game/screens/Purchases.h"
#include "game/services/AdsBridge.h"
#include "game/shared/GameClock.h"
#include "game/weapons/Weapon.h"

namespace match_test {
namespace {

using sb::EquipmentType;

// Every sponsor break is watched to the end at once.
struct InstantBreaks {
  int shown = 0;
  // The presenter lambda keeps a pointer to this struct and a reference to the scene's ads bridge,
  // so the InstantBreaks object must still exist whenever a break can be asked for.
  void In(eng::Scene& scene) {
    sb::AdsBridge& ads = sb::AdsBridge::Of(scene);
    ads.SetPresenter([this, &ads] {
      ++shown;
      // The reward is reported before the break is hidden, and both happen inside the presenter
      // call, so the whole break is over by the time the presenter returns.
      ads.OnRewardReceived();
      ads.OnAdHidden();
      return true;
    });
  }
};

class Spending : public MatchTest {
 protected:
  sb::ShopUI* shop() { return menu.shop; }
  sb::PanelWeaponUI* panel() { return menu.weaponPanel; }
  sb::GameData& data() { return sb::GameData::Of(*scene); }
  // The guards take half a second of real time between two clicks on one button.
  void Wait() { RealSeconds(0.6); }
};

TEST(OutfitCatalogue, TheShippedCatalogueIsSoundAndEachFaultIsNamed) {
  // This test has no fixture, so it points both the asset loader and the art loader at the content
  // directory itself. The catalogue comes from the first, the picture sizes checked below from the
  // second.
  eng::Assets::Reset();
  eng::Assets::SetContentDir(SILKBRAWL_CONTENT_DIR);
  eng::Art::SetContentRoot(SILKBRAWL_CONTENT_DIR);
  auto* shipped = eng::Assets::Load<sb::OutfitData>("outfits/OutfitData");
  ASSERT_TRUE(shipped);
  EXPECT_TRUE(shipped->Check().empty());
  EXPECT_GE(shipped->BandCount(), 8) << "ids for every level band of the computer creatures";
  for (EquipmentType slot : {EquipmentType::Hat, EquipmentType::Coat, EquipmentType::Gloves, EquipmentType::Shoes})
    for (const sb::EquipmentProperty& e : shipped->Slot(slot))
      if (e.id >= 0) {
        // Entries with a negative id stand for wearing nothing and are skipped; for the others a
        // zero size fails, so each sprite name has to lead to a real picture.
        EXPECT_FALSE(eng::Art::NaturalSize(e.equipmentSprite) == eng::Vec2{}) << e.name;
      }

  // Each case pairs a fragment of the expected message with one change that should provoke it. For
  // example, giving coats[2] the id of coats[3] must yield a message containing "used twice".
  struct Case {
    const char* fault;
    std::function<void(sb::OutfitData&)> spoil;
  } cases[] = {
      {"used twice", [](sb::OutfitData& o) { o.coats[2].id = o.coats[3].id; }},
      {"wear-nothing", [](sb::OutfitData& o) { std::erase_if(o.gloves, [](auto& e) { return e.id == -1; }); }},
      {"starter outfit (id 100)", [](sb::OutfitData& o) { std::erase_if(o.shoes, [](auto& e) { return e.id == 100; }); }},
      {"must be Included", [](sb::OutfitData& o) { o.Slot(EquipmentType::Hat)[1].Origin = sb::ItemOrigin::Shop; }},
      {"negative price", [](sb::OutfitData& o) { o.hats[3].currencyEquipment.value = -5; }},
      {"not a number", [](sb::OutfitData& o) { o.hats[3].damageIncreasePercent = std::numeric_limits<float>::quiet_NaN(); }},
      {"not the slot's", [](sb::OutfitData& o) { o.coats[4].type = EquipmentType::Shoes; }},
      {"no picture", [](sb::OutfitData& o) { o.gloves[5].equipmentSprite.clear(); }},
      {"for the computer creatures", [](sb::OutfitData& o) { o.shoes[4].id = 40; }},
  };
  for (const Case& c : cases) {
    // A fresh copy per case keeps one fault from carrying over into the next and leaves the loaded
    // catalogue as it was.
    sb::OutfitData copy = *shipped;
    c.spoil(copy);
    std::string all;
    // The messages are joined because one change may raise several; the test asks only that the
    // expected fragment is among them.
    for (const std::string& f : copy.Check()) all += f + "\n";
    EXPECT_NE(all.find(c.fault), std::string::npos) << c.fault << " not in:\n" << all;
  }
}

TEST_F(Spending, TheCatalogueDressesTheComputerCreaturesFromLevel40) {
  EXPECT_EQ(data().outfitData.idIncluded, 100);
  ASSERT_GE(data().outfitData.GetTotalEquipment(), 10);
  SetLevel(120);
  std::set<int> hats;
  // Six ids are expected, so sixty spawns leave little room for missing one: with an even draw, a
  // given id would stay away with a chance of (5/6)^60, about 0.00002. Fewer rounds would make the
  // test unreliable.
  for (int i = 0; i < 60; ++i) {
    sb::SpiderController* e = game->SpawnEnemy({0, 0, 0}, false);
    ASSERT_TRUE(e);
    // Wearing nothing is itself an entry with id -1, so such a creature still has a non-null hat
    // here and is counted in the set.
    if (e->equipingHat) {
      hats.insert(e->equipingHat->id);
      ASSERT_TRUE(e->equipingShoes) << "one id in every slot";
      EXPECT_EQ(e->equipingShoes->id, e->equipingHat->id);
    }
    // The creature is removed at once, after its outfit has been read, so the sixty never stand on
    // the scene together.
    scene->DestroyImmediate(e->gameObject());
  }
  EXPECT_EQ(hats, (std::set<int>{-1, 0, 1, 2, 3, 4})) << "level 120 draws ids up to 4 (-1: the wear-nothing entry)";
}

TEST_F(Spending, BuyingTakesThePriceOnceAndOnlyForWhatIsForSale) {
  shop()->SShow();
  save->SetCoin(600);
  // Exactly the balance: nothing left, the entry owned, the others refreshed too.
  ASSERT_TRUE(shop()->Press(sb::ShopUI::BuyOutfitAction(EquipmentType::Hat, 0)));
  EXPECT_EQ(save->Coin(), 0);
  EXPECT_TRUE(save->IsHasEquipment(EquipmentType::Hat, 0));
  // The balance is refilled so that the refusals below cannot come from a lack of coins.
  save->SetCoin(5000);
  // Without this pause the click guard could refuse the second click on hat 0, and the test would
  // no longer show that ownership is the reason.
  Wait();
  // Reached again on an owned outfit (the focus, a stale button): nothing is taken.
  EXPECT_FALSE(shop()->ClickBuyEquipment(EquipmentType::Hat, 0));
  // The starter, a season-pass outfit, an included weapon, a season-pass weapon: not sold.
  EXPECT_FALSE(shop()->ClickBuyEquipment(EquipmentType::Hat, 100));
  EXPECT_FALSE(shop()->ClickBuyEquipment(EquipmentType::Coat, 6));
  EXPECT_FALSE(shop()->ClickBuyWeapon(1));
  EXPECT_FALSE(shop()->ClickBuyWeapon(17));
  // One balance check covers the five refused clicks above: had any of them charged, less than
  // 5000 would be left.
  EXPECT_EQ(save->Coin(), 5000);
  EXPECT_EQ(save->GetUnlockedEquipmentsId(EquipmentType::Coat), std::vector<int>{});
  // A weapon: bought once; the second press finds it owned.
  ASSERT_TRUE(shop()->ClickBuyWeapon(2));
  // Weapon 2 costs 500, so 5000 becomes 4500.
  EXPECT_EQ(save->Coin(), 4500);
  Wait();
  EXPECT_FALSE(shop()->ClickBuyWeapon(2));
  EXPECT_EQ(save->Coin(), 4500);
  // Too little: nothing bought, the display flashes.
  int flashes = 0;
  auto flash = save->OnNotEnoughGem.Subscribe([&] { ++flashes; });
  // This reaches the not-enough path only while hat 4 costs more than the 4500 coins left.
  // Lowering its price in the catalogue below that would turn the refusal into a purchase.
  EXPECT_FALSE(shop()->ClickBuyEquipment(EquipmentType::Hat, 4));
  EXPECT_EQ(flashes, 1);
  EXPECT_FALSE(save->IsHasEquipment(EquipmentType::Hat, 4));
}

TEST_F(Spending, TheShopOpensFromTheMenuAndTheCoinDisplay) {
  menu.menu->ShowButton();
  ASSERT_TRUE(menu.menu->Press(sb::MenuUI::kShop));
  EXPECT_TRUE(shop()->IsShow);
  // The shop lists the whole weapon pool, including weapons it does not sell.
  EXPECT_EQ(shop()->weaponItems.size(), data().weaponPool.size());
  // Four slots with nine entries each make 36. The number is fixed here, so adding an outfit to
  // the catalogue means changing it.
  EXPECT_EQ(shop()->equipmentItems.size(), 4u * 9u) << "every outfit but the four wear-nothing entries";
  ASSERT_TRUE(shop()->Press(sb::ShopUI::kBack));
  EXPECT_FALSE(shop()->IsShow);
  // The counters open it on their tab.
  ASSERT_TRUE(menu.menu->Press(sb::MenuUI::kGems));
  EXPECT_TRUE(shop()->IsShow);
  EXPECT_EQ(shop()->currentTab, sb::ShopUI::Tab::Gems);
}

TEST(ShopFreeCurrency, FiveBreaksADayAndFiveAgainTheNextDay) {
  TempDir dir;
  // The store outlives the three scenes built below, so what one day saves is what the next one
  // reads, as when the game is closed and started again.
  eng::Storage store;
  store.Open(dir.path());
  InstantBreaks breaks;
  // Builds a new scene with its own save data, clock and shop on the shared store, then hands it
  // to the body. The user data and the clock are installed before the shop is created, so the shop
  // finds both.
  auto dayIn = [&](unsigned day, auto&& body) {
    eng::Scene s("Shop");
    eng::Scene::SetCurrent(&s);
    sb::UserData::Install(s, store);
    using namespace std::chrono;
    sb::GameClock::Install(s, local_days{year{2026} / December / day} + hours{10});
    breaks.In(s);
    auto* shop = s.CreateObject("Shop")->AddComponent<sb::ShopUI>();
    // One frame passes before the body runs, so the new component has had its start-up before its
    // texts are read.
    s.Frame(1.0 / 60);
    body(s, *shop);
    // The scene is a local of this lambda, so it is unset as the current one before it is
    // destroyed; otherwise the current-scene pointer would dangle.
    eng::Scene::SetCurrent(nullptr);
  };
  dayIn(3, [&](eng::Scene& s, sb::ShopUI& shop) {
    sb::UserData& save = sb::UserData::Of(s);
    EXPECT_EQ(shop.coinItem.TimeLeftText(save), "Today left: 5/5") << "a fresh installation";
    EXPECT_EQ(shop.gemItem.TimeLeftText(save), "Today left: 5/5");
    shop.SShow();
    for (int i = 0; i < 6; ++i) {
      shop.ClickWatchVideo(sb::CurrencyType::Coin);
      // Forty frames of 1/60 s are about 0.67 s, longer than the half-second click guard. The
      // sixth click is therefore refused by the daily limit and not by the guard.
      for (int f = 0; f < 40; ++f) s.Frame(1.0 / 60);
    }
    EXPECT_EQ(save.Coin(), 5 * shop.coinPerVideo) << "five breaks paid, the sixth refused";
    EXPECT_EQ(shop.coinItem.TimeLeftText(save), "Today left: 0/5");
    // Gems have a count of their own: this break is still granted although the coin breaks are
    // used up.
    EXPECT_TRUE(shop.ClickWatchVideo(sb::CurrencyType::Gem));
    s.Frame(1.0 / 60);
    EXPECT_EQ(save.Gem(), shop.gemPerVideo);
  });
  dayIn(3, [&](eng::Scene& s, sb::ShopUI& shop) {
    EXPECT_EQ(shop.coinItem.TimeLeftText(sb::UserData::Of(s)), "Today left: 0/5") << "the same day, later";
  });
  dayIn(4, [&](eng::Scene& s, sb::ShopUI& shop) {
    EXPECT_EQ(shop.coinItem.TimeLeftText(sb::UserData::Of(s)), "Today left: 5/5");
    // One gem break was used on the 3rd, leaving four. The next day must show 5, not 4 + 5 = 9.
    EXPECT_EQ(shop.gemItem.TimeLeftText(sb::UserData::Of(s)), "Today left: 5/5") << "refilled, not added to";
  });
  // Five coin breaks and one gem break make six; the refused sixth coin click never got as far as
  // the presenter.
  EXPECT_EQ(breaks.shown, 6);
}

TEST_F(Spending, AFreshLoadoutListsOwnedWeaponsTrialsAndEachOutfitOnce) {
  save->UnlockEquipment(EquipmentType::Hat, 100);  // granted as well as included
  save->UnlockEquipment(EquipmentType::Hat, 3);
  game->PlayPlay();
  ASSERT_TRUE(RunUntil([&] { return loadout->IsShow; }, 10));
  std::vector<int> owned, trials;
  // Splits the rows by kind while keeping their order on screen, which the comparison with {0, 1}
  // relies on.
  for (const sb::ChooseWeaponItemUI& w : loadout->weaponItems)
    (w.isFreeTrial ? trials : owned).push_back(w.linkWeapon->WeaponIdentifier.weaponId);
  EXPECT_EQ(owned, (std::vector<int>{0, 1})) << "weapon 0 and the included weapon";
  EXPECT_EQ(trials.size(), 3u);
  EXPECT_TRUE(loadout->weaponItems.front().choosing);
  std::vector<int> hats;
  for (const sb::ChooseEquipmentItemUI& h : loadout->hatItems) hats.push_back(h.id());
  // Hat 100 is owned twice over, as an included outfit and by the grant above, yet takes one row.
  EXPECT_EQ(hats, (std::vector<int>{-1, 100, 3})) << "wearing nothing, then each owned hat once";
  EXPECT_TRUE(loadout->hatItems.front().choosing);
  for (EquipmentType slot : {EquipmentType::Coat, EquipmentType::Gloves, EquipmentType::Shoes}) {
    ASSERT_EQ(loadout->Items(slot).size(), 2u);
    EXPECT_EQ(loadout->Items(slot)[1].id(), 100) << "the starter outfit in every slot";
  }

  // A hat chosen while the screen is open is on the waiting creature at once.
  ASSERT_TRUE(loadout->Press(sb::ChooseWeaponPregameUI::OutfitAction(EquipmentType::Hat, 3)));
  ASSERT_TRUE(game->player);
  ASSERT_TRUE(game->player->equipingHat);
  EXPECT_EQ(game->player->equipingHat->id, 3);
  // Index 2 is hat 3 and index 0 is wearing nothing, by the order checked above. Choosing one has
  // to clear the other.
  EXPECT_TRUE(loadout->hatItems[2].choosing);
  EXPECT_FALSE(loadout->hatItems[0].choosing);
  EXPECT_EQ(save->EquippingHatID(), 3);
}

TEST_F(Spending, ATrialBreakWatchedStartsTheMatchWithThatWeaponAndKeepsTheChoice) {
  InstantBreaks breaks;
  // The presenter has to be in place before the trial row is pressed, because that press asks for
  // the break.
  breaks.In(*scene);
  game->PlayPlay();
  ASSERT_TRUE(RunUntil([&] { return loadout->IsShow; }, 10));
  sb::ChooseWeaponItemUI* trial = nullptr;
  // The loop has no break, so the last trial row is the one used. The pointer goes into the
  // loadout's own list and holds only while that list is not rebuilt.
  for (sb::ChooseWeaponItemUI& w : loadout->weaponItems)
    if (w.isFreeTrial) trial = &w;
  ASSERT_TRUE(trial);
  // The id is copied before the press, so the later checks do not depend on the row still being
  // there.
  const int trialId = trial->linkWeapon->WeaponIdentifier.weaponId;
  ASSERT_TRUE(loadout->Press(sb::ChooseWeaponPregameUI::WeaponAction(trialId, true)));
  Frames(1);
  // The break ended within the half second of the click that asked for it: the fight
  // starts all the same.
  EXPECT_FALSE(loadout->IsShow) << "the match started at once";
  ASSERT_TRUE(game->equippingWeapon);
  EXPECT_EQ(game->equippingWeapon->WeaponIdentifier.weaponId, trialId);
  EXPECT_TRUE(game->equippingWeapon->isFreeTrialWeapon);
  EXPECT_EQ(save->EquippingWeaponID(), 0) << "the stored choice stays the last normal one";
  EXPECT_EQ(breaks.shown, 1);
}

TEST(WeaponUpgrade, OneWholePriceForLabelTintAndChargeAndNothingPastTheLastLevel) {
  eng::Scene s("Upgrade");
  eng::Scene::SetCurrent(&s);
  sb::UserData& save = sb::UserData::Of(s);
  // A catalogue that knows weapon 7 alone, with one upgradable parameter, so the test does not
  // depend on the shipped weapon data.
  struct FakeCatalogue final : sb::IUserDataCatalogue {
    std::optional<sb::CatalogueWeapon> GetWeapon(int id) const override {
      if (id != 7) return std::nullopt;
      sb::CatalogueWeapon w;
      w.weaponId = 7;
      w.Origin = sb::ItemOrigin::Included;
      w.parameters = {sb::WeaponParameterType::Damage};
      return w;
    }
    std::vector<int> WeaponPoolIds() const override { return {7}; }
    std::optional<sb::ItemOrigin> GetEquipmentOrigin(EquipmentType, int) const override { return std::nullopt; }
    std::vector<int> MapPoolIds() const override { return {}; }
    std::vector<int> EasyMapPoolIds() const override { return {}; }
  } catalogue;
  save.SetCatalogue(&catalogue);
  sb::WeaponIdentifier weapon;
  weapon.weaponId = 7;
  weapon.Origin = sb::ItemOrigin::Included;
  sb::WeaponParameter damage;
  damage.type = sb::WeaponParameterType::Damage;
  damage.baseValue = 10;
  damage.maxValue = 20;
  // Levels count from 0, so a maximum of 3 means levels 0, 1 and 2 and allows two upgrades.
  damage.maxLevel = 3;
  // Equal base and maximum costs keep the price the same at each level. The fraction is
  // deliberate: 150.6 must become 151 for the label and for the charge alike.
  damage.baseUpgradeConsume = 150.6f;
  damage.maxUpgradeConsume = 150.6f;

  EXPECT_EQ(sb::Purchases::UpgradePrice(damage, 0, nullptr), 151) << "the label's number";
  save.SetCoin(150);
  EXPECT_FALSE(sb::Purchases::Upgrade(save, weapon, damage, nullptr)) << "150 coins do not pay 150.6";
  EXPECT_EQ(save.Coin(), 150);
  // 453 coins pay for three upgrades. After two, 151 are left, enough for a third, so its refusal
  // can only be due to the last level.
  save.SetCoin(151 * 3);
  EXPECT_TRUE(sb::Purchases::Upgrade(save, weapon, damage, nullptr));
  EXPECT_EQ(save.Coin(), 151 * 2) << "the shown price is what is taken";
  EXPECT_TRUE(sb::Purchases::Upgrade(save, weapon, damage, nullptr));
  EXPECT_EQ(save.GetLevelOfParameter(weapon, damage.type), 2) << "the last level";
  EXPECT_FALSE(sb::Purchases::Upgrade(save, weapon, damage, nullptr)) << "no level past the last";
  EXPECT_EQ(save.GetLevelOfParameter(weapon, damage.type), 2);
  EXPECT_EQ(save.Coin(), 151);
  // The catalogue is declared after the scene and so is destroyed first; clearing the pointer
  // keeps the save data from holding a dead object.
  save.SetCatalogue(nullptr);
  eng::Scene::SetCurrent(nullptr);
}

TEST_F(Spending, ThePanelsUpgradeRaisesTheStoredLevelAndTheNextMatchsDamage) {
  shop()->SShow();
  save->SetCoin(5000);
  ASSERT_TRUE(shop()->Press(sb::ShopUI::UpgradeWeaponAction(0)));
  ASSERT_TRUE(panel()->IsShow);
  sb::WeaponParameterUI* row = panel()->FindRow(sb::WeaponParameterType::Damage);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->currentLevel, 0);
  EXPECT_TRUE(row->nextShown);
  // The price is read before the press, since the same row moves on to the next level once the
  // upgrade is bought.
  const int64_t price = row->price;
  EXPECT_TRUE(row->affordable);
  ASSERT_TRUE(panel()->Press(sb::PanelWeaponUI::UpgradeAction(sb::WeaponParameterType::Damage)));
  EXPECT_EQ(save->Coin(), 5000 - price);
  sb::Weapon* rail = data().GetWeapon(0);
  EXPECT_EQ(save->GetLevelOfParameter(rail->WeaponIdentifier, sb::WeaponParameterType::Damage), 1);
  EXPECT_EQ(row->currentLevel, 1);

  // A parameter whose next level is less (the recoil) shows its bar turned back.
  sb::WeaponParameterUI* recoil = panel()->FindRow(sb::WeaponParameterType::Recoil);
  if (recoil) {
    EXPECT_TRUE(recoil->nextReversed);
  }

  const sb::WeaponParameter* p = rail->Property->Find(sb::WeaponParameterType::Damage);
  ASSERT_TRUE(p);
  const float level1 = p->GetParameter(1, data().curveData);
  // If levels 0 and 1 gave the same value, the final check could not tell an upgraded weapon from
  // a plain one.
  ASSERT_GT(level1, p->GetParameter(0, data().curveData));
  panel()->HHide();
  shop()->HHide();
  StartFight();
  ASSERT_TRUE(game->equippingWeapon);
  // The weapon's damage is a whole number with the fraction dropped, so a curve value of 12.7
  // would be compared as 12.
  EXPECT_EQ(game->equippingWeapon->damage(), static_cast<int>(level1)) << "the match holds the upgraded weapon";
}

TEST_F(Spending, AParameterAtItsLastLevelShowsMaxAndNoNextBar) {
  sb::Weapon* rail = data().GetWeapon(0);
  const sb::WeaponParameter* p = rail->Property->Find(sb::WeaponParameterType::Damage);
  ASSERT_TRUE(p);
  // Runs maxLevel - 1 times and so ends on the last level: with a maximum of 3, two upgrades lead
  // from level 0 to 2.
  for (int i = 0; i + 1 < p->maxLevel; ++i) save->UpgradeParameter(rail->WeaponIdentifier, p->type);
  // The large balance rules out the price as the reason for the refusal below.
  save->SetCoin(1000000);
  panel()->Show(rail);
  sb::WeaponParameterUI* row = panel()->FindRow(p->type);
  ASSERT_TRUE(row);
  EXPECT_TRUE(row->maxLevel);
  EXPECT_FALSE(row->nextShown);
  EXPECT_FALSE(panel()->ClickUpgrade(p->type));
  EXPECT_EQ(save->Coin(), 1000000);
  EXPECT_EQ(save->GetLevelOfParameter(rail->WeaponIdentifier, p->type), p->maxLevel - 1);
}

TEST_F(Spending, AHatBoughtInTheShopIsWornAndShownInTheNextMatch) {
  save->SetCoin(5000);
  shop()->SShow();
  ASSERT_TRUE(shop()->Press(sb::ShopUI::BuyOutfitAction(EquipmentType::Hat, 3)));
  EXPECT_EQ(save->Coin(), 5000 - 2500);
  shop()->HHide();
  game->PlayPlay();
  ASSERT_TRUE(RunUntil([&] { return loadout->IsShow; }, 10));
  ASSERT_TRUE(loadout->Press(sb::ChooseWeaponPregameUI::OutfitAction(EquipmentType::Hat, 3)));
  loadout->ClickFight();
  RealSeconds(3.1);
  ASSERT_TRUE(game->player);
  ASSERT_TRUE(game->player->equipingHat);
  EXPECT_EQ(game->player->equipingHat->id, 3);
  EXPECT_NEAR(game->player->GetTotalHealthMultiply(), 1.04f, 1e-4) << "the hat's bonus";
  auto* skin = game->player->spiderSkinController.get();
  ASSERT_TRUE(skin);
  sb::SpiderEquipmentRenderer* head = skin->renderSpiderEquipmentHead.get();
  ASSERT_TRUE(head);
  // Pieces with another id must be off as well, so a hat left showing under the new one fails too.
  for (const sb::SpiderEquipmentRendererPiece& piece : head->pieces)
    EXPECT_EQ(piece.piece->activeSelf(), piece.id == 3) << "piece " << piece.id;
}

}  // namespace
}  // namespace match_test

namespace match_test {
namespace {

// The shop on screen.
class ShopOnScreen : public MatchTest {
 protected:
  // Keeps the fixture's options and turns the view on, because these tests read the shop entries'
  // buttons, groups and frames.
  sb::MenuSceneOptions MenuOptions() const override {
    sb::MenuSceneOptions o = MatchTest::MenuOptions();
    o.view = true;
    return o;
  }
};

TEST_F(ShopOnScreen, IncludedWeaponsUpgradeAtOnceAndSeasonPassOnesOnceGranted) {
  sb::ShopUI* shop = menu.shop;
  shop->SShow();
  Frames(1);
  sb::ShopItemUI_Weapon* rail = shop->FindWeapon(0);
  sb::ShopItemUI_Weapon* blade = shop->FindWeapon(17);
  sb::ShopItemUI_Weapon* uzi = shop->FindWeapon(2);
  // One weapon of each kind: 0 is included, 17 comes with the season pass and 2 is for sale.
  ASSERT_TRUE(rail && blade && uzi);
  EXPECT_TRUE(rail->btnUpgrade->gameObject()->activeSelf());
  EXPECT_FALSE(rail->groupBuy->activeSelf());
  EXPECT_TRUE(rail->frame->activeSelf()) << "the frame of what every player has";
  EXPECT_TRUE(blade->badge->activeSelf());
  EXPECT_FALSE(blade->groupBuy->activeSelf()) << "not for sale";
  EXPECT_FALSE(blade->btnUpgrade->gameObject()->activeSelf());
  EXPECT_TRUE(uzi->groupBuy->activeSelf());
  // No frame runs between the grant and the check, so the entry has to update during the unlock
  // call itself.
  save->UnlockWeapon(17);  // the season pass grants it
  EXPECT_TRUE(blade->btnUpgrade->gameObject()->activeSelf());

  sb::ShopItemUI_Equipment* hat = shop->FindEquipment(sb::EquipmentType::Hat, 0);
  ASSERT_TRUE(hat);
  save->SetCoin(600);
  EXPECT_TRUE(hat->groupBuy->activeSelf());
  save->UnlockEquipment(sb::EquipmentType::Hat, 0);
  EXPECT_TRUE(hat->groupOwned->activeSelf()) << "every outfit entry follows the unlock";
  EXPECT_FALSE(hat->groupBuy->activeSelf());
}

}  // namespace
}  // namespace match_test
