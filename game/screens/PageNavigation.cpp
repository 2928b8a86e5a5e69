/*
 * Springs an object sideways at an arrow press and, when the spring reports its finish, works out
 * a page number from the spring's target and logs it. Without a scrolled object Start does
 * nothing.
 */
#include "game/screens/PageNavigation.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "game/shared/Singleton.h"

namespace sb {

SB_COMPONENT(PageNavigation)

void PageNavigation::Start() {
  if (!sv) return;
  if (!sp) {
    sp = sv->GetComponent<eng::ui::SpringPosition>();
    if (!sp) {
      // The new spring is aimed at where the object already is and switched off, so it moves
      // nothing before the first arrow.
      sp = sv->AddComponent<eng::ui::SpringPosition>();
      sp->target = sv->transform.localPosition();
      sp->SetEnabled(false);
    }
  }
  stopped_ = sp->onFinished.Subscribe([this] { OnStoppedMoving(); });
}

void PageNavigation::Go(float x) {
  if (!sp) return;
  sp->target = {x, 0, 0};
  sp->strength = kStrength;
  sp->SetEnabled(true);
}

void PageNavigation::LeftArrow() { Go(kPageWidth); }
void PageNavigation::RightArrow() { Go(-kPageWidth); }

void PageNavigation::OnStoppedMoving() {
  if (!sp) return;
  page_ = static_cast<int>(std::fabs(sp->target.x / kPageWidth)) + 1;
  eng::Log::Info("page " + std::to_string(page_));
}

}  // namespace sb
