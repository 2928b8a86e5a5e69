/*
 * Loads JSON content on demand and caches it by path, as object trees kept in a scene of their own
 * or as typed data assets. LoadTemplate hands the parsed file to a TemplateBuilder, which makes
 * the objects and components first and connects their references afterwards; LoadData reads an
 * asset's fields and then its references in the same two steps. Resolving a reference may load
 * further files through the same two functions, and a shared set of paths in progress turns cycles
 * into errors. All of this lives in one State, and Reset empties its caches, which ends the life
 * of every object and asset handed out. CheckAll loads everything the index lists and gathers the
 * errors instead of stopping at the first.
 */
#include "engine/assets/Assets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <typeindex>

#include "engine/assets/JsonFields.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace eng {

namespace {
// "Type" is the object's first component of that type, "Type[i]" the i-th one (from 0),
// for objects that carry several (a body with one hinge per limb).
Component* FindComponentByName(Object* o, const std::string& wanted) {
  std::string typeName = wanted;
  size_t index = 0;
  size_t open = wanted.find('[');
  if (open != std::string::npos && wanted.back() == ']') {
    // For "Joint[2]" the bracket is at 5 and the size is 8, so the name is "Joint" and the single
    // character from 6 is the index. An index that is not a number makes stoul throw, which counts
    // as not found.
    typeName = wanted.substr(0, open);
    try {
      index = static_cast<size_t>(std::stoul(wanted.substr(open + 1, wanted.size() - open - 2)));
    } catch (const std::exception&) {
      return nullptr;
    }
  }
  const ComponentType* type = TypeRegistry::Find(typeName);
  if (!type) return nullptr;
  // Only the exact type matches, not types derived from it. The index goes down on matching
  // components alone, because && skips the decrement for the others: with index 1 the first match
  // lowers it to 0 and the second is returned.
  for (auto& comp : o->components())
    if (std::type_index(typeid(*comp)) == type->type && index-- == 0) return comp.get();
  return nullptr;
}
}  // namespace

using nlohmann::json;
namespace fs = std::filesystem;

// The base class is initialized before the members, so the message is put together while f, p and
// what still hold their text. An empty JSON path is left out of it.
AssetError::AssetError(std::string f, std::string p, std::string what)
    : std::runtime_error(f + ": " + (p.empty() ? std::string() : p + ": ") + what),
      file(std::move(f)),
      jsonPath(std::move(p)),
      fault(std::move(what)) {}

namespace AssetTypes {
namespace {
// A static inside a function exists from its first use on. ENG_ASSET registers types during static
// initialization, where the order between source files is not fixed.
std::map<std::string, AssetType>& M() {
  static std::map<std::string, AssetType> m;
  return m;
}
}  // namespace
void Register(AssetType t) {
  std::string n = t.name;
  // emplace keeps the first type registered under a name and ignores later ones. Map entries do
  // not move, so pointers from Find stay valid as more types are added.
  M().emplace(n, std::move(t));
}
const AssetType* Find(const std::string& name) {
  auto it = M().find(name);
  return it == M().end() ? nullptr : &it->second;
}
}  // namespace AssetTypes

