#include "Routes.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "ReputationDocument.h"

namespace cw::service {
namespace {

constexpr char kMalformedAnswer[] = R"(<?xml version="1.0" encoding="utf-8"?><result><c u="broken" s="2"></result>)";

using Producer = std::function<void(const httplib::Request&, httplib::Response&)>;

void plainText(httplib::Response& res, int status, const std::string& body) {
    res.status = status;
    // These statuses carry no body; one would be read as the start of the next answer.
    bool bodiless = status < 200 || status == 204 || status == 304;
    if (!bodiless) res.set_content(body, "text/plain");
}

// Keeps the full Content-Length but hands over only the first half of the body, then closes.
void dropHalfWay(httplib::Response& res) {
    std::string body = std::move(res.body);
    res.body.clear();
    std::string type = res.get_header_value("Content-Type");
    res.headers.erase("Content-Type");
    res.set_content_provider(body.size(), type.empty() ? "application/octet-stream" : type,
                             [body](std::size_t, std::size_t, httplib::DataSink& sink) {
                                 sink.write(body.data(), body.size() / 2);
                                 return false;
                             });
}

httplib::Server::Handler serve(ServiceState& state, Producer produce) {
    return [&state, produce](const httplib::Request& req, httplib::Response& res) {
        std::vector<Fault> faults = state.arrive(req);
        struct LeaveOnExit {
            ServiceState& state;
            ~LeaveOnExit() { state.leave(); }
        } leave{state};

        bool answered = false;
        for (const Fault& f : faults) {
            if (f.kind == "delay") std::this_thread::sleep_for(std::chrono::milliseconds(f.ms));
        }
        for (const Fault& f : faults) {
            if (answered) break;
            answered = true;
            if (f.kind == "status") {
                plainText(res, f.code, "Status " + std::to_string(f.code) + " set by a fault switch\n");
            } else if (f.kind == "redirect") {
                res.set_redirect(f.location, 302);
            } else if (f.kind == "malformed") {
                res.set_content(kMalformedAnswer, "text/xml");
            } else if (f.kind == "body") {
                res.status = f.code;
                res.set_content(f.text, "text/xml");
            } else {
                answered = false;
            }
        }
        if (!answered) produce(req, res);
        for (const Fault& f : faults) {
            if (f.kind == "header") res.headers.emplace(f.name, f.value);
        }
        for (const Fault& f : faults) {
            if (f.kind == "drop") {
                dropHalfWay(res);
                break;
            }
        }
    };
}

void answerReputation(ServiceState& state, const httplib::Request& req, httplib::Response& res) {
    RequestDocument document;
    try {
        document = readRequestDocument(req.body);
    } catch (const std::invalid_argument& e) {
        plainText(res, 403, std::string("Bad request document: ") + e.what() + "\n");
        return;
    }
    if (document.signature != expectedSignature(state.prefix(), document.domains, state.suffix())) {
        plainText(res, 403, "Bad signature\n");
        return;
    }
    res.set_content(verdictAnswer(document.domains, state.verdicts()), "text/xml; charset=utf-8");
}

void answerInstaller(ServiceState& state, httplib::Response& res) {
    std::string path = state.installerPath();
    std::ifstream in(path, std::ios::binary);
    if (path.empty() || !in) {
        plainText(res, 404, "No installer\n");
        return;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    res.set_content(bytes, "application/octet-stream");
}

std::string page(const std::string& title, const std::string& text) {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title + "</title></head>\n<body><h1>" +
           title + "</h1><p>" + text + "</p></body></html>\n";
}

bool fromLoopback(const httplib::Request& req, httplib::Response& res) {
    if (req.remote_addr == "127.0.0.1") return true;
    plainText(res, 403, "Controls answer loopback callers only\n");
    return false;
}

}  // namespace

void addServiceRoutes(httplib::Server& server, ServiceState& state) {
    server.Post("/cookies/", serve(state, [&state](const httplib::Request& req, httplib::Response& res) {
                    answerReputation(state, req, res);
                }));
    server.Get("/downloads/version.php", serve(state, [&state](const httplib::Request&, httplib::Response& res) {
                   res.set_content(state.versionBody(), "text/html");
               }));
    server.Get("/downloads/Crumbwarden.exe", serve(state, [&state](const httplib::Request&, httplib::Response& res) {
                   answerInstaller(state, res);
               }));
    // A tracker list, as the lists' own sites publish them, for the program's weekly refresh.
    server.Get(R"(/lists/[a-z]+\.txt)", serve(state, [&state](const httplib::Request&, httplib::Response& res) {
                   const auto list = state.trackerList();
                   if (list.empty()) return plainText(res, 404, "No list\n");
                   res.set_content(list, "text/plain; charset=utf-8");
               }));
    server.Get("/help/", serve(state, [](const httplib::Request&, httplib::Response& res) {
                   res.set_content(
                       page("Crumbwarden help", "Get the cookie lists, analyze them, then remove the bad cookies."),
                       "text/html");
               }));
    server.Get("/support/", serve(state, [](const httplib::Request&, httplib::Response& res) {
                   res.set_content(page("Crumbwarden support", "Write to the team and describe what happened."),
                                   "text/html");
               }));
}

void addControlRoutes(httplib::Server& server, ServiceState& state) {
    server.Post("/control/fault", [&state](const httplib::Request& req, httplib::Response& res) {
        if (!fromLoopback(req, res)) return;
        std::size_t query = req.target.find('?');
        try {
            state.addFault(parseFault(query == std::string::npos ? "" : req.target.substr(query + 1)));
            plainText(res, 200, "ok\n");
        } catch (const std::invalid_argument& e) {
            plainText(res, 400, std::string(e.what()) + "\n");
        }
    });
    server.Post("/control/reset", [&state](const httplib::Request& req, httplib::Response& res) {
        if (!fromLoopback(req, res)) return;
        state.reset();
        plainText(res, 200, "ok\n");
    });
    server.Get("/control/last-request", [&state](const httplib::Request& req, httplib::Response& res) {
        if (!fromLoopback(req, res)) return;
        std::optional<std::string> last = state.lastRequest();
        if (last) {
            res.set_content(*last, "application/octet-stream");
        } else {
            plainText(res, 404, "No request yet\n");
        }
    });
    server.Get("/control/count", [&state](const httplib::Request& req, httplib::Response& res) {
        if (!fromLoopback(req, res)) return;
        plainText(res, 200, std::to_string(state.count(req.get_param_value("path"))));
    });
    server.Get("/control/max-in-flight", [&state](const httplib::Request& req, httplib::Response& res) {
        if (!fromLoopback(req, res)) return;
        plainText(res, 200, std::to_string(state.maxInFlight()));
    });
    server.Post("/control/version", [&state](const httplib::Request& req, httplib::Response& res) {
        if (!fromLoopback(req, res)) return;
        state.setVersionBody(req.body);
        plainText(res, 200, "ok\n");
    });
    server.Post("/control/list", [&state](const httplib::Request& req, httplib::Response& res) {
        if (!fromLoopback(req, res)) return;
        state.setTrackerList(req.body);
        plainText(res, 200, "ok\n");
    });
    server.Post("/control/installer", [&state](const httplib::Request& req, httplib::Response& res) {
        if (!fromLoopback(req, res)) return;
        state.setInstallerPath(req.body);
        plainText(res, 200, "ok\n");
    });
}

}  // namespace cw::service
