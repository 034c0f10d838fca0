/*
 * Runs indexed tasks on a fixed set of worker threads plus the caller. Run publishes a job under
 * m_mutex, bumps m_generation and wakes the workers. Every thread then claims indices from the
 * shared atomic m_next until they pass m_count. Workers spin briefly for a new generation before
 * sleeping, and join a job only while it is open. The caller returns once all tasks have finished
 * and every joined worker has left, and then closes the job.
 */
#include "thread_pool.h"

#include <chrono>

namespace quorvel {

namespace {

// A blur runs its stages back to back, so a worker that has just finished
// watches for the next job this long before it sleeps: waking a sleeping
// thread costs more than a stage of a small image.
constexpr auto kSpinTime = std::chrono::microseconds(200);

template <class Done>
void SpinUntil(const Done& done) {
  const auto deadline = std::chrono::steady_clock::now() + kSpinTime;
  while (!done() && std::chrono::steady_clock::now() < deadline) {
  }
}

}  // namespace

ThreadPool::ThreadPool(unsigned threads) {
  // Index 0 is the caller, so a pool of one thread starts no workers.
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
  // A single task, or a pool without workers, runs inline as thread 0.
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
    m_finished.store(0, std::memory_order_relaxed);
    m_open = true;
    m_generation.fetch_add(1, std::memory_order_release);
  }
  m_wake.notify_all();
  TakeTasks(0);
  SpinUntil([this] { return m_finished.load(std::memory_order_acquire) == m_count; });
  std::unique_lock lock(m_mutex);
  // Waiting for m_joined to reach zero keeps the next job's setup from overwriting m_call and
  // m_task while a worker is still inside TakeTasks.
  m_done.wait(lock, [this] { return m_finished.load(std::memory_order_acquire) == m_count && m_joined == 0; });
  m_open = false;
}

void ThreadPool::TakeTasks(unsigned thread) {
  for (int i = m_next.fetch_add(1); i < m_count; i = m_next.fetch_add(1)) {
    m_call(m_task, i, thread);
    // The thread that finishes the last task notifies under the mutex, so the caller cannot miss
    // the notice between its check and its wait.
    if (m_finished.fetch_add(1, std::memory_order_acq_rel) + 1 == m_count) {
      std::lock_guard lock(m_mutex);
      m_done.notify_one();
    }
  }
}

void ThreadPool::WorkerLoop(unsigned thread) {
  uint64_t seen = 0;
  for (;;) {
    SpinUntil([&] { return m_generation.load(std::memory_order_acquire) != seen; });
    {
      std::unique_lock lock(m_mutex);
      m_wake.wait(lock, [&] { return m_stop || (m_open && m_generation.load(std::memory_order_relaxed) != seen); });
      if (m_stop) return;
      seen = m_generation.load(std::memory_order_relaxed);
      ++m_joined;
    }
    TakeTasks(thread);
    std::lock_guard lock(m_mutex);
    if (--m_joined == 0) m_done.notify_one();
  }
}

ThreadPool& HostThreadPool() {
  // hardware_concurrency may report 0; a pool of one thread then runs everything on the caller.
  static ThreadPool pool(std::thread::hardware_concurrency() ? std::thread::hardware_concurrency() : 1);
  return pool;
}

}  // namespace quorvel
