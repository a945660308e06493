#include "platform/Worker.h"

namespace cw {

Worker::~Worker() {
    RequestStop();
    Join();
}

void Worker::Start() {
    thread_ = std::thread([this] { Execute(); });
}

void Worker::RequestStop() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
}

void Worker::Join() {
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

bool Worker::StopRequested() const {
    std::lock_guard lock(mutex_);
    return stop_;
}

bool Worker::SleepFor(std::chrono::milliseconds duration) {
    std::unique_lock lock(mutex_);
    return !wake_.wait_for(lock, duration, [this] { return stop_; });
}

}  // namespace cw
