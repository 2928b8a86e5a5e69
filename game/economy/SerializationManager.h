#pragma once
// The file layer of the save data, in a save folder it is given. It keeps no state.
//
// A save file is one header line and a JSON body:
//   SILKBRAWL-SAVE 1 <crc32 of the body, 8 hex digits> <body length in bytes>
//   {"$type": "InventoryData", "WeaponSaveDatas": [...]}
// Every record carries its name in "$type" and its fields by name, so a person can read
// it, and the checksum and length make a damaged, cut or foreign file recognisable.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/economy/InventoryData.h"

namespace sb {

class SerializationManager {
 public:
  static constexpr std::string_view kFolder = "Save Data";
  static constexpr std::string_view kExtension = ".save";

  // <data dir>/Save Data
  static std::filesystem::path SaveFolder(const std::filesystem::path& dataDir);
  // <folder>/<saveName>.save
  static std::filesystem::path SavePath(const std::filesystem::path& folder, std::string_view saveName);

  // Writes the record through a temporary file, so that a crash leaves the previous
  // save or this one. Creates the folder when needed. False (logged) when the write
  // failed; the previous file is then untouched.
  static bool Save(const std::filesystem::path& folder, std::string_view saveName, const InventoryData& saveData);

  // Nothing when no file is there. A file that cannot be read as an inventory is logged
  // as "Fail to load file at <path>" and moved aside, next to itself with a suffix that
  // tells when ("<name>.unreadable-20240305T142233Z"), so the player's data is never
  // thrown away; the result is then nothing as well.
  static std::optional<InventoryData> Load(const std::filesystem::path& path);

  // The byte format on its own.
  static std::string Serialize(const InventoryData& saveData);
  static std::optional<InventoryData> Deserialize(std::string_view bytes, std::string* whyNot = nullptr);
  // A body framed with its header line, as Serialize frames the record's.
  static std::string WithHeader(std::string_view body);

  // Where Load would move an unreadable file now.
  static std::filesystem::path AsidePath(const std::filesystem::path& path);
};

}  // namespace sb
