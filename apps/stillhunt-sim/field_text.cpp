/*
 * Compares values read from the world with script literals and prints them for messages. A literal
 * is matched by its own type first, and numbers of different types meet as doubles within one
 * shared tolerance. The describe overloads cover each kind of field value, including those that
 * never match a literal, so that a failed condition can still say what it saw. The default values
 * of stored keys are worked out here too.
 */
#include "apps/stillhunt-sim/field_text.hpp"

#include <fmt/format.h>

#include <cmath>

#include "apps/stillhunt-sim/script/lexer.hpp"
#include "apps/stillhunt-sim/script/overloaded.hpp"
#include "apps/stillhunt-sim/script/printer.hpp"
#include "game/common/progress_keys.hpp"
#include "platform/engine/core/scene_object.hpp"

namespace sim {
namespace {

// Tells a reference that was never set from one whose object is gone, since get() gives null for
// both.
std::string describe_ref(const engine::ObjectRef& ref) {
  const engine::SceneObject* g = ref.get();
  if (g == nullptr) return ref.empty() ? "none" : "a destroyed object";
  return quote_text(g->name());
}

// Applies the given printer to each entry; an empty list prints as [].
template <class T, class F>
std::string describe_list(const std::vector<T>& list, F&& one) {
  std::string out = "[";
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i > 0) out += ", ";
    out += one(list[i]);
  }
  return out + "]";
}

// Floats print at their own precision: 0.1f shows as 0.1, not as its double.
std::string float_text(float f) {
  return fmt::format("{}", f);
}

// Widens any single number or flag to double, a flag as 1 or 0. It returns false and leaves out
// untouched for texts, vectors, references and lists. The comma expressions assign first and then
// return true.
bool field_number(const engine::FieldValue& v, double& out) {
  if (const auto* b = std::get_if<bool>(&v)) return out = *b ? 1.0 : 0.0, true;
  if (const auto* i = std::get_if<std::int32_t>(&v)) return out = *i, true;
  if (const auto* f = std::get_if<float>(&v)) return out = *f, true;
  if (const auto* d = std::get_if<double>(&v)) return out = *d, true;
  return false;
}

}  // namespace

// The bound is inclusive, and a NaN on either side never matches. It is what lets the float 0.1,
// about 0.1000000015 as a double, match a script's 0.1.
bool numbers_match(double a, double b) {
  return std::fabs(a - b) <= kNumberTolerance;
}

// Point and text literals are settled first, each against its own field type only. What remains is
// a flag or a number, and both need a field that field_number can read.
bool field_matches(const engine::FieldValue& field, const Value& expected) {
  if (const auto* p = std::get_if<Point3>(&expected)) {
    const auto* v = std::get_if<glm::vec3>(&field);
    return v != nullptr && numbers_match(v->x, p->x) && numbers_match(v->y, p->y) &&
           numbers_match(v->z, p->z);
  }
  if (const auto* text = std::get_if<std::string>(&expected)) {
    const auto* s = std::get_if<std::string>(&field);
    return s != nullptr && *s == *text;
  }
  double have = 0;
  if (!field_number(field, have)) return false;
  if (const auto* flag = std::get_if<bool>(&expected)) {
    // A flag literal only fits a flag field; 1 and 0 are how numbers meet flags.
    const auto* b = std::get_if<bool>(&field);
    // So an int field holding 1 does not match true.
    return b != nullptr && *b == *flag;
  }
  const double want = std::get<double>(expected);
  // Flags meet numbers exactly, without the tolerance: a true flag matches 1, but neither 2 nor
  // 1.00005.
  if (std::holds_alternative<bool>(field)) return (want == 0.0 || want == 1.0) && have == want;
  return numbers_match(have, want);
}

bool field_passes(const engine::FieldValue& field, const Value& expected, Compare compare) {
  if (compare == Compare::equal) return field_matches(field, expected);
  double have = 0;
  const auto* want = std::get_if<double>(&expected);
  // Orders are for numbers: a flag, text or vector field never passes one.
  if (want == nullptr || std::holds_alternative<bool>(field) || !field_number(field, have))
    return false;
  switch (compare) {
    case Compare::less:
      return have < *want;
    case Compare::greater:
      return have > *want;
    case Compare::less_equal:
      return have <= *want + kNumberTolerance;
    case Compare::greater_equal:
      return have >= *want - kNumberTolerance;
    case Compare::equal:
      break;
  }
  return false;
}

// Points are narrowed to float, as vector fields hold floats. The other literals pass through with
// their own type, so a number arrives as a double whatever the field's type is.
engine::FieldValue to_field_value(const Value& value) {
  return std::visit(
      Overloaded{
          [](const Point3& p) {
            return engine::FieldValue(glm::vec3(static_cast<float>(p.x), static_cast<float>(p.y),
                                                static_cast<float>(p.z)));
          },
          [](const auto& v) { return engine::FieldValue(v); },
      },
      value);
}

std::string describe(glm::vec3 p) {
  return fmt::format("({}, {}, {})", float_text(p.x), float_text(p.y), float_text(p.z));
}

std::string describe(const engine::FieldValue& value) {
  return std::visit(
      Overloaded{
          [](std::monostate) { return std::string("a value scripts cannot read"); },
          [](bool b) { return std::string(b ? "true" : "false"); },
          [](std::int32_t i) { return fmt::format("{}", i); },
          [](float f) { return float_text(f); },
          [](double d) { return format_number(d); },
          [](const std::string& s) { return quote_text(s); },
          [](glm::vec3 p) { return describe(p); },
          [](const engine::ObjectRef& r) { return describe_ref(r); },
          [](const std::vector<engine::ObjectRef>& l) { return describe_list(l, describe_ref); },
          [](const std::vector<std::int32_t>& l) {
            return describe_list(l, [](std::int32_t i) { return fmt::format("{}", i); });
          },
          [](const std::vector<float>& l) { return describe_list(l, float_text); },
          [](const std::vector<std::string>& l) {
            return describe_list(l, [](const std::string& s) { return quote_text(s); });
          },
      },
      value);
}

// The progress table is asked first, so a key listed there gets its own default even if it begins
// with the ammunition prefix.
std::int32_t store_default(std::string_view key) {
  for (const game::KeyInfo& info : game::kKeys)
    if (info.text == key) return info.default_value;
  // Only the decimal form the game writes counts as a weapon's ammunition key.
  if (key.starts_with(game::kAmmoPrefix)) {
    const std::string_view digits = key.substr(game::kAmmoPrefix.size());
    // After the prefix, 0 and 12 are accepted, while 007, an empty rest and 1a are not and fall
    // through to 0.
    bool decimal = !digits.empty() && (digits == "0" || digits.front() != '0');
    for (const char c : digits) decimal = decimal && c >= '0' && c <= '9';
    if (decimal) return game::kAmmoDefault;
  }
  return 0;
}

}  // namespace sim
