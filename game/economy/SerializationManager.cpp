/*
 * Turns an inventory into a framed JSON text and back, and moves that text to and from disk.
 * Saving runs from ToGraph through Serialize and WithHeader to an atomic write. Loading reads the
 * bytes, lets Deserialize check header, length, checksum and JSON in that order, and rebuilds the
 * records with the FromGraph functions. These throw Malformed at the first thing that does not
 * fit, so a load gives the whole inventory or nothing. Writers and readers spell the field names
 * separately, so a renamed field must change on both sides.
 */
#include "game/economy/SerializationManager.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Storage.h"

namespace sb {
namespace {

using nlohmann::json;

constexpr std::string_view kMagic = "SILKBRAWL-SAVE";
// ParseHeader accepts this number only. Raising it without also reading version 1 would make Load
// move existing saves aside as unreadable.
constexpr int kVersion = 1;

// CRC-32 in its common reflected form, with one table lookup per byte; the table is built on the
// first call. An empty text gives 0, because the start value and the final inversion cancel out.
uint32_t Crc32(std::string_view bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// ---- writing -------------------------------------------------------------------------

json ToGraph(const WeaponParameterData& d) {
  // The type is saved as its number, so renumbering WeaponParameterType would hand saved levels to
  // other parameters.
  return {{"$type", "WeaponParameterData"}, {"type", static_cast<int>(d.type)}, {"level", d.level}};
}

json ToGraph(const WeaponSaveData& d) {
  // Starts as an array on purpose: a plain json value would stay null for a weapon without
  // parameters, and List refuses null when the file is read back.
  json params = json::array();
  for (const auto& p : d.ParameterSaveDatas) params.push_back(ToGraph(p));
  return {{"$type", "WeaponSaveData"}, {"Id", d.Id}, {"ParameterSaveDatas", std::move(params)}};
}

json ToGraph(const InventoryData& d) {
  json weapons = json::array();
  for (const auto& w : d.WeaponSaveDatas) weapons.push_back(ToGraph(w));
  return {{"$type", "InventoryData"}, {"WeaponSaveDatas", std::move(weapons)}};
}

// ---- reading: every record must name itself and hold each of its fields --------------

struct Malformed {
  // Travels through Deserialize's whyNot into the warning Load writes about the file.
  std::string why;
};

const json& Record(const json& j, std::string_view type) {
  if (!j.is_object()) throw Malformed{"expected a " + std::string(type) + " record"};
  auto t = j.find("$type");
  // The order of the tests matters: get<std::string> on a value that is no string throws the JSON
  // library's own exception, which Deserialize does not catch.
  if (t == j.end() || !t->is_string() || t->get<std::string>() != type)
    throw Malformed{"expected a " + std::string(type) + " record"};
  return j;
}

// The result points into the parsed graph, which Deserialize keeps alive until the inventory is
// built.
const json& Field(const json& record, const char* name) {
  auto f = record.find(name);
  if (f == record.end()) throw Malformed{std::string("missing field ") + name};
  return *f;
}

int Int32(const json& j, const char* name) {
  const json& v = Field(j, name);
  if (!v.is_number_integer()) throw Malformed{std::string(name) + " is not an integer"};
  // The parser stores numbers without a minus sign as unsigned, so they are compared as unsigned.
  // With a 32-bit int, 2147483648 is one above the maximum and is refused instead of wrapping to a
  // negative value. Negative numbers take the signed path below.
  if (v.is_number_unsigned()) {
    if (v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max()))
      throw Malformed{std::string(name) + " is out of range"};
    return static_cast<int>(v.get<uint64_t>());
  }
  int64_t x = v.get<int64_t>();
  if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max())
    throw Malformed{std::string(name) + " is out of range"};
  return static_cast<int>(x);
}

const json& List(const json& j, const char* name) {
  const json& v = Field(j, name);
  if (!v.is_array()) throw Malformed{std::string(name) + " is not a list"};
  return v;
}

WeaponParameterData ParameterFromGraph(const json& j) {
  const json& r = Record(j, "WeaponParameterData");
  // Unknown parameter types are kept as they are: a newer catalogue may know them.
  return {static_cast<WeaponParameterType>(Int32(r, "type")), Int32(r, "level")};
}

WeaponSaveData WeaponFromGraph(const json& j) {
  const json& r = Record(j, "WeaponSaveData");
  WeaponSaveData w;
  w.Id = Int32(r, "Id");
  for (const json& p : List(r, "ParameterSaveDatas")) w.ParameterSaveDatas.push_back(ParameterFromGraph(p));
  return w;
}

InventoryData InventoryFromGraph(const json& j) {
  const json& r = Record(j, "InventoryData");
  InventoryData inv;
  // The order of the file is kept, and it counts: of two records for one weapon, UserData uses the
  // last.
  for (const json& w : List(r, "WeaponSaveDatas")) inv.WeaponSaveDatas.push_back(WeaponFromGraph(w));
  return inv;
}

// "SILKBRAWL-SAVE 1 <crc> <length>"; false for anything else.
bool ParseHeader(std::string_view line, uint32_t& crc, size_t& length) {
  // Cuts the next word off the line at one space. Two spaces in a row produce an empty word, which
  // fails the header.
  auto next = [&line](std::string_view& word) {
    size_t sp = line.find(' ');
    word = line.substr(0, sp);
    line = sp == std::string_view::npos ? std::string_view{} : line.substr(sp + 1);
    return !word.empty();
  };
  std::string_view magic, version, crcText, lengthText;
  if (!next(magic) || !next(version) || !next(crcText) || !next(lengthText) || !line.empty()) return false;
  // WithHeader pads the checksum with zeros, so 1f is written as 0000001f; a word of any other
  // length is not from there.
  if (magic != kMagic || version != std::to_string(kVersion) || crcText.size() != 8) return false;
  auto crcEnd = crcText.data() + crcText.size();
  auto lengthEnd = lengthText.data() + lengthText.size();
  auto [p1, e1] = std::from_chars(crcText.data(), crcEnd, crc, 16);
  auto [p2, e2] = std::from_chars(lengthText.data(), lengthEnd, length, 10);
  // Both numbers must be read to their last character. A file whose line ends were changed to CR
  // LF fails here, since its length word then ends in CR.
  return e1 == std::errc{} && p1 == crcEnd && e2 == std::errc{} && p2 == lengthEnd;
}

}  // namespace

