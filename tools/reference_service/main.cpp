// The reference reputation service and product site that the run command and the tests start.
// It binds 127.0.0.1 only, prints "READY http=PORT https=PORT" once both ports listen, and ends on
// SIGTERM or SIGINT (or when its standard input closes, with --watch-stdin).

#include <httplib.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Faults.h"
#include "Routes.h"
#include "ServiceState.h"
#include "VerdictList.h"

namespace {

// Starts the reference service. It parses the options and loads the verdict list, then sets up a
// plain HTTP server and a TLS server on 127.0.0.1. Both servers share one ServiceState. It prints
// the bound ports and waits in sigwait for SIGTERM or SIGINT. The stop signals are blocked before
// any thread starts, so only sigwait receives them. The optional stdin watcher turns a closed pipe
// into SIGTERM. Startup errors end with status 2 for bad arguments, verdicts or faults, and 1 for
// certificate or binding failures.
constexpr char kUsage[] =
    "usage: reference_service --cert FILE --key FILE [options]\n"
    "  --http-port N        product site and controls (default 0: any free port)\n"
    "  --https-port N       reputation service over TLS (default 0: any free port)\n"
    "  --cert FILE --key FILE   the HTTPS server's certificate chain and private key (PEM)\n"
    "  --verdicts FILE      'domain verdict' lines; a domain covers its subdomains, unlisted ones get 0\n"
    "  --prefix WORD --suffix WORD   the signature words (default: the build's)\n"
    "  --version-body TEXT  the version page, exactly as given (default: the project version)\n"
    "  --installer FILE     the file served as /downloads/Crumbwarden.exe\n"
    "  --fault SWITCH       a fault switch in force from the start, e.g. kind=status&code=500&nth=2\n"
    "  --quiet              do not log requests to stderr\n"
    "  --watch-stdin        end when standard input closes (the parent has gone)\n";

struct Options {
    int httpPort = 0;
    int httpsPort = 0;
    std::string cert;
    std::string key;
    std::string verdicts;
    std::vector<std::string> faults;
    bool quiet = false;
    bool watchStdin = false;
    // The verdict list, the installer path and the tracker list start empty, so until set the
    // installer and the lists answer 404.
    cw::service::ServiceConfig config{CW_DEFAULT_PREFIX, CW_DEFAULT_SUFFIX, {}, CW_DEFAULT_VERSION, {}, {}};
};

int parsePort(const std::string& text) {
    std::size_t used = 0;
    int port = std::stoi(text, &used);
    // The used check rejects trailing text such as "80x". Port 0 is allowed and means any free
    // port.
    if (used != text.size() || port < 0 || port > 65535) throw std::invalid_argument("bad port " + text);
    return port;
}

// Every flag except the two switches consumes the next argument. --fault may repeat; any other
// repeated flag keeps its last value.
Options parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (flag == "--quiet") {
            o.quiet = true;
            continue;
        }
        if (flag == "--watch-stdin") {
            o.watchStdin = true;
            continue;
        }
        if (i + 1 >= argc) throw std::invalid_argument(flag + " needs a value");
        std::string value = argv[++i];
        if (flag == "--http-port") {
            o.httpPort = parsePort(value);
        } else if (flag == "--https-port") {
            o.httpsPort = parsePort(value);
        } else if (flag == "--cert") {
            o.cert = value;
        } else if (flag == "--key") {
            o.key = value;
        } else if (flag == "--verdicts") {
            o.verdicts = value;
        } else if (flag == "--prefix") {
            o.config.prefix = value;
        } else if (flag == "--suffix") {
            o.config.suffix = value;
        } else if (flag == "--version-body") {
            o.config.versionBody = value;
        } else if (flag == "--installer") {
            o.config.installerPath = value;
        } else if (flag == "--fault") {
            o.faults.push_back(value);
        } else {
            throw std::invalid_argument("unknown option " + flag);
        }
    }
    if (o.cert.empty() || o.key.empty()) throw std::invalid_argument("--cert and --key are required");
    return o;
}

