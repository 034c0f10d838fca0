// A fixed set of worker threads, started once and kept for the life of the
// library: starting threads for every blur would cost more than a whole
// 500 x 500 blur.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace quorvel {

class ThreadPool {
 public:
  // `threads` counts the calling thread, which works too.
  explicit ThreadPool(unsigned threads);
  ~ThreadPool();
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  unsigned Threads() const { return unsigned(m_workers.size()) + 1; }

  // Runs task(i, thread) for every i in [0, count) on the workers and the
  // caller, `thread` in [0, Threads()) naming the one that runs it; returns
  // when all have finished. Callers on several threads take turns.
  template <class Task>
  void ParallelFor(int count, const Task& task) {
    Run(count, [](const void* t, int i, unsigned thread) { (*static_cast<const Task*>(t))(i, thread); }, &task);
  }

 private:
  using Trampoline = void (*)(const void* task, int index, unsigned thread);
  void Run(int count, Trampoline call, const void* task);
  void WorkerLoop(unsigned thread);
  void TakeTasks(unsigned thread);

  std::mutex m_callers;  // one job at a time
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_done;
  std::atomic<uint64_t> m_generation{0};
  bool m_stop = false;
  // Workers join a job only while it is open, so one that wakes late never
  // touches the next job's state; the caller waits for the tasks and for the
  // workers that joined, never for a worker the scheduler has not run yet.
  bool m_open = false;
  unsigned m_joined = 0;

  Trampoline m_call = nullptr;
  const void* m_task = nullptr;
  int m_count = 0;
  std::atomic<int> m_next{0};
  std::atomic<int> m_finished{0};

  std::vector<std::thread> m_workers;
};

// One pool over all hardware threads, made on first use.
ThreadPool& HostThreadPool();

}  // namespace quorvel
