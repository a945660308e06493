#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace cw::service {

// One fault switch, written as a query text such as "kind=status&code=500&path=/cookies/&nth=2".
//   kind      status | redirect | delay | drop | malformed | body | header
//   path      the request path it applies to, "*" (the default) for every path
//   count     how many of the next matching requests it applies to (default 1, 0 = every one)
//   nth       applies only to the nth request of that path since start or reset (1-based); count is then unused
//   code      status: the status to answer (default 500); body: the status with the body (default 200)
//   location  redirect: where to (default "/help/"), answered with 302
//   ms        delay: milliseconds to wait before answering (default 1000)
//   text      body: the body to answer instead of the normal one
//   name, value  header: a header added to the answer (for example Set-Cookie)
// drop sends the full Content-Length but closes the connection after half the body;
// malformed answers 200 with a reputation answer that is not well-formed XML.
struct Fault {
    std::string kind;
    std::string path = "*";
    int count = 1;
    int nth = 0;
    int code = 0;
    int ms = 1000;
    std::string location = "/help/";
    std::string text;
    std::string name;
    std::string value;
};

// Parses the query form above (percent-encoded values); throws std::invalid_argument with the reason.
Fault parseFault(const std::string& query);

// The switches in force. Matching a request uses up one application of each switch that matches.
class FaultSet {
public:
    void add(const Fault& fault);
    void clear();
    // requestNumber: the request's 1-based number among requests of its path; total: among all requests.
    std::vector<Fault> take(const std::string& path, int requestNumber, int totalNumber);

private:
    struct Entry {
        Fault fault;
        int remaining;  // 0 = unlimited
    };
    std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace cw::service