namespace Assets {
namespace {

struct State {
  std::string contentDir = "content";
  bool indexLoaded = false;
  std::map<std::string, std::vector<std::string>> lists;
  std::unique_ptr<Scene> templates;
  // These objects belong to the templates scene; the map only points at them.
  std::map<std::string, Object*> loadedTemplates;
  // Owns the data assets; dataOrder lists the same ones in the order they finished loading.
  std::map<std::string, std::unique_ptr<Asset>> loadedData;
  std::vector<Asset*> dataOrder;
  std::set<std::string> loading;  // for cycles between templates
  std::map<std::string, Check> checks;
  // Goes up with each Reset, so code that keeps pointers into the caches can tell they are out of
  // date.
  uint64_t generation = 1;
};
State& S() {
  static State s;
  return s;
}

// Error messages name files under "content/" whatever folder is really in use.
std::string DisplayPath(const std::string& contentPath) { return "content/" + contentPath + ".json"; }

// Parse errors leave here as AssetError, so that callers can handle an unreadable and a malformed
// file alike.
json ReadJsonFile(const std::string& contentPath) {
  std::string file = FilePath(contentPath);
  std::ifstream in(file);
  if (!in) throw AssetError(DisplayPath(contentPath), "", "cannot open the file");
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    return json::parse(ss.str());
  } catch (const json::parse_error& e) {
    throw AssetError(DisplayPath(contentPath), "", std::string("not valid JSON: ") + e.what());
  }
}

void LoadIndex() {
  State& s = S();
  if (s.indexLoaded) return;
  // Set before the file is read, so the index is tried once until the next Reset.
  s.indexLoaded = true;
  json j = ReadJsonFile("assets");
  if (!j.is_object() || !j.contains("lists") || !j["lists"].is_object())
    throw AssetError("content/assets.json", "/lists", "expected an object of named lists");
  for (auto it = j["lists"].begin(); it != j["lists"].end(); ++it) {
    if (!it.value().is_array()) throw AssetError("content/assets.json", "/lists/" + it.key(), "expected a list of paths");
    std::vector<std::string> paths;
    for (size_t i = 0; i < it.value().size(); ++i) {
      const json& e = it.value()[i];
      if (!e.is_string())
        throw AssetError("content/assets.json", "/lists/" + it.key() + "/" + std::to_string(i), "expected a path");
      paths.push_back(e.get<std::string>());
    }
    // Stored only when all its entries were read, so a list with a bad entry is not kept in part.
    s.lists[it.key()] = std::move(paths);
  }
}

// A reference waiting for the whole file to be read.
struct PendingRef {
  std::string value, jsonPath;
  // Points into the component or asset being read, so that object must stay alive, and its field
  // in place, until the reference is resolved.
  RefBase* ref;
};
struct PendingAssetRef {
  std::string value, jsonPath;
  AssetRefBase* ref;
};

// Builds one template. Faults are collected rather than thrown at once, so the code goes on past a
// bad entry and has to keep working with what it could make. One builder serves one file, since
// faults and pending references pile up in its members.
class TemplateBuilder {
 public:
  TemplateBuilder(std::string contentPath) : path_(std::move(contentPath)), file_(DisplayPath(path_)) {}

  Object* Build(const json& j) {
    Object* root = BuildObject(j, nullptr, "");
    // Needs the whole tree: a reference may name an object that comes later in the file.
    ResolveRefs(root);
    if (!faults_.empty()) {
      // Takes the partly built tree out of the template scene before reporting. Only the first
      // fault is reported, and faults from building come before those from references.
      TemplateScene().DestroyImmediate(root);
      throw AssetError(file_, faults_.front().jsonPath, faults_.front().fault);
    }
    return root;
  }

 private:
  void Fault(const std::string& p, const std::string& what) { faults_.push_back({p, what}); }

