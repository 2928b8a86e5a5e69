#pragma once
// The few widget shapes every match screen is made of: a dimmed backdrop, a rounded
// panel, a text, a captioned button. Screens build their trees from these so they share
// one look; a screen without a canvas builds nothing and still works through its
// operations.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISprite.h"

namespace sb::screens {

inline constexpr eng::Color kGold{1.0f, 0.82f, 0.29f, 1};
inline constexpr eng::Color kMuted{0.70f, 0.74f, 0.82f, 1};
inline constexpr eng::Color kGo{0.30f, 0.78f, 0.45f, 1};
inline constexpr eng::Color kStop{0.86f, 0.33f, 0.35f, 1};
inline constexpr eng::Color kNeutral{0.36f, 0.42f, 0.55f, 1};

// A child of `parent` at `at` (canvas units, from the parent's centre).
eng::Object* Child(eng::Object* parent, const std::string& name, eng::Vec2 at = {});
// The whole screen, darkened; it takes the pointer, so nothing under a modal is pressed.
eng::ui::UISprite* Backdrop(eng::Object* parent, float darkness);
eng::ui::UISprite* Panel(eng::Object* parent, const std::string& name, eng::Vec2 at, eng::Vec2 size);
eng::ui::Label* Text(eng::Object* parent, const std::string& name, eng::Vec2 at, float width, const std::string& text,
                     float fontSize, eng::Color color = eng::Color::White());
eng::ui::Button* CaptionButton(eng::Object* parent, const std::string& name, eng::Vec2 at, eng::Vec2 size,
                               const std::string& caption, eng::Color face);
eng::ui::UISprite* Picture(eng::Object* parent, const std::string& name, eng::Vec2 at, eng::Vec2 size,
                           const std::string& sprite, eng::Color color);
// A square menu tile: an icon over its caption on a tinted face.
eng::ui::Button* IconTile(eng::Object* parent, const std::string& name, eng::Vec2 at, eng::Vec2 size,
                          const std::string& icon, const std::string& caption, eng::Color face);
// A line of key hints: every "{Action}" in `line` becomes the key bound to it, "{Move}"
// the arrows (KeyHint fills it in when the scene starts).
eng::ui::Label* HintLine(eng::Object* parent, const std::string& name, eng::Vec2 at, float width,
                         const std::string& line, float fontSize = 19);

// A key cap at `at`: the key bound to `action` on a dark pill that reads over any
// arena (KeyHint fills it in when the scene starts).
eng::ui::Label* KeyCap(eng::Object* parent, eng::Vec2 at, float width, const std::string& action);
// Whether the key, button or pad button bound to `action` went down this frame.
bool Pressed(const char* action);

// `object` (a screen's root, a group, a row) is active exactly while `shown` holds; none
// is left alone, and only a change is made.
void SetShown(eng::Object* object, bool shown);
inline void SetShown(const eng::Ref<eng::Object>& object, bool shown) { SetShown(object.get(), shown); }

}  // namespace sb::screens
