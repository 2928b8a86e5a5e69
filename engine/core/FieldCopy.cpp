/*
 * Flattens one record's field walk into a list of entries, then plays that list back into a second
 * record's walk. Reader appends an entry for each field and for each opening and closing of a
 * record or list. Writer takes them in the same order, and the first difference in name or kind
 * sets a fault. From then on Take returns null, so the remaining fields keep their values.
 */
#include "engine/core/FieldCopy.h"

#include <cstring>

namespace eng {

bool FieldCopier::Reader::BeginStruct(const char* n) {
  out_.push_back({n, Open{0, false}});
  return true;
}
void FieldCopier::Reader::EndStruct() { out_.push_back({nullptr, Close{}}); }
bool FieldCopier::Reader::BeginArray(const char* n, size_t& size) {
  out_.push_back({n, Open{size, true}});
  return true;
}
void FieldCopier::Reader::EndArray() { out_.push_back({nullptr, Close{}}); }

template <class V>
const V* FieldCopier::Writer::Take(const char* name) {
  if (!fault_.empty()) return nullptr;
  const Entry* e = next_ < in_.size() ? &in_[next_] : nullptr;
  // List elements have null names, which the pointer comparison matches; strcmp handles equal
  // names stored at different addresses.
  const bool sameName = e && (e->name == name || (e->name && name && std::strcmp(e->name, name) == 0));
  const V* v = sameName ? std::get_if<V>(&e->value) : nullptr;
  if (!v) {
    const char* at = name ? name : "(an element)";
    fault_ = e ? std::string("the copy visits ") + at + " where the template visits " + (e->name ? e->name : "(an element)")
               : std::string("the copy visits ") + at + " after the template's last field";
    return nullptr;
  }
  // Only a match moves on, so after a fault next_ still points at the entry that differed.
  ++next_;
  return v;
}

void FieldCopier::Writer::Visit(const char* n, std::string& v) {
  // The entry holds a pointer into the source, hence the double dereference; the source must stay
  // unchanged until the copy ends.
  if (auto* x = Take<const std::string*>(n)) v = **x;
}
void FieldCopier::Writer::Visit(const char* n, AnimationCurve& v) {
  if (auto* x = Take<const AnimationCurve*>(n)) v = **x;
}
void FieldCopier::Writer::Visit(const char* n, RefBase& v) {
  const RefBase* const* x = Take<const RefBase*>(n);
  if (!x) return;
  const RefBase& from = **x;
  if (from.IsComponentRef()) v.AssignComponent(from.TargetComponent());
  else v.AssignObject(from.TargetObject());
}
void FieldCopier::Writer::Visit(const char* n, AssetRefBase& v) {
  if (auto* x = Take<const AssetRefBase*>(n)) v.AssignAsset((*x)->TargetAsset());
}

bool FieldCopier::Writer::BeginStruct(const char* n) {
  const Open* o = Take<Open>(n);
  // Records and lists both open with Open, so Take cannot tell them apart and the list flag is
  // checked here.
  if (o && o->list) fault_ = std::string("the copy visits ") + (n ? n : "(an element)") + " as a record, the template as a list";
  return o && fault_.empty();
}
void FieldCopier::Writer::EndStruct() { Take<Close>(nullptr); }
bool FieldCopier::Writer::BeginArray(const char* n, size_t& size) {
  const Open* o = Take<Open>(n);
  if (o && !o->list) fault_ = std::string("the copy visits ") + (n ? n : "(an element)") + " as a list, the template as a record";
  if (!o || !fault_.empty()) return false;
  // FieldVisitor resizes the target's list to this before visiting elements: a source of 3 entries
  // makes a target of 1 grow to 3.
  size = o->size;
  return true;
}
void FieldCopier::Writer::EndArray() { Take<Close>(nullptr); }

std::string FieldCopier::Writer::Finish() {
  // Leftover entries mean the target's walk ended early, which no Take call could notice.
  if (fault_.empty() && next_ < in_.size())
    fault_ = std::string("the template visits ") + (in_[next_].name ? in_[next_].name : "(an element)") +
             " after the copy's last field";
  return fault_;
}

}  // namespace eng