  // The object an entry describes, made under `parent`; or, given `existing` (a part of a
  // template copied in with "template"), that part with what the entry gives set on it.
  Object* BuildObject(const json& j, Object* parent, const std::string& p, Object* existing = nullptr) {
    Scene& scene = TemplateScene();
    // The root takes the file's name, so "props/Crate" makes "Crate"; a child without a name is
    // called "Object".
    std::string name = parent ? "Object" : fs::path(path_).filename().string();
    if (!j.is_object()) {
      Fault(p, "expected an object");
      // An object comes back even after a fault, so callers need no null check.
      return existing ? existing : scene.CreateObject(name, parent);
    }
    static const std::set<std::string> known = {"name",  "active",     "layer",    "tag",     "position",
                                                "rotation", "scale", "components", "children", "template"};
    // Keys that start with an underscore are let through, which leaves room for notes in the
    // content.
    for (auto it = j.begin(); it != j.end(); ++it)
      if (!known.count(it.key()) && it.key()[0] != '_') Fault(p + "/" + it.key(), "unknown field");
    if (j.contains("name")) {
      if (j["name"].is_string()) name = j["name"].get<std::string>();
      else Fault(p + "/name", "expected a string");
    }
    Object* o = existing;
    if (!o && j.contains("template")) {
      o = CopyTemplate(j["template"], parent, p + "/template");
      // A copied child keeps its template's name unless the entry gives one. The root still goes
      // by its own file's name.
      if (o && parent && !j.contains("name")) name = o->name;
    } else if (existing && j.contains("template")) {
      Fault(p + "/template", "a part of a copied template cannot be another template");
    }
    // Also reached when the copy failed, so the rest of the entry is still read and checked.
    if (!o) o = scene.CreateObject(name, parent);
    o->name = name;
    // Object-level values read like any record's fields; those an entry leaves out keep
    // what the object has (a new object's defaults, or the copied template's).
    struct Header {
      bool active = true;
      std::string layer, tag;
      Vec3 position;
      float rotation = 0;
      Vec2 scale{1, 1};
      void Fields(FieldVisitor& v) {
        v("active", active);
        v("layer", layer);
        v("tag", tag);
        v("position", position);
        v("rotation", rotation);
        v("scale", scale);
      }
    } h{o->activeSelf(), "", o->tag, o->transform.localPosition(), o->transform.localRotation(),
        o->transform.localScale().xy()};
    // The reader gets only the object-level keys; components and children are handled further
    // down.
    json header = json::object();
    for (const char* k : {"active", "layer", "tag", "position", "rotation", "scale"})
      if (j.contains(k)) header[k] = j[k];
    JsonReader hr(header, p);
    for (auto& f : hr.Read(h)) Fault(f.jsonPath, f.fault);
    o->SetActive(h.active);
    o->tag = h.tag;
    // Layer starts out blank in the header, so an entry that gives none leaves the object's layer
    // alone.
    if (!h.layer.empty()) {
      int layer = Layers::NameToLayer(h.layer);
      if (layer < 0) Fault(p + "/layer", "unknown layer \"" + h.layer + "\"");
      else o->layer = layer;
    }
    o->transform.SetLocalPosition(h.position);
    o->transform.SetLocalRotation(h.rotation);
    o->transform.SetLocalScale({h.scale.x, h.scale.y, 1});

    if (j.contains("components")) {
      const json& cs = j["components"];
      // What a copied template brought: an entry of a type it carries sets the fields of
      // the first one of that type not yet set by an entry before it.
      std::vector<Component*> copied;
      // Taken before any entry is built, so entries match only what the template brought. On a new
      // object, two entries of one type therefore make two components.
      for (auto& c : o->components()) copied.push_back(c.get());
      if (!cs.is_array()) Fault(p + "/components", "expected a list");
      else
        for (size_t i = 0; i < cs.size(); ++i) BuildComponent(cs[i], o, p + "/components/" + std::to_string(i), copied);
    }
    if (j.contains("children")) {
      const json& ch = j["children"];
      // Likewise an entry named as a child of a copied template sets what it gives on it.
      std::vector<Object*> copied;
      // Taken before the entries run, so children they add are never mistaken for copied ones.
      for (Transform* t : o->transform.children()) copied.push_back(t->object());
      if (!ch.is_array()) {
        Fault(p + "/children", "expected a list");
      } else {
        for (size_t i = 0; i < ch.size(); ++i) {
          Object* part = nullptr;
          if (ch[i].is_object() && ch[i].contains("name") && ch[i]["name"].is_string()) {
            auto it = std::find_if(copied.begin(), copied.end(),
                                   [&](Object* c) { return c && c->name == ch[i]["name"].get<std::string>(); });
            if (it != copied.end()) {
              // The slot is then cleared so that a part is used once. If the template has one
              // "Leg" and two entries carry that name, the first changes the copied part and the
              // second makes a new child.
              part = *it;
              *it = nullptr;
            }
          }
          BuildObject(ch[i], o, p + "/children/" + std::to_string(i), part);
        }
      }
    }
    return o;
  }

  // A copy of another template ("@path") under `parent`, or nullptr after a fault.
  Object* CopyTemplate(const json& value, Object* parent, const std::string& p) {
    if (!value.is_string() || value.get<std::string>().size() < 2 || value.get<std::string>()[0] != '@') {
      Fault(p, "expected a template reference \"@path\"");
      return nullptr;
    }
    Object* tmpl = nullptr;
    try {
      // May build the other template on the spot, its own references included. A cycle throws in
      // there and becomes a fault at this entry.
      tmpl = LoadTemplate(value.get<std::string>().substr(1));
    } catch (const AssetError& e) {
      Fault(p, std::string("template ") + value.get<std::string>() + ": " + e.what());
      return nullptr;
    }
    return TemplateScene().Instantiate(tmpl, std::nullopt, std::nullopt, parent ? &parent->transform : nullptr);
  }

