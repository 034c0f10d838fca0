#include "run_title.h"

#include <regex>

std::optional<RunTitle> ParseRunTitle(const std::string& title) {
  // %f of a finite float: digits, a point, six decimals.
  static const std::regex form(R"(Tested by (CPU|GPU), blur_level=(\d{1,9}), time: (-?\d+\.\d{6}) \(ms\))");
  std::smatch match;
  if (!std::regex_match(title, match, form)) return std::nullopt;
  return RunTitle{match[1].str(), unsigned(std::stoul(match[2].str())), std::stod(match[3].str())};
}