std::filesystem::path SerializationManager::SaveFolder(const std::filesystem::path& dataDir) { return dataDir / kFolder; }

std::filesystem::path SerializationManager::SavePath(const std::filesystem::path& folder, std::string_view saveName) {
  return folder / (std::string(saveName) + std::string(kExtension));
}

std::string SerializationManager::Serialize(const InventoryData& saveData) {
  std::string body = ToGraph(saveData).dump(1);
  // Belongs to the body, so it must be added before WithHeader measures and sums it; added later,
  // it would make Deserialize report the file as extended.
  body += '\n';
  return WithHeader(body);
}

std::string SerializationManager::WithHeader(std::string_view body) {
  // The longest header takes 47 characters: 14 for the magic word, 1 for the version, 8 for the
  // checksum, up to 20 for a 64-bit length, three spaces and the newline. Count again before
  // lengthening the magic word, which must also stay a literal, since %s reads up to its closing
  // zero.
  char header[64];
  std::snprintf(header, sizeof header, "%s %d %08x %zu\n", kMagic.data(), kVersion, Crc32(body), body.size());
  return header + std::string(body);
}

std::optional<InventoryData> SerializationManager::Deserialize(std::string_view bytes, std::string* whyNot) {
  auto fail = [whyNot](std::string why) -> std::optional<InventoryData> {
    if (whyNot) *whyNot = std::move(why);
    return std::nullopt;
  };
  size_t eol = bytes.find('\n');
  if (eol == std::string_view::npos) return fail("no header");
  uint32_t crc = 0;
  size_t length = 0;
  if (!ParseHeader(bytes.substr(0, eol), crc, length)) return fail("not a save file");
  std::string_view body = bytes.substr(eol + 1);
  // Tested before the checksum because it gives the more telling reason: a cut file would nearly
  // always fail the checksum too.
  if (body.size() != length) return fail("cut or extended");
  if (Crc32(body) != crc) return fail("checksum mismatch");
  // With exceptions off, bad text comes back as a discarded value, which matters because the catch
  // below takes Malformed only.
  json graph = json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (graph.is_discarded()) return fail("not JSON");
  try {
    return InventoryFromGraph(graph);
  } catch (const Malformed& m) {
    return fail(m.why);
  }
}

bool SerializationManager::Save(const std::filesystem::path& folder, std::string_view saveName,
                                const InventoryData& saveData) {
  std::error_code ec;
  // A folder that exists already leaves ec clear, so only a real failure ends the save.
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    eng::Log::Warning("cannot create " + folder.string() + ": " + ec.message());
    return false;
  }
  return eng::WriteFileAtomic(SavePath(folder, saveName), Serialize(saveData));
}

std::filesystem::path SerializationManager::AsidePath(const std::filesystem::path& path) { return eng::AsidePath(path); }

std::optional<InventoryData> SerializationManager::Load(const std::filesystem::path& path) {
  std::error_code ec;
  // When the lookup itself fails, exists answers false, so the path counts as having no file and
  // nothing is moved.
  if (!std::filesystem::exists(path, ec)) return std::nullopt;

  std::string why;
  if (std::optional<std::string> bytes = eng::ReadFile(path, &why)) {
    if (auto inventory = Deserialize(*bytes, &why)) return inventory;
  }
  // Reached when reading or decoding failed, with the reason in why. The file is moved before
  // returning because UserData answers an empty result by saving a new inventory under the same
  // path.
  eng::Log::Error("Fail to load file at " + path.string());

  // Keep the player's bytes: whatever damaged them, they may still be mended by hand.
  if (std::optional<std::filesystem::path> aside = eng::MoveAside(path))
    eng::Log::Warning("the unreadable file (" + (why.empty() ? std::string("cannot read") : why) + ") is kept as " +
                      aside->string());
  return std::nullopt;
}

}  // namespace sb