  void BuildComponent(const json& j, Object* o, const std::string& p, std::vector<Component*>& copied) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
      Fault(p, "expected a component {\"type\": \"Name\", ...}");
      return;
    }
    std::string typeName = j["type"].get<std::string>();
    const ComponentType* type = TypeRegistry::Find(typeName);
    if (!type) {
      Fault(p + "/type", "unknown component type \"" + typeName + "\"");
      return;
    }
    Component* c = nullptr;
    // Looks for a copied component of exactly this type that no earlier entry has used; without
    // one, a new component is added.
    auto it = std::find_if(copied.begin(), copied.end(),
                           [&](Component* k) { return k && std::type_index(typeid(*k)) == type->type; });
    if (it != copied.end()) {
      c = *it;
      *it = nullptr;
    } else {
      c = o->AddComponent(type->create());
    }
    JsonReader r(j, p);
    // The type key picks the class and is not one of its fields.
    r.reservedKeys = {"type"};
    // References are only noted here, as their targets may not exist yet; ResolveRefs connects
    // them.
    r.onRef = [this](const std::string& v, RefBase& ref, const std::string& jp) { refs_.push_back({v, jp, &ref}); };
    r.onAssetRef = [this](const std::string& v, AssetRefBase& ref, const std::string& jp) {
      assetRefs_.push_back({v, jp, &ref});
    };
    for (auto& f : r.Read(*c)) Fault(f.jsonPath, f.fault);
  }

  // Connects the noted references once the tree stands. "Body/Arm#Joint[1]" splits at the hash
  // into the object path and the component wanted on it. Paths start at the template's root, not
  // at the object that holds the reference, and "." is the root itself. A value with "@" names the
  // root of another template. A failed reference is noted as a fault and the rest are still tried.
  void ResolveRefs(Object* root) {
    for (auto& pr : refs_) {
      std::string target = pr.value, typeName;
      size_t hash = target.find('#');
      if (hash != std::string::npos) {
        typeName = target.substr(hash + 1);
        target = target.substr(0, hash);
      }
      Object* o = nullptr;
      if (!target.empty() && target[0] == '@') {
        try {
          o = LoadTemplate(target.substr(1));
        } catch (const AssetError& e) {
          Fault(pr.jsonPath, "reference " + pr.value + ": " + e.what());
          continue;
        }
      } else if (target.empty() || target == ".") {
        o = root;
      } else {
        o = root->FindChild(target);
      }
      if (!o) {
        Fault(pr.jsonPath, "no object \"" + target + "\" in this template");
        continue;
      }
      bool ok = true;
      // With a component named, that one must fit the field. Without one, the field is given the
      // object and may refuse it.
      if (!typeName.empty()) {
        Component* c = FindComponentByName(o, typeName);
        ok = c && pr.ref->AssignComponent(c);
        if (!ok) Fault(pr.jsonPath, "no component " + typeName + " of the right type on \"" + target + "\"");
      } else if (!pr.ref->AssignObject(o)) {
        Fault(pr.jsonPath, "\"" + target + "\" has no component of the type this field needs");
      }
    }
    for (auto& pr : assetRefs_) {
      if (pr.value.empty() || pr.value[0] != '@') {
        Fault(pr.jsonPath, "expected an asset reference \"@path\"");
        continue;
      }
      try {
        Asset* a = LoadData(pr.value.substr(1));
        if (!pr.ref->AssignAsset(a)) Fault(pr.jsonPath, pr.value + " is not of the type this field needs");
      } catch (const AssetError& e) {
        Fault(pr.jsonPath, "reference " + pr.value + ": " + e.what());
      }
    }
  }

  std::string path_, file_;
  std::vector<FieldFault> faults_;
  std::vector<PendingRef> refs_;
  std::vector<PendingAssetRef> assetRefs_;
};

}  // namespace

