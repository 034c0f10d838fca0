/*
 * Checks a window title against the exact form a run writes and extracts its processor label, blur
 * level and time, or none. Each fixed piece is peeled off a string_view with Skip, and each
 * number's characters are checked before conversion: "Tested by GPU, blur_level=3, time: 12.500000
 * (ms)" gives GPU, 3 and 12.5.
 */
#include "run_title.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <string_view>

namespace {

// Takes `prefix` off the front of `text` when it is there.
bool Skip(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(uint8_t(c)); });
}

// What %f makes of a finite number: digits, a point, six decimals.
bool IsFixedSixDecimals(std::string_view number) {
  // A leading minus is allowed, and the integer part must hold at least one digit, so ".500000"
  // fails.
  Skip(number, "-");
  const size_t point = number.find('.');
  return point != std::string_view::npos && AllDigits(number.substr(0, point)) &&
         number.size() - point - 1 == 6 && AllDigits(number.substr(point + 1));
}

}  // namespace

std::optional<RunTitle> ParseRunTitle(const std::string& title) {
  std::string_view rest = title;
  RunTitle parsed;
  if (!Skip(rest, "Tested by ")) return std::nullopt;
  if (Skip(rest, "CPU"))
    parsed.label = "CPU";
  else if (Skip(rest, "GPU"))
    parsed.label = "GPU";
  else
    return std::nullopt;

  if (!Skip(rest, ", blur_level=")) return std::nullopt;
  const size_t levelEnd = rest.find(',');
  const std::string_view level = rest.substr(0, levelEnd);
  // AllDigits rejects an empty level, a sign or spaces, and from_chars still fails on a value too
  // large for unsigned.
  if (!AllDigits(level) || std::from_chars(level.data(), level.data() + level.size(), parsed.level).ec != std::errc())
    return std::nullopt;
  rest.remove_prefix(level.size());

  if (!Skip(rest, ", time: ") || !rest.ends_with(" (ms)")) return std::nullopt;
  // Drops the five characters of " (ms)".
  const std::string_view ms = rest.substr(0, rest.size() - 5);
  if (!IsFixedSixDecimals(ms)) return std::nullopt;
  // The result is not checked, because IsFixedSixDecimals has already allowed only an optional
  // minus, digits, a point and six digits.
  std::from_chars(ms.data(), ms.data() + ms.size(), parsed.ms);
  return parsed;
}
