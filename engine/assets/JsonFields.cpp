/*
 * Moves values between JSON and records that describe their members to a field visitor. The reader
 * keeps a stack of open JSON nodes: a record's visit calls look up values in the top frame, and
 * opening a struct or array pushes another. Bad input is collected as faults with a JSON path
 * rather than thrown, so one read can report several. Names asked for are remembered per frame,
 * which lets closing a struct, or finishing the root, report leftover keys. The writer mirrors
 * this with a stack of partly built values, each folded into its parent when it closes. Begin and
 * end calls must therefore pair up.
 */
#include "engine/assets/JsonFields.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Layers.h"
#include "engine/core/Object.h"

namespace eng {

using nlohmann::json;

namespace {
// The wording carries its article because it is appended to "found " in fault messages. Once the
// other kinds are ruled out, what remains is reported as an object.
std::string TypeOf(const json& j) {
  if (j.is_null()) return "null";
  if (j.is_boolean()) return "a boolean";
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a string";
  if (j.is_array()) return "a list";
  return "an object";
}
// Finiteness is tested after narrowing to float, so a number that is fine as a double, such as
// 1e39, is still refused when it becomes infinity.
bool ReadFloat(const json& j, float& out) {
  if (!j.is_number()) return false;
  out = j.get<float>();
  return std::isfinite(out);
}
}  // namespace

// Frames hold pointers into the caller's document, not copies, so that document must outlive the
// reader and stay unmodified while it is read.
JsonReader::JsonReader(const json& object, std::string basePath) {
  stack_.push_back({&object, std::move(basePath), {}, 0});
}

void JsonReader::Fault(const std::string& path, const std::string& what) { faults_.push_back({path, what}); }

// Finds the next value to read and builds its path for fault messages. Inside an array the name is
// ignored and each call consumes one element, so the second call under "/points" yields
// "/points/1"; past the end it returns null. Inside an object a null name finds nothing.
const json* JsonReader::Value(const char* name, std::string& path) {
  Frame& f = stack_.back();
  if (f.node->is_array()) {
    size_t i = f.index++;
    path = f.path + "/" + std::to_string(i);
    return i < f.node->size() ? &(*f.node)[i] : nullptr;
  }
  if (!name) return nullptr;
  path = f.path + "/" + name;
  // Recorded before the lookup, so a key counts as known because the record asked for it, whatever
  // the type or validity of its value.
  f.seen.push_back(name);
  if (!f.node->is_object()) return nullptr;
  auto it = f.node->find(name);
  return it == f.node->end() ? nullptr : &*it;
}

void JsonReader::CheckUnknown(const Frame& f) {
  if (!f.node->is_object()) return;
  for (auto it = f.node->begin(); it != f.node->end(); ++it) {
    const std::string& key = it.key();
    if (std::find(f.seen.begin(), f.seen.end(), key) != f.seen.end()) continue;
    // Reserved keys are excused only while the root is the sole frame. The same key inside a
    // nested struct is still reported.
    if (stack_.size() == 1 && std::find(reservedKeys.begin(), reservedKeys.end(), key) != reservedKeys.end()) continue;
    if (!key.empty() && key[0] == '_') continue;  // "_comment" and the like
    Fault(f.path + "/" + key, "unknown field");
  }
}

// The root has no EndStruct call to trigger its leftover-key check, so this does it. It has to run
// after the record has visited its fields, or unread keys would be reported as unknown.
void JsonReader::FinishTop() {
  if (!stack_.empty()) CheckUnknown(stack_.front());
}

void JsonReader::Visit(const char* name, bool& v) {
  std::string p;
  const json* j = Value(name, p);
  if (!j) return;
  if (!j->is_boolean()) return Fault(p, "expected true or false, found " + TypeOf(*j));
  v = j->get<bool>();
}

void JsonReader::Visit(const char* name, int& v) {
  std::string p;
  const json* j = Value(name, p);
  if (!j) return;
  // Tests how the number is stored, not its value: 3.0 is held as floating point and is refused,
  // while 3 is accepted.
  if (!j->is_number_integer()) return Fault(p, "expected a whole number, found " + TypeOf(*j));
  int64_t x = j->get<int64_t>();
  // The unsigned test is needed because a huge value wraps when read as int64_t:
  // 18446744073709551615 becomes -1, which would pass the range test alone.
  if ((j->is_number_unsigned() && j->get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)) || x < INT32_MIN ||
      x > INT32_MAX)
    return Fault(p, "number out of range");
  v = static_cast<int>(x);
}

