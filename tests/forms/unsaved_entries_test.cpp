// The record of entries not saved, and the question it asks before they go.
#include "forms/unsaved_entries.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Names are padded to 17 characters; the question trims them, and team 3's blank name leaves out
// the bracketed name.
League leagueOfThree() {
    League league;
    league.teamCount = 3;
    league.teamTable[1].teamName = "Metro Sharks     ";
    league.teamTable[2].teamName = "Bay Hawks        ";
    league.teamTable[3].teamName = std::string(17, ' ');  // no name stored
    return league;
}

TEST(UnsavedEntries, NamesEveryFormAndTeamInTheQuestion) {
    const League league = leagueOfThree();
    UnsavedEntries unsaved;
    // With nothing recorded the question is the empty string.
    EXPECT_EQ(unsaved.discardQuestion(league), "");
    unsaved.changed(EntryFormKind::Itc, 1);
    EXPECT_EQ(unsaved.discardQuestion(league),
              "The ITC entries for Team 1 (Metro Sharks) have not been saved. Discard them?");
    // Recorded as ITC 1, FA 3, PTC 2 but asked as ITC 1, PTC 2, FA 3, so the question does not
    // follow the order of changed(); parts are joined by commas, with 'and' before the last.
    unsaved.changed(EntryFormKind::Fa, 3);
    unsaved.changed(EntryFormKind::Ptc, 2);
    EXPECT_EQ(unsaved.discardQuestion(league),
              "The ITC entries for Team 1 (Metro Sharks), the PTC entries for Team 2 (Bay Hawks) and the "
              "FA entries for Team 3 have not been saved. Discard them?");
}

TEST(UnsavedEntries, ASaveClearsOnlyItsFormAndTeam) {
    UnsavedEntries unsaved;
    unsaved.changed(EntryFormKind::Ptc, 2);
    // The repeated changed() adds no second entry: one saved() clears it.
    unsaved.changed(EntryFormKind::Ptc, 2);
    unsaved.changed(EntryFormKind::Fa, 2);
    unsaved.saved(EntryFormKind::Ptc, 2);
    EXPECT_FALSE(unsaved.has(EntryFormKind::Ptc, 2));
    EXPECT_TRUE(unsaved.has(EntryFormKind::Fa, 2));
    unsaved.saved(EntryFormKind::Fa, 2);
    EXPECT_FALSE(unsaved.any());
}

}  // namespace
}  // namespace tarvik