int bindLoopback(httplib::Server& server, int port) {
    // bind_to_any_port returns the port the system chose, or -1 on failure, which matches the -1
    // returned below.
    if (port == 0) return server.bind_to_any_port("127.0.0.1");
    return server.bind_to_port("127.0.0.1", port) ? port : -1;
}

void logTo(httplib::Server& server, const char* scheme) {
    server.set_logger([scheme](const httplib::Request& req, const httplib::Response& res) {
        std::fprintf(stderr, "[%s] %s %s %s -> %d\n", scheme, req.method.c_str(), req.target.c_str(),
                     req.version.c_str(), res.status);
    });
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        options = parseOptions(argc, argv);
        // Reading the verdicts inside this try means a bad list ends with status 2 and the usage
        // text, like a bad flag.
        if (!options.verdicts.empty()) options.config.verdicts = cw::service::VerdictList::read(options.verdicts);
    } catch (const std::exception& e) {
        std::cerr << "reference_service: " << e.what() << "\n" << kUsage;
        return 2;
    }

    // Every thread inherits this mask, so the signals wait for sigwait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // This must come before the first thread is created, or that thread could receive the signal
    // and the process would die instead of stopping here.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A write to a connection the client has closed then fails with an error instead of killing
    // the process.
    std::signal(SIGPIPE, SIG_IGN);

    cw::service::ServiceState state(options.config);
    try {
        for (const std::string& fault : options.faults) state.addFault(cw::service::parseFault(fault));
    } catch (const std::exception& e) {
        std::cerr << "reference_service: " << e.what() << "\n";
        return 2;
    }

    httplib::Server site;
    httplib::SSLServer service(options.cert.c_str(), options.key.c_str());
    if (!service.is_valid()) {
        std::cerr << "reference_service: cannot load " << options.cert << " and " << options.key << "\n";
        return 1;
    }
    // The library writes head and body separately; without this, Nagle's algorithm and the client's
    // delayed acknowledgement hold every answer back by tens of milliseconds.
    site.set_tcp_nodelay(true);
    service.set_tcp_nodelay(true);
    // Only the plain site gets the control routes. The HTTPS server answers the service routes
    // alone.
    cw::service::addServiceRoutes(site, state);
    cw::service::addControlRoutes(site, state);
    cw::service::addServiceRoutes(service, state);
    if (!options.quiet) {
        logTo(site, "http");
        logTo(service, "https");
    }

    int httpPort = bindLoopback(site, options.httpPort);
    int httpsPort = bindLoopback(service, options.httpsPort);
    if (httpPort < 0 || httpsPort < 0) {
        std::cerr << "reference_service: cannot bind 127.0.0.1 port "
                  << (httpPort < 0 ? options.httpPort : options.httpsPort) << "\n";
        return 1;
    }
    // The lambdas capture locals of main by reference. That holds because main never returns; it
    // leaves through _exit.
    std::thread([&site] { site.listen_after_bind(); }).detach();
    std::thread([&service] { service.listen_after_bind(); }).detach();
    // The ports were bound above, so a client that reads this line can connect at once.
    std::printf("READY http=%d https=%d\n", httpPort, httpsPort);
    // When stdout is a pipe it is fully buffered, and without the flush the parent could wait
    // forever for READY.
    std::fflush(stdout);

    if (options.watchStdin) {
        std::thread([] {
            char buffer[256];
            // read returns 0 at end of input or -1 on an error, and either one ends the watch.
            while (read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
            }
            // The blocked SIGTERM is picked up by the sigwait below, so this shutdown takes the
            // same path as an outside signal.
            kill(getpid(), SIGTERM);
        }).detach();
    }

    int signal = 0;
    sigwait(&stopSignals, &signal);
    // Handlers may sleep in a delay switch or wait on kept-alive connections; nothing needs them to finish.
    site.stop();
    service.stop();
    std::fflush(stderr);
    // _exit skips destructors, so detached handler threads never touch a destroyed server or
    // state. That is why stderr is flushed by hand just before.
    _exit(0);
}
