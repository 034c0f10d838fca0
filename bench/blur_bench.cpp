// The host blur against OpenCV and the memory floor, on the same images:
// median milliseconds of timed runs after warm-up, and the host blur's ratio
// to each. Not a test; the figures depend on the machine and its load.
//   blur-bench [RUNS]
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <thread>
#include <vector>

#include "quorvel/include/quorvel.h"

namespace {

constexpr int kWarmUps = 2;

struct ImageSize {
  int width, height;
};

// Each contender runs on its own, after warm-ups: timing them in turns would
// let one's pool threads, still spinning, steal the other's cores.
double MedianMs(int runs, const std::function<void()>& run) {
  for (int i = 0; i < kWarmUps; ++i) run();
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::nth_element(ms.begin(), ms.begin() + runs / 2, ms.end());
  return ms[size_t(runs / 2)];
}

// Two passes of copying the whole image, each split between two threads:
// what any two-phase blur must at least move through memory.
void TwoPassMemcpy(cv::Mat& a, cv::Mat& b) {
  const size_t bytes = a.total() * a.elemSize(), half = bytes / 2;
  for (int pass = 0; pass < 2; ++pass) {
    uint8_t* from = (pass == 0 ? a : b).data;
    uint8_t* to = (pass == 0 ? b : a).data;
    std::thread helper([&] { std::memcpy(to + half, from + half, bytes - half); });
    std::memcpy(to, from, half);
    helper.join();
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  std::printf("median of %d runs after %d warm-ups, ms; ratio = host blur / other\n", runs, kWarmUps);
  std::printf("%-10s %5s %9s %9s %9s %9s %9s %9s %9s\n", "size", "level", "host", "3xblur", "gauss", "memcpy2",
              "/3xblur", "/gauss", "/memcpy2");

  for (const ImageSize size : {ImageSize{500, 500}, ImageSize{1920, 1080}, ImageSize{4096, 4096}}) {
    cv::Mat source(size.height, size.width, CV_8UC4);
    std::mt19937 random(12345);
    for (size_t i = 0; i < source.total() * 4; ++i) source.data[i] = uint8_t(random());
    cv::Mat a = source.clone(), b = source.clone();

    for (const int level : {1, 4, 16, 31}) {
      const cv::Size window(2 * level + 1, 2 * level + 1);
      const double host = MedianMs(runs, [&] {
        QuorvelHost(reinterpret_cast<uint32_t*>(a.data), size.width, size.height, unsigned(level));
      });
      const double blur3 = MedianMs(runs, [&] {
        cv::blur(a, b, window, cv::Point(-1, -1), cv::BORDER_REPLICATE);
        cv::blur(b, a, window, cv::Point(-1, -1), cv::BORDER_REPLICATE);
        cv::blur(a, b, window, cv::Point(-1, -1), cv::BORDER_REPLICATE);
      });
      const double gauss = MedianMs(runs, [&] { cv::GaussianBlur(a, b, cv::Size(), level, level, cv::BORDER_REPLICATE); });
      const double floor = MedianMs(runs, [&] { TwoPassMemcpy(a, b); });
      std::printf("%4dx%-5d %5d %9.3f %9.3f %9.3f %9.3f %9.3f %9.3f %9.3f\n", size.width, size.height, level, host,
                  blur3, gauss, floor, host / blur3, host / gauss, host / floor);
      std::fflush(stdout);
    }
  }
  return 0;
}
