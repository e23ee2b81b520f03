#pragma once
// Each behaviour class lists its public fields and operations in one small
// table, so that scripts, the transcript, buttons and the inspector reach them
// by name. Nothing else goes through names.
//
//   const engine::ClassInfo& Door::class_info() const {
//     static const auto info = engine::ClassInfoBuilder<Door>("Door")
//         .field("speed", &Door::speed)
//         .op("Open", &Door::Open)
//         .build();
//     return info;
//   }

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/core/counted.hpp"
#include "platform/engine/core/field_value.hpp"
#include "platform/engine/core/scene_object.hpp"

namespace engine {

class Behaviour;
class Component;

// Maps an object id of a copied hierarchy to its copy; returns the id itself
// when the reference points outside the copied hierarchy.
using RemapFn = std::function<ObjectId(ObjectId)>;

struct FieldInfo {
  std::string_view name;
  std::function<FieldValue(const Behaviour&)> get;
  // Sets from a script value; false when the type does not fit (lists and
  // references cannot be set by value).
  std::function<bool(Behaviour&, const FieldValue&)> set;
  std::function<void(Behaviour&, const RemapFn&)> remap;  // empty for plain values
  // Working state: scripts and the inspector read it, nothing from outside sets it.
  bool is_private = false;
};

struct OperationInfo {
  enum class Arg { None, Int, Float };
  std::string_view name;
  Arg arg = Arg::None;
  std::function<void(Behaviour&, double)> invoke;
};

struct ClassInfo {
  std::string_view name;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  std::function<std::unique_ptr<Component>(const Behaviour&)> clone;

  const FieldInfo* field(std::string_view n) const {
    for (const auto& f : fields)
      if (f.name == n) return &f;
    return nullptr;
  }
  const OperationInfo* operation(std::string_view n) const {
    for (const auto& o : operations)
      if (o.name == n) return &o;
    return nullptr;
  }
};

namespace detail {

template <class T>
struct is_handle : std::false_type {};
template <class T>
struct is_handle<Handle<T>> : std::true_type {};
template <class T>
struct is_shared : std::false_type {};
template <class T>
struct is_shared<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct is_counted : std::false_type {};
template <class T>
struct is_counted<Counted<T>> : std::true_type {};
template <class T>
struct is_vector : std::false_type {};
template <class T, class A>
struct is_vector<std::vector<T, A>> : std::true_type {};

template <class T>
ObjectRef object_of(const Handle<T>& h) {
  if constexpr (std::is_same_v<T, SceneObject>) {
    return h;
  } else {
    T* p = h.get();
    return p != nullptr ? p->scene_object_handle() : ObjectRef();
  }
}

template <class M>
FieldValue to_value(const M& m) {
  if constexpr (is_counted<M>::value)
    return to_value(m.value());  // reads as the value it holds
  else if constexpr (std::is_same_v<M, bool>)
    return m;
  else if constexpr (std::is_enum_v<M>)
    return static_cast<std::int32_t>(m);
  else if constexpr (std::is_integral_v<M>)
    return static_cast<std::int32_t>(m);
  else if constexpr (std::is_same_v<M, float>)
    return m;
  else if constexpr (std::is_same_v<M, double>)
    return m;
  else if constexpr (std::is_same_v<M, std::string>)
    return m;
  else if constexpr (std::is_same_v<M, glm::vec3>)
    return m;
  else if constexpr (std::is_same_v<M, glm::vec2>)
    return glm::vec3(m.x, m.y, 0.f);  // a 2-vector reads as (x, y, 0)
  else if constexpr (std::is_same_v<M, glm::vec4>)
    return std::vector<float>{m.x, m.y, m.z, m.w};  // a colour reads as r, g, b, a
  else if constexpr (std::is_same_v<M, glm::quat>)
    return std::vector<float>{m.x, m.y, m.z, m.w};  // a rotation reads as x, y, z, w
  else if constexpr (is_handle<M>::value)
    return object_of(m);
  else if constexpr (is_shared<M>::value && requires { m->name(); })
    return m ? std::string(m->name()) : std::string();  // a shared asset reads as its name
  else if constexpr (requires {
                       m.object;
                       m.collider;
                     })
    return object_of(m.object);  // a query hit reads as the object it hit
  else if constexpr (is_vector<M>::value) {
    using E = typename M::value_type;
    if constexpr (is_shared<E>::value && requires(const E& e) { e->name(); }) {
      std::vector<std::string> out;
      out.reserve(m.size());
      for (const auto& e : m) out.push_back(e ? std::string(e->name()) : std::string());
      return out;
    } else if constexpr (requires(const E& e) {
                           e.object;
                           e.collider;
                         }) {
      std::vector<ObjectRef> out;
      out.reserve(m.size());
      for (const auto& e : m) out.push_back(object_of(e.object));
      return out;
    } else if constexpr (is_handle<E>::value) {
      std::vector<ObjectRef> out;
      out.reserve(m.size());
      for (const auto& h : m) out.push_back(object_of(h));
      return out;
    } else if constexpr (std::is_same_v<E, std::string>) {
      return m;
    } else if constexpr (std::is_same_v<E, float>) {
      return m;
    } else if constexpr (std::is_integral_v<E>) {
      return std::vector<std::int32_t>(m.begin(), m.end());
    } else {
      return std::monostate{};
    }
  } else {
    return std::monostate{};
  }
}

inline bool as_double(const FieldValue& v, double& out) {
  if (auto* b = std::get_if<bool>(&v)) return out = *b ? 1.0 : 0.0, true;
  if (auto* i = std::get_if<std::int32_t>(&v)) return out = *i, true;
  if (auto* f = std::get_if<float>(&v)) return out = *f, true;
  if (auto* d = std::get_if<double>(&v)) return out = *d, true;
  return false;
}

template <class M>
bool from_value(M& m, const FieldValue& v) {
  double d = 0;
  if constexpr (is_counted<M>::value) {
    auto value = m.value();  // written whole, so that the change is counted
    if (!from_value(value, v)) return false;
    m = value;
    return true;
  } else if constexpr (std::is_same_v<M, bool>) {
    if (!as_double(v, d)) return false;
    m = d != 0.0;
    return true;
  } else if constexpr (std::is_enum_v<M> || std::is_integral_v<M>) {
    if (!as_double(v, d)) return false;
    m = static_cast<M>(static_cast<long long>(d));
    return true;
  } else if constexpr (std::is_floating_point_v<M>) {
    if (!as_double(v, d)) return false;
    m = static_cast<M>(d);
    return true;
  } else if constexpr (std::is_same_v<M, std::string>) {
    auto* s = std::get_if<std::string>(&v);
    if (s == nullptr) return false;
    m = *s;
    return true;
  } else if constexpr (std::is_same_v<M, glm::vec3>) {
    auto* p = std::get_if<glm::vec3>(&v);
    if (p == nullptr) return false;
    m = *p;
    return true;
  } else if constexpr (std::is_same_v<M, glm::vec2>) {
    auto* p = std::get_if<glm::vec3>(&v);
    if (p == nullptr) return false;
    m = glm::vec2(p->x, p->y);
    return true;
  } else {
    return false;
  }
}

template <class M>
void remap_member(M& m, const RemapFn& fn) {
  if constexpr (is_handle<M>::value) {
    if (!m.empty()) m.rebind(m.world(), fn(m.id()));
  } else if constexpr (is_vector<M>::value) {
    if constexpr (is_handle<typename M::value_type>::value)
      for (auto& h : m)
        if (!h.empty()) h.rebind(h.world(), fn(h.id()));
  }
}

template <class M>
constexpr bool has_refs() {
  if constexpr (is_handle<M>::value)
    return true;
  else if constexpr (is_vector<M>::value)
    return is_handle<typename M::value_type>::value;
  else
    return false;
}

}  // namespace detail

template <class T>
class ClassInfoBuilder {
 public:
  explicit ClassInfoBuilder(std::string_view name) { info_.name = name; }

