/*
 * Wires a column of on-screen buttons to the staged fights and deals the player's creature one
 * weapon after another from a list. Build fills the values while the object sleeps, waking it runs
 * Awake, which registers the actions by name, and BuildView then binds a button to each name. A
 * press on a fight button goes to the VideoModeController singleton; the next-weapon button and
 * its key both end in SwitchWeaponInOrder, which shares the index `currentWeapon`.
 */
#include "game/modes/VideoBuilder.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/SaveValues.h"
#include "game/economy/UserData.h"
#include "game/match/GameController.h"
#include "game/match/GameData.h"
#include "game/modes/VideoModeController.h"
#include "game/rules/MatchRules.h"
#include "game/screens/ScreenKit.h"
#include "game/weapons/WeaponManager.h"

namespace sb {

SB_COMPONENT(VideoBuilder)

namespace {
// Looked up at each press rather than kept, so a button does nothing while there is no showcase.
VideoModeController* Showcase() { return VideoModeController::gInstance(); }
}  // namespace

VideoBuilder* VideoBuilder::Build(eng::Scene& scene, eng::Object* canvasRoot) {
  eng::Object* o = scene.CreateObject("Video Builder");
  o->SetActive(false);  // woken once its values are in place
  auto* builder = o->AddComponent<VideoBuilder>();
  // Set before the object wakes, because Awake reads it to decide whether to store the tutorial
  // flag and mark the match controller.
  builder->videoBuild = true;
  for (Weapon* w : GameData::Of(scene).WeaponPool()) builder->videoWeapons.push_back(w);
  o->SetActive(true);
  if (canvasRoot) builder->BuildView(canvasRoot);
  return builder;
}

void VideoBuilder::Fields(eng::FieldVisitor& v) {
  GameUI<VideoBuilder>::Fields(v);
  v("videoBuild", videoBuild);
  v("gojs", gojs);
  v("videoWeapons", videoWeapons);
  v("currentWeapon", currentWeapon);
  v("show", show);
}

void VideoBuilder::Awake() {
  takesKeys = false;  // the fight's keys stay with the player
  GameUI<VideoBuilder>::Awake();
  AddAction(kDuel, [] { if (auto* s = Showcase()) s->StartGame(); });
  AddAction(kStopDuel, [] { if (auto* s = Showcase()) s->StopGame(); });
  AddAction(kDuel2, [] { if (auto* s = Showcase()) s->StartGame2(); });
  AddAction(kStopDuel2, [] { if (auto* s = Showcase()) s->StopGame2(); });
  AddAction(kCrowd, [] { if (auto* s = Showcase()) s->StartGame3(); });
  AddAction(kStopCrowd, [] { if (auto* s = Showcase()) s->StopGame3(); });
  AddAction(kRandomWeapon, [] { if (auto* s = Showcase()) s->SwitchToRandomShowcaseWeapon(); });
  AddAction(kNextWeapon, [this] { SwitchWeaponInOrder(); });
  for (const std::string& problem : eng::Input::LoadMapping(std::string(kNextWeaponKey) + " key F8\n", true))
    eng::Log::Error("showcase keys: " + problem);
  SShow();
  if (videoBuild) {
    // Recording starts at the menu: the first run's lesson is not filmed.
    SaveValues::SetFlag(UserData::Of(*scene()).Store(), SaveKeys::IsPlayTutorial, true);
    if (auto* game = GameController::Of(*scene())) game->videoBuild = true;
  }
}

void VideoBuilder::Start() {
  if (!videoBuild) return;
  ShowButton(show);
  // Dealing begins with the first entry, whatever index the field held before.
  currentWeapon = 0;
}

void VideoBuilder::Update() {
  if (eng::Input::GetButtonDown(kNextWeaponKey)) SwitchWeaponInOrder();
}

void VideoBuilder::ShowButton(bool shown) {
  for (eng::Ref<eng::Object>& o : gojs)
    if (o) o->SetActive(shown);
}

// The index moves on before the template is checked, so an empty entry costs one press and the
// next press gets the following weapon. With three weapons the index runs 0, 1, 2, 0.
void VideoBuilder::SwitchWeaponInOrder() {
  SpiderController* p = MatchRules::Of(*scene()).Player();
  WeaponManager* hand = p ? p->weaponManager : nullptr;
  if (!hand || videoWeapons.empty()) return;
  hand->UnEquipWeapon();
  // The index is a public field, so a value outside the list restarts the round at 0 instead of
  // reading past the end.
  if (currentWeapon < 0 || currentWeapon >= static_cast<int>(videoWeapons.size())) currentWeapon = 0;
  Weapon* tmpl = videoWeapons[static_cast<size_t>(currentWeapon)].get();
  currentWeapon = (currentWeapon + 1) % static_cast<int>(videoWeapons.size());
  if (!tmpl) return;
  Weapon* copy = scene()->Instantiate(tmpl, p->transform()->position());
  StartCoroutine(EquipNextStep(p, copy));
}

eng::Sequence EquipNextStep(eng::Ref<SpiderController> who, eng::Ref<Weapon> weapon) {
  co_await eng::WaitForFixedUpdate{};
  // The hand is fetched after the wait, since the creature may have gone during that step.
  WeaponManager* hand = who ? who->weaponManager : nullptr;
  if (hand && weapon) hand->EquipWeapon(weapon.get());
}

// A column of buttons down the left edge.
void VideoBuilder::BuildView(eng::Object* canvasRoot) {
  using namespace screens;
  eng::Object* root = Child(canvasRoot, "Showcase Panel");
  struct ButtonSpec {
    const char* action;
    const char* caption;
  };
  const ButtonSpec buttons[] = {{kDuel, "Duel  F1"},          {kStopDuel, "Stop duel  F2"},
                                {kDuel2, "Duel 2  F3"},       {kStopDuel2, "Stop duel 2  F4"},
                                {kCrowd, "Crowd  KP+ F5"},    {kStopCrowd, "Stop crowd  KP- F6"},
                                {kRandomWeapon, "Random weapon  KP1 F7"}, {kNextWeapon, "Next weapon  F8"}};
  gojs.clear();
  // Rows go down by 56, which leaves 10 between buttons 46 high; the eight of them run from 245 to
  // -147.
  float y = 245;
  for (const ButtonSpec& b : buttons) {
    eng::ui::Button* button = CaptionButton(root, std::string(b.caption) + " Button", {-490, y}, {290, 46}, b.caption, kNeutral);
    Bind(b.action, button->GetComponent<eng::ui::UISprite>());
    gojs.push_back(button->gameObject());
    y -= 56;
  }
  SetGroup(root);
  // New buttons take the current `show` at once, whether or not Start has applied it yet.
  ShowButton(show);
}

}  // namespace sb
