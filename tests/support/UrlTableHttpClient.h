#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/HttpClient.h"

namespace cw::test {

// A fake HTTP client that answers from a table of addresses. Unknown addresses answer 404.
// A streamed answer arrives in chunks with progress, and can break off part-way. The caller's
// transfer limits are not applied.
class UrlTableHttpClient : public HttpClient {
public:
    static constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max();

    struct Answer {
        std::string body;
        std::string error;               // when set, the request fails with this message...
        std::size_t failAfter = kNever;  // ...after this many body bytes (streamed only), else at once
        std::size_t chunkSize = 100;
    };

    static Answer body(std::string body) { return {std::move(body), {}, kNever, 100}; }
    static Answer failure(std::string message) { return {{}, std::move(message), kNever, 100}; }
    static Answer breaksAfter(std::string body, std::size_t bytes, std::string message) {
        return {std::move(body), std::move(message), bytes, 100};
    }

    void serve(const std::string& url, Answer answer);

    // Runs on the requesting thread after each streamed chunk, with the bytes so far.
    std::function<void(std::size_t)> onChunk;

    std::vector<std::string> requested() const;

    std::string get(const std::string& url, const TransferLimits& limits = {}) override;
    void get(const std::string& url, std::ostream& out, const HttpProgress& progress,
             const HttpCancelCheck& cancelled = {}, const TransferLimits& limits = {kDownloadSizeCap}) override;
    std::string post(const std::string& url, const std::string& body, const HttpCancelCheck& cancelled = {},
                     const TransferLimits& limits = {}) override;

private:
    Answer find(const std::string& url);

    mutable std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::vector<std::string> requested_;
};

// Hands each request to a client the test keeps, so a test can look at that client after the
// code under test has destroyed the client it was given.
class ForwardingHttpClient : public HttpClient {
public:
    explicit ForwardingHttpClient(std::shared_ptr<HttpClient> target) : target_(std::move(target)) {}

    std::string get(const std::string& url, const TransferLimits& limits = {}) override {
        return target_->get(url, limits);
    }
    void get(const std::string& url, std::ostream& out, const HttpProgress& progress,
             const HttpCancelCheck& cancelled = {}, const TransferLimits& limits = {kDownloadSizeCap}) override {
        target_->get(url, out, progress, cancelled, limits);
    }
    std::string post(const std::string& url, const std::string& body, const HttpCancelCheck& cancelled = {},
                     const TransferLimits& limits = {}) override {
        return target_->post(url, body, cancelled, limits);
    }

private:
    std::shared_ptr<HttpClient> target_;
};

}  // namespace cw::test
