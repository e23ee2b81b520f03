#pragma once
// How the runner shows and compares what it reads from the world: field
// values, positions and stored integers.

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "apps/stillhunt-sim/script/ast.hpp"
#include "platform/engine/core/field_value.hpp"

namespace sim {

// Numbers of conditions compare within this much, so that values that went
// through float arithmetic still match the decimal written in a script.
inline constexpr double kNumberTolerance = 1e-4;

bool numbers_match(double a, double b);

// Field value against a script literal: numbers within the tolerance; flags
// against true/false or 1/0; texts exactly. Lists and references never match.
bool field_matches(const engine::FieldValue& field, const Value& expected);

// As field_matches for Compare::equal; an order (<, >, <=, >=) holds for a
// number field against a number, with <= and >= taking the tolerance.
bool field_passes(const engine::FieldValue& field, const Value& expected, Compare compare);

// The script value as a field value, for set.
engine::FieldValue to_field_value(const Value& value);

// Printable: 3, 0.5, true, "text", (1, 2, 3), "Object" or none, [a, b].
std::string describe(const engine::FieldValue& value);
std::string describe(glm::vec3 point);

// The default a read of this key gets: the progress table's, else 0.
std::int32_t store_default(std::string_view key);

}  // namespace sim
