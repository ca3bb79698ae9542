#pragma once
// Jobs done on every core while they are still being found, their results taken in the order the
// jobs came: the output is as if they had been done one after another.

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace tintlore::cli {

// Runs `work` on every core but this one while `find` runs here, then sets `found` (under `mutex`,
// telling `changed`) and runs `work` here too; returns when all have returned.
inline void WorkWhileFinding(const std::function<void()>& work, const std::function<void()>& find,
                             std::mutex& mutex, std::condition_variable& changed, bool& found) {
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < std::min<std::size_t>(cores - 1, 15); ++t) threads.emplace_back(work);
    find();
    {
        std::lock_guard lock(mutex);
        found = true;
    }
    changed.notify_all();
    work();
    for (std::thread& thread : threads) thread.join();
}

// `find` calls its argument for every job; `work` runs on any thread; `take` runs one call at a
// time, in job order, as soon as a job and all before it are done.
template <class Job, class Result>
void RunJobsInOrder(const std::function<void(const std::function<void(Job)>&)>& find,
                    const std::function<Result(const Job&)>& work, const std::function<void(Result&)>& take) {
    // Under the mutex; a deque keeps its elements in place as it grows.
    std::deque<Job> jobs;
    std::deque<std::optional<Result>> results;
    bool found = false;   // no more jobs will come
    std::size_t next = 0; // the next job to take
    std::size_t head = 0; // the first job whose result is not taken yet
    std::mutex mutex;
    std::condition_variable added;

    auto worker = [&] {
        for (;;) {
            std::size_t i = 0;
            const Job* job = nullptr;
            {
                std::unique_lock lock(mutex);
                added.wait(lock, [&] { return next < jobs.size() || found; });
                if (next == jobs.size()) return;
                i = next++;
                job = &jobs[i];
            }
            Result result = work(*job);
            std::lock_guard lock(mutex);
            results[i] = std::move(result);
            for (; head < results.size() && results[head]; ++head) {
                take(*results[head]);
                results[head].reset();
            }
        }
    };

    auto findAll = [&] {
        find([&](Job job) {
            std::lock_guard lock(mutex);
            jobs.push_back(std::move(job));
            results.emplace_back();
            added.notify_one();
        });
    };
    WorkWhileFinding(worker, findAll, mutex, added, found);
}

} // namespace tintlore::cli
