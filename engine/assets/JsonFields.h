#pragma once
// Reading and writing records through their Fields() lists as JSON.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace eng {

struct AssetError;

struct FieldFault {
  std::string jsonPath;
  std::string fault;
};

// Fills a record from a JSON object. Missing keys keep their defaults; a wrong type, a
// bad value or an unknown key is a fault. References are handed to `onRef` (string
// value, the ref) so the caller resolves them once the whole file is read; with no
// handler a reference is a fault.
class JsonReader final : public FieldVisitor {
 public:
  using RefHandler = std::function<void(const std::string& value, RefBase& ref, const std::string& jsonPath)>;
  using AssetRefHandler = std::function<void(const std::string& value, AssetRefBase& ref, const std::string& jsonPath)>;

  JsonReader(const nlohmann::json& object, std::string basePath);
  // Content never sets what is found at run time: a key naming a Runtime field is unknown.
  bool VisitsRuntimeFields() const override { return false; }
  RefHandler onRef;
  AssetRefHandler onAssetRef;
  // Keys that belong to the caller, not to the record ("type").
  std::vector<std::string> reservedKeys;

  // Visits the record and checks for unknown keys; returns every fault found.
  template <class T>
  std::vector<FieldFault> Read(T& record) {
    record.Fields(*this);
    FinishTop();
    return faults_;
  }
  const std::vector<FieldFault>& faults() const { return faults_; }

  void Visit(const char* name, bool& v) override;
  void Visit(const char* name, int& v) override;
  void Visit(const char* name, int64_t& v) override;
  void Visit(const char* name, float& v) override;
  void Visit(const char* name, double& v) override;
  void Visit(const char* name, std::string& v) override;
  void Visit(const char* name, Vec2& v) override;
  void Visit(const char* name, Vec3& v) override;
  void Visit(const char* name, Color& v) override;
  void Visit(const char* name, LayerMask& v) override;
  void Visit(const char* name, AnimationCurve& v) override;
  void Visit(const char* name, RefBase& v) override;
  void Visit(const char* name, AssetRefBase& v) override;
  void VisitEnum(const char* name, int& v, const char* const* names, int count) override;
  bool BeginStruct(const char* name) override;
  void EndStruct() override;
  bool BeginArray(const char* name, size_t& size) override;
  void EndArray() override;

 private:
  struct Frame {
    const nlohmann::json* node;
    std::string path;
    std::vector<std::string> seen;  // keys read, for the unknown-key check
    size_t index = 0;               // next element, inside an array
  };
  // The value for `name` in the current frame (or the next array element); null if absent.
  const nlohmann::json* Value(const char* name, std::string& path);
  void Fault(const std::string& path, const std::string& what);
  void CheckUnknown(const Frame& f);
  void FinishTop();
  std::vector<Frame> stack_;
  std::vector<FieldFault> faults_;
};

// Writes a record's fields as JSON (references as their target's name).
class JsonWriter final : public FieldVisitor {
 public:
  nlohmann::json result = nlohmann::json::object();
  JsonWriter();
  void Visit(const char* name, bool& v) override { Put(name, v); }
  void Visit(const char* name, int& v) override { Put(name, v); }
  void Visit(const char* name, int64_t& v) override { Put(name, v); }
  void Visit(const char* name, float& v) override { Put(name, v); }
  void Visit(const char* name, double& v) override { Put(name, v); }
  void Visit(const char* name, std::string& v) override { Put(name, v); }
  void Visit(const char* name, Vec2& v) override { Put(name, nlohmann::json::array({v.x, v.y})); }
  void Visit(const char* name, Vec3& v) override { Put(name, nlohmann::json::array({v.x, v.y, v.z})); }
  void Visit(const char* name, Color& v) override { Put(name, nlohmann::json::array({v.r, v.g, v.b, v.a})); }
  void Visit(const char* name, LayerMask& v) override;
  void Visit(const char* name, AnimationCurve& v) override;
  void Visit(const char* name, RefBase& v) override;
  void VisitEnum(const char* name, int& v, const char* const* names, int count) override;
  bool BeginStruct(const char* name) override;
  void EndStruct() override;
  bool BeginArray(const char* name, size_t& size) override;
  void EndArray() override;

 private:
  void Put(const char* name, nlohmann::json value);
  std::vector<std::pair<std::string, nlohmann::json>> stack_;
};

template <class T>
nlohmann::json ToJson(T& record) {
  JsonWriter w;
  record.Fields(w);
  return w.result;
}

}  // namespace eng
