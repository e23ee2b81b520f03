// settings.ini on any text: the line reader and the two parts that read the
// file (ads, menu) take it, report what they cannot use, never crash.
#include "game/common/settings_file.hpp"
#include "fuzz/fuzz_input.hpp"
#include "game/ads/ad_settings_file.hpp"
#include "game/menu/menu_settings.hpp"
#include "platform/engine/log/log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::as_text(data, size);
  for (const game::SettingsLine& line : game::read_settings_lines(text)) {
    (void)game::quoted_for_log(line.key);
    (void)game::quoted_for_log(line.value);
  }
  (void)game::parse_ad_settings(text, "settings.ini");
  (void)game::parse_menu_settings(text, "settings.ini");
  return 0;
}
