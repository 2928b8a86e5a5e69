#pragma once
// Everything authored lives under the content folder, loaded by name:
// - content/assets.json names the asset lists: {"lists": {"Map": ["maps/Arena01", ...]}}
// - a file with a "type" key at the top is a data asset of that registered type;
//   any other file is an object template: {"name", "active", "layer", "tag", "position",
//   "rotation", "scale", "components": [{"type": "Stabilizer", ...fields}], "children": [...]}
// - a reference names a path inside the same template ("Body/Arm#HingeJoint2D", "." for the
//   root) or another asset ("@weapons/Rocket", "@weapons/Rocket#Weapon").
// - an object may be a copy of another template: {"template": "@arena/devices/JumpPad",
//   "position": [...]}. What the entry gives is set on the copy: its header values; a
//   component of a type the copy carries sets that component's fields (the first of the
//   type not set by an entry before it), any other is added; a child named as one of the
//   copy's children sets what it gives on that child by the same rules, any other is added.
// A malformed file stops loading with one message naming the file, the JSON path and the
// fault; CheckAll() reports every fault at once.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Object.h"

namespace eng {

class Scene;

struct AssetError : std::runtime_error {
  std::string file, jsonPath, fault;
  AssetError(std::string f, std::string p, std::string what);
};

namespace Assets {

void SetContentDir(const std::string& dir);
const std::string& ContentDir();
// Full path of a content path ("maps/Arena01" -> ".../content/maps/Arena01.json").
std::string FilePath(const std::string& contentPath);

// The paths in a named list of content/assets.json.
std::vector<std::string> List(const std::string& listName);
std::vector<std::string> ListNames();

// Loads (once) and returns a template's root object; throws AssetError.
Object* LoadTemplate(const std::string& contentPath);
// Loads (once) and returns a data asset; throws AssetError.
Asset* LoadData(const std::string& contentPath);
template <class T>
T* Load(const std::string& contentPath) {
  return dynamic_cast<T*>(LoadData(contentPath));
}
// Loads every entry of a list: templates or data assets, in list order.
std::vector<Object*> LoadTemplates(const std::string& listName);
std::vector<Asset*> LoadDataList(const std::string& listName);

// Every data asset loaded so far, of a type.
std::vector<Asset*> Loaded();
template <class T>
std::vector<T*> LoadedOfType() {
  std::vector<T*> out;
  for (Asset* a : Loaded())
    if (auto* t = dynamic_cast<T*>(a)) out.push_back(t);
  return out;
}

// The scene that holds templates (never runs).
Scene& TemplateScene();

// Reads a JSON file; throws AssetError naming the file on a parse fault.
struct JsonDoc;
// Extra content checks from other rooms (sounds, input maps...): each returns its faults.
using Check = std::function<std::vector<AssetError>()>;
void RegisterCheck(const std::string& name, Check check);
// Runs every registered check, then loads every listed asset (a check may set up what
// templates need, such as the layer names); returns all faults found.
std::vector<AssetError> CheckAll();

// Forget everything loaded (tests).
void Reset();
// Moves on whenever what was loaded is forgotten (Reset, SetContentDir): a template or
// asset kept from another count is gone.
uint64_t Generation();

}  // namespace Assets
}  // namespace eng

#define ENG_CONTENT_CHECK(name, ...) \
  [[maybe_unused]] static const bool ENG_CONCAT(kCheckRegistered_, __LINE__) = (::eng::Assets::RegisterCheck(name, __VA_ARGS__), true);
