/*
 * Reads, edits and writes the user's keep list file, and turns every read or write error into a
 * sentence the user can be shown. loadKeepList parses the file once. editKeepListFile reads and
 * parses the file, hands the list to the caller's edit, and writes the text back only when it
 * changed; just before the replace it checks that the file still holds what was read.
 * KeepListError marks a failure whose sentence is already complete, so the save step passes it on
 * as it is.
 */
#include "removal/KeepListFile.h"

#include <optional>
#include <stdexcept>

#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/UserFolders.h"

namespace cw {
namespace {

// A list of sites a person writes is far smaller; a larger file is not one.
constexpr std::size_t kKeepListSizeCap = std::size_t{4} << 20;

// A failure already told as the user's sentence.
struct KeepListError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::optional<std::string> readKeepListText(const std::string& path) {
    try {
        // The cap is 4 MiB (4 << 20 bytes). No value here means there is no file; the callers
        // treat that as an empty list.
        return readFileIfPresent(path, kKeepListSizeCap);
    } catch (const std::runtime_error& error) {
        throw KeepListError(std::string("The list of sites to keep cannot be read: ") + error.what());
    }
}

}  // namespace

std::string defaultKeepListPath() { return joinPath(userConfigHome(), {"crumbwarden", "keep.list"}); }

KeepList loadKeepList(const std::string& path) {
    const auto text = readKeepListText(path);
    return text ? KeepList::parse(*text) : KeepList();
}

KeepList editKeepListFile(const std::string& path, const std::function<void(KeepList&)>& edit) {
    const auto before = readKeepListText(path);
    KeepList list = before ? KeepList::parse(*before) : KeepList();
    edit(list);
    const std::string text = list.text();
    // A missing file compares as "", so an edit that leaves a missing list empty writes nothing
    // and creates no file.
    if (text == before.value_or("")) return list;
    // Rereads the file and raises when its content differs from what the edit started from.
    // Comparing the optionals also counts a file that appeared or vanished since the first read as
    // a change.
    const auto unchangedSinceRead = [&] {
        if (readKeepListText(path) != before)
            throw KeepListError(
                "The list of sites to keep changed while it was being saved, so the change was not made. Try again.");
    };
    try {
        replaceFileContent(fileBehindLinks(path), text, unchangedSinceRead);
    } catch (const KeepListError&) {
        // Rethrown unchanged, so its sentence is not given the "cannot be saved" prefix a second
        // time.
        throw;
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(std::string("The list of sites to keep cannot be saved: ") + error.what());
    }
    return list;
}

std::string skippedLinesNotice(const std::string& path, const KeepList& list) {
    const auto skipped = list.skippedLines();
    if (skipped == 0) return "";
    if (skipped == 1) return "1 line of \"" + path + "\" names no domain and is skipped.";
    return std::to_string(skipped) + " lines of \"" + path + "\" name no domain and are skipped.";
}

}  // namespace cw
