#pragma once
// The report's worker thread: runs one production at a time. It lives as long as its report, so
// the font caches that Qt keeps per thread are built at the first preview, not at every one.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class TProducerThread {
public:
    TProducerThread() = default;
    TProducerThread(const TProducerThread&) = delete;
    TProducerThread& operator=(const TProducerThread&) = delete;
    // Lets a running job finish, then ends the thread.
    ~TProducerThread();

    // Runs `job` on the worker (started at the first call). The caller starts a job only after
    // the previous one has ended.
    void Start(std::function<void()> job);

private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> job_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
