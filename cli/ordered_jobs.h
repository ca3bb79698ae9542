#pragma once
// Jobs done on every core while they are still being found, their results taken in the order the
// jobs came: the output is as if they had been done one after another.

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace tintlore::cli {

// Given to a job's work: Wait() returns once every job before it has been taken. The job is then
// the next to be taken, so it may hand on what it has so far itself: a job with much to say need
// not hold all of it.
class JobTurn {
public:
    JobTurn(std::mutex& mutex, std::condition_variable& taken, const std::size_t& head, std::size_t job)
        : mutex_(mutex), taken_(taken), head_(head), job_(job) {}
    void Wait() {
        std::unique_lock lock(mutex_);
        taken_.wait(lock, [&] { return head_ == job_; });
    }

private:
    std::mutex& mutex_;
    std::condition_variable& taken_;
    const std::size_t& head_; // the first job not yet taken
    std::size_t job_;
};

// `find` hands every job to its argument, here, while the other cores already work; then this thread
// works too. Each thread calls `makeWork()` once and runs each job it takes as `work(job, result,
// turn)`. `take(result)` runs one call at a time, in job order, as soon as a job and all before it
// are done; it returns false when no further job should be started (the output failed). A job once
// started is always finished and taken, so no later job waits for its turn in vain.
//
// Results are reused: `take` leaves each ready for another job (cleared, its room kept), and a job
// is handed a result some earlier job filled, so a long run allocates no fresh buffers for them.
template <class Job, class Result, class MakeWork, class Take>
void RunJobsInOrder(const std::function<void(const std::function<void(Job)>&)>& find,
                    const MakeWork& makeWork, const Take& take) {
    struct Slot {
        Result result; // parked here when the job finished before its turn
        bool done = false;
    };
    // Under the mutex; a deque keeps its elements in place as it grows.
    std::deque<Job> jobs;
    std::deque<Slot> slots;
    std::vector<Result> spare; // taken results, to be filled again
    bool found = false;        // no more jobs will come
    bool stop = false;         // take said no: no job is started any more
    std::size_t next = 0;      // the next job to start
    std::size_t head = 0;      // the first job not yet taken
    std::mutex mutex;
    std::condition_variable added; // a job was added, or the walk ended, or stop
    std::condition_variable taken; // head moved on

    auto worker = [&] {
        auto work = makeWork();
        Result result;
        for (;;) {
            std::size_t i = 0;
            const Job* job = nullptr;
            {
                std::unique_lock lock(mutex);
                added.wait(lock, [&] { return stop || next < jobs.size() || found; });
                if (stop || next == jobs.size()) return;
                i = next++;
                job = &jobs[i];
            }
            JobTurn turn(mutex, taken, head, i);
            work(*job, result, turn);

            std::lock_guard lock(mutex);
            if (head == i) {
                // Its turn already: taken from here, and the result kept for this thread's next job.
                stop = !take(result) || stop;
                ++head;
            } else {
                std::swap(slots[i].result, result);
                slots[i].done = true;
                if (!spare.empty()) {
                    result = std::move(spare.back());
                    spare.pop_back();
                }
            }
            for (; head < slots.size() && slots[head].done; ++head) {
                Result& parked = slots[head].result;
                stop = !take(parked) || stop;
                if (spare.size() < 64) spare.push_back(std::move(parked));
                parked = Result();
            }
            taken.notify_all();
            if (stop) added.notify_all();
        }
    };

    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < std::min<std::size_t>(cores - 1, 15); ++t) threads.emplace_back(worker);
    find([&](Job job) {
        std::lock_guard lock(mutex);
        jobs.push_back(std::move(job));
        slots.emplace_back();
        added.notify_one();
    });
    {
        std::lock_guard lock(mutex);
        found = true;
    }
    added.notify_all();
    worker();
    for (std::thread& thread : threads) thread.join();
}

} // namespace tintlore::cli
