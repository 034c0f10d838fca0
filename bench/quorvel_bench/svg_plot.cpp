/*
 * Draws the median-time plot as one SVG document written straight to the stream. WriteSvgPlot
 * derives a Scale from the largest median across all processors and from the first and last
 * entries of report.levels, which must not be empty and are taken as the lowest and highest
 * levels. WriteAxes and then WriteLines map levels and times through that same Scale, axes first
 * so the data lines are drawn on top.
 */
#include "svg_plot.h"

#include <fmt/format.h>
#include <fmt/ostream.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr double kWidth = 720, kHeight = 440;
constexpr double kLeft = 80, kRight = 560, kTop = 50, kBottom = 380;  // plot area

// Escapes the characters that would break element text; it is used for the image name, which can
// be any file name.
std::string XmlText(const std::string& text) {
  std::string escaped;
  for (const char ch : text) {
    switch (ch) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += ch;
    }
  }
  return escaped;
}

// 1, 2 or 5 times a power of ten, about a fifth of `range`.
double TickStep(double range) {
  // For a range of 37, rough is 7.4 and power is 1; factors 1, 2 and 5 all fall short, so 10 is
  // returned.
  const double rough = range / 5;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (const double factor : {1.0, 2.0, 5.0})
    if (factor * power >= rough) return factor * power;
  // Reached when rough exceeds five powers, as in the 7.4 example.
  return 10 * power;
}

const char* Colour(Processor processor) { return processor == Processor::Cpu ? "#1f6fb4" : "#c8312b"; }

struct Scale {
  double lowLevel, highLevel, topMs, stepMs;
  // Linear in level from kLeft to kRight: with levels 1 to 9, level 5 lands at 80 + 4/8 × 480 =
  // 320.
  double X(double level) const { return kLeft + (level - lowLevel) / (highLevel - lowLevel) * (kRight - kLeft); }
  // SVG's y grows downward, so 0 ms sits on kBottom and topMs on kTop.
  double Y(double ms) const { return kBottom - ms / topMs * (kBottom - kTop); }
};

// Grid lines and ticks with their labels first, so the axes lie over them.
void WriteAxes(std::ostream& out, const BenchReport& report, const Scale& scale) {
  for (const unsigned level : report.levels) {
    const double x = scale.X(level);
    fmt::print(out, "<line x1=\"{0:.1f}\" y1=\"{1}\" x2=\"{0:.1f}\" y2=\"{2}\" stroke=\"black\"/>"
                    "<text x=\"{0:.1f}\" y=\"{3}\" text-anchor=\"middle\">{4}</text>\n", x, kBottom, kBottom + 5,
               kBottom + 20, level);
  }
  // topMs is a whole number of steps, so rounding only absorbs floating-point error in the
  // division; 40 over 10 gives ticks at 0, 10, 20, 30 and 40.
  const int yTicks = int(std::lround(scale.topMs / scale.stepMs));
  for (int tick = 0; tick <= yTicks; ++tick) {
    const double ms = tick * scale.stepMs;
    const double y = scale.Y(ms);
    fmt::print(out, "<line x1=\"{0}\" y1=\"{1:.1f}\" x2=\"{2}\" y2=\"{1:.1f}\" stroke=\"#ddd\"/>"
                    "<text x=\"{3}\" y=\"{4:.1f}\" text-anchor=\"end\">{5:g}</text>\n", kLeft, y, kRight, kLeft - 8,
               y + 4, ms);
  }
  fmt::print(out, "<g stroke=\"black\"><line x1=\"{0}\" y1=\"{1}\" x2=\"{2}\" y2=\"{1}\"/>"
                  "<line x1=\"{0}\" y1=\"{1}\" x2=\"{0}\" y2=\"{3}\"/></g>\n", kLeft, kBottom, kRight, kTop);
  fmt::print(out, "<text x=\"{}\" y=\"{}\" text-anchor=\"middle\">blur level</text>\n", (kLeft + kRight) / 2,
             kBottom + 45);
  fmt::print(out, "<text transform=\"translate({},{}) rotate(-90)\" text-anchor=\"middle\">median time (ms)</text>\n",
             kLeft - 55, (kTop + kBottom) / 2);
}

// One line per processor that ran, and a legend entry for every processor.
void WriteLines(std::ostream& out, const BenchReport& report, const Scale& scale) {
  double legendY = kTop + 10;
  for (const ProcessorResult& p : report.processors) {
    const char* name = ProcessorName(p.processor);
    if (p.Available()) {
      std::string points, dots;
      for (const LevelResult& r : p.levels) {
        const double x = scale.X(r.level), y = scale.Y(r.stats.median);
        points += fmt::format("{:.1f},{:.1f} ", x, y);
        dots += fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"3\"/>", x, y);
      }
      // Dots too, so that a single level still shows.
      fmt::print(out, "<polyline fill=\"none\" stroke=\"{0}\" stroke-width=\"2\" points=\"{1}\"/>"
                      "<g fill=\"{0}\">{2}</g>\n", Colour(p.processor), points, dots);
      fmt::print(out, "<line x1=\"{0}\" y1=\"{1}\" x2=\"{2}\" y2=\"{1}\" stroke=\"{3}\" stroke-width=\"2\"/>"
                      "<text x=\"{4}\" y=\"{5}\">{6}</text>\n", kRight + 20, legendY, kRight + 45, Colour(p.processor),
                 kRight + 52, legendY + 4, name);
    } else {
      fmt::print(out, "<text x=\"{}\" y=\"{}\" fill=\"#777\">{}: unavailable</text>\n", kRight + 20, legendY + 4,
                 name);
    }
    // Advances for unavailable processors too, so each legend entry keeps its place in
    // report.processors' order.
    legendY += 22;
  }
}

}  // namespace

void WriteSvgPlot(std::ostream& out, const BenchReport& report) {
  double highestMedian = 0;
  for (const ProcessorResult& p : report.processors)
    for (const LevelResult& r : p.levels) highestMedian = std::max(highestMedian, r.stats.median);
  // With no positive median, 1 is used as the range so log10 gets a positive argument. topMs below
  // rounds the highest median up to whole steps, so a median of 37 with step 10 gives a 40 ms axis
  // top.
  const double step = TickStep(highestMedian > 0 ? highestMedian : 1);
  const double lowLevel = report.levels.front(), highLevel = report.levels.back();
  // A single level still needs a horizontal extent.
  const Scale scale{lowLevel == highLevel ? lowLevel - 1 : lowLevel, lowLevel == highLevel ? highLevel + 1 : highLevel,
                    std::ceil(std::max(highestMedian, step) / step) * step, step};

  fmt::print(out, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} {1}\" "
                  "font-family=\"sans-serif\" font-size=\"12\">\n", kWidth, kHeight);
  // An opaque background, so the plot looks the same whatever page shows it.
  fmt::print(out, "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n");
  fmt::print(out, "<text x=\"{}\" y=\"28\" text-anchor=\"middle\" font-size=\"15\">Median blur time, {} {} x {}</text>\n",
             (kLeft + kRight) / 2, XmlText(report.context.imageName), report.context.width, report.context.height);

  WriteAxes(out, report, scale);
  WriteLines(out, report, scale);
  fmt::print(out, "</svg>\n");
}
