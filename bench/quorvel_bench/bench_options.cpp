/*
 * Turns argv into BenchOptions. Every option is declared to cxxopts as a string with its default,
 * and each field is then converted and range-checked by its own helper, which throws UsageError
 * with a one-line reason. Numeric text goes through WholeNumber, so counts, levels and sizes all
 * follow one rule: the entire text must be a decimal number inside the range. Help is returned
 * before any value is checked, and an unknown or stray argument ends the parse as a usage error.
 */
#include "bench_options.h"

#include <cxxopts.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <climits>

#include "bench_error.h"

namespace {

constexpr int kMaxRuns = 1000000;
constexpr int kMaxSide = 0xFFFF;  // what a TGA header can hold

// The whole of `text` as a decimal number from `low` to `high`.
std::optional<long long> WholeNumber(std::string_view text, long long low, long long high) {
  long long value = 0;
  // from_chars skips no whitespace and takes no '+', so " 5" and "+5" fail. Empty text and
  // out-of-range digits report an error, and "12a" stops early, so the end check rejects it. "-3"
  // parses but then fails the low bound.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

int Count(const cxxopts::ParseResult& parsed, const char* name, int low) {
  const std::string text = parsed[name].as<std::string>();
  // Both counts share the upper bound kMaxRuns; only the lower bound differs (0 warm-ups are
  // allowed, but at least 1 timed run), so the int cast below always fits.
  const std::optional<long long> value = WholeNumber(text, low, kMaxRuns);
  if (!value) throw UsageError(fmt::format("--{} '{}' is not a whole number from {} to {}", name, text, low, kMaxRuns));
  return int(*value);
}

std::vector<Processor> Processors(const std::string& text) {
  if (text == "cpu") return {Processor::Cpu};
  if (text == "gpu") return {Processor::Gpu};
  // "both" lists the CPU first, which is the order BenchOptions::processors promises.
  if (text == "both") return {Processor::Cpu, Processor::Gpu};
  throw UsageError(fmt::format("--processor '{}' is not cpu, gpu or both", text));
}

// Splits on commas, and every item must be one of kWindowBlurLevels. An empty item, as in "4,,7"
// or a trailing comma, fails because WholeNumber rejects empty text. The result is sorted and
// deduplicated, so "16,4,16" gives {4, 16}.
std::vector<unsigned> Levels(const std::string& text) {
  std::vector<unsigned> levels;
  std::string_view rest = text;
  while (true) {
    const size_t comma = rest.find(',');
    const std::string_view item = rest.substr(0, comma);
    // INT_MAX only bounds the parse; membership in kWindowBlurLevels is the real test.
    const std::optional<long long> level = WholeNumber(item, 0, INT_MAX);
    if (!level || std::find(kWindowBlurLevels.begin(), kWindowBlurLevels.end(), *level) == kWindowBlurLevels.end())
      throw UsageError(fmt::format("--levels '{}': '{}' is not one of the window's levels {}", text, item,
                                   fmt::join(kWindowBlurLevels, ",")));
    levels.push_back(unsigned(*level));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  std::sort(levels.begin(), levels.end());
  levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
  return levels;
}

// "640x480" gives 640 and 480. With no 'x', substr(0, npos) is the whole text and rest is empty,
// so the height fails. "640x480x2" fails because its height text is "480x2".
PatternSize Size(const std::string& text) {
  const size_t x = text.find('x');
  const std::string_view rest = x == std::string::npos ? std::string_view() : std::string_view(text).substr(x + 1);
  // Sides start at 1, so 0 marks one that did not parse.
  const long long width = WholeNumber(std::string_view(text).substr(0, x), 1, kMaxSide).value_or(0);
  const long long height = WholeNumber(rest, 1, kMaxSide).value_or(0);
  // The view keeps the byte count in a signed 32-bit int.
  if (width == 0 || height == 0 || width * height * 4 > INT_MAX)
    throw UsageError(fmt::format("--size '{}' is not WxH with sides from 1 to {} and under 2^31 bytes", text, kMaxSide));
  return {int(width), int(height)};
}

// An option naming a file, empty when not given.
std::string FileName(const cxxopts::ParseResult& parsed, const char* name) {
  // Absent gives an empty name, which downstream means the default. An explicitly empty name such
  // as --image= is refused, so it cannot be mistaken for absence.
  if (!parsed.count(name)) return {};
  std::string file = parsed[name].as<std::string>();
  if (file.empty()) throw UsageError(fmt::format("--{} needs a file name", name));
  return file;
}

OutputFormat Format(const std::string& text) {
  if (text == "table") return OutputFormat::Table;
  if (text == "json") return OutputFormat::Json;
  if (text == "csv") return OutputFormat::Csv;
  throw UsageError(fmt::format("--format '{}' is not table, json or csv", text));
}

// The counts are declared as strings so that Count, not cxxopts, judges them and words the error.
cxxopts::Options Declare() {
  cxxopts::Options declared("quorvel-bench",
                            "Times the Quorvel blur library through the benchmark view's own run cycle, without a window.");
  declared.custom_help("[OPTION...]");
  declared.add_options()
      ("processor", "cpu, gpu or both", cxxopts::value<std::string>()->default_value("both"))
      ("levels", "comma-separated blur levels, each one of the window's levels",
       cxxopts::value<std::string>()->default_value(fmt::format("{}", fmt::join(kWindowBlurLevels, ","))))
      ("warmup", "untimed runs before each processor and level", cxxopts::value<std::string>()->default_value("3"))
      ("runs", "timed runs per processor and level", cxxopts::value<std::string>()->default_value("30"))
      ("image", "32-bit TGA image to blur (default: dino.tga in the current directory when readable, else the "
                "500x500 ring pattern)", cxxopts::value<std::string>(), "FILE")
      ("size", "blur the ring pattern drawn at this size instead (default: none)", cxxopts::value<std::string>(),
       "WxH")
      ("format", "table, json or csv", cxxopts::value<std::string>()->default_value("table"))
      ("output", "write the results to FILE (default: stdout)", cxxopts::value<std::string>(), "FILE")
      ("plot", "also draw median time against level into FILE.svg (default: none)", cxxopts::value<std::string>(),
       "FILE")
      ("h,help", "print this help and exit");
  return declared;
}

constexpr const char* kHelpFooter =
    "\nEach run is one run command of the window: the working buffer is rebuilt from the image, blurred at\n"
    "the level, and the library's GetDiffTime is read. Figures per processor and level: median, mean,\n"
    "sample standard deviation (n - 1), minimum and maximum in ms; MP/s = pixels / median; speedup =\n"
    "CPU median / GPU median. Exit status: 0 done, 1 failure, 2 bad command line.\n";

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  cxxopts::Options declared = Declare();
  cxxopts::ParseResult parsed;
  try {
    // cxxopts failures such as an unknown option or a missing value become UsageError, and so exit
    // status 2.
    parsed = declared.parse(argc, argv);
  } catch (const cxxopts::exceptions::exception& e) {
    throw UsageError(e.what());
  }
  // --help wins even when other options are malformed, since nothing else has been checked yet.
  if (parsed.count("help")) return {std::nullopt, declared.help() + kHelpFooter};
  // Positional arguments are collected as unmatched, and the first one is named in the error.
  if (!parsed.unmatched().empty()) throw UsageError(fmt::format("unexpected argument '{}'", parsed.unmatched().front()));

  BenchOptions options;
  options.processors = Processors(parsed["processor"].as<std::string>());
  options.levels = Levels(parsed["levels"].as<std::string>());
  options.warmupRuns = Count(parsed, "warmup", 0);
  options.timedRuns = Count(parsed, "runs", 1);
  options.imageFile = FileName(parsed, "image");
  if (parsed.count("size")) options.patternSize = Size(parsed["size"].as<std::string>());
  // Both values are parsed before the exclusion is checked, so an empty --image or a malformed
  // --size is reported first.
  if (parsed.count("image") && parsed.count("size")) throw UsageError("--image and --size exclude each other");
  options.format = Format(parsed["format"].as<std::string>());
  options.outputFile = FileName(parsed, "output");
  options.plotFile = FileName(parsed, "plot");
  return {options, {}};
}
