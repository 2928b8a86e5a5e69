#pragma once
// Data assets: authored records that are not scene objects (curves, catalogues, season
// definitions). Each type lists its fields once and registers itself by name:
//   class CurveData : public eng::Asset { ... };   ENG_ASSET(CurveData)   // in the .cpp
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"

namespace eng {

class Asset {
 public:
  virtual ~Asset() = default;
  virtual void Fields(FieldVisitor&) {}
  // After loading, a chance to derive what the fields imply.
  virtual void OnLoaded() {}
  std::string name;  // file name without folder and ".json"
  std::string path;  // content path without ".json" ("curves/CurveData")
};

template <class T>
class AssetRef final : public AssetRefBase {
 public:
  AssetRef() = default;
  AssetRef(T* a) : ptr_(a) {}
  T* get() const { return ptr_; }
  T* operator->() const { return ptr_; }
  explicit operator bool() const { return ptr_ != nullptr; }
  Asset* TargetAsset() const override { return ptr_; }
  bool AssignAsset(Asset* a) override {
    if (!a) { ptr_ = nullptr; return true; }
    T* t = dynamic_cast<T*>(a);
    if (!t) return false;
    ptr_ = t;
    return true;
  }

 private:
  T* ptr_ = nullptr;  // assets live as long as the process
};

struct AssetType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Asset>()> create;
};

namespace AssetTypes {
void Register(AssetType t);
const AssetType* Find(const std::string& name);
}  // namespace AssetTypes

template <class T>
bool RegisterAsset(const char* name) {
  AssetTypes::Register({name, typeid(T), [] { return std::unique_ptr<Asset>(new T()); }});
  return true;
}

}  // namespace eng

#define ENG_ASSET(T) \
  [[maybe_unused]] static const bool ENG_CONCAT(kAssetRegistered_, __LINE__) = ::eng::RegisterAsset<T>(#T);
