#include "Faults.h"

#include <charconv>
#include <stdexcept>

namespace cw::service {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string percentDecode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

int toInt(const std::string& key, const std::string& value) {
    int result = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), result);
    if (error != std::errc() || end != value.data() + value.size() || result < 0) {
        throw std::invalid_argument("fault switch: " + key + " must be a whole number, not '" + value + "'");
    }
    return result;
}

bool knownKind(const std::string& kind) {
    for (const char* k : {"status", "redirect", "delay", "drop", "malformed", "body", "header"}) {
        if (kind == k) return true;
    }
    return false;
}

}  // namespace

Fault parseFault(const std::string& query) {
    Fault fault;
    std::size_t start = 0;
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        std::string pair = query.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) continue;
        std::size_t eq = pair.find('=');
        std::string key = percentDecode(pair.substr(0, eq));
        std::string value = eq == std::string::npos ? std::string() : percentDecode(pair.substr(eq + 1));
        if (key == "kind") {
            fault.kind = value;
        } else if (key == "path") {
            fault.path = value;
        } else if (key == "count") {
            fault.count = toInt(key, value);
        } else if (key == "nth") {
            fault.nth = toInt(key, value);
        } else if (key == "code") {
            fault.code = toInt(key, value);
        } else if (key == "ms") {
            fault.ms = toInt(key, value);
        } else if (key == "location") {
            fault.location = value;
        } else if (key == "text") {
            fault.text = value;
        } else if (key == "name") {
            fault.name = value;
        } else if (key == "value") {
            fault.value = value;
        } else {
            throw std::invalid_argument("fault switch: unknown key '" + key + "'");
        }
    }
    if (!knownKind(fault.kind)) throw std::invalid_argument("fault switch: unknown kind '" + fault.kind + "'");
    if (fault.kind == "header" && fault.name.empty()) throw std::invalid_argument("fault switch: header needs a name");
    if (fault.code == 0) fault.code = fault.kind == "body" ? 200 : 500;
    if (fault.code < 100 || fault.code > 599) throw std::invalid_argument("fault switch: code out of range");
    return fault;
}

void FaultSet::add(const Fault& fault) {
    std::lock_guard lock(mutex_);
    entries_.push_back({fault, fault.nth > 0 ? 1 : fault.count});
}

void FaultSet::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

std::vector<Fault> FaultSet::take(const std::string& path, int requestNumber, int totalNumber) {
    std::lock_guard lock(mutex_);
    std::vector<Fault> taken;
    for (auto it = entries_.begin(); it != entries_.end();) {
        const Fault& f = it->fault;
        bool pathMatches = f.path == "*" || f.path == path;
        int number = f.path == "*" ? totalNumber : requestNumber;
        bool matches = pathMatches && (f.nth == 0 || f.nth == number);
        if (!matches) {
            ++it;
            continue;
        }
        taken.push_back(f);
        if (it->remaining > 0 && --it->remaining == 0) {
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    return taken;
}

}  // namespace cw::service
