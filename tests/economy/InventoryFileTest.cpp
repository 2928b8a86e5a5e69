/*
 * Checks the inventory file from its byte format up to how a running game copes when the file is
 * damaged, replaced, unwritable or missing. The format test and the damage table share one sample
 * inventory, and a hand-made header lets broken records get past the outer checks. The remaining
 * tests use the fixture's temporary folder: they put something in the inventory's or the store's
 * place, ask the save a question, then compare ownership, files on disk and reported losses.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>

#include "economy/EconomyFixture.h"
#include "support/Bounded.h"

namespace sbtest {
namespace {

using sb::SerializationManager;
using sb::UserData;
using P = WeaponParameterType;
namespace fs = std::filesystem;

// Covers the awkward values: an empty parameter list, a negative level, a raw enum value and both
// ends of int. The smallest int is written as a subtraction because 2147483648 does not fit an int
// before it is negated.
const sb::InventoryData kSample{{
    sb::WeaponSaveData(5, {{P::ShootingRate, 3}, {P::Damage, 0}, {P::Accurate, 9}}),
    sb::WeaponSaveData(1, {}),
    sb::WeaponSaveData(-2147483647 - 1, {{static_cast<P>(42), -3}, {P::Damage, 2147483647}}),
}};

TEST(InventoryFormat, RecordsRoundTripAndTheBodyNamesEveryRecordAndField) {
  std::string bytes = SerializationManager::Serialize(kSample);
  EXPECT_EQ(SerializationManager::Deserialize(bytes), kSample);
  EXPECT_EQ(SerializationManager::Deserialize(SerializationManager::Serialize({})), sb::InventoryData{});
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(bytes.rfind("SILKBRAWL-SAVE 1 ", 0), 0u);
  for (const char* name : {"\"$type\": \"InventoryData\"", "\"WeaponSaveDatas\"", "\"$type\": \"WeaponSaveData\"",
                           "\"Id\": 5", "\"ParameterSaveDatas\"", "\"$type\": \"WeaponParameterData\"", "\"type\": 4",
                           "\"level\": 3"})
    EXPECT_NE(bytes.find(name), std::string::npos) << name;
}

// A valid header over `body`, so that only the record layout is wrong.
std::string WithHeader(const std::string& body) {
  // The usual bitwise CRC-32, lowest bit first: it starts from all ones and is inverted when
  // printed. Bytes are taken as unsigned char so that values above 127 are not sign-extended into
  // the upper bits.
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : body) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  // Room for the longest header: 17 characters of prefix, 8 hex digits, a space, up to 20 digits
  // of size, the newline and the terminator make 48. The size counts the body alone.
  char header[64];
  std::snprintf(header, sizeof header, "SILKBRAWL-SAVE 1 %08x %zu\n", crc ^ 0xFFFFFFFFu, body.size());
  return header + body;
}

struct Damage {
  const char* what;
  std::string bytes;
};

std::vector<Damage> Damages() {
  std::string good = SerializationManager::Serialize(kSample);
  std::string flipped = good;
  // The length stays right, so it cannot give this damage away.
  flipped[good.size() - 20] ^= 0x04;
  // JSON allows trailing white space, so the header's account of the body has to refuse this one.
  std::string extended = good + "\n";
  // The first six fail on the header or its checks; the last four carry a correct header and must
  // be refused for their records. The garbage needs its explicit length, 4 bytes plus 7
  // characters, because a plain literal would end at its leading zero byte. The id 2147483648 is
  // one more than an int holds.
  return {
      {"empty", ""},
      {"garbage", std::string("\x00\x01\xff\xfe binary", 11)},
      {"cut in the middle", good.substr(0, good.size() / 2)},
      {"one bit flipped", flipped},
      {"extended", extended},
      {"bare JSON of another program", "{\"WeaponSaveDatas\": []}"},
      {"another record type", WithHeader("{\"$type\": \"SettingsData\", \"WeaponSaveDatas\": []}")},
      {"a field of the wrong type", WithHeader("{\"$type\": \"InventoryData\", \"WeaponSaveDatas\": {}}")},
      {"an id out of range", WithHeader(R"({"$type": "InventoryData", "WeaponSaveDatas": [)"
                                        R"({"$type": "WeaponSaveData", "Id": 2147483648, "ParameterSaveDatas": []}]})")},
      {"a missing field", WithHeader(R"({"$type": "InventoryData", "WeaponSaveDatas": [)"
                                     R"({"$type": "WeaponSaveData", "Id": 3}]})")},
  };
}

TEST_F(EconomyTest, AnUnreadableInventoryIsMovedAsideByteForByteAndTheGameGoesOn) {
  for (const Damage& d : Damages()) {
    SCOPED_TRACE(d.what);
    EXPECT_FALSE(SerializationManager::Deserialize(d.bytes).has_value());

    // Clears what the previous case moved aside, so exactly one such file is expected below.
    fs::remove_all(dir.path() / "Save Data");
    fs::create_directories(dir.path() / "Save Data");
    // The temporary stream closes at the end of this statement, so the bytes are written before
    // the restart.
    std::ofstream(InventoryPath(), std::ios::binary) << d.bytes;
    Restart();
    // Clearing after the restart still leaves the failure to be counted, because the file is
    // loaded at the first ownership question. The second question must not report it again.
    log.clear();

    // The game goes on with an empty inventory: the starter is owned, nothing else.
    EXPECT_TRUE(save->IsHasWeapon(starter));
    EXPECT_FALSE(save->IsHasWeapon(rifle));
    EXPECT_EQ(LinesContaining("Fail to load file at " + InventoryPath().string()), 1u);

    std::vector<fs::path> aside;
    for (const auto& e : fs::directory_iterator(dir.path() / "Save Data"))
      if (e.path().filename().string().starts_with("InventoryData.save.unreadable-")) aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(eng::ReadFile(aside[0]), d.bytes);
    // An empty inventory has already been written in its place, before anything is unlocked.
    EXPECT_EQ(InventoryOnDisk(), sb::InventoryData{});

    // Later saves go to the new file and leave the moved one alone.
    save->UnlockWeapon(rifle);
    EXPECT_EQ(eng::ReadFile(aside[0]), d.bytes);
    ASSERT_TRUE(InventoryOnDisk().has_value());
    // Only the rifle has a record; the starter is owned without one.
    EXPECT_EQ(InventoryOnDisk()->WeaponSaveDatas.size(), 1u);
  }
}

TEST_F(EconomyTest, SecondDamageInTheSameSecondGetsItsOwnName) {
  fs::create_directories(dir.path() / "Save Data");
  for (int i = 0; i < 2; ++i) {
    std::ofstream(InventoryPath(), std::ios::binary) << "damaged " << i;
    // Load itself moves the damaged file away, so the next round creates a new one under the same
    // name.
    EXPECT_FALSE(SerializationManager::Load(InventoryPath()).has_value());
  }
  // Compares contents, not names: had the second move replaced the first file, "damaged 0" would
  // be missing.
  std::set<std::string> kept;
  for (const auto& e : fs::directory_iterator(dir.path() / "Save Data")) kept.insert(*eng::ReadFile(e.path()));
  EXPECT_EQ(kept, (std::set<std::string>{"damaged 0", "damaged 1"}));
  EXPECT_FALSE(fs::exists(InventoryPath()));
}

TEST_F(EconomyTest, AFifoInPlaceOfTheInventoryIsSetAsideAtOnce) {
  fs::create_directories(dir.path() / "Save Data");
  ASSERT_EQ(::mkfifo(InventoryPath().c_str(), 0600), 0);
  // Nobody writes into it: a reader that opens it waits for ever.
  EXPECT_TRUE(sbtest::FinishesWithin(5, [&] {
    if (!save->IsHasWeapon(starter) || save->IsHasWeapon(rifle)) return false;
    // The file type is tested first, so the inventory is read only once a regular file stands
    // there.
    return fs::is_regular_file(InventoryPath()) && InventoryOnDisk() == sb::InventoryData{};
  }));
}

TEST_F(EconomyTest, AnInventoryThatCannotBeWrittenIsToldAsProgressNotSaved) {
  // A file where the folder should be: nothing can be saved into it.
  std::ofstream(dir.path() / "Save Data") << "x";
  EXPECT_EQ(store.NotSaving(), "");
  save->UnlockWeapon(rifle);
  EXPECT_TRUE(save->IsHasWeapon(rifle)) << "the session plays on";
  // The message has to name the file that could not be written.
  EXPECT_NE(store.NotSaving().find("InventoryData.save"), std::string::npos) << store.NotSaving();
  EXPECT_GE(store.LostWrites(), 1);
}

// A store that cannot be opened on disk (a folder in its place) plays on in memory: the
// inventory beside it is read, and left as it was.
TEST_F(EconomyTest, AStoreInMemoryForItsFileReadsTheInventoryAndLeavesItAlone) {
  save->UnlockWeapon(rifle);
  const std::optional<std::string> before = eng::ReadFile(InventoryPath());
  ASSERT_TRUE(before);
  save.reset();
  store.Close();
  // The store must be closed by now. Its database file has to go before a folder can take the
  // name, and SQLite's two side files go with it.
  for (const char* name : {"store.db", "store.db-wal", "store.db-shm"}) fs::remove(dir.path() / name);
  fs::create_directories(dir.path() / "store.db");
  // Open reports failure, yet the store stays usable for the session.
  EXPECT_FALSE(store.Open(dir.path()));
  save = std::make_unique<UserData>(store);
  save->SetCatalogue(&catalogue);
  EXPECT_TRUE(save->IsHasWeapon(rifle)) << "the weapons on disk are the player's";
  save->UnlockWeapon(rocket);
  EXPECT_TRUE(save->IsHasWeapon(rocket)) << "the session plays on";
  // The rocket is owned in memory only; the file must match its earlier bytes exactly.
  EXPECT_EQ(eng::ReadFile(InventoryPath()), before) << "and writes nothing beside a store it cannot write";
  EXPECT_GE(store.LostWrites(), 1);
}

TEST_F(EconomyTest, AMissingFileIsNothingAndIsNotLogged) {
  EXPECT_FALSE(SerializationManager::Load(InventoryPath()).has_value());
  EXPECT_TRUE(log.empty());
  // Save takes the folder and a bare name and adds the ".save" ending itself, while Load takes the
  // full path.
  EXPECT_TRUE(SerializationManager::Save(InventoryPath().parent_path(), "InventoryData", kSample));
  EXPECT_EQ(SerializationManager::Load(InventoryPath()), kSample);
}

}  // namespace
}  // namespace sbtest
