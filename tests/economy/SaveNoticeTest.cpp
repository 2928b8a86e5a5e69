// What the player is told on screen about the save: a damaged one put aside, for a while
// after the start; progress that is not being saved, for as long as that lasts.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/storage/Storage.h"
#include "engine/ui/Canvas.h"
#include "game/economy/UserData.h"
#include "game/screens/SaveNoticeUI.h"
#include "storage/TempDir.h"
#include "support/TestScene.h"

namespace {

namespace fs = std::filesystem;
using sb::SaveNoticeUI;

class SaveNotice : public sbtest::SceneTest {
 protected:
  TempDir dir;
  eng::Storage store;
  // Opens the store in `data` under a fresh scene's save data, as the game does; false
  // when it could not be opened on disk.
  bool OpenIn(const fs::path& data) {
    scene = std::make_unique<eng::Scene>("Test");
    eng::Scene::SetCurrent(scene.get());
    bool opened = store.Open(data);
    sb::UserData::Install(*scene, store);
    return opened;
  }
  void TearDown() override {
    SceneTest::TearDown();
    store.Close();
  }
  SaveNoticeUI* Notice() {
    eng::Object* canvas = scene->CreateObject("Notice Canvas");
    canvas->AddComponent<eng::ui::Canvas>();
    auto* notice = scene->CreateObject("Save Notice")->AddComponent<SaveNoticeUI>();
    notice->BuildView(canvas);
    Frames(1);
    return notice;
  }
  bool OnScreen(SaveNoticeUI* n) const { return n->label && n->label->gameObject()->activeInHierarchy(); }
};

TEST_F(SaveNotice, AWholeStoreShowsNothing) {
  ASSERT_TRUE(OpenIn(dir.path()));
  SaveNoticeUI* notice = Notice();
  EXPECT_EQ(notice->shownText, "");
  EXPECT_FALSE(OnScreen(notice));
}

TEST_F(SaveNotice, ADamagedStorePutAsideIsToldForAWhile) {
  std::ofstream(dir.path() / eng::Storage::kFileName) << std::string(2000, 'Z');
  ASSERT_TRUE(OpenIn(dir.path()));
  SaveNoticeUI* notice = Notice();
  EXPECT_EQ(notice->shownText, SaveNoticeUI::kMovedAside);
  EXPECT_TRUE(OnScreen(notice));
  EXPECT_EQ(notice->label->text, SaveNoticeUI::kMovedAside);
  RealSeconds(SaveNoticeUI::kMovedAsideSeconds + 1);
  EXPECT_EQ(notice->shownText, "");
  EXPECT_FALSE(OnScreen(notice));
}

TEST_F(SaveNotice, ProgressNotBeingSavedIsToldForAsLongAsItLasts) {
  struct Case {
    const char* what;
    void (*make)(const fs::path&);
  } cases[] = {
      {"the store cannot be opened", [](const fs::path& d) { fs::create_directories(d / eng::Storage::kFileName); }},
      {"the inventory cannot be written", [](const fs::path& d) { std::ofstream(d / "Save Data") << "x"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir here;
    c.make(here.path());
    OpenIn(here.path());
    sb::UserData::Of(*scene).LoadInventoryData();  // a fresh inventory, saved at once
    SaveNoticeUI* notice = Notice();
    RealSeconds(SaveNoticeUI::kMovedAsideSeconds + 1);
    EXPECT_EQ(notice->shownText, "progress is not being saved");
    EXPECT_TRUE(OnScreen(notice));
  }
}

}  // namespace
