#pragma once
// One visitor out of several lambdas, for std::visit over the script's and the record's
// variants: Overloaded{[](const A&) {...}, [](const B&) {...}}.

namespace sim {

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace sim
