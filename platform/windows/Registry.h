#pragma once

#include <string>
#include <vector>

namespace cw {

enum class RegistryRoot { LocalMachine, Users };

// Read-only access to the registry as a 32-bit program sees it by default. Key paths are
// written with backslashes, relative to the root; an empty path is the root itself.
class Registry {
public:
    virtual ~Registry() = default;

    // A string value (REG_SZ, REG_EXPAND_SZ as stored, REG_BINARY); a missing key or value, or
    // a value of another type, gives empty text and no error.
    virtual std::string readString(RegistryRoot root, const std::string& key, const std::string& valueName) = 0;

    // The names of the key's direct sub-keys, in the registry's order. A key that cannot be
    // opened raises std::runtime_error.
    virtual std::vector<std::string> subKeyNames(RegistryRoot root, const std::string& key) = 0;
};

}  // namespace cw
