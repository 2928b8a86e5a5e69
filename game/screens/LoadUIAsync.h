#pragma once
// The loading cover. For now the simulated loading only marks the cover shown for its
// time; the bar and its label come with the loading screen.
#include "game/shared/Singleton.h"

namespace sb {

class LoadUIAsync : public Singleton<LoadUIAsync> {
 public:
  bool isShow = false;
  void FakeShow(float time);

 private:
  eng::Sequence FakeLoading(float time);
};

}  // namespace sb