  template <class M>
  ClassInfoBuilder& field(std::string_view name, M T::*member) {
    FieldInfo f;
    f.name = name;
    f.get = [member](const Behaviour& b) {
      return detail::to_value(static_cast<const T&>(b).*member);
    };
    f.set = [member](Behaviour& b, const FieldValue& v) {
      return detail::from_value(static_cast<T&>(b).*member, v);
    };
    if constexpr (detail::has_refs<M>())
      f.remap = [member](Behaviour& b, const RemapFn& fn) {
        detail::remap_member(static_cast<T&>(b).*member, fn);
      };
    info_.fields.push_back(std::move(f));
    return *this;
  }
  // Working state: readable by name (scripts' conditions, the transcript, the
  // inspector) but never settable.
  template <class M>
  ClassInfoBuilder& state(std::string_view name, M T::*member) {
    field(name, member);
    info_.fields.back().set = [](Behaviour&, const FieldValue&) { return false; };
    info_.fields.back().is_private = true;
    return *this;
  }
  // Static fields (a class's one instance, say) are readable but not settable.
  template <class M>
  ClassInfoBuilder& static_field(std::string_view name, M* member) {
    FieldInfo f;
    f.name = name;
    f.get = [member](const Behaviour&) { return detail::to_value(*member); };
    f.set = [](Behaviour&, const FieldValue&) { return false; };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  ClassInfoBuilder& op(std::string_view name, void (T::*fn)()) {
    info_.operations.push_back({name, OperationInfo::Arg::None,
                                [fn](Behaviour& b, double) { (static_cast<T&>(b).*fn)(); }});
    return *this;
  }
  ClassInfoBuilder& op(std::string_view name, void (T::*fn)(std::int32_t)) {
    info_.operations.push_back({name, OperationInfo::Arg::Int, [fn](Behaviour& b, double a) {
                                  (static_cast<T&>(b).*fn)(static_cast<std::int32_t>(a));
                                }});
    return *this;
  }
  ClassInfoBuilder& op(std::string_view name, void (T::*fn)(float)) {
    info_.operations.push_back({name, OperationInfo::Arg::Float, [fn](Behaviour& b, double a) {
                                  (static_cast<T&>(b).*fn)(static_cast<float>(a));
                                }});
    return *this;
  }

  ClassInfo build() {
    info_.clone = [](const Behaviour& b) -> std::unique_ptr<Component> {
      return std::make_unique<T>(static_cast<const T&>(b));
    };
    return std::move(info_);
  }

 private:
  ClassInfo info_;
};

}  // namespace engine
