// A run's change report summed up per team: players trained, rating points
// gained and lost, and the largest changes; in team order, the FA pool last.
#include "history/team_summary.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvik {
namespace {

// A trained player: his team, his name and each rating's change (SP..DI)
// from a base of 50.
struct Trained {
    // Team 0 stands for the FA pool: row() gives it kFaPoolOwner as its name, and the summaries
    // must list it after every numbered team.
    int team;
    std::string name;
    // Each entry is added to a before value of 50, so the after value must stay within 0..255 for
    // the uint8_t cast; negative entries are losses.
    std::array<int, kRatings> change;
};

// Team and player names are padded with fitWidth to 17 and 26 characters, so the unpadded names
// expected below check that teamSummaries trims them.
PlayerChange row(const Trained& t) {
    PlayerChange row;
    row.team = t.team;
    row.teamName = t.team == 0 ? std::string(kFaPoolOwner) : fitWidth("Team " + std::to_string(t.team), 17);
    row.depthLabel = "QB1 ";
    row.displayName = fitWidth(t.name, 26);
    for (int r = 0; r < kRatings; ++r) {
        row.before[r] = 50;
        row.after[r] = static_cast<std::uint8_t>(50 + t.change[r]);
    }
    return row;
}

// What a summary should say: its team, players trained, points gained and
// lost, and its largest changes (name and total).
struct Expected {
    int team;
    int trained;
    // Gains and losses are summed per rating, not per player: Eddy's {3, ..., -1} adds 3 to gained
    // and 1 to lost, and his total is 2.
    int gained;
    int lost;
    // At most three players, largest absolute total first, ties in the order trained; a player
    // whose total is 0 is left out.
    std::vector<std::pair<std::string, int>> largest;
};

// In the size case, gained is 2+1+7+2 = 12 and lost is 7; Lund's -7 comes before Nash's 7 and
// Kent's 2 before Otis's 2 because each was trained first, and Moss's 1 falls outside the three.
TEST(TeamSummaries, SumGainsAndLossesApartPerTeamInTeamOrder) {
    struct Case {
        const char* what;
        std::vector<Trained> rows;
        std::vector<Expected> summaries;
    } const cases[] = {
        {"gains",
         {{3, "Ames, Al", {2, 1, 0, 0, 0, 0, 0, 0}}, {3, "Bell, Bo", {0, 0, 0, 0, 0, 0, 0, 4}}},
         {{3, 2, 7, 0, {{"Bell, Bo", 4}, {"Ames, Al", 3}}}}},
        {"losses (an FA camp at 0% with the stat reduction)",
         {{0, "Cole, Cy", {-1, -1, 0, 0, 0, 0, 0, -2}}, {0, "Dunn, Di", {0, 0, 0, 0, -1, 0, 0, 0}}},
         {{0, 2, 0, 5, {{"Cole, Cy", -4}, {"Dunn, Di", -1}}}}},
        {"a gain and a loss of one player count apart, his total is what is left",
         {{7, "Eddy, Ed", {3, 0, 0, 0, 0, -1, 0, 0}}},
         {{7, 1, 3, 1, {{"Eddy, Ed", 2}}}}},
        {"a player trained to no change counts as trained, not among the largest",
         {{7, "Eddy, Ed", {0, 0, 0, 0, 0, 0, 0, 0}}, {7, "Ford, Fy", {1, 0, 0, 0, 0, -1, 0, 0}}},
         {{7, 2, 1, 1, {}}}},
        {"teams in team order whatever the order trained, the FA pool last, untrained teams absent",
         {{0, "Gale, Gus", {1, 0, 0, 0, 0, 0, 0, 0}},
          {12, "Hale, Hy", {1, 0, 0, 0, 0, 0, 0, 0}},
          {3, "Ives, Ib", {1, 0, 0, 0, 0, 0, 0, 0}},
          {12, "Jung, Jo", {0, 2, 0, 0, 0, 0, 0, 0}}},
         {{3, 1, 1, 0, {{"Ives, Ib", 1}}},
          {12, 2, 3, 0, {{"Jung, Jo", 2}, {"Hale, Hy", 1}}},
          {0, 1, 1, 0, {{"Gale, Gus", 1}}}}},
        {"the three largest by size, gain or loss, equals in the order trained",
         {{5, "Kent, Ki", {2, 0, 0, 0, 0, 0, 0, 0}},
          {5, "Lund, Lu", {0, 0, 0, 0, 0, 0, -7, 0}},
          {5, "Moss, Mo", {1, 0, 0, 0, 0, 0, 0, 0}},
          {5, "Nash, Ny", {7, 0, 0, 0, 0, 0, 0, 0}},
          {5, "Otis, Oz", {0, 0, 2, 0, 0, 0, 0, 0}}},
         {{5, 5, 12, 7, {{"Lund, Lu", -7}, {"Nash, Ny", 7}, {"Kent, Ki", 2}}}}},
        {"no row, no summary", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChangeReport report;
        for (const Trained& t : c.rows) report.rows.push_back(row(t));
        const std::vector<TeamSummary> summaries = teamSummaries(report);
        // Asserted, not expected, so indexing c.summaries[i] below stays in range.
        ASSERT_EQ(summaries.size(), c.summaries.size());
        for (std::size_t i = 0; i < summaries.size(); ++i) {
            const TeamSummary& got = summaries[i];
            const Expected& want = c.summaries[i];
            EXPECT_EQ(got.team, want.team);
            // The expected name is the unpadded "Team N", or kFaPoolOwner for team 0.
            EXPECT_EQ(got.teamName, want.team == 0 ? kFaPoolOwner : "Team " + std::to_string(want.team));
            EXPECT_EQ(got.playersTrained, want.trained);
            EXPECT_EQ(got.pointsGained, want.gained);
            EXPECT_EQ(got.pointsLost, want.lost);
            std::vector<std::pair<std::string, int>> largest;
            for (const PlayerTotal& p : got.largestChanges) largest.emplace_back(p.playerName, p.totalChange);
            EXPECT_EQ(largest, want.largest);
            // findTeamSummary must return a pointer into the same vector, so the address is
            // compared, not the contents.
            EXPECT_EQ(findTeamSummary(summaries, want.team), &got);
        }
        // No case trains team 1, so its lookup must give nullptr rather than another team's
        // summary.
        EXPECT_EQ(findTeamSummary(summaries, 1), nullptr);
    }
}

TEST(TeamSummaries, NamesAreShownInUtf8WithoutTheirPadding) {
    ChangeReport report;
    PlayerChange trained = row({4, "", {1, 0, 0, 0, 0, 0, 0, 0}});
    // The leading space and the trailing padding are both dropped, and each single byte above 0x7F
    // comes out as a two-byte UTF-8 sequence.
    trained.teamName = " \xC5sa Oaks       ";
    trained.displayName = fitWidth("M\xF6ller, J\xF6rg", 26);
    report.rows.push_back(trained);
    const std::vector<TeamSummary> summaries = teamSummaries(report);
    ASSERT_EQ(summaries.size(), 1u);
    EXPECT_EQ(summaries[0].teamName, "\xC3\x85sa Oaks");
    ASSERT_EQ(summaries[0].largestChanges.size(), 1u);
    EXPECT_EQ(summaries[0].largestChanges[0].playerName, "M\xC3\xB6ller, J\xC3\xB6rg");
}

// Positive changes get a '+', negative ones the three-byte sign held in `minus` rather than an
// ASCII hyphen, and 0 gets no sign.
TEST(TeamSummaries, ChangesAreShownWithTheirSignAsText) {
    const std::string minus = "\xE2\x88\x92";
    EXPECT_EQ(signedChangeText(12), "+12");
    EXPECT_EQ(signedChangeText(-3), minus + "3");
    EXPECT_EQ(signedChangeText(0), "0");
    TeamSummary summary;
    summary.pointsGained = 12;
    summary.pointsLost = 3;
    EXPECT_EQ(pointsText(summary), "+12 / " + minus + "3");
    summary.pointsLost = 0;
    // pointsText keeps both parts and the sign even when nothing was lost, unlike
    // signedChangeText(0).
    EXPECT_EQ(pointsText(summary), "+12 / " + minus + "0");

    // No largest changes gives an empty string; otherwise entries are joined with "; ", each a
    // name then its signed total.
    EXPECT_EQ(largestChangesText(summary), "");
    summary.largestChanges = {{"Carter, James", 7}, {"Young, Sam", -3}};
    EXPECT_EQ(largestChangesText(summary), "Carter, James +7; Young, Sam " + minus + "3");
}

}  // namespace
}  // namespace tarvik
