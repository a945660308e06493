#include "platform/CurlHttpClient.h"

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <exception>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/OpenSslHandles.h"
#include "platform/UniqueHandle.h"

namespace cw {
namespace {

constexpr char kUserAgent[] = "Mozilla/3.0 (compatible; Indy Library)";

using EasyHandle = UniqueHandle<CURL, curl_easy_cleanup>;
using HeaderList = UniqueHandle<curl_slist, curl_slist_free_all>;
using UrlHandle = UniqueHandle<CURLU, curl_url_cleanup>;
using CurlText = UniqueHandle<char, curl_free>;

// The host a user knows the address by, for messages; the whole address if it cannot be parsed.
std::string hostOf(const std::string& url) {
    UrlHandle parsed(curl_url());
    char* host = nullptr;
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK) {
        return url;
    }
    return CurlText(host).get();
}

std::string sizeText(std::int64_t bytes) {
    if (bytes > 0 && bytes % (1 << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes > 0 && bytes % (1 << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

std::string secondsText(long ms) {
    if (ms == 1000) return "1 second";
    char text[32];
    std::snprintf(text, sizeof text, "%g seconds", static_cast<double>(ms) / 1000.0);
    return text;
}

std::string openSslReason() {
    unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return "no certificate found";
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

// Every certificate of a PEM file; throws HttpError saying why the file cannot serve as trust.
std::vector<X509Ptr> readCertificates(const std::string& path) {
    ERR_clear_error();
    BioPtr bio(BIO_new_file(path.c_str(), "r"));
    if (!bio) throw HttpError("Cannot read the extra CA file " + path + ": " + openSslReason());
    std::vector<X509Ptr> certs;
    while (X509* cert = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)) certs.emplace_back(cert);
    unsigned long last = ERR_peek_last_error();
    // Running out of PEM blocks ends the loop with "no start line"; anything else is damage.
    bool clean = ERR_GET_LIB(last) == ERR_LIB_PEM && ERR_GET_REASON(last) == PEM_R_NO_START_LINE;
    if (certs.empty() || !clean) throw HttpError("Cannot read the extra CA file " + path + ": " + openSslReason());
    ERR_clear_error();
    return certs;
}

// Adds the extra CA certificates to the trust libcurl has already loaded from the system store.
CURLcode addExtraTrust(CURL*, void* sslContext, void* user) {
    auto* certs = static_cast<const std::vector<X509Ptr>*>(user);
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    for (const X509Ptr& cert : *certs) X509_STORE_add_cert(store, cert.get());
    ERR_clear_error();  // a certificate already in the store is no failure
    return CURLE_OK;
}

template <typename T>
void set(CURL* handle, CURLoption option, T value) {
    CURLcode code = curl_easy_setopt(handle, option, value);
    if (code != CURLE_OK) throw HttpError(std::string("Cannot set up the HTTP request: ") + curl_easy_strerror(code));
}

bool is2xx(int status) { return status >= 200 && status <= 299; }

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

std::string_view trimLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.remove_suffix(1);
    return line;
}

// One request's state, shared with libcurl's callbacks. The callbacks never let an exception pass
// through libcurl: they keep it here and stop the transfer, and Perform throws it afterwards.
struct Transfer {
    std::function<bool(const char*, std::size_t)> sink;
    const HttpProgress* progress = nullptr;
    const HttpCancelCheck* cancelled = nullptr;
    std::int64_t maxBytes = kAnswerSizeCap;

    std::string statusLine;
    int status = 0;
    std::int64_t contentLength = 0;
    std::int64_t received = 0;
    bool sinkFailed = false;
    bool tooLarge = false;
    bool wasCancelled = false;
    std::exception_ptr error;
};

// A transfer whose body is gathered into text.
Transfer collectingInto(std::string& text) {
    Transfer t;
    t.sink = [&text](const char* data, std::size_t length) {
        text.append(data, length);
        return true;
    };
    return t;
}

std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    std::size_t length = size * count;
    try {
        std::string_view line(data, length);
        if (line.starts_with("HTTP/")) {
            t.statusLine = trimLine(line);
            t.status = 0;
            t.contentLength = 0;
            std::size_t space = t.statusLine.find(' ');
            if (space != std::string::npos) {
                std::from_chars(t.statusLine.data() + space + 1, t.statusLine.data() + t.statusLine.size(), t.status);
            }
        } else if (startsWithNoCase(line, "content-length:")) {
            std::string_view value = trimLine(line.substr(15));
            while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
            std::from_chars(value.data(), value.data() + value.size(), t.contentLength);
        } else if (trimLine(line).empty() && is2xx(t.status) && t.progress && t.progress->workBegin) {
            t.progress->workBegin(t.contentLength);
        }
        return length;
    } catch (...) {
        t.error = std::current_exception();
        return 0;
    }
}

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    std::size_t length = size * count;
    // The body of a failure is no answer; stop reading it.
    if (!is2xx(t.status)) return 0;
    // libcurl refuses an announced length over the cap; this stops an unannounced one before it is kept.
    if (static_cast<std::int64_t>(length) > t.maxBytes - t.received) {
        t.tooLarge = true;
        return 0;
    }
    try {
        if (!t.sink(data, length)) {
            t.sinkFailed = true;
            return 0;
        }
        t.received += static_cast<std::int64_t>(length);
        if (t.progress && t.progress->work) t.progress->work(t.received);
        return length;
    } catch (...) {
        t.error = std::current_exception();
        return 0;
    }
}

// libcurl calls this often, also while it connects, so the cancel check can end a hanging request.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto& t = *static_cast<Transfer*>(user);
    try {
        if (t.cancelled && *t.cancelled && (*t.cancelled)()) {
            t.wasCancelled = true;
            return 1;
        }
        return 0;
    } catch (...) {
        t.error = std::current_exception();
        return 1;
    }
}

class CurlHttpClient : public HttpClient {
public:
    explicit CurlHttpClient(const HttpClientConfig& config) : config_(config), easy_(curl_easy_init()) {
        if (!easy_) throw HttpError("Cannot start the HTTP client: libcurl has no memory for a handle");
        append("Accept: text/html, */*");
        if (config.role == HttpClientRole::MainWindow) {
            append("Content-Type: 'application/x-www-form-urlencoded'");
            append("Accept-Charset:  'utf-8'");
        }
        if (!config.extraCaFile.empty()) {
            try {
                extraCerts_ = readCertificates(config.extraCaFile);
            } catch (const HttpError& e) {
                trustError_ = e.what();
            }
        }
        setUpHandle();
    }

