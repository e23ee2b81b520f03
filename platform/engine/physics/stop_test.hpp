#pragma once
// A caller's test that ends a ray's walk along its hits: true after a hit stops the walk there.

#include <concepts>
#include <type_traits>

namespace engine {

// Views the callable, does not own it: it must outlive the query it is handed to (a lambda
// written in the call does). Cheap to copy and never allocates.
template <class Hit>
class StopTest {
 public:
  template <class F>
  requires(!std::same_as<std::remove_cvref_t<F>, StopTest> &&
           std::is_invocable_r_v<bool, F&, const Hit&>)
      StopTest(F&& test)  // NOLINT(google-explicit-constructor): a lambda passes as one
      : test_(const_cast<void*>(static_cast<const void*>(&test))),
        call_([](void* t, const Hit& h) -> bool {
          return (*static_cast<std::remove_reference_t<F>*>(t))(h);
        }) {}

  bool operator()(const Hit& hit) const { return call_(test_, hit); }

 private:
  void* test_;
  bool (*call_)(void*, const Hit&);
};

}  // namespace engine
