#pragma once
// Ref<T>: a weak handle to a scene object or a component. It reads empty once the
// thing it points at is destroyed. Store a raw pointer only to something that dies
// with its holder; everything else is a Ref.
#include <memory>
#include <string>
#include <type_traits>

namespace eng {

class Object;
class Component;

// Shared by a thing and every Ref to it; cleared when the thing dies.
struct LifeToken {
  bool alive = true;
};

// The untyped face of a Ref, for the field visitor (loading, cloning, inspecting).
class RefBase {
 public:
  virtual ~RefBase() = default;
  virtual Object* TargetObject() const = 0;
  virtual Component* TargetComponent() const = 0;
  virtual bool IsComponentRef() const = 0;
  // Points the ref at `o` (for a component ref: at o's first component of the type).
  // Returns false when `o` has no such component.
  virtual bool AssignObject(Object* o) = 0;
  // Points a component ref at exactly `c`; false when `c` is not of the type.
  virtual bool AssignComponent(Component* c) = 0;
  virtual void Clear() = 0;
  virtual const char* TypeName() const = 0;
};

namespace detail {
std::shared_ptr<LifeToken> TokenOf(const Object* o);
std::shared_ptr<LifeToken> TokenOf(const Component* c);
Object* ObjectOf(Component* c);
Component* FindComponentOfType(Object* o, bool (*test)(Component*));
}  // namespace detail

template <class T>
class Ref final : public RefBase {
  static constexpr bool kIsObject = std::is_same_v<std::remove_const_t<T>, Object>;

 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Set(p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) {
    Set(o.get());
  }
  Ref(const Ref& o) = default;
  Ref& operator=(const Ref& o) = default;
  Ref& operator=(T* p) {
    Set(p);
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    Clear();
    return *this;
  }

  T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

  Object* TargetObject() const override {
    if constexpr (kIsObject) {
      return get();
    } else {
      return get() ? detail::ObjectOf(get()) : nullptr;
    }
  }
  Component* TargetComponent() const override {
    if constexpr (kIsObject) {
      return nullptr;
    } else {
      return get();
    }
  }
  bool IsComponentRef() const override { return !kIsObject; }
  bool AssignObject(Object* o) override {
    if (!o) { Clear(); return true; }
    if constexpr (kIsObject) {
      Set(o);
      return true;
    } else {
      Component* c = detail::FindComponentOfType(o, [](Component* x) { return dynamic_cast<T*>(x) != nullptr; });
      if (!c) return false;
      Set(dynamic_cast<T*>(c));
      return true;
    }
  }
  bool AssignComponent(Component* c) override {
    if constexpr (kIsObject) {
      return false;
    } else {
      if (!c) { Clear(); return true; }
      T* t = dynamic_cast<T*>(c);
      if (!t) return false;
      Set(t);
      return true;
    }
  }
  void Clear() override {
    ptr_ = nullptr;
    token_.reset();
  }
  const char* TypeName() const override { return kIsObject ? "Object" : typeid(T).name(); }

 private:
  void Set(T* p) {
    ptr_ = p;
    token_ = p ? detail::TokenOf(p) : nullptr;
  }
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

}  // namespace eng
