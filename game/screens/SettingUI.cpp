/*
 * Runs the settings screen, opened from the menu or as the pause screen of a match; the flag given
 * to SShow decides which, and HHide and ClickHome go by it later. Awake registers named actions
 * and BuildView binds widgets to the same names, so pointer, keys and pad share one set of
 * operations. The values live in GameSettings and SoundAndMusicController, which BuildView hands
 * the switches, sliders and labels. Widgets are checked before use outside BuildView, so opening,
 * closing and leaving a match also work without a view.
 */
#include "game/screens/SettingUI.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UIRect.h"
#include "game/control/InputController.h"
#include "game/rules/MatchRules.h"
#include "game/screens/GameSettings.h"
#include "game/screens/InGameUI.h"
#include "game/screens/LoadUIAsync.h"
#include "game/screens/MenuUI.h"
#include "game/screens/ScreenKit.h"
#include "game/screens/SoundAndMusicController.h"

namespace sb {

SB_COMPONENT(SettingUI)

namespace {
// In a match, Resume stands under the left column's switches and Home to its left.
constexpr float kResumeX = -145, kHomeX = -395;
}  // namespace

using namespace eng;
using namespace eng::ui;

void SettingUI::Fields(FieldVisitor& v) {
  GameUI<SettingUI>::Fields(v);
  v("tweenButtonHomeShow", tweenButtonHomeShow);
  v("tweenButtonHomeHide", tweenButtonHomeHide);
}

void SettingUI::Awake() {
  GameUI<SettingUI>::Awake();
  // The two volume rows have an adjust and no press: left and right change the volume in place,
  // while up and down go on to the next row.
  AddAction(kSound, nullptr).adjust = [this](int d) { StepVolume(false, d); };
  AddAction(kSoundDown, [this] { StepVolume(false, -1); }, false);
  AddAction(kSoundUp, [this] { StepVolume(false, 1); }, false);
  AddAction(kMusic, nullptr).adjust = [this](int d) { StepVolume(true, d); };
  AddAction(kMusicDown, [this] { StepVolume(true, -1); }, false);
  AddAction(kMusicUp, [this] { StepVolume(true, 1); }, false);
  // The settings are looked up at each press, not captured here, so a press without an instance
  // does nothing.
  AddAction(kGraphicsPrev, [] {
    if (auto* s = GameSettings::gInstance()) s->PrevGraphics();
  });
  AddAction(kGraphicsNext, [] {
    if (auto* s = GameSettings::gInstance()) s->NextGraphics();
  });
  // The switch is read from its member when pressed, since BuildView has yet to make it when this
  // is registered.
  AddAction(kDamageNumbers, [this] { Toggle(switchDamage.get()); });
  AddAction(kVibration, [this] { Toggle(switchVibration.get()); });
  AddAction(kTouchControls, [this] { Toggle(switchTouch.get()); });
  AddAction(kFullscreen, [this] { Toggle(switchFullscreen.get()); });
  AddAction(kVsync, [this] { Toggle(switchVsync.get()); });
  AddAction(kFrameLimitPrev, [] {
    if (auto* s = GameSettings::gInstance()) s->StepFrameLimit(-1);
  });
  AddAction(kFrameLimitNext, [] {
    if (auto* s = GameSettings::gInstance()) s->StepFrameLimit(1);
  });
  AddAction(kShowFps, [this] { Toggle(switchFps.get()); });
  AddAction(kClose, [this] { ClickClose(); });
  AddAction(kHome, [this] { ClickHome(); });
  // The navigator presses this for Back, and for Pause too when pauseAction is empty.
  backAction = kClose;
  defaultFocus = kSound;
}

// A missing switch is ignored, as in a scene where no view was built.
void SettingUI::Toggle(ButtonOnOff* b) {
  if (b) b->ClickThis();
}

void SettingUI::StepVolume(bool music, int direction) {
  auto* sound = SoundAndMusicController::gInstance();
  if (!sound) return;
  // Steps of a tenth, landing on the tenths (0.5 -> 0.6, 0.001 -> 0.1).
  float now = music ? sound->MusicVolume() : sound->SoundVolume();
  // The step is added before rounding: from 0.34 a step up rounds 4.4 to 4 and gives 0.4, a step
  // down rounds 2.4 to 2 and gives 0.2.
  float next = std::round(now / kVolumeStep + static_cast<float>(direction)) * kVolumeStep;
  if (music) sound->SetMusicVolume(next);
  else sound->SetSoundVolume(next);
}

void SettingUI::SShow(bool fromInGame) {
  // A second call while open changes nothing, so showFromIngame keeps the value this opening began
  // with and the game is paused once.
  if (IsShow) return;
  GameUI<SettingUI>::SShow();
  showFromIngame = fromInGame;
  Log::Info(std::string("settings: open") + (fromInGame ? " in a match (paused)" : ""));
  if (lblTitle) lblTitle->text = fromInGame ? "Paused" : "Settings";
  if (lblClose) lblClose->text = fromInGame ? "Resume" : "Close";
  // Resume on the right, under the switches: the way down the rows ends on it, not on Home.
  if (closeButton) closeButton->transform.SetLocalX(fromInGame ? kResumeX : 0.f);
  // Outside a match the button is faded out but still in the tree, so it must also refuse presses.
  if (btnHome) btnHome->SetInteractable(fromInGame);
  if (fromInGame) {
    if (TweenManager* t = tweenButtonHomeShow.get()) t->Play();
    if (auto* settings = GameSettings::gInstance()) settings->PauseGame();
  } else if (TweenManager* t = tweenButtonHomeShow.get()) {
    t->ResetToBeginning();  // the home button stays out
  }
}

void SettingUI::HHide() {
  if (!IsShow) return;
  GameUI<SettingUI>::HHide();
  // Only an opening in a match paused the game, so only that one plays Home's exit and unpauses.
  // The flag itself stays as it was until the next SShow.
  if (showFromIngame) {
    if (TweenManager* t = tweenButtonHomeHide.get()) t->Play();
    if (auto* settings = GameSettings::gInstance()) settings->UnpauseGame();
  }
  Log::Info("settings: closed");
}

void SettingUI::ClickClose() {
  if (IsShow && CanClick()) HHide();
}

void SettingUI::ClickBack() {
  if (IsShow && CanClick()) HHide();
}

void SettingUI::ClickHome() {
  // Tested here as well as on the button, so that a call from elsewhere cannot start the way home
  // from the menu's settings.
  if (!IsShow || !showFromIngame || !CanClick()) return;
  ++homesStarted;
  StartCoroutine(GoHome());
}

// Ends the match behind a short cover and brings the menu back; the clock runs at its
// normal rate after it, whatever the match had made of it.
Sequence SettingUI::GoHome() {
  Log::Info("settings: home");
  // Closing first also makes a second ClickHome fail its IsShow test while this sequence is
  // waiting.
  HHide();
  // HHide has just let the match run on, so the controls are turned off for the waits that follow.
  if (auto* input = InputController::gInstance()) input->DisableController();
  // Real time, so the wait does not depend on the rate of the game clock.
  co_await WaitForSecondsRealtime{kHomeWait};
  if (auto* cover = LoadUIAsync::gInstance()) cover->FakeShow(kHomeWait);
  // Gives the cover its time on screen before the HUD and the match are exchanged for the menu
  // behind it.
  co_await WaitForSecondsRealtime{kHomeWait};
  // HHide has unpaused already, but the match went on during both waits and may have changed the
  // clock since.
  if (auto* settings = GameSettings::gInstance()) settings->UnpauseGame();
  if (auto* hud = InGameUI::gInstance()) hud->HHide();
  MenuUI::ReturnFromMatch(*scene());
}

void SettingUI::LateUpdate() {
  if (!IsShow) return;
  // The slider's value is preferred, so the number follows the knob; without a slider the
  // controller's volume is shown. Rounding is to the nearest whole, so 0.256 reads 26%.
  if (auto* sound = SoundAndMusicController::gInstance()) {
    auto percent = [](float v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + "%"; };
    if (lblSound) lblSound->text = "Sound  [FFD24A]" + percent(sound->_uiScrollBarSound ? sound->_uiScrollBarSound->value : sound->SoundVolume()) + "[-]";
    if (lblMusic) lblMusic->text = "Music  [FFD24A]" + percent(sound->_uiScrollBarMusic ? sound->_uiScrollBarMusic->value : sound->MusicVolume()) + "[-]";
  }
  // F11 switches full screen behind the screen's back.
  if (ButtonOnOff* full = switchFullscreen.get(); full && full->isOn() != GameSettings::Fullscreen())
    full->SetState(GameSettings::Fullscreen() ? OnOffState::On : OnOffState::Off);
  // Asked again each frame while the screen is open, so connecting or removing a gamepad changes
  // the note at once.
  if (lblVibrationNote)
    lblVibrationNote->text = Haptics::Rumblers() > 0 ? "Your gamepad will rumble" : "No gamepad connected to rumble";
}

// ---- the view --------------------------------------------------------------------------

namespace {

// The x of -180 is only a starting place: BuildView moves each row's label to -190 in the left
// column or -120 in the right one.
Label* RowLabel(Object* parent, const std::string& name, float y, const std::string& text) {
  Label* l = screens::Text(parent, name, {-180, y}, 260, text, 24, Color::White());
  l->alignment = TextAlign::Left;
  return l;
}

Button* Small(Object* parent, const std::string& name, Vec2 at, const std::string& caption) {
  Button* b = screens::CaptionButton(parent, name, at, {48, 44}, caption, screens::kNeutral);
  // The caption is a separate child label; it is raised from the usual 26 because these buttons
  // carry a single sign.
  if (Label* l = b->GetComponentInChildren<Label>()) l->fontSize = 28;
  return b;
}

// The track is the object that takes the pointer and carries the Slider. The fill has the track's
// exact size, so a horizontal fill of one half ends at the track's middle. Depths 2, 3 and 4 put
// the fill over the track and the knob over both.
Slider* VolumeSlider(Object* parent, const std::string& name, float y) {
  UISprite* track = screens::Picture(parent, name, {150, y}, {230, 20}, "ui_pill", {0.12f, 0.15f, 0.24f, 1});
  track->sliceBorder = {10, 10};
  track->raycastTarget = true;
  UISprite* fill = screens::Picture(track->gameObject(), "Fill", {}, {230, 20}, "ui_pill", {0.42f, 0.78f, 1, 1});
  fill->sliceBorder = {10, 10};
  fill->fillMethod = FillMethod::Horizontal;
  fill->depth = 3;
  UISprite* knob = screens::Picture(track->gameObject(), "Thumb", {}, {36, 36}, "ui_knob", Color::White());
  knob->depth = 4;
  auto* slider = track->gameObject()->AddComponent<Slider>();
  slider->foreground = fill;
  slider->thumb = knob->gameObject();
  return slider;
}

// The knob starts at -24, the off side, and the label starts with the off text to match. At 24 the
// knob's edge is at 24 + 17 = 41, which leaves 5 units to the end of the 92 wide track. The state
// text hangs under `parent`, not the track, so it is outside the track's bounds.
ButtonOnOff* Switch(Object* parent, const std::string& name, float y, const char* onText, const char* offText) {
  UISprite* track = screens::Picture(parent, name, {90, y}, {92, 40}, "ui_pill", Color::White());
  track->sliceBorder = {20, 20};
  track->raycastTarget = true;
  track->gameObject()->AddComponent<Button>()->pressedColor = {0.85f, 0.85f, 0.85f, 1};
  UISprite* knob = screens::Picture(track->gameObject(), "Knob", {-24, 0}, {34, 34}, "ui_knob", Color::White());
  knob->depth = 3;
  Label* state = screens::Text(parent, name + " State", {200, y}, 140, offText, 22, screens::kMuted);
  state->alignment = TextAlign::Left;
  auto* sw = track->gameObject()->AddComponent<ButtonOnOff>();
  sw->knob = knob->gameObject();
  sw->switchPosition = 24;
  sw->track = track;
  sw->label = state;
  sw->onText = onText;
  sw->offText = offText;
  return sw;
}

}  // namespace

// Builds the tree once under the canvas, binds each control to its action, then hands the widgets
// to the controllers that own the values. The order matters at the end: the controllers are
// connected only when their widgets exist.
void SettingUI::BuildView(Object* canvasRoot) {
  using namespace screens;
  Object* root = Child(canvasRoot, "Settings View");
  Backdrop(root, 0.78f);
  UISprite* panel = Panel(root, "Panel", {0, 6}, {1220, 610});
  Object* p = panel->gameObject();
  lblTitle = Text(p, "Title", {0, 262}, 600, "Settings", 44, kGold);

  // The game's settings on the left, the video settings on the right.
  Object* g = Child(p, "General", {-270, 0});
  // The volumes: a slider for the mouse and the arrows, and - and + beside it.
  lblSound = RowLabel(g, "Sound Label", 180, "Sound");
  // A volume row is packed tightly: the label spans -320 to -60, minus -14 to 34, the slider 35 to
  // 265 and plus 266 to 314. Widening one means moving its neighbours.
  lblSound->transform()->SetLocalX(-190);
  Button* soundDown = Small(g, "Sound Down", {10, 180}, "-");
  sliderSound = VolumeSlider(g, "Sound Slider", 180);
  Button* soundUp = Small(g, "Sound Up", {290, 180}, "+");
  lblMusic = RowLabel(g, "Music Label", 112, "Music");
  lblMusic->transform()->SetLocalX(-190);
  Button* musicDown = Small(g, "Music Down", {10, 112}, "-");
  sliderMusic = VolumeSlider(g, "Music Slider", 112);
  Button* musicUp = Small(g, "Music Up", {290, 112}, "+");
  // The slider's track is the bound widget, so the focus frame goes round it and not round the
  // whole row.
  Bind(kSound, sliderSound.get()->GetComponent<UIRect>());
  Bind(kMusic, sliderMusic.get()->GetComponent<UIRect>());
  Bind(kSoundDown, soundDown->GetComponent<UISprite>());
  Bind(kSoundUp, soundUp->GetComponent<UISprite>());
  Bind(kMusicDown, musicDown->GetComponent<UISprite>());
  Bind(kMusicUp, musicUp->GetComponent<UISprite>());

  // The graphics level between its two arrows.
  Label* graphicsLabel = RowLabel(g, "Graphics Label", 44, "Graphics");
  graphicsLabel->transform()->SetLocalX(-190);
  Button* prev = Small(g, "Graphics Prev", {10, 44}, "\u25C0");
  // The text is only a start; this label goes to GameSettings below as lblGraphic.
  Label* level = Text(g, "Graphics Level", {150, 44}, 200, "MEDIUM", 26, kGold);
  Button* next = Small(g, "Graphics Next", {290, 44}, "\u25B6");
  Bind(kGraphicsPrev, prev->GetComponent<UISprite>());
  Bind(kGraphicsNext, next->GetComponent<UISprite>());
  Text(g, "Graphics Note", {150, 14}, 320, "lights, particles, effects", 16, kMuted);

  RowLabel(g, "Damage Label", -30, "Damage numbers")->transform()->SetLocalX(-190);
  switchDamage = Switch(g, "Damage Switch", -30, "On", "Off");
  RowLabel(g, "Vibration Label", -96, "Vibration")->transform()->SetLocalX(-190);
  switchVibration = Switch(g, "Vibration Switch", -96, "On", "Off");
  // Left empty here, as LateUpdate writes it according to the gamepads present.
  lblVibrationNote = Text(g, "Vibration Note", {-190, -124}, 260, "", 16, kMuted);
  lblVibrationNote->alignment = TextAlign::Left;
  RowLabel(g, "Touch Label", -168, "On-screen controls")->transform()->SetLocalX(-190);
  switchTouch = Switch(g, "Touch Switch", -168, "Always", "On touch");
  Bind(kDamageNumbers, switchDamage->GetComponent<UIRect>());
  Bind(kVibration, switchVibration->GetComponent<UIRect>());
  Bind(kTouchControls, switchTouch->GetComponent<UIRect>());

  // The columns stay apart: the left one ends at -270 + 314 = 44 in the panel, and this one's
  // labels begin at 330 - 120 - 130 = 80. Its state texts end at 600, just inside the panel's half
  // width of 610.
  Object* v = Child(p, "Video", {330, 0});
  Text(v, "Video Title", {0, 180}, 400, "Video", 28, kGold);
  RowLabel(v, "Fullscreen Label", 112, "Full screen")->transform()->SetLocalX(-120);
  switchFullscreen = Switch(v, "Fullscreen Switch", 112, "On", "Off (F11)");
  RowLabel(v, "Vsync Label", 44, "Vsync")->transform()->SetLocalX(-120);
  switchVsync = Switch(v, "Vsync Switch", 44, "On", "Off");
  RowLabel(v, "Frame Limit Label", -30, "Frame limit")->transform()->SetLocalX(-120);
  Button* limitPrev = Small(v, "Frame Limit Prev", {40, -30}, "\u25C0");
  // Also a starting text, replaced through lblFrameLimit.
  Label* limit = Text(v, "Frame Limit", {140, -30}, 150, "60", 24, kGold);
  Button* limitNext = Small(v, "Frame Limit Next", {240, -30}, "\u25B6");
  Text(v, "Frame Limit Note", {140, -60}, 260, "frames a second, with vsync off", 16, kMuted);
  RowLabel(v, "Fps Label", -112, "Frame counter")->transform()->SetLocalX(-120);
  switchFps = Switch(v, "Fps Switch", -112, "On", "Off");
  Bind(kFullscreen, switchFullscreen->GetComponent<UIRect>());
  Bind(kVsync, switchVsync->GetComponent<UIRect>());
  Bind(kFrameLimitPrev, limitPrev->GetComponent<UISprite>());
  Bind(kFrameLimitNext, limitNext->GetComponent<UISprite>());
  Bind(kShowFps, switchFps->GetComponent<UIRect>());

  // Close (Resume in a match) and Home.
  Button* close = CaptionButton(p, "Close Button", {0, -248}, {220, 66}, "Close", kGo);
  // The object and its caption are both kept, because SShow moves the one and rewords the other.
  closeButton = close->gameObject();
  lblClose = close->GetComponentInChildren<Label>();
  Bind(kClose, close->GetComponent<UISprite>());
  // The slot carries the tweens and the button sits at its centre, so face and caption move
  // together. In a match Home spans -505 to -285 and Resume -255 to -35, a gap of 30.
  Object* homeSlot = Child(p, "Home Slot", {kHomeX, -248});
  Button* home = CaptionButton(homeSlot, "Home Button", {}, {220, 66}, "Home", kStop);
  btnHome = home;
  Bind(kHome, home->GetComponent<UISprite>());
  homeSlot->AddComponent<AlphaGroup>();
  // Adds one fade and one slide that share a group number. Two such pairs live on the same slot,
  // and the group is what tells showing from hiding. They are disabled at once so that they wait
  // for their TweenManager.
  auto tween = [&](int group, float from, float to, float dy0, float dy1) {
    auto* a = homeSlot->AddComponent<TweenAlpha>();
    a->from = from, a->to = to, a->duration = 0.25f, a->tweenGroup = group;
    a->SetEnabled(false);
    auto* m = homeSlot->AddComponent<TweenPosition>();
    m->from = {kHomeX, -248 + dy0, 0}, m->to = {kHomeX, -248 + dy1, 0}, m->duration = 0.25f, m->tweenGroup = group;
    m->SetEnabled(false);
  };
  // Showing rises from y -278 to -248 while fading in over a quarter of a second; hiding runs the
  // same way back.
  tween(kHomeShowGroup, 0, 1, -30, 0);
  tween(kHomeHideGroup, 1, 0, 0, -30);
  auto* homeShow = homeSlot->AddComponent<TweenManager>();
  homeShow->group = kHomeShowGroup;
  // Collect comes after the tweens are added and the group is set, since it gathers by that group.
  homeShow->Collect();
  auto* homeHide = homeSlot->AddComponent<TweenManager>();
  homeHide->group = kHomeHideGroup;
  homeHide->Collect();
  tweenButtonHomeShow = homeShow;
  tweenButtonHomeHide = homeHide;
  // Puts Home at the start of its entrance, clear and 30 units low, where it stays until a match
  // opens the screen.
  homeShow->ResetToBeginning();
  home->SetInteractable(false);

  Label* keys = HintLine(root, "Key Hints", {0, -330}, 1000,
                         "{Move} choose and change   {Confirm} select   {Pause} or {Back} back");
  keys->depth = 3;
  // The navigator shows this object only while the screen is on top, so two screens' hints do not
  // overlap.
  keyHints = keys->gameObject();

  // Give the settings their faces: the switches, the level's label, the sliders.
  if (auto* settings = GameSettings::gInstance()) {
    settings->buttonShowDamage = switchDamage;
    settings->buttonVibration = switchVibration;
    settings->buttonTouchControls = switchTouch;
    settings->lblGraphic = level;
    settings->buttonFullscreen = switchFullscreen;
    settings->buttonVsync = switchVsync;
    settings->buttonShowFps = switchFps;
    settings->lblFrameLimit = limit;
    // Runs after the references above are set; the Apply calls then bring the new widgets in line
    // with the current settings.
    settings->ConnectSwitches();
    settings->ApplyGraphics();
    settings->ApplyVideo();
  }
  if (auto* sound = SoundAndMusicController::gInstance()) {
    sound->_uiScrollBarSound = sliderSound;
    sound->_uiScrollBarMusic = sliderMusic;
    // Needs both sliders in place first, for the same reason.
    sound->ConnectSliders();
  }
  // Last, with the tree complete: root holds the backdrop, the panel and the hints, so one object
  // stands for the whole screen.
  SetGroup(root);
}

}  // namespace sb
