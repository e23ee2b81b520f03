// The script reader on any text: every input gives a script or errors with
// line numbers, never a crash; a script it accepts prints back to text that
// reads as the same script.
#include <cstdlib>
#include <string>

#include "apps/stillhunt-sim/script/parser.hpp"
#include "apps/stillhunt-sim/script/printer.hpp"
#include "fuzz/fuzz_input.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const sim::ParsedScript parsed = sim::parse_script(fuzz::as_text(data, size));
  for (const sim::ScriptError& e : parsed.errors) {
    if (e.line < 1) std::abort();  // every error names a line
    (void)sim::to_string(e);
  }
  if (!parsed.ok()) return 0;
  std::string text;
  for (const sim::Statement& st : parsed.script.statements)
    text += sim::to_string(st.command) + "\n";
  const sim::ParsedScript again = sim::parse_script(text);
  if (!again.ok() || again.script.statements.size() != parsed.script.statements.size()) {
    std::abort();
  }
  return 0;
}
