/*
 * Builds small widget trees from scene objects: the builders make a child, put a sprite or label
 * on it and hand back the component for the caller to adjust or bind. Text and Picture are the
 * base of the buttons and tiles. Depths rise from the panel at 1 through pictures at 2 and text at
 * 3 to key caps at 4 and 5, which keeps captions over their faces.
 */
#include "game/screens/ScreenKit.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/UIRect.h"
#include "game/control/KeyHint.h"

namespace sb::screens {

using namespace eng;
using namespace eng::ui;

Object* Child(Object* parent, const std::string& name, Vec2 at) {
  Object* o = parent->scene()->CreateObject(name, parent);
  o->transform.SetLocalPosition(Vec3(at));
  return o;
}

UISprite* Backdrop(Object* parent, float darkness) {
  auto* s = Child(parent, "Backdrop")->AddComponent<UISprite>();
  s->stretch = Stretch::Both;
  s->anchored = true;
  s->color = {0.02f, 0.03f, 0.06f, darkness};
  s->raycastTarget = true;
  return s;
}

UISprite* Panel(Object* parent, const std::string& name, Vec2 at, Vec2 size) {
  auto* s = Child(parent, name, at)->AddComponent<UISprite>();
  s->sprite = "ui_panel";
  s->size = size;
  s->sliceBorder = {16, 16};
  s->color = Color::White();
  s->raycastTarget = true;
  s->depth = 1;
  return s;
}

Label* Text(Object* parent, const std::string& name, Vec2 at, float width, const std::string& text, float fontSize,
            Color color) {
  auto* l = Child(parent, name, at)->AddComponent<Label>();
  l->size = {width, fontSize * 1.4f};
  l->text = text;
  l->fontSize = fontSize;
  l->color = color;
  l->depth = 3;
  return l;
}

// The Button sits on the same object as its face, so a caller can get the UISprite from the button
// and bind it for focus.
Button* CaptionButton(Object* parent, const std::string& name, Vec2 at, Vec2 size, const std::string& caption,
                      Color face) {
  UISprite* s = Picture(parent, name, at, size, "ui_button", face);
  s->sliceBorder = {18, 18};
  auto* b = s->gameObject()->AddComponent<Button>();
  b->normalSprite = "ui_button";
  b->pressedSprite = "ui_button_down";
  b->disabledSprite = "ui_button";
  b->pressedColor = {0.86f, 0.86f, 0.86f, 1};
  Text(s->gameObject(), "Caption", {0, 2}, size.x, caption, 26);
  return b;
}

UISprite* Picture(Object* parent, const std::string& name, Vec2 at, Vec2 size, const std::string& sprite, Color color) {
  auto* s = Child(parent, name, at)->AddComponent<UISprite>();
  s->sprite = sprite;
  s->size = size;
  s->color = color;
  s->depth = 2;
  return s;
}

Button* IconTile(Object* parent, const std::string& name, Vec2 at, Vec2 size, const std::string& icon,
                 const std::string& caption, Color face) {
  UISprite* s = Picture(parent, name, at, size, "menu/ui_tile", face);
  s->sliceBorder = {18, 18};
  auto* b = s->gameObject()->AddComponent<Button>();
  b->pressedColor = {0.82f, 0.82f, 0.82f, 1};
  // Taken from the shorter side, so the icon stays square and fits: a 200 by 160 tile gets an icon
  // of 73.6.
  float iconSize = std::min(size.x, size.y) * 0.46f;
  Picture(s->gameObject(), "Icon", {0, size.y * 0.12f}, {iconSize, iconSize}, icon, Color::White())->depth = 3;
  // A caption over 10 bytes drops from 20 to 17 to fit the tile's width less 8.
  Text(s->gameObject(), "Caption", {0, -size.y * 0.30f}, size.x - 8, caption, caption.size() > 10 ? 17 : 20);
  return b;
}

// The label starts empty because KeyHint writes its text from `line`.
Label* HintLine(Object* parent, const std::string& name, Vec2 at, float width, const std::string& line, float fontSize) {
  Label* l = Text(parent, name, at, width, "", fontSize, {0.74f, 0.79f, 0.90f, 0.95f});
  auto* hint = l->gameObject()->AddComponent<sb::KeyHint>();
  hint->line = line;
  hint->label = l;
  return l;
}

// Returns the label, which is a child of the pill: moving the whole cap means moving the label's
// parent. The hint holds both, the label for the key's name and the pill as its backing.
Label* KeyCap(Object* parent, Vec2 at, float width, const std::string& action) {
  auto* pill = Child(parent, "Key", at)->AddComponent<UISprite>();
  pill->sprite = "ui_pill";
  pill->size = {width, 30};
  pill->sliceBorder = {12, 12};
  pill->color = {0.05f, 0.07f, 0.12f, 0.72f};
  pill->depth = 4;
  Label* l = Text(pill->gameObject(), "Key Name", {}, width, "", 19, {1, 1, 1, 0.92f});
  l->depth = 5;
  auto* hint = l->gameObject()->AddComponent<sb::KeyHint>();
  hint->action = action;
  hint->label = l;
  hint->backing = pill->gameObject();
  return l;
}

bool Pressed(const char* action) { return Input::GetButtonDown(action); }

// Compares the object's own flag, not its parents', so a hidden ancestor does not bring on
// repeated SetActive calls.
void SetShown(Object* object, bool shown) {
  if (object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace sb::screens
