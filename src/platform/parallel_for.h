#pragma once
// The one parallel loop of the program: the indices 0..count-1 shared out over a set of threads.
#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace qv {

// The threads to use when the caller names none: one per hardware thread.
inline int HardwareThreads() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

// Runs fn(i) once for each i in 0..count-1 on min(threads, count) threads (threads <= 0: one per
// hardware thread), the calling thread among them. Each thread takes the next index as it
// finishes one, so the order of the calls is not fixed. Once `stop` is set no further index is
// handed out. The first exception a call throws ends the hand-out and is rethrown here after
// every thread has finished. With threads >= count every index runs on a thread of its own at
// the same time, so the calls may wait for one another (at a barrier, say).
template <typename F> void ParallelFor(int count, int threads, const std::atomic<bool>* stop, F&& fn) {
    if (count <= 0) return;
    if (threads <= 0) threads = HardwareThreads();
    threads = std::clamp(threads, 1, count);
    std::atomic<int> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto work = [&] {
        try {
            for (int i = next++; i < count; i = next++) {
                if (stop && stop->load()) return;
                fn(i);
            }
        } catch (...) {
            const std::lock_guard lock(failureLock);
            if (!failure) failure = std::current_exception();
            next = count;
        }
    };
    {
        std::vector<std::jthread> pool;
        pool.reserve(static_cast<std::size_t>(threads - 1));
        for (int t = 1; t < threads; ++t) pool.emplace_back(work);
        work();
    }
    if (failure) std::rethrow_exception(failure);
}

} // namespace qv
