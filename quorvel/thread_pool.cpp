#include "thread_pool.h"

#include <chrono>

namespace quorvel {

namespace {

// A blur runs its stages back to back, so a worker that has just finished
// watches for the next job this long before it sleeps: waking a sleeping
// thread costs more than a stage of a small image.
constexpr auto kSpinTime = std::chrono::microseconds(200);

}  // namespace

ThreadPool::ThreadPool(unsigned threads) {
  for (unsigned i = 1; i < threads; ++i) m_workers.emplace_back([this, i] { WorkerLoop(i); });
}

ThreadPool::~ThreadPool() {
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
  }
  m_wake.notify_all();
  for (auto& worker : m_workers) worker.join();
}

void ThreadPool::Run(int count, Trampoline call, const void* task) {
  if (count <= 0) return;
  std::lock_guard caller(m_callers);
  if (count == 1 || m_workers.empty()) {
    for (int i = 0; i < count; ++i) call(task, i, 0);
    return;
  }
  {
    std::lock_guard lock(m_mutex);
    m_call = call;
    m_task = task;
    m_count = count;
    m_next.store(0, std::memory_order_relaxed);
    m_busy.store(unsigned(m_workers.size()), std::memory_order_relaxed);
    m_generation.fetch_add(1, std::memory_order_release);
  }
  m_wake.notify_all();
  TakeTasks(0);
  const auto deadline = std::chrono::steady_clock::now() + kSpinTime;
  while (m_busy.load(std::memory_order_acquire) != 0 && std::chrono::steady_clock::now() < deadline) {
  }
  std::unique_lock lock(m_mutex);
  m_done.wait(lock, [this] { return m_busy.load(std::memory_order_acquire) == 0; });
}

void ThreadPool::TakeTasks(unsigned thread) {
  for (int i = m_next.fetch_add(1); i < m_count; i = m_next.fetch_add(1)) m_call(m_task, i, thread);
}

void ThreadPool::WorkerLoop(unsigned thread) {
  uint64_t seen = 0;
  for (;;) {
    const auto deadline = std::chrono::steady_clock::now() + kSpinTime;
    while (m_generation.load(std::memory_order_acquire) == seen && std::chrono::steady_clock::now() < deadline) {
    }
    {
      std::unique_lock lock(m_mutex);
      m_wake.wait(lock, [&] { return m_stop || m_generation.load(std::memory_order_relaxed) != seen; });
      if (m_stop) return;
      seen = m_generation.load(std::memory_order_relaxed);
    }
    TakeTasks(thread);
    std::lock_guard lock(m_mutex);
    if (m_busy.fetch_sub(1, std::memory_order_acq_rel) == 1) m_done.notify_one();
  }
}

ThreadPool& HostThreadPool() {
  static ThreadPool pool(std::thread::hardware_concurrency() ? std::thread::hardware_concurrency() : 1);
  return pool;
}

}  // namespace quorvel
