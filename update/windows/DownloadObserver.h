#pragma once

#include <cstdint>

namespace cw {

// Whoever shows an installer download. The download calls it on the GUI thread.
class DownloadObserver {
public:
    virtual ~DownloadObserver() = default;
    // The body is about to arrive; total is its announced size, or negative when unknown.
    virtual void downloadBegins(std::int64_t total) = 0;
    virtual void downloadProgress(std::int64_t bytesSoFar) = 0;
    // The download has ended, well or not (a failure's box has been closed by then); called once.
    virtual void downloadFinished() = 0;
};

}  // namespace cw
