/*
 * Stands in for the Windows registry in tests. setString and addKey fill maps keyed by root and
 * path, and refuseToOpen marks keys whose sub-key listing throws. readString and subKeyNames
 * answer from those maps. Every readString call is recorded, whether or not the value is found, so
 * tests can compare reads() with the lookups they expect.
 */
#pragma once

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/windows/Registry.h"

namespace cw::test {

// An in-memory registry: string values under keys, sub-keys in the order they were added, keys
// that refuse to open, and a record of every value read.
class FakeRegistry : public Registry {
public:
    struct Read {
        RegistryRoot root;
        std::string key;
        std::string valueName;
        bool operator==(const Read&) const = default;
    };

    void setString(RegistryRoot root, const std::string& key, const std::string& valueName, const std::string& text) {
        values_[{root, key}][valueName] = text;
        addKey(root, key);
    }
    // Adds a key (and its parents) with no values.
    void addKey(RegistryRoot root, const std::string& key) {
        // Example: A\B\C under a root lists C under A\B, then B under A, then A under the empty
        // parent. A name already listed stops the climb, since its parents were added with it.
        const auto slash = key.rfind('\\');
        const std::string parent = slash == std::string::npos ? "" : key.substr(0, slash);
        const std::string name = slash == std::string::npos ? key : key.substr(slash + 1);
        auto& children = subKeys_[{root, parent}];
        for (const auto& child : children)
            if (child == name) return;
        children.push_back(name);
        if (!parent.empty()) addKey(root, parent);
    }
    void refuseToOpen(RegistryRoot root, const std::string& key) { refused_.insert({root, key}); }

    std::string readString(RegistryRoot root, const std::string& key, const std::string& valueName) override {
        reads_.push_back({root, key, valueName});
        const auto values = values_.find({root, key});
        if (values == values_.end()) return {};
        const auto value = values->second.find(valueName);
        return value == values->second.end() ? std::string() : value->second;
    }

    std::vector<std::string> subKeyNames(RegistryRoot root, const std::string& key) override {
        // A refused key throws even if it has sub-keys; readString ignores refusal.
        if (refused_.count({root, key}) != 0) throw std::runtime_error("Access is denied.");
        const auto children = subKeys_.find({root, key});
        // An unknown key, or one with no sub-keys, gives an empty list.
        return children == subKeys_.end() ? std::vector<std::string>() : children->second;
    }

    const std::vector<Read>& reads() const { return reads_; }

private:
    using Key = std::pair<RegistryRoot, std::string>;
    std::map<Key, std::map<std::string, std::string>> values_;
    std::map<Key, std::vector<std::string>> subKeys_;
    std::set<Key> refused_;
    std::vector<Read> reads_;
};

}  // namespace cw::test
