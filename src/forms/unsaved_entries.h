#pragma once
// Which entry forms hold entries changed since they were last saved or
// loaded. The entries live in the session (the league's player records, the
// position camp table) and outlast the form that made them, so this record
// does too: quitting or opening another league, which drops them, asks first.
#include <set>
#include <string>
#include <utility>

#include "league/league.h"

namespace tarvik {

enum class EntryFormKind { Itc, Ptc, Fa };

inline constexpr const char* kUnsavedEntriesTitle = "Unsaved Entries";

class UnsavedEntries {
public:
    // An entry of `form` for `team` now differs from what was last saved or loaded.
    void changed(EntryFormKind form, int team) { changed_.insert({form, team}); }
    // The form's entries for the team were saved, or loaded from its camp file.
    void saved(EntryFormKind form, int team) { changed_.erase({form, team}); }
    void clear() { changed_.clear(); }

    bool any() const { return !changed_.empty(); }
    bool has(EntryFormKind form, int team) const { return changed_.count({form, team}) > 0; }

    // "The ITC entries for Team 7 (Metro Sharks) have not been saved. Discard
    // them?", every changed form and team named; "" when there are none.
    std::string discardQuestion(const League& league) const;

private:
    std::set<std::pair<EntryFormKind, int>> changed_;
};

}  // namespace tarvik
