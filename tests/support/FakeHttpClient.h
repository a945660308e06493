#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/HttpClient.h"

namespace cw::test {

// Answers requests in turn from a script and records each request. A request beyond the script
// fails. A Hang reply blocks until the caller's cancel check says stop (bounded, so a broken
// cancel check fails the test instead of hanging it) and then fails; a Hold reply blocks the same
// way until the test releases it as well, so a phase can be watched while its worker runs.
class FakeHttpClient : public HttpClient {
public:
    enum class Kind { Answer, Failure, Hang, Hold };
    struct Reply {
        Kind kind;
        std::string text;  // the body, or the failure's message
    };
    struct Request {
        std::string url;
        std::string body;
        bool hadCancelCheck;
        std::chrono::steady_clock::time_point at;
    };

    static Reply answer(std::string body) { return {Kind::Answer, std::move(body)}; }
    static Reply fail(std::string message) { return {Kind::Failure, std::move(message)}; }
    static Reply hang() { return {Kind::Hang, "The request was abandoned."}; }
    static Reply hold() { return {Kind::Hold, "The request was abandoned."}; }

    // Lets every Hold reply, waiting or still to come, fail at once.
    void release() { released_ = true; }

    void script(Reply reply) {
        std::lock_guard lock(mutex_);
        script_.push_back(std::move(reply));
    }

    std::string get(const std::string& url, const TransferLimits& = {}) override { return serve(url, {}, {}); }

    void get(const std::string& url, std::ostream& out, const HttpProgress&, const HttpCancelCheck& cancelled,
             const TransferLimits& = {kDownloadSizeCap}) override {
        out << serve(url, {}, cancelled);
    }

    std::string post(const std::string& url, const std::string& body, const HttpCancelCheck& cancelled,
                     const TransferLimits& = {}) override {
        return serve(url, body, cancelled);
    }

    std::vector<Request> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

    // Waits until count requests have arrived; false if they did not within the time.
    bool waitForRequests(std::size_t count, std::chrono::seconds timeout = std::chrono::seconds(30)) {
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
    }

private:
    std::string serve(const std::string& url, const std::string& body, const HttpCancelCheck& cancelled) {
        Reply reply{Kind::Failure, "No answer scripted for " + url};
        {
            std::lock_guard lock(mutex_);
            requests_.push_back({url, body, static_cast<bool>(cancelled), std::chrono::steady_clock::now()});
            if (!script_.empty()) {
                reply = std::move(script_.front());
                script_.pop_front();
            }
        }
        arrived_.notify_all();
        if (reply.kind == Kind::Answer) return reply.text;
        if (reply.kind == Kind::Hang || reply.kind == Kind::Hold) {
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!(cancelled && cancelled()) && !(reply.kind == Kind::Hold && released_) &&
                   std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        throw HttpError(reply.text);
    }

    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<Reply> script_;
    std::vector<Request> requests_;
    std::atomic<bool> released_{false};
};

}  // namespace cw::test