void JsonReader::Visit(const char* name, int64_t& v) {
  std::string p;
  const json* j = Value(name, p);
  if (!j) return;
  if (!j->is_number_integer()) return Fault(p, "expected a whole number, found " + TypeOf(*j));
  if (j->is_number_unsigned() && j->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
    return Fault(p, "number out of range");
  v = j->get<int64_t>();
}

void JsonReader::Visit(const char* name, float& v) {
  std::string p;
  const json* j = Value(name, p);
  if (!j) return;
  if (!ReadFloat(*j, v)) return Fault(p, j->is_number() ? "number out of range" : "expected a number, found " + TypeOf(*j));
}

void JsonReader::Visit(const char* name, double& v) {
  std::string p;
  const json* j = Value(name, p);
  if (!j) return;
  if (!j->is_number()) return Fault(p, "expected a number, found " + TypeOf(*j));
  v = j->get<double>();
}

void JsonReader::Visit(const char* name, std::string& v) {
  std::string p;
  const json* j = Value(name, p);
  if (!j) return;
  if (!j->is_string()) return Fault(p, "expected a string, found " + TypeOf(*j));
  v = j->get<std::string>();
}

void JsonReader::Visit(const char* name, Vec2& v) {
  std::string p;
  const json* j = Value(name, p);
  if (!j) return;
  if (j->is_array() && j->size() == 2 && ReadFloat((*j)[0], v.x) && ReadFloat((*j)[1], v.y)) return;
  Fault(p, "expected [x, y]");
}

void JsonReader::Visit(const char* name, Vec3& v) {
  std::string p;
  const json* j = Value(name, p);
  if (!j) return;
  if (j->is_array() && (j->size() == 2 || j->size() == 3) && ReadFloat((*j)[0], v.x) && ReadFloat((*j)[1], v.y)) {
    // With two elements z is left as it was, so [4, 5] changes only x and y.
    if (j->size() == 3 && !ReadFloat((*j)[2], v.z)) return Fault(p, "expected [x, y] or [x, y, z]");
    return;
  }
  Fault(p, "expected [x, y] or [x, y, z]");
}

void JsonReader::Visit(const char* name, Color& v) {
  std::string p;
  const json* j = Value(name, p);
  if (!j) return;
  if (j->is_string()) {
    if (!Color::FromHex(j->get<std::string>().c_str(), v)) Fault(p, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return;
  }
  if (j->is_array() && (j->size() == 3 || j->size() == 4)) {
    // Alpha starts at 1, so a three-channel list gives an opaque colour. Channels gather here
    // first, leaving the target untouched if one of them cannot be read.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j->size(); ++i)
      if (!ReadFloat((*j)[i], c[i])) return Fault(p, "expected colour channels from 0 to 1");
    v = {c[0], c[1], c[2], c[3]};
    return;
  }
  Fault(p, "expected a colour \"#RRGGBB\" or [r, g, b, a]");
}

void JsonReader::Visit(const char* name, LayerMask& v) {
  std::string p;
  const json* j = Value(name, p);
  if (!j) return;
  if (j->is_number_integer()) {
    int64_t bits = j->get<int64_t>();
    // Unsigned values too big for int64_t wrap to negative numbers here, so the test against zero
    // refuses them too.
    if (bits < 0 || bits > static_cast<int64_t>(UINT32_MAX)) return Fault(p, "number out of range");
    v.value = static_cast<uint32_t>(bits);
    return;
  }
  if (!j->is_array()) return Fault(p, "expected a list of layer names");
  // Built aside and assigned at the end, so an unknown name leaves the old mask in place. Each
  // name sets the bit of its layer index: layers 0 and 3 add 1 and 8, giving 9. Repeating a name
  // changes nothing.
  LayerMask m;
  for (size_t i = 0; i < j->size(); ++i) {
    const json& e = (*j)[i];
    int layer = e.is_string() ? Layers::NameToLayer(e.get<std::string>()) : -1;
    if (layer < 0) return Fault(p + "/" + std::to_string(i), "unknown layer " + e.dump());
    m.value |= 1u << layer;
  }
  v = m;
}

void JsonReader::Visit(const char* name, AnimationCurve& v) {
  std::string p;
  const json* j = Value(name, p);
  if (!j) return;
  if (j->is_number()) {
    float constant = 0;
    if (!ReadFloat(*j, constant)) return Fault(p, "number out of range");
    v = AnimationCurve::Constant(constant);
    return;
  }
  // Accepts both a bare list of keys and an object holding that list under "keys". A plain number
  // was already handled above as a constant curve.
  const json* keys = j->is_object() && j->contains("keys") ? &(*j)["keys"] : j;
  if (!keys->is_array()) return Fault(p, "expected a curve: a list of [time, value, inTangent, outTangent]");
  std::vector<Keyframe> out;
  for (size_t i = 0; i < keys->size(); ++i) {
    const json& k = (*keys)[i];
    Keyframe f;
    bool ok = k.is_array() && k.size() >= 2 && k.size() <= 4 && ReadFloat(k[0], f.time) && ReadFloat(k[1], f.value);
    if (ok && k.size() >= 3) ok = ReadFloat(k[2], f.inTangent);
    if (ok && k.size() == 4) ok = ReadFloat(k[3], f.outTangent);
    // A three-number key uses its one tangent on both sides: [0, 1, 2] gets in and out tangents of
    // 2. A two-number key keeps the Keyframe defaults.
    if (ok && k.size() == 3) f.outTangent = f.inTangent;
    if (!ok) return Fault(p + "/" + std::to_string(i), "expected a key [time, value, inTangent, outTangent]");
    // Equal times are allowed; only a step backwards is a fault. The curve is replaced after the
    // whole list passes, so a bad key leaves the old keys in place.
    if (!out.empty() && f.time < out.back().time) return Fault(p + "/" + std::to_string(i), "keys must be in time order");
    out.push_back(f);
  }
  v.keys = std::move(out);
}

void JsonReader::Visit(const char* name, RefBase& v) {
  std::string p;
  const json* j = Value(name, p);
  if (!j) return;
  // An explicit null clears the reference, whereas a missing key leaves it as it was.
  if (j->is_null()) { v.Clear(); return; }
  if (!j->is_string()) return Fault(p, "expected a reference (a path string), found " + TypeOf(*j));
  if (!onRef) return Fault(p, "references are not allowed here");
  onRef(j->get<std::string>(), v, p);
}

void JsonReader::Visit(const char* name, AssetRefBase& v) {
  std::string p;
  const json* j = Value(name, p);
  if (!j) return;
  if (j->is_null()) { v.AssignAsset(nullptr); return; }
  if (!j->is_string()) return Fault(p, "expected an asset reference \"@path\", found " + TypeOf(*j));
  if (!onAssetRef) return Fault(p, "asset references are not allowed here");
  onAssetRef(j->get<std::string>(), v, p);
}

void JsonReader::VisitEnum(const char* name, int& v, const char* const* names, int count) {
  std::string p;
  const json* j = Value(name, p);
  if (!j) return;
  if (j->is_number_integer()) {
    int64_t x = j->get<int64_t>();
    bool unsignedHuge = j->is_number_unsigned() && j->get<uint64_t>() > static_cast<uint64_t>(INT32_MAX);
    // With names, the number must index the table: for a count of 3, 0 to 2 pass and 3 is a fault.
    // Without names, the whole int range is accepted.
    if (unsignedHuge || x < (names ? 0 : INT32_MIN) || x > (names ? count - 1 : INT32_MAX))
      return Fault(p, "value out of range");
    v = static_cast<int>(x);
    return;
  }
  if (j->is_string() && names) {
    std::string s = j->get<std::string>();
    for (int i = 0; i < count; ++i)
      if (s == names[i]) { v = i; return; }
    return Fault(p, "unknown value \"" + s + "\"");
  }
  Fault(p, names ? "expected one of the names or a number" : "expected a whole number");
}

// Returns true only when a frame was pushed. After false, EndStruct must not be called, since it
// would pop the enclosing frame.
bool JsonReader::BeginStruct(const char* name) {
  std::string p;
  const json* j = Value(name, p);
  if (!j) return false;
  if (!j->is_object()) {
    Fault(p, "expected an object, found " + TypeOf(*j));
    return false;
  }
  stack_.push_back({j, p, {}, 0});
  return true;
}

void JsonReader::EndStruct() {
  // Must run before the pop, while the frame and its list of seen keys still exist.
  CheckUnknown(stack_.back());
  stack_.pop_back();
}

// Sets the size only on success. Elements are then taken in order by the visits that follow,
// including nested BeginStruct and BeginArray calls.
bool JsonReader::BeginArray(const char* name, size_t& size) {
  std::string p;
  const json* j = Value(name, p);
  if (!j) return false;
  if (!j->is_array()) {
    Fault(p, "expected a list, found " + TypeOf(*j));
    return false;
  }
  size = j->size();
  stack_.push_back({j, p, {}, 0});
  return true;
}

// Array elements have no keys, so there is no unknown-key check to make here.
void JsonReader::EndArray() { stack_.pop_back(); }

// ---------------------------------------------------------------- writer

JsonWriter::JsonWriter() { stack_.push_back({"", json::object()}); }

// Adds a value to the innermost open container: appended in an array, where the name is unused, or
// stored by name in an object, where a null name drops it.
void JsonWriter::Put(const char* name, json value) {
  json& top = stack_.back().second;
  if (top.is_array()) top.push_back(std::move(value));
  else if (name) top[name] = std::move(value);
  // The public result is refreshed only by writes to the root, so a nested struct shows up in it
  // once its outermost container has closed.
  if (stack_.size() == 1) result = stack_.front().second;
}

void JsonWriter::Visit(const char* name, LayerMask& v) {
  json names = json::array();
  for (int i = 0; i < 32; ++i)
    if (v.Contains(i)) {
      std::string n = Layers::LayerToName(i);
      names.push_back(n.empty() ? json(i) : json(n));
    }
  Put(name, names);
}

void JsonWriter::Visit(const char* name, AnimationCurve& v) {
  json keys = json::array();
  for (auto& k : v.keys) keys.push_back(json::array({k.time, k.value, k.inTangent, k.outTangent}));
  Put(name, keys);
}

void JsonWriter::Visit(const char* name, RefBase& v) {
  Object* o = v.TargetObject();
  // A reference without a target is written as null, which the reader takes as a request to clear
  // it.
  Put(name, o ? json(o->name) : json(nullptr));
}

void JsonWriter::VisitEnum(const char* name, int& v, const char* const* names, int count) {
  // A value outside the name table is written as its number, which also keeps the lookup within
  // bounds.
  Put(name, names && v >= 0 && v < count ? json(names[v]) : json(v));
}

bool JsonWriter::BeginStruct(const char* name) {
  stack_.push_back({name ? name : "", json::object()});
  return true;
}
void JsonWriter::EndStruct() {
  // Moved out before the pop so that Put then sees the parent on top and attaches the finished
  // value there.
  auto [n, v] = std::move(stack_.back());
  stack_.pop_back();
  Put(n.empty() ? nullptr : n.c_str(), std::move(v));
}
bool JsonWriter::BeginArray(const char* name, size_t&) {
  stack_.push_back({name ? name : "", json::array()});
  return true;
}
// Closing is the same for both kinds, because the frame already holds either an object or an
// array.
void JsonWriter::EndArray() { EndStruct(); }

}  // namespace eng
