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
// A streamed answer arrives in chunks with progress, and can break off part-way.
class UrlTableHttpClient : public HttpClient {
public:
    static constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max();

    struct Answer {
        std::string Body;
        std::string Error;               // when set, the request fails with this message...
        std::size_t FailAfter = kNever;  // ...after this many body bytes (streamed only), else at once
        std::size_t ChunkSize = 100;
    };

    static Answer Body(std::string body) { return {std::move(body), {}, kNever, 100}; }
    static Answer Failure(std::string message) { return {{}, std::move(message), kNever, 100}; }
    static Answer BreaksAfter(std::string body, std::size_t bytes, std::string message) {
        return {std::move(body), std::move(message), bytes, 100};
    }

    void Serve(const std::string& url, Answer answer);

    // Runs on the requesting thread after each streamed chunk, with the bytes so far.
    std::function<void(std::size_t)> OnChunk;

    std::vector<std::string> Requested() const;

    std::string Get(const std::string& url) override;
    void Get(const std::string& url, std::ostream& out, const HttpProgress& progress,
             const HttpCancelCheck& cancelled = {}) override;
    std::string Post(const std::string& url, const std::string& body, const HttpCancelCheck& cancelled = {}) override;

private:
    Answer Find(const std::string& url);

    mutable std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::vector<std::string> requested_;
};

// Hands each request to a client the test keeps, so a test can look at that client after the
// code under test has destroyed the client it was given.
class ForwardingHttpClient : public HttpClient {
public:
    explicit ForwardingHttpClient(std::shared_ptr<HttpClient> target) : target_(std::move(target)) {}

    std::string Get(const std::string& url) override { return target_->Get(url); }
    void Get(const std::string& url, std::ostream& out, const HttpProgress& progress,
             const HttpCancelCheck& cancelled = {}) override {
        target_->Get(url, out, progress, cancelled);
    }
    std::string Post(const std::string& url, const std::string& body, const HttpCancelCheck& cancelled = {}) override {
        return target_->Post(url, body, cancelled);
    }

private:
    std::shared_ptr<HttpClient> target_;
};

}  // namespace cw::test
