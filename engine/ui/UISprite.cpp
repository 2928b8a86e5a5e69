/*
 * Turns a sprite widget into one draw command, the base command completed with picture, fill and
 * border. The picture size for MakePixelPerfect comes from one query shared by all sprites; until
 * it is set the call fails and the size stays.
 */
#include "engine/ui/UISprite.h"

#include "engine/core/TypeRegistry.h"

namespace eng::ui {
namespace {
UISprite::NaturalSizeQuery& Query() {
  static UISprite::NaturalSizeQuery q;
  return q;
}
}  // namespace

void UISprite::Fields(FieldVisitor& v) {
  UIWidget::Fields(v);
  v("sprite", sprite);
  v("fillMethod", fillMethod);
  v("fillAmount", fillAmount);
  v("fillOrigin", fillOrigin);
  v("fillClockwise", fillClockwise);
  v("sliceBorder", sliceBorder);
}

void UISprite::Emit(const UIDrawCommand& base, UIDrawList& out) const {
  if (fillMethod != FillMethod::None && fillAmount <= 0) return;
  UIDrawCommand cmd = base;
  cmd.kind = sprite.empty() ? UIDrawCommand::Kind::Rect : UIDrawCommand::Kind::Sprite;
  cmd.sprite = sprite;
  cmd.fill = fillMethod;
  cmd.fillAmount = Mathf::Clamp01(fillAmount);
  cmd.fillOrigin = fillOrigin;
  cmd.fillClockwise = fillClockwise;
  if (!sprite.empty() && (sliceBorder.x > 0 || sliceBorder.y > 0)) {
    cmd.sliceBorder = sliceBorder;
    // Output pixels per canvas unit: a widget 50 units high drawn 100 pixels high gives 2, so a
    // border of 8 becomes 16. Zero height uses 1 instead of dividing by zero.
    float unitToPixel = size.y > 0 ? base.rect.height / size.y : 1.f;
    cmd.slicePixels = sliceBorder * unitToPixel;
  }
  out.commands.push_back(std::move(cmd));
}

bool UISprite::MakePixelPerfect() {
  Vec2 natural;
  if (sprite.empty() || !Query() || !Query()(sprite, natural)) return false;
  size = natural;
  return true;
}

void UISprite::SetNaturalSizeQuery(NaturalSizeQuery query) { Query() = std::move(query); }

ENG_COMPONENT(UISprite)

}  // namespace eng::ui
