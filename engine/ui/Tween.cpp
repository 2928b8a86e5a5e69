/*
 * Advances a factor between 0 and 1 each frame, passes it through an optional curve and hands the
 * result to the subclass, which writes it to a position, scale, rotation, alpha or colour. The
 * base class owns timing, delay, direction and end behaviour, so a subclass only needs its fields
 * and `Apply`. The enabled state is the running state: playing switches the component on, and a
 * finished one-shot switches it off.
 */
#include "engine/ui/Tween.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/UIRect.h"

namespace eng::ui {
namespace {
// Unclamped, so a curve that goes above 1 or below 0 overshoots the end values.
Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
Color LerpUnclamped(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void Tweener::Fields(FieldVisitor& v) {
  v("duration", duration);
  v("delay", delay);
  v("curve", curve);
  v("style", style);
  v("tweenGroup", tweenGroup);
  v("ignoreTimeScale", ignoreTimeScale);
}

void Tweener::Play(bool forward) {
  // Keeps the current factor, so reversing midway continues from where the tween stands, without
  // repeating a delay already served.
  direction_ = forward ? 1 : -1;
  SetEnabled(true);
}

void Tweener::ResetToBeginning() {
  // Makes the next update load the delay again.
  started_ = false;
  factor_ = direction_ > 0 ? 0.f : 1.f;
  Sample(factor_);
}

void Tweener::Finish() {
  factor_ = direction_ > 0 ? 1.f : 0.f;
  Sample(factor_);
  // Jumps to the end for the current direction without raising `onFinished`.
  SetEnabled(false);
}

void Tweener::Sample(float f) { Apply(curve.empty() ? f : curve.Evaluate(f)); }

void Tweener::Update() {
  float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (!started_) {
    started_ = true;
    delayLeft_ = delay;
  }
  if (delayLeft_ > 0) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0) return;
    // With 0.01 s of delay left and a 0.016 s frame, 0.006 s goes into the motion, so delays do
    // not round up to whole frames.
    dt = -delayLeft_;  // what is left of this frame after the delay
    delayLeft_ = 0;
  }
  // A zero duration covers the full range in one step and avoids dividing by zero.
  float step = duration > 0 ? dt / duration : 1.f;
  factor_ += step * static_cast<float>(direction_);

  bool finished = false;
  switch (style) {
    case TweenStyle::Once:
      if (direction_ > 0 ? factor_ >= 1 : factor_ <= 0) {
        factor_ = direction_ > 0 ? 1.f : 0.f;
        finished = true;
      }
      break;
    case TweenStyle::Loop:
      // Keeps the fraction in both directions: 1.25 becomes 0.25, and -0.25 becomes 0.75.
      factor_ -= std::floor(factor_);
      break;
    case TweenStyle::PingPong:
      // Bounce off either end, as many times as this frame covers.
      while (factor_ > 1 || factor_ < 0) {
        // Reflects the overshoot: 1.3 becomes 0.7 heading back, while 2.5 becomes -0.5, then 0.5
        // with the direction flipped twice.
        factor_ = factor_ > 1 ? 2 - factor_ : -factor_;
        direction_ = -direction_;
      }
      break;
  }
  Sample(factor_);
  if (finished) {
    // Off before the event, so a handler may call `Play` again and stay enabled.
    SetEnabled(false);
    onFinished();
  }
}

void TweenPosition::Fields(FieldVisitor& v) {
  Tweener::Fields(v);
  v("from", from);
  v("to", to);
  v("worldSpace", worldSpace);
}
void TweenPosition::Apply(float t) {
  Vec3 p = LerpUnclamped(from, to, t);
  if (worldSpace)
    transform()->SetPosition(p);
  else
    transform()->SetLocalPosition(p);
}
void TweenPosition::SetStartToCurrentValue() { from = worldSpace ? transform()->position() : transform()->localPosition(); }
void TweenPosition::SetEndToCurrentValue() { to = worldSpace ? transform()->position() : transform()->localPosition(); }

void TweenScale::Fields(FieldVisitor& v) {
  Tweener::Fields(v);
  v("from", from);
  v("to", to);
}
void TweenScale::Apply(float t) { transform()->SetLocalScale(LerpUnclamped(from, to, t)); }

void TweenRotation::Fields(FieldVisitor& v) {
  Tweener::Fields(v);
  v("from", from);
  v("to", to);
}
void TweenRotation::Apply(float t) { transform()->SetLocalRotation(Mathf::LerpUnclamped(from, to, t)); }

void TweenAlpha::Fields(FieldVisitor& v) {
  Tweener::Fields(v);
  v("from", from);
  v("to", to);
}
void TweenAlpha::Apply(float t) {
  float a = Mathf::LerpUnclamped(from, to, t);
  // A group on the object takes precedence, and the widget's own alpha is then left untouched.
  if (auto* g = GetComponent<AlphaGroup>())
    g->alpha = a;
  else if (auto* w = GetComponent<UIWidget>())
    w->SetAlpha(a);
}

void TweenColor::Fields(FieldVisitor& v) {
  Tweener::Fields(v);
  v("from", from);
  v("to", to);
}
void TweenColor::Apply(float t) {
  if (auto* w = GetComponent<UIWidget>()) w->color = LerpUnclamped(from, to, t);
}

ENG_COMPONENT(TweenPosition)
ENG_COMPONENT(TweenScale)
ENG_COMPONENT(TweenRotation)
ENG_COMPONENT(TweenAlpha)
ENG_COMPONENT(TweenColor)

}  // namespace eng::ui
