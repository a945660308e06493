#include "platform/Worker.h"

namespace cw {

Worker::~Worker() {
    requestStop();
    join();
}

void Worker::start() {
    thread_ = std::thread([this] { execute(); });
}

void Worker::requestStop() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
}

void Worker::join() {
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

bool Worker::stopRequested() const {
    std::lock_guard lock(mutex_);
    return stop_;
}

bool Worker::sleepFor(std::chrono::milliseconds duration) {
    std::unique_lock lock(mutex_);
    return !wake_.wait_for(lock, duration, [this] { return stop_; });
}

}  // namespace cw
