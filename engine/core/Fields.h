#pragma once
// One list of fields per component or record serves loading, cloning and inspecting:
//
//   void Fields(eng::FieldVisitor& v) override {
//     v("groundedCheckRadius", groundedCheckRadius);
//     v("worldLayers", worldLayers);
//     v("grounded", grounded, eng::FieldKind::Runtime);
//   }
//
// A field is Authored unless marked: content and whoever builds a template set it, and
// it is loaded, copied by Scene::Instantiate and remapped into the copy. A Runtime field
// is found or worked out while the game runs (a sibling looked up in Awake, a timer, a
// count): the loader, the copier and the remapper pass it by, so content cannot name it
// and a copy starts from its default; inspecting visitors (a writer, a report) see it.
// A list's entries and a record's fields share the mark of the list or record.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class Asset;

// The untyped face of an AssetRef<T> (a reference to a loaded data asset).
class AssetRefBase {
 public:
  virtual ~AssetRefBase() = default;
  virtual Asset* TargetAsset() const = 0;
  virtual bool AssignAsset(Asset* a) = 0;
};

// Optional names for an enum's values in content files: specialise EnumNames<E>.
template <class E>
struct EnumNames {
  static constexpr const char* const* names = nullptr;
  static constexpr int count = 0;
};

enum class FieldKind : uint8_t { Authored, Runtime };

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  // False for visitors that pass Runtime fields by (loading, copying, remapping).
  virtual bool VisitsRuntimeFields() const { return true; }

  // Every overload does nothing by default: a visitor handles only what it cares about.
  virtual void Visit(const char*, bool&) {}
  virtual void Visit(const char*, int&) {}
  virtual void Visit(const char*, int64_t&) {}
  virtual void Visit(const char*, float&) {}
  virtual void Visit(const char*, double&) {}
  virtual void Visit(const char*, std::string&) {}
  virtual void Visit(const char*, Vec2&) {}
  virtual void Visit(const char*, Vec3&) {}
  virtual void Visit(const char*, Color&) {}
  virtual void Visit(const char*, LayerMask&) {}
  virtual void Visit(const char*, AnimationCurve&) {}
  virtual void Visit(const char*, RefBase&) {}
  virtual void Visit(const char*, AssetRefBase&) {}
  virtual void VisitEnum(const char* name, int& v, const char* const* /*names*/, int /*count*/) { Visit(name, v); }
  // A nested record: false skips it (a reader with no such key).
  virtual bool BeginStruct(const char*) { return true; }
  virtual void EndStruct() {}
  // A list: the visitor may change `size` (a reader sets it); false skips the elements.
  virtual bool BeginArray(const char*, size_t& /*size*/) { return true; }
  virtual void EndArray() {}

  template <class T>
  void operator()(const char* name, T& value, FieldKind kind = FieldKind::Authored) {
    if (kind == FieldKind::Runtime && !VisitsRuntimeFields()) return;
    if constexpr (std::is_enum_v<T>) {
      int v = static_cast<int>(value);
      VisitEnum(name, v, EnumNames<T>::names, EnumNames<T>::count);
      value = static_cast<T>(v);
    } else if constexpr (std::is_same_v<T, unsigned> || std::is_same_v<T, uint32_t>) {
      int64_t v = value;
      Visit(name, v);
      value = static_cast<T>(v);
    } else if constexpr (std::is_base_of_v<RefBase, T> || std::is_base_of_v<AssetRefBase, T>) {
      Visit(name, static_cast<std::conditional_t<std::is_base_of_v<RefBase, T>, RefBase&, AssetRefBase&>>(value));
    } else if constexpr (requires(T& t) { t.Fields(*this); }) {
      if (BeginStruct(name)) {
        value.Fields(*this);
        EndStruct();
      }
    } else {
      Visit(name, value);
    }
  }

  template <class T>
  void operator()(const char* name, std::vector<T>& list, FieldKind kind = FieldKind::Authored) {
    if (kind == FieldKind::Runtime && !VisitsRuntimeFields()) return;
    size_t n = list.size();
    if (!BeginArray(name, n)) return;
    if (n != list.size()) list.resize(n);
    for (size_t i = 0; i < list.size(); ++i) {
      if constexpr (std::is_same_v<T, bool>) {
        bool b = list[i];
        (*this)(nullptr, b);
        list[i] = b;
      } else {
        (*this)(nullptr, list[i]);
      }
    }
    EndArray();
  }
};

}  // namespace eng
