/*
 * Each frame eases a distance label towards a point beside the creature's body, held inside the
 * main camera's view, and fills in the distance only while the creature's sprite is not visible. A
 * creature that is dead or has no body leaves the label empty and unmoved.
 */
#include "game/creature/TextPrompts.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/creature/SpiderHealthSystem.h"
#include "game/shared/Singleton.h"

namespace sb {

void TextPrompts::Fields(eng::FieldVisitor& v) {
  v("mainBody", mainBody);
  v("mainSprite", mainSprite);
  v("spiderHealthSystem", spiderHealthSystem);
  v("offset", offset);
  v("textColor", textColor);
  v("text", text);
}

void TextPrompts::ShowTextPrompt(const std::string& t, float timer) {
  promptText = t;
  promptUntil = eng::Time::time() + timer;
}

void TextPrompts::Update() {
  if (!promptText.empty() && eng::Time::time() > promptUntil) DismissText();
  eng::Camera* cam = eng::Camera::main();
  eng::TextRenderer* label = text.get();
  if (!cam || !label) return;
  label->text.clear();
  label->color = textColor;
  if (!mainBody || (spiderHealthSystem && spiderHealthSystem->dead)) return;
  eng::Vec3 c = cam->transform()->position();
  float h = cam->VisibleHeight(0);
  float w = h * cam->aspect();
  // Half the offset's length is the margin kept from the screen edges: 6 for the default (0, 12).
  float shrink = offset.Length() / 2;
  eng::Vec2 p = mainBody->transform.position().xy() + offset;
  eng::Vec2 target{eng::Mathf::Clamp(p.x, c.x - w / 2 + shrink, c.x + w / 2 - shrink),
                   eng::Mathf::Clamp(p.y, c.y - h / 2 + shrink, c.y + h / 2 - shrink)};
  eng::Vec3 at = transform()->position();
  eng::Vec3 goal{target.x, target.y, -1};
  transform()->SetPosition(at + (goal - at) * 0.4f);
  if (mainSprite && mainSprite->isVisible()) return;
  // The margin comes off the distance and ten units make a metre: 206 units away with margin 6
  // reads "20m".
  float d = (mainBody->transform.position().xy() - transform()->position().xy()).Length() - shrink;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0fm", d / 10);
  label->text = buf;
}

SB_COMPONENT(TextPrompts)

}  // namespace sb
