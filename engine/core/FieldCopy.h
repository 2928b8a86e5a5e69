#pragma once
// Copies a record into another of its type through its Fields() list: the way
// Scene::Instantiate copies a template's components.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Fields.h"

namespace eng {

class FieldCopier {
 public:
  // Carries every Authored field of `from` into `to`, in the order the list visits them:
  // values, lists (sized as in `from` first), nested records, enums, and references as
  // they point (Scene::Instantiate remaps them afterwards). Runtime fields keep what `to`
  // holds. False, with `fault()` saying where, when the two walks part (a list that
  // visits according to something it does not copy); the fields before that are copied.
  template <class T>
  bool Copy(T& from, T& to) {
    values_.clear();
    Reader reader(values_);
    from.Fields(reader);
    Writer writer(values_);
    to.Fields(writer);
    fault_ = writer.Finish();
    return fault_.empty();
  }
  const std::string& fault() const { return fault_; }

 private:
  struct Open {
    size_t size;  // a list's length; 0 for a record
    bool list;
  };
  struct Close {};
  // Plain values are kept by value (an enum or an unsigned is visited through a temporary);
  // the rest are read where they lie in `from`.
  using Value = std::variant<bool, int, int64_t, float, double, Vec2, Vec3, Color, LayerMask, const std::string*,
                             const AnimationCurve*, const RefBase*, const AssetRefBase*, Open, Close>;
  struct Entry {
    const char* name;
    Value value;
  };

  class Reader final : public FieldVisitor {
   public:
    explicit Reader(std::vector<Entry>& out) : out_(out) {}
    bool VisitsRuntimeFields() const override { return false; }
    void Visit(const char* n, bool& v) override { out_.push_back({n, v}); }
    void Visit(const char* n, int& v) override { out_.push_back({n, v}); }
    void Visit(const char* n, int64_t& v) override { out_.push_back({n, v}); }
    void Visit(const char* n, float& v) override { out_.push_back({n, v}); }
    void Visit(const char* n, double& v) override { out_.push_back({n, v}); }
    void Visit(const char* n, std::string& v) override { out_.push_back({n, &v}); }
    void Visit(const char* n, Vec2& v) override { out_.push_back({n, v}); }
    void Visit(const char* n, Vec3& v) override { out_.push_back({n, v}); }
    void Visit(const char* n, Color& v) override { out_.push_back({n, v}); }
    void Visit(const char* n, LayerMask& v) override { out_.push_back({n, v}); }
    void Visit(const char* n, AnimationCurve& v) override { out_.push_back({n, &v}); }
    void Visit(const char* n, RefBase& v) override { out_.push_back({n, &v}); }
    void Visit(const char* n, AssetRefBase& v) override { out_.push_back({n, &v}); }
    bool BeginStruct(const char* n) override;
    void EndStruct() override;
    bool BeginArray(const char* n, size_t& size) override;
    void EndArray() override;

   private:
    std::vector<Entry>& out_;
  };

  class Writer final : public FieldVisitor {
   public:
    explicit Writer(const std::vector<Entry>& in) : in_(in) {}
    bool VisitsRuntimeFields() const override { return false; }
    void Visit(const char* n, bool& v) override { Assign(n, v); }
    void Visit(const char* n, int& v) override { Assign(n, v); }
    void Visit(const char* n, int64_t& v) override { Assign(n, v); }
    void Visit(const char* n, float& v) override { Assign(n, v); }
    void Visit(const char* n, double& v) override { Assign(n, v); }
    void Visit(const char* n, std::string& v) override;
    void Visit(const char* n, Vec2& v) override { Assign(n, v); }
    void Visit(const char* n, Vec3& v) override { Assign(n, v); }
    void Visit(const char* n, Color& v) override { Assign(n, v); }
    void Visit(const char* n, LayerMask& v) override { Assign(n, v); }
    void Visit(const char* n, AnimationCurve& v) override;
    void Visit(const char* n, RefBase& v) override;
    void Visit(const char* n, AssetRefBase& v) override;
    bool BeginStruct(const char* n) override;
    void EndStruct() override;
    bool BeginArray(const char* n, size_t& size) override;
    void EndArray() override;
    // The fault, or empty when both walks visited the same fields.
    std::string Finish();

   private:
    // The next entry, when it has this name and kind; else the copy stops here.
    template <class V>
    const V* Take(const char* name);
    template <class V>
    void Assign(const char* name, V& v) {
      if (const V* x = Take<V>(name)) v = *x;
    }
    const std::vector<Entry>& in_;
    size_t next_ = 0;
    std::string fault_;
  };

  std::vector<Entry> values_;
  std::string fault_;
};

}  // namespace eng
