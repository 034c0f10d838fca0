// quorvel-bench: the benchmark view's run cycle without the window, many
// runs per processor and level, summarised as a table, JSON or CSV.
#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <thread>

#include "bench_error.h"
#include "bench_options.h"
#include "bench_runner.h"
#include "gpu_description.h"
#include "host_system.h"
#include "report_formats.h"
#include "source_image_directory.h"
#include "svg_plot.h"
#include "view_session.h"

namespace {

// Opened before any run, so a bad path fails at once rather than at the end.
std::ofstream OpenForWriting(const std::string& file) {
  std::ofstream stream;
  // An empty name returns an unopened stream, which is never written to: output then goes to
  // stdout, and no plot is drawn.
  if (file.empty()) return stream;
  // Opening truncates at once, so an existing file is emptied even if the benchmark fails later.
  stream.open(file, std::ios::binary | std::ios::trunc);
  if (!stream) throw BenchError(fmt::format("cannot write {}", file));
  return stream;
}

void Finish(std::ostream& stream, const std::string& file) {
  stream.flush();
  // The stream's state also records any write that failed inside the format writers, not only the
  // flush.
  if (!stream) throw BenchError(fmt::format("cannot write {}", file.empty() ? "stdout" : file));
}

bool Has(const std::vector<Processor>& processors, Processor processor) {
  return std::find(processors.begin(), processors.end(), processor) != processors.end();
}

BenchContext DescribeRun(const BenchOptions& options, const GpuDescription& gpu, const SourceImageDirectory& image,
                         const ViewSession& session) {
  BenchContext c;
  c.cpuModel = CpuModelName();
  if (c.cpuModel.empty()) c.cpuModel = "unknown processor";
  c.cpuThreads = std::thread::hardware_concurrency();
  c.gpu = gpu;
  c.imageName = image.ImageName();
  // Width and height come from the session, so the report gives the size of the image the view
  // actually loaded.
  c.width = session.Width();
  c.height = session.Height();
  c.libraryPath = BlurLibraryPath();
  c.warmupRuns = options.warmupRuns;
  c.timedRuns = options.timedRuns;
  return c;
}

void Bench(const BenchOptions& options) {
  std::ofstream outputFile = OpenForWriting(options.outputFile);
  std::ofstream plotFile = OpenForWriting(options.plotFile);
  const SourceImageDirectory image(options);

  const GpuDescription gpu = DescribeGpu();
  // With only the GPU requested and none present, this fails before the view is set up. When the
  // CPU is requested as well, it still runs and the GPU is reported unavailable.
  if (!Has(options.processors, Processor::Cpu) && !gpu.available) throw BenchError("no GPU: " + gpu.reason);
  // The session is asked for the GPU only when a GPU run is both requested and possible.
  ViewSession session(image.Path(), Has(options.processors, Processor::Gpu) && gpu.available);

  BenchReport report;
  report.context = DescribeRun(options, gpu, image, session);
  report.levels = options.levels;
  {
    // The scope ends the bar before any output, so its destructor has cleared the stderr line
    // before results appear.
    ProgressBar progress(PlannedRuns(options, gpu), StderrIsTerminal());
    report.processors = RunBenchmark(session, options, gpu, progress);
  }
  const auto ran = [](const ProcessorResult& p) { return p.Available(); };
  // When no processor ran, no report is written, and the first processor's reason becomes the
  // failure.
  if (std::none_of(report.processors.begin(), report.processors.end(), ran))
    throw BenchError("no GPU: " + report.processors.front().unavailableReason);

  std::ostream& out = options.outputFile.empty() ? std::cout : outputFile;
  switch (options.format) {
    case OutputFormat::Table: WriteTable(out, report); break;
    case OutputFormat::Json: WriteJson(out, report); break;
    case OutputFormat::Csv: WriteCsv(out, report); break;
  }
  Finish(out, options.outputFile);
  if (!options.plotFile.empty()) {
    // The plot is written only after the main output has been written and checked.
    WriteSvgPlot(plotFile, report);
    Finish(plotFile, options.plotFile);
  }
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const CommandLine commandLine = ParseCommandLine(argc, argv);
    if (!commandLine.options) {
      std::cout << commandLine.help;
      return 0;
    }
    Bench(*commandLine.options);
    return 0;
  } catch (const UsageError& e) {
    fmt::print(stderr, "quorvel-bench: {} (see --help)\n", e.what());
    return 2;
  } catch (const std::exception& e) {
    fmt::print(stderr, "quorvel-bench: {}\n", e.what());
    return 1;
  }
}
