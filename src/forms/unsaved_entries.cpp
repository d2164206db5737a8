/*
 * Builds the question asked before changed entries are dropped. Each recorded form-and-team pair
 * becomes a phrase, and the phrases are joined into one sentence.
 */
#include "forms/unsaved_entries.h"

#include <vector>

namespace tarvik {

namespace {

// A value outside the three kinds names nothing.
const char* formName(EntryFormKind form) {
    switch (form) {
        case EntryFormKind::Itc:
            return "ITC";
        case EntryFormKind::Ptc:
            return "PTC";
        case EntryFormKind::Fa:
            return "FA";
    }
    return "";
}

// "Team 7 (Metro Sharks)"; a team without a name is "Team 7".
std::string teamText(const League& league, int team) {
    std::string text = "Team " + std::to_string(team);
    // A number outside 1..teamCount is never looked up in the team table, so the text falls back
    // to the bare number.
    if (team >= 1 && team <= league.teamCount) {
        const std::string name = trimRight(league.teamTable.at(team).teamName);
        if (!name.empty()) text += " (" + name + ")";
    }
    return text;
}

}  // namespace

std::string UnsavedEntries::discardQuestion(const League& league) const {
    if (changed_.empty()) return "";
    std::vector<std::string> parts;
    for (const auto& [form, team] : changed_)
        parts.push_back(std::string("the ") + formName(form) + " entries for " + teamText(league, team));
    std::string named;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Joins the parts as a list: one part alone, two with " and ", three or more as "A, B and
        // C".
        if (i > 0) named += i + 1 == parts.size() ? " and " : ", ";
        named += parts[i];
    }
    // Every part begins with "the", so capitalising its first letter starts the sentence.
    named[0] = 'T';
    return named + " have not been saved. Discard them?";
}

}  // namespace tarvik