void SetContentDir(const std::string& dir) {
  // What is cached came from the old folder, so it must go before the path changes.
  Reset();
  S().contentDir = dir;
}
const std::string& ContentDir() { return S().contentDir; }
std::string FilePath(const std::string& contentPath) { return (fs::path(S().contentDir) / (contentPath + ".json")).string(); }

std::vector<std::string> List(const std::string& listName) {
  LoadIndex();
  auto it = S().lists.find(listName);
  // An unknown list counts as empty, not as an error.
  return it == S().lists.end() ? std::vector<std::string>{} : it->second;
}

std::vector<std::string> ListNames() {
  LoadIndex();
  std::vector<std::string> out;
  for (auto& [n, l] : S().lists) out.push_back(n);
  return out;
}

// Made on first use, and made anew when needed after a Reset.
Scene& TemplateScene() {
  State& s = S();
  if (!s.templates) s.templates = std::make_unique<Scene>("Templates", false);
  return *s.templates;
}

// Returns the shared original, owned by the template scene; CopyTemplate shows how to get a
// separate instance.
Object* LoadTemplate(const std::string& contentPath) {
  State& s = S();
  auto it = s.loadedTemplates.find(contentPath);
  if (it != s.loadedTemplates.end()) return it->second;
  // A path still in progress but not yet cached was reached through itself. LoadData uses the same
  // set, so a template and a data asset that refer to each other are a cycle too.
  if (s.loading.count(contentPath)) throw AssetError(DisplayPath(contentPath), "", "refers to itself in a cycle");
  json j = ReadJsonFile(contentPath);
  if (j.is_object() && j.contains("type"))
    throw AssetError(DisplayPath(contentPath), "", "is a data asset, not an object template");
  s.loading.insert(contentPath);
  Object* root = nullptr;
  try {
    root = TemplateBuilder(contentPath).Build(j);
  } catch (...) {
    // Without this, the next attempt after a failure would be reported as a cycle.
    s.loading.erase(contentPath);
    throw;
  }
  s.loading.erase(contentPath);
  // Only a finished template is cached, so a file that failed is read again on the next call.
  s.loadedTemplates[contentPath] = root;
  return root;
}

// Reads the fields, then resolves the references, then calls OnLoaded, and caches the asset only
// after that. Unlike the template builder it throws at the first fault. The asset is owned here
// until the end, so a failure on the way frees it.
Asset* LoadData(const std::string& contentPath) {
  State& s = S();
  auto it = s.loadedData.find(contentPath);
  if (it != s.loadedData.end()) return it->second.get();
  std::string file = DisplayPath(contentPath);
  json j = ReadJsonFile(contentPath);
  if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
    throw AssetError(file, "/type", "a data asset needs a \"type\"");
  std::string typeName = j["type"].get<std::string>();
  const AssetType* type = AssetTypes::Find(typeName);
  if (!type) throw AssetError(file, "/type", "unknown asset type \"" + typeName + "\"");
  auto asset = type->create();
  asset->path = contentPath;
  asset->name = fs::path(contentPath).filename().string();
  JsonReader r(j, "");
  r.reservedKeys = {"type"};
  std::vector<PendingAssetRef> refs;
  r.onAssetRef = [&](const std::string& v, AssetRefBase& ref, const std::string& jp) { refs.push_back({v, jp, &ref}); };
  std::vector<PendingRef> objectRefs;
  r.onRef = [&](const std::string& v, RefBase& ref, const std::string& jp) { objectRefs.push_back({v, jp, &ref}); };
  auto faults = r.Read(*asset);
  if (!faults.empty()) throw AssetError(file, faults.front().jsonPath, faults.front().fault);
  // The path enters the set before its references load, so an asset that leads back to itself
  // stops here on the second visit.
  if (s.loading.count(contentPath)) throw AssetError(file, "", "refers to itself in a cycle");
  s.loading.insert(contentPath);
  try {
    for (auto& pr : refs) {
      if (pr.value.empty() || pr.value[0] != '@') throw AssetError(file, pr.jsonPath, "expected an asset reference \"@path\"");
      Asset* a = LoadData(pr.value.substr(1));
      if (!pr.ref->AssignAsset(a)) throw AssetError(file, pr.jsonPath, pr.value + " is not of the type this field needs");
    }
    for (auto& pr : objectRefs) {
      // A data asset has no object tree of its own, so its object references must name a template,
      // as in "@props/Crate#Body".
      if (pr.value.empty() || pr.value[0] != '@') throw AssetError(file, pr.jsonPath, "expected a template reference \"@path\"");
      std::string target = pr.value.substr(1), typeName;
      size_t hash = target.find('#');
      if (hash != std::string::npos) {
        typeName = target.substr(hash + 1);
        target = target.substr(0, hash);
      }
      Object* o = LoadTemplate(target);
      bool ok;
      if (!typeName.empty()) {
        Component* c = FindComponentByName(o, typeName);
        ok = c && pr.ref->AssignComponent(c);
      } else {
        ok = pr.ref->AssignObject(o);
      }
      if (!ok) throw AssetError(file, pr.jsonPath, pr.value + " has no component of the type this field needs");
    }
  } catch (const AssetError& e) {
    s.loading.erase(contentPath);
    // An error in this file passes unchanged. One from a file further down is wrapped with this
    // file's name, so the message shows the chain that led to it.
    if (e.file == file) throw;
    throw AssetError(file, "", std::string("a reference failed: ") + e.what());
  }
  s.loading.erase(contentPath);
  // Runs after the references are assigned, so the asset can follow them while deriving its
  // values.
  asset->OnLoaded();
  Asset* raw = asset.get();
  // Assets this one refers to finished first, so they come earlier in the order.
  s.dataOrder.push_back(raw);
  s.loadedData[contentPath] = std::move(asset);
  return raw;
}

