/*
 * Lists a folder once, grouping a league's camp file names by their upper-cased kind letter.
 * Lookups by kind or by name are then answered from memory, without listing the folder again.
 * scanCampFolder fills the groups and sorts each one, and files, named and listCampFiles only read
 * them.
 */
#include "campfiles/camp_folder.h"

#include <algorithm>

#include "campfiles/camp_file_names.h"

namespace tarvik {

namespace {

char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

const std::vector<std::string>& CampFolderListing::files(char letter) const {
    // A letter with no files gets this shared empty list, so callers always receive a valid
    // reference.
    static const std::vector<std::string> none;
    for (const auto& [key, names] : byLetter_)
        if (key == upperAscii(letter)) return names;
    return none;
}

std::optional<std::string> CampFolderListing::named(const std::string& name) const {
    if (name.size() < 4) return std::nullopt;  // no camp file name: point, letter, two characters
    // The letter is the third character from the end: "LEAGUE.C03" has 'C' at index 7. The search
    // runs only within that letter's group.
    return findNameNoCase(files(name[name.size() - 3]), name);
}

IoResult scanCampFolder(const std::string& folder, const std::string& prefix, CampFolderListing& out) {
    // Cleared first, so results from an earlier scan never mix with this one.
    out.byLetter_.clear();
    const IoResult listed = forEachFolderEntry(folder, [&](std::string_view name, const auto&) {
        if (!isLeagueCampName(name, prefix)) return;
        const char letter = upperAscii(name[prefix.size() + 1]);
        auto group = std::find_if(out.byLetter_.begin(), out.byLetter_.end(),
                                  [letter](const auto& g) { return g.first == letter; });
        if (group == out.byLetter_.end()) group = out.byLetter_.insert(out.byLetter_.end(), {letter, {}});
        group->second.emplace_back(name);
    });
    if (!listed) {
        // On a listing error no partial names are kept, so callers never act on half a folder.
        out.byLetter_.clear();
        return listed;
    }
    // Sorting by byte order gives named its "first match ignoring case" rule.
    for (auto& group : out.byLetter_) std::sort(group.second.begin(), group.second.end());
    return IoResult::success();
}

IoResult listCampFiles(const std::string& folder, const std::string& prefix, char letter,
                       std::vector<std::string>& names) {
    CampFolderListing listing;
    const IoResult listed = scanCampFolder(folder, prefix, listing);
    // After a failed scan the listing is empty, so names is emptied too.
    names = listing.files(letter);
    return listed;
}

}  // namespace tarvik