    std::string get(const std::string& url, const TransferLimits& limits) override {
        std::string body;
        Transfer t = collectingInto(body);
        perform(url, nullptr, limits, t);
        return body;
    }

    void get(const std::string& url, std::ostream& out, const HttpProgress& progress, const HttpCancelCheck& cancelled,
             const TransferLimits& limits) override {
        Transfer t;
        t.sink = [&out](const char* data, std::size_t length) {
            out.write(data, static_cast<std::streamsize>(length));
            return static_cast<bool>(out);
        };
        t.progress = &progress;
        t.cancelled = &cancelled;
        perform(url, nullptr, limits, t);
    }

    std::string post(const std::string& url, const std::string& body, const HttpCancelCheck& cancelled,
                     const TransferLimits& limits) override {
        std::string answer;
        Transfer t = collectingInto(answer);
        t.cancelled = &cancelled;
        perform(url, &body, limits, t);
        return answer;
    }

private:
    void append(const char* header) {
        curl_slist* list = curl_slist_append(headers_.get(), header);
        if (!list) throw HttpError("Cannot start the HTTP client: no memory for its headers");
        headers_.release();
        headers_.reset(list);
    }

    // Options that stay the same for every request. The handle is never reset, since curl_easy_reset
    // in libcurl 7.88 loses the cookie-file list without freeing it.
    void setUpHandle() {
        CURL* h = easy_.get();
        set(h, CURLOPT_ERRORBUFFER, errorText_);
        set(h, CURLOPT_PROTOCOLS_STR, "http,https");
        set(h, CURLOPT_FOLLOWLOCATION, 0L);
        set(h, CURLOPT_PROXY, "");  // no proxy, whatever the environment says
        set(h, CURLOPT_NOSIGNAL, 1L);
        set(h, CURLOPT_CONNECTTIMEOUT_MS, config_.connectTimeoutMs);
        set(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
        set(h, CURLOPT_LOW_SPEED_TIME, config_.stallSeconds);
        set(h, CURLOPT_USERAGENT, kUserAgent);
        set(h, CURLOPT_HTTPHEADER, headers_.get());
        set(h, CURLOPT_COOKIEFILE, "");  // cookies in memory only, for the handle's life
        set(h, CURLOPT_SSL_VERIFYPEER, 1L);
        set(h, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!config_.baseCaFile.empty()) set(h, CURLOPT_CAINFO, config_.baseCaFile.c_str());
        if (!extraCerts_.empty()) {
            set(h, CURLOPT_SSL_CTX_FUNCTION, &addExtraTrust);
            set(h, CURLOPT_SSL_CTX_DATA, static_cast<void*>(&extraCerts_));
        }
        set(h, CURLOPT_HEADERFUNCTION, &onHeader);
        set(h, CURLOPT_WRITEFUNCTION, &onBody);
        set(h, CURLOPT_NOPROGRESS, 0L);
        set(h, CURLOPT_XFERINFOFUNCTION, &onProgress);
    }

    // What a timed-out request ran into, in the user's words; nullopt for the connect timeout, which the
    // caller reports with libcurl's reason. Once connected, the low-speed cut-off and the total limit are
    // left, and libcurl does not say which; as its clock may run a millisecond behind ours, each is told
    // by when it can fire: the cut-off not before the stall time, the total limit not before its time.
    std::optional<std::string> timeoutMessage(const std::string& url, const TransferLimits& limits,
                                              std::chrono::steady_clock::duration elapsed) {
        using std::chrono::milliseconds;
        const std::string totalLimit = "The answer from " + hostOf(url) + " did not come within " +
                                       secondsText(limits.totalTimeoutMs) + " and was given up.";
        curl_off_t connected = 0;
        if (curl_easy_getinfo(easy_.get(), CURLINFO_PRETRANSFER_TIME_T, &connected) != CURLE_OK || connected == 0) {
            if (limits.totalTimeoutMs > 0 && limits.totalTimeoutMs <= config_.connectTimeoutMs) return totalLimit;
            return std::nullopt;
        }
        const bool stallPossible = elapsed >= milliseconds(config_.stallSeconds * 1000);
        if (limits.totalTimeoutMs <= 0 || (stallPossible && elapsed < milliseconds(limits.totalTimeoutMs))) {
            return "The connection to " + hostOf(url) + " stalled and was given up.";
        }
        return totalLimit;
    }

    // Runs one request on the client's handle; postBody null means GET.
    void perform(const std::string& url, const std::string* postBody, const TransferLimits& limits, Transfer& t) {
        if (!trustError_.empty() && url.starts_with("https:")) throw HttpError(trustError_);
        std::lock_guard lock(mutex_);
        CURL* h = easy_.get();
        errorText_[0] = '\0';
        t.maxBytes = limits.maxBytes;
        set(h, CURLOPT_URL, url.c_str());
        set(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
        set(h, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
        set(h, CURLOPT_HEADERDATA, static_cast<void*>(&t));
        set(h, CURLOPT_WRITEDATA, static_cast<void*>(&t));
        set(h, CURLOPT_XFERINFODATA, static_cast<void*>(&t));
        if (postBody) {
            set(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
            set(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody->size()));
            set(h, CURLOPT_POSTFIELDS, postBody->data());
            set(h, CURLOPT_FRESH_CONNECT, 1L);
            set(h, CURLOPT_FORBID_REUSE, 1L);
        } else {
            set(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
            set(h, CURLOPT_FRESH_CONNECT, 0L);
            set(h, CURLOPT_FORBID_REUSE, 0L);
            set(h, CURLOPT_HTTPGET, 1L);  // last: it undoes the POST that POSTFIELDS selected
        }

        const auto start = std::chrono::steady_clock::now();
        CURLcode code = curl_easy_perform(h);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        if (t.error) std::rethrow_exception(t.error);
        if (t.wasCancelled) throw HttpError("The request to " + url + " was cancelled.");
        if (!t.statusLine.empty() && !is2xx(t.status)) throw HttpError(t.statusLine);
        if (t.sinkFailed) throw HttpError("Cannot store the answer from " + url + ".");
        if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            throw HttpError("The answer from " + hostOf(url) + " was larger than " + sizeText(limits.maxBytes) +
                            " and was refused.");
        }
        if (code == CURLE_OPERATION_TIMEDOUT) {
            if (auto message = timeoutMessage(url, limits, elapsed)) throw HttpError(*message);
        }
        if (code != CURLE_OK) {
            std::string reason = errorText_[0] ? errorText_ : curl_easy_strerror(code);
            throw HttpError("The request to " + url + " failed: " + reason);
        }
    }

    HttpClientConfig config_;
    std::mutex mutex_;
    EasyHandle easy_;
    HeaderList headers_;
    std::vector<X509Ptr> extraCerts_;
    std::string trustError_;
    char errorText_[CURL_ERROR_SIZE] = {};
};

}  // namespace

std::unique_ptr<HttpClient> makeCurlHttpClient(HttpClientRole role, const Settings& settings) {
    return makeCurlHttpClient({role, settings.extraCaFile, {}, settings.connectTimeoutMs});
}

std::unique_ptr<HttpClient> makeCurlHttpClient(const HttpClientConfig& config) {
    static std::once_flag once;
    static CURLcode initResult = CURLE_OK;
    std::call_once(once, [] { initResult = curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (initResult != CURLE_OK) {
        throw HttpError(std::string("Cannot start the HTTP client: ") + curl_easy_strerror(initResult));
    }
    return std::make_unique<CurlHttpClient>(config);
}

}  // namespace cw