std::vector<Object*> LoadTemplates(const std::string& listName) {
  std::vector<Object*> out;
  for (auto& p : List(listName)) out.push_back(LoadTemplate(p));
  return out;
}

std::vector<Asset*> LoadDataList(const std::string& listName) {
  std::vector<Asset*> out;
  for (auto& p : List(listName)) out.push_back(LoadData(p));
  return out;
}

std::vector<Asset*> Loaded() { return S().dataOrder; }

// A second check under the same name replaces the first.
void RegisterCheck(const std::string& name, Check check) { S().checks[name] = std::move(check); }

std::vector<AssetError> CheckAll() {
  std::vector<AssetError> faults;
  try {
    LoadIndex();
  } catch (const AssetError& e) {
    // Without the index there are no lists to go through, so its error is the only result.
    faults.push_back(e);
    return faults;
  }
  // The checks first: one of them reads the layer names that templates refer to.
  for (auto& [name, check] : S().checks) {
    try {
      auto more = check();
      faults.insert(faults.end(), more.begin(), more.end());
    } catch (const AssetError& e) {
      faults.push_back(e);
    } catch (const std::exception& e) {
      // Other exceptions carry no file, so the check's name stands in its place.
      faults.push_back(AssetError(name, "", e.what()));
    }
  }
  std::set<std::string> seen;
  for (auto& [list, paths] : S().lists)
    for (auto& p : paths) {
      // A path found in several lists is loaded and reported once.
      if (!seen.insert(p).second) continue;
      try {
        // Read here just to pick the loader, by the same "type" key that LoadTemplate and LoadData
        // test. Each path adds at most one error, as the loaders stop at the first they report.
        json j = ReadJsonFile(p);
        if (j.is_object() && j.contains("type")) LoadData(p);
        else LoadTemplate(p);
      } catch (const AssetError& e) {
        faults.push_back(e);
      }
    }
  return faults;
}

// Frees all templates and data assets, so pointers obtained earlier must not be used afterwards.
// The content folder and the registered checks stay. Templates go before the data their components
// may point to.
void Reset() {
  State& s = S();
  s.indexLoaded = false;
  s.lists.clear();
  s.loadedTemplates.clear();
  s.templates.reset();
  s.loadedData.clear();
  s.dataOrder.clear();
  s.loading.clear();
  ++s.generation;
}

uint64_t Generation() { return S().generation; }

}  // namespace Assets
}  // namespace eng
