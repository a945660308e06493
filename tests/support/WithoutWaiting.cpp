/*
 * The result is settled once, after ten seconds; only then does the loop open the path for writing
 * every ten milliseconds until the action's thread ends, because the future's destructor would
 * otherwise block on that thread.
 */
#include "support/WithoutWaiting.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <exception>
#include <future>

namespace cw::test {

bool endsWithoutWaiting(const std::string& path, const std::function<void()>& action) {
    auto run = std::async(std::launch::async, [&] {
        try {
            action();
        } catch (const std::exception&) {
        }
    });
    const bool ended = run.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    while (run.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
        const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) close(writer);
    }
    return ended;
}

}  // namespace cw::test
