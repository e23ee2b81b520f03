/*
 * Looks up the names in a parsed script in the class catalog and turns what is not found into
 * script errors. check_names visits the statements in order; Checker picks the check by the type
 * of the command or condition, and the checks for members and paths all come down to class_named
 * and field_of. An empty Problem means nothing was found wrong, and the first problem ends the
 * work on its statement.
 */
#include "apps/stillhunt-sim/script/name_check.hpp"

#include <fmt/format.h>

#include <optional>
#include <string>

#include "apps/stillhunt-sim/script/overloaded.hpp"
#include "apps/stillhunt-sim/script/printer.hpp"
#include "platform/engine/core/input.hpp"

namespace sim {
namespace {

using Problem = std::optional<std::string>;

// The path a command or condition names an object by, if it has one.
template <class T>
const Path* path_of(const T& x) {
  // Decided at compile time by the presence of a member called path, so a new command or condition
  // with such a member is covered without a change here. One without it, such as Frames, gives
  // null, which path_in takes as no problem.
  if constexpr (requires { x.path; })
    return &x.path;
  else
    return nullptr;
}

class Checker {
 public:
  explicit Checker(const engine::ClassCatalog& classes) : classes_(classes) {}

 private:
  // Helpers first, so that the calls below see them defined.
  Problem condition(const Condition& condition) const {
    // FieldIs has a member to look up instead of a path, so it gets its own case; the exact
    // overload wins over the generic one.
    return std::visit(Overloaded{
                          [&](const FieldIs& c) -> Problem { return member_field(c.field); },
                          [&](const auto& c) -> Problem { return path_in(path_of(c)); },
                      },
                      condition);
  }

  // Commands and conditions that name an object by a path keep it in `path`.
  Problem path_in(const Path* p) const { return p != nullptr ? path(*p) : std::nullopt; }

  // A quoted object name passes, since the catalog knows classes and not scene objects. Child
  // indexes are not examined either.
  Problem path(const Path& p) const {
    return std::visit(
        Overloaded{
            [&](const ClassRoot& r) -> Problem {
              const engine::ClassInfo* info = nullptr;
              return class_named(r.class_name, info);
            },
            [&](const FieldRoot& r) -> Problem { return field_of(r.class_name, r.field); },
            [&](const NameRoot&) -> Problem { return std::nullopt; },
        },
        p.root);
  }

  Problem member_field(const MemberRef& m) const { return field_of(m.class_name, m.member); }

  Problem field_of(const std::string& class_name, const std::string& field) const {
    const engine::ClassInfo* info = nullptr;
    // info can be used only once class_named has reported no problem; for an unknown class it is
    // null.
    if (Problem p = class_named(class_name, info)) return p;
    if (info->field(field) == nullptr) return fmt::format("{} has no field {}", info->name, field);
    return std::nullopt;
  }

  Problem class_named(const std::string& name, const engine::ClassInfo*& info) const {
    info = classes_.find(name);
    if (info != nullptr) return std::nullopt;
    return fmt::format("no behaviour class is named {}", name);
  }

 public:
  Problem command(const Command& command) const {
    return std::visit(
        Overloaded{
            [&](const Call& c) -> Problem {
              const engine::ClassInfo* info = nullptr;
              if (Problem p = class_named(c.operation.class_name, info)) return p;
              const engine::OperationInfo* op = info->operation(c.operation.member);
              if (op == nullptr)
                return fmt::format("{} has no operation {}", info->name, c.operation.member);
              const bool takes = op->arg != engine::OperationInfo::Arg::None;
              // Only the presence of an argument is compared: 5 given to an operation with
              // Arg::None yields "NAME takes no argument", and a missing one yields "NAME takes
              // one number".
              if (takes != c.argument.has_value())
                return fmt::format("{} takes {}", op->name, takes ? "one number" : "no argument");
              return std::nullopt;
            },
            [&](const SetField& c) -> Problem { return member_field(c.field); },
            [&](const KeyInput& c) -> Problem {
              if (engine::key_from_name(c.name)) return std::nullopt;
              return fmt::format("no key named {}", c.name);
            },
            [&](const Until& c) -> Problem { return condition(c.condition); },
            [&](const Expect& c) -> Problem { return condition(c.condition); },
            [&](const auto& c) -> Problem { return path_in(path_of(c)); },
        },
        command);
  }

 private:
  // Held by reference, so the catalog has to outlive the checker.
  const engine::ClassCatalog& classes_;
};

}  // namespace

std::vector<ScriptError> check_names(const Script& script, const engine::ClassCatalog& classes) {
  const Checker checker(classes);
  std::vector<ScriptError> errors;
  // A bad statement does not stop the loop, so one pass collects the problems of the whole script,
  // each prefixed with its command printed back.
  for (const Statement& s : script.statements)
    if (Problem p = checker.command(s.command))
      errors.push_back({s.line, fmt::format("{}: {}", to_string(s.command), *p)});
  return errors;
}

}  // namespace sim
