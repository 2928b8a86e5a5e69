#pragma once
// Tweens: a value eased from `from` to `to` over `duration` seconds after `delay`, shaped
// by a curve. An enabled tween plays; a finished one switches itself off. They run on
// real time by default, so screens animate while the game is slowed or paused.
#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace eng::ui {

enum class TweenStyle { Once, Loop, PingPong };

class Tweener : public Component {
 public:
  float duration = 1;
  float delay = 0;
  AnimationCurve curve;  // over 0..1 of the way; empty: linear
  TweenStyle style = TweenStyle::Once;
  int tweenGroup = 0;  // which TweenGroup plays it
  bool ignoreTimeScale = true;

  Event<> onFinished;  // a play ran to its end (not when jumped there with Finish)

  void Fields(FieldVisitor& v) override;
  void Update() override;

  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  void Play(bool forward);
  // Back to where the current direction starts; the delay runs again on the next play.
  void ResetToBeginning();
  // Jumps to where the current direction ends and stops.
  void Finish();
  // Shows the tween at a point of the way (0..1) without changing how it plays.
  void Sample(float factor);

  float factor() const { return factor_; }
  bool forward() const { return direction_ > 0; }
  float EndTime() const { return delay + duration; }

 protected:
  // Applies the eased value: 0 is `from`, 1 is `to` (a curve may go beyond).
  virtual void Apply(float value) = 0;

 private:
  float factor_ = 0;
  int direction_ = 1;
  bool started_ = false;
  float delayLeft_ = 0;
};

// Local position (or world position with worldSpace).
class TweenPosition : public Tweener {
 public:
  Vec3 from, to;
  bool worldSpace = false;
  void Fields(FieldVisitor& v) override;
  void SetStartToCurrentValue();
  void SetEndToCurrentValue();
 protected:
  void Apply(float value) override;
};

class TweenScale : public Tweener {
 public:
  Vec3 from{1, 1, 1}, to{1, 1, 1};
  void Fields(FieldVisitor& v) override;
 protected:
  void Apply(float value) override;
};

// Local rotation in degrees.
class TweenRotation : public Tweener {
 public:
  float from = 0, to = 0;
  void Fields(FieldVisitor& v) override;
 protected:
  void Apply(float value) override;
};

// The alpha of the AlphaGroup on this object, or else of its widget.
class TweenAlpha : public Tweener {
 public:
  float from = 1, to = 1;
  void Fields(FieldVisitor& v) override;
 protected:
  void Apply(float value) override;
};

// The colour of the widget on this object.
class TweenColor : public Tweener {
 public:
  Color from, to;
  void Fields(FieldVisitor& v) override;
 protected:
  void Apply(float value) override;
};

}  // namespace eng::ui

namespace eng {
template <>
struct EnumNames<ui::TweenStyle> {
  static constexpr const char* const names[] = {"Once", "Loop", "PingPong"};
  static constexpr int count = 3;
};
}  // namespace eng
