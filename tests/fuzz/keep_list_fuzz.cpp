// The user's keep list, read from its file through the user-file reader, asked about hosts, edited
// and written back: what is written must read back as the same list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

using namespace std::string_view_literals;

#include "FuzzFile.h"
#include "removal/KeepListFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = cw::fuzz::inputFile(data, size);
    cw::KeepList list;
    try {
        list = cw::loadKeepList(path);
    } catch (const std::runtime_error&) {
        // An unreadable file is reported to the user.
        return 0;
    }
    for (const std::string_view host : {".www.example.com"sv, "example.com"sv, "EXAMPLE.COM."sv, "a\0b.example.com"sv})
        list.covers(host);
    const auto domains = list.domains();
    if (!domains.empty()) list.remove(domains.front());
    list.add("example.com");
    const auto text = list.text();
    if (cw::KeepList::parse(text).text() != text) std::abort();
    // The file changed where it is: what it held stays, and the new entry reads back.
    const auto edited = cw::editKeepListFile(path, [](cw::KeepList& file) { file.add("kept.example"); });
    if (!cw::loadKeepList(path).covers("www.kept.example") || edited.text() != cw::loadKeepList(path).text())
        std::abort();
    return 0;
}
