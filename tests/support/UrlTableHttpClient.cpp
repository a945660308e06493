/*
 * Serves canned answers keyed by exact URL under one mutex, recording every request in order. The
 * whole-body get fails at once on any error. The streaming get writes the body in chunkSize
 * pieces, checking cancellation before each piece and reporting progress and onChunk after it, and
 * can throw part-way at failAfter. post ignores its body and answers as get does.
 */
#include "UrlTableHttpClient.h"

#include <algorithm>

namespace cw::test {

void UrlTableHttpClient::serve(const std::string& url, Answer answer) {
    std::lock_guard lock(mutex_);
    answers_[url] = std::move(answer);
}

std::vector<std::string> UrlTableHttpClient::requested() const {
    std::lock_guard lock(mutex_);
    return requested_;
}

UrlTableHttpClient::Answer UrlTableHttpClient::find(const std::string& url) {
    std::lock_guard lock(mutex_);
    // The URL is recorded before the lookup, so requests that end in 404 also appear in
    // requested().
    requested_.push_back(url);
    const auto found = answers_.find(url);
    if (found == answers_.end()) throw HttpError("HTTP/1.1 404 Not Found");
    // A copy is returned, so the caller streams it after the lock is released.
    return found->second;
}

std::string UrlTableHttpClient::get(const std::string& url, const TransferLimits&) {
    const Answer answer = find(url);
    if (!answer.error.empty()) throw HttpError(answer.error);
    return answer.body;
}

void UrlTableHttpClient::get(const std::string& url, std::ostream& out, const HttpProgress& progress,
                             const HttpCancelCheck& cancelled, const TransferLimits&) {
    const Answer answer = find(url);
    // With failAfter left at kNever an error fails before any byte or progress; with failAfter
    // set, the bytes up to it are written first.
    if (!answer.error.empty() && answer.failAfter == kNever) throw HttpError(answer.error);
    if (progress.workBegin) progress.workBegin(static_cast<std::int64_t>(answer.body.size()));
    std::size_t sent = 0;
    while (sent < answer.body.size()) {
        if (cancelled && cancelled()) throw HttpError("The download was cancelled.");
        // Example: a 250-byte body, chunkSize 100 and failAfter 150 give pieces ending at 100 and
        // then 150, then the throw. A failAfter at or past the body's size never fires.
        const std::size_t end = std::min({answer.body.size(), sent + answer.chunkSize, answer.failAfter});
        out.write(answer.body.data() + sent, static_cast<std::streamsize>(end - sent));
        sent = end;
        if (progress.work) progress.work(static_cast<std::int64_t>(sent));
        if (onChunk) onChunk(sent);
        if (sent >= answer.failAfter) throw HttpError(answer.error);
    }
}

std::string UrlTableHttpClient::post(const std::string& url, const std::string&, const HttpCancelCheck&,
                                     const TransferLimits&) {
    // post answers through the whole-body get with default limits, so an error answer fails it at
    // once.
    return get(url);
}

}  // namespace cw::test
