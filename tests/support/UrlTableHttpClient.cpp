#include "UrlTableHttpClient.h"

#include <algorithm>

namespace cw::test {

void UrlTableHttpClient::Serve(const std::string& url, Answer answer) {
    std::lock_guard lock(mutex_);
    answers_[url] = std::move(answer);
}

std::vector<std::string> UrlTableHttpClient::Requested() const {
    std::lock_guard lock(mutex_);
    return requested_;
}

UrlTableHttpClient::Answer UrlTableHttpClient::Find(const std::string& url) {
    std::lock_guard lock(mutex_);
    requested_.push_back(url);
    const auto found = answers_.find(url);
    if (found == answers_.end()) throw HttpError("HTTP/1.1 404 Not Found");
    return found->second;
}

std::string UrlTableHttpClient::Get(const std::string& url) {
    const Answer answer = Find(url);
    if (!answer.Error.empty()) throw HttpError(answer.Error);
    return answer.Body;
}

void UrlTableHttpClient::Get(const std::string& url, std::ostream& out, const HttpProgress& progress,
                         const HttpCancelCheck& cancelled) {
    const Answer answer = Find(url);
    if (!answer.Error.empty() && answer.FailAfter == kNever) throw HttpError(answer.Error);
    if (progress.WorkBegin) progress.WorkBegin(static_cast<std::int64_t>(answer.Body.size()));
    std::size_t sent = 0;
    while (sent < answer.Body.size()) {
        if (cancelled && cancelled()) throw HttpError("The download was cancelled.");
        const std::size_t end = std::min({answer.Body.size(), sent + answer.ChunkSize, answer.FailAfter});
        out.write(answer.Body.data() + sent, static_cast<std::streamsize>(end - sent));
        sent = end;
        if (progress.Work) progress.Work(static_cast<std::int64_t>(sent));
        if (OnChunk) OnChunk(sent);
        if (sent >= answer.FailAfter) throw HttpError(answer.Error);
    }
}

std::string UrlTableHttpClient::Post(const std::string& url, const std::string&, const HttpCancelCheck&) {
    return Get(url);
}

}  // namespace cw::test
