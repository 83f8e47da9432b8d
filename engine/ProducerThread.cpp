#include "ProducerThread.h"

#include <utility>

namespace engine {

TProducerThread::~TProducerThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void TProducerThread::Start(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        job_ = std::move(job);
        if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    }
    changed_.notify_all();
}

void TProducerThread::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || job_; });
        if (job_) {
            std::function<void()> job = std::exchange(job_, nullptr);
            lock.unlock();
            job();
            lock.lock();
        } else if (stopping_) {
            return;
        }
    }
}

}  // namespace engine
