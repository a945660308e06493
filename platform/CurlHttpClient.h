#pragma once

#include <memory>
#include <string>

#include "platform/HttpClient.h"
#include "platform/Settings.h"

namespace cw {

// The program has two clients; they differ only in the headers they send.
enum class HttpClientRole {
    MainWindow,    // version check and reputation requests; adds Content-Type and Accept-Charset
    UpdateDialog,  // installer download
};

struct HttpClientConfig {
    HttpClientRole role = HttpClientRole::MainWindow;
    // PEM certificates trusted for HTTPS besides the system store; empty for none. A file that cannot be
    // read makes every HTTPS request fail with that reason (plain HTTP still works).
    std::string extraCaFile;
    // Replaces the system store when not empty, so tests can show the extra file adds to it.
    std::string baseCaFile;
    // Limit for setting up a connection (TCP and TLS), so a dead network does not hang a request for
    // minutes.
    long connectTimeoutMs = 15000;
    // Once connected, a transfer slower than 1 byte/s for this long has stalled and is given up: a site
    // that accepts and never answers, or drips its answer, cannot hold a request for ever.
    long stallSeconds = 30;
};

// A libcurl client. Every request sends Accept "text/html, */*" and User-Agent
// "Mozilla/3.0 (compatible; Indy Library)"; the main window's client adds Content-Type
// "'application/x-www-form-urlencoded'" and Accept-Charset " 'utf-8'". Cookies the servers set are kept
// in memory for the client's life. Redirects are not followed: like any status outside 200-299 they fail
// with the status line as message. HTTPS verifies the peer's chain and host name. A body over the request's
// size cap is refused as soon as it is announced or, unannounced, as soon as it passes the cap; the client
// never holds more of it than the cap.
//
// The first call initialises libcurl once for the process (std::call_once); make the program's clients
// before other threads that use libcurl start.
//
// Progress callbacks and the cancel check run on the calling thread while the client is locked, so they
// must not wait for a thread that may itself be calling the same client.
std::unique_ptr<HttpClient> makeCurlHttpClient(const HttpClientConfig& config);

// A client of that role as the build's settings set it up: their extra CA file and connect timeout.
std::unique_ptr<HttpClient> makeCurlHttpClient(HttpClientRole role, const Settings& settings);

}  // namespace cw
