#include "game/screens/LoadUIAsync.h"

namespace sb {

SB_COMPONENT(LoadUIAsync)

void LoadUIAsync::FakeShow(float time) {
  StopAllCoroutines();
  StartCoroutine(FakeLoading(time));
}

eng::Sequence LoadUIAsync::FakeLoading(float time) {
  isShow = true;
  // Real time: the cover runs while a match rebuilds at whatever game speed.
  co_await eng::WaitForSecondsRealtime{time};
  isShow = false;
}

}  // namespace sb
