#pragma once
// A data folder's camp files of one league, found with one listing of the folder.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "league/file_io.h"

namespace tarvik {

// The camp files of one league in a folder, as one listing of the folder
// found them: every entry named `prefix` + "." + a letter + any two
// characters, compared case-insensitively (the files come from Windows
// machines). An entry of such a name that is no regular file (a folder, a
// FIFO, a device, a broken link) is listed too: a run that reads it says it
// cannot, instead of passing over a file an owner sent.
class CampFolderListing {
public:
    // The names (not paths) of one kind, by its letter in any case, in
    // ascending byte order.
    const std::vector<std::string>& files(char letter) const;
    // The listed file called `name`: that exact name when it is listed,
    // otherwise the first in byte order whose name equals it ignoring case.
    std::optional<std::string> named(const std::string& name) const;

private:
    friend IoResult scanCampFolder(const std::string&, const std::string&, CampFolderListing&);
    std::vector<std::pair<char, std::vector<std::string>>> byLetter_;  // upper-case letters
};

// Lists `folder` once for the camp files of the league whose file name
// (without extension) is `prefix`, by their names alone: no entry is
// looked at itself. A folder that cannot be listed is an error with the
// system's reason, and no names.
IoResult scanCampFolder(const std::string& folder, const std::string& prefix, CampFolderListing& out);

// One kind of scanCampFolder's files.
IoResult listCampFiles(const std::string& folder, const std::string& prefix, char letter,
                       std::vector<std::string>& names);

}  // namespace tarvik
