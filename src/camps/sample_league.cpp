/*
 * Builds a fixed sample league and writes it, with a set of camp files, into a folder.
 * sampleLeagueSpec fills a LeagueSpec from a seeded Dice, so every call yields the same teams,
 * players and free agents. writeSampleLeague writes that league, then ITC files for teams 1 and 2,
 * PTC files for teams 3 and 4, and an FA camp file. It then writes a TCUpdate file for team 5, cut
 * from the league file just written. sampleFilesIn reports which of those file names already exist
 * in a folder, in any letter case.
 */
#include "camps/sample_league.h"

#include <algorithm>

#include "campfiles/camp_file_names.h"
#include "campfiles/itc_camp_file.h"
#include "campfiles/position_camp_file.h"
#include "league/league_loader.h"
#include "league/league_paths.h"
#include "league/paths.h"

namespace tarvik {

namespace {

// A small fixed-seed generator, so the sample is the same every time.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed) {}
    int below(int n) {
        // A linear congruential step: unsigned arithmetic wraps modulo 2^32. Shifting out the low
        // 8 bits drops its least varied bits before the modulo.
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<int>((state_ >> 8) % static_cast<std::uint32_t>(n));
    }
    // Inclusive at both ends: between(35, 70) calls below(36) and yields 35 through 70.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }

private:
    std::uint32_t state_;
};

// Team t takes entry t - 1.
const char* const kTeamNames[kMaxTeams] = {
    "Ashford Anchors",  "Bayside Breakers",   "Cedar Falls Elk",   "Dunmore Drovers",  "Eastport Eagles",
    "Fairview Foxes",   "Glenrock Granite",   "Harbor City Hawks", "Ironwood Rams",    "Jasper Jackals",
    "Kingsley Knights", "Lakemont Lynx",      "Millbrook Mustang", "Northgate Owls",   "Oakridge Outlaws",
    "Pinecrest Pilots", "Quarry Town Quake",  "Riverton Rapids",   "Stonebay Sharks",  "Timberline Titans",
    "Union Bay Vipers", "Valley Forge Volts", "Westfield Wolves",  "Yorkton Yaks",     "Zephyr Hills Zips",
    "Bridgeport Bison", "Crestview Comets",   "Delta Point Dukes", "Elm Grove Embers", "Foxhollow Flyers"};

// Both name lists hold thirty entries, matching the below(30) draws in makePlayer.
const char* const kFirstNames[] = {
    "James", "Marcus",  "Tyrone", "Derek",  "Kevin",   "Andre",  "Brian", "Carl",   "Darnell", "Eric",
    "Frank", "Greg",    "Hector", "Isaiah", "Jamal",   "Keith",  "Lamar", "Mike",   "Nate",    "Oscar",
    "Pete",  "Quentin", "Ray",    "Sam",    "Terrell", "Victor", "Wes",   "Xavier", "Zach",    "Cornelius"};
const char* const kLastNames[] = {
    "Anderson",  "Brooks",   "Carter",   "Dawson",   "Ellis",     "Fletcher",  "Gaines",    "Harris",
    "Irvin",     "Jackson",  "Kowalski", "Lawson",   "Mitchell",  "Norwood",   "Owens",     "Pruitt",
    "Quarles",   "Reynolds", "Simmons",  "Thornton", "Underwood", "Vance",     "Whitfield", "Young",
    "Zimmerman", "Baxter",   "Crenshaw", "Donnelly", "Fairbanks", "Montgomery"};

// Players per position on a sample roster (45 in all), by position code.
constexpr int kRosterShape[kPositions] = {3, 2, 3, 2, 5, 2, 3, 3, 3, 3, 5, 5, 4, 1, 1};

// Ratings that matter most per position get higher potentials (file order
// AC AG DI EN HA IN SP ST).
Ratings potentialsFor(int position, Dice& dice) {
    Ratings r{};
    // Every rating starts in 35..70. Boosted ones are redrawn in 65..96, so a boost can land lower
    // than the first draw.
    for (auto& v : r) v = static_cast<std::uint8_t>(dice.between(35, 70));
    auto boost = [&](int fileIndex) { r[fileIndex] = static_cast<std::uint8_t>(dice.between(65, 96)); };
    // Each boost consumes a draw in the order written. Reordering or adding calls shifts every
    // later value of the fixed sequence, and so every player after this one.
    switch (position) {
        case 0:
            boost(7);
            boost(5);
            boost(4);
            boost(2);
            break;  // QB: ST IN HA DI
        case 2:
        case 1:
            boost(6);
            boost(4);
            boost(7);
            break;  // HB/FB: SP HA ST
        case 4:
            boost(4);
            boost(6);
            boost(1);
            break;  // WR: HA SP AG
        case 3:
        case 5:
            boost(4);
            boost(7);
            boost(1);
            break;  // TE/C: HA ST AG
        case 6:
        case 7:
            boost(7);
            boost(0);
            break;  // G/T: ST AC
        case 8:
        case 9:
            boost(0);
            boost(7);
            boost(1);
            break;  // DE/DT
        case 10:
            boost(6);
            boost(7);
            boost(4);
            boost(5);
            break;  // LB
        case 11:
        case 12:
            boost(6);
            boost(1);
            boost(5);
            break;  // CB/S
        // Codes 13 and 14, and any code not listed above, fall here.
        default:
            boost(7);
            boost(2);
            break;  // K/P: ST DI
    }
    return r;
}

PlayerSpec makePlayer(std::int32_t id, int position, Dice& dice) {
    PlayerSpec p;
    p.id = id;
    p.firstName = kFirstNames[dice.below(30)];
    p.lastName = kLastNames[dice.below(30)];
    p.positionCode = position;
    p.potential = potentialsFor(position, dice);
    // One draw in five gives zero years; the rest take 1..13.
    p.years = dice.below(5) == 0 ? 0 : dice.between(1, 13);
    for (int i = 0; i < kRatings; ++i) {
        // The 0..25 draw is consumed even when the rating is then pushed above potential, keeping
        // the sequence fixed. The clamp bounds the byte; for example, potential 96 plus 6 gives
        // 102, which is stored as 99 and is still above potential.
        int actual = p.potential[i] - dice.between(0, 25);
        if (dice.below(150) == 0) actual = p.potential[i] + dice.between(1, 6);  // a few above potential
        p.actual[i] = static_cast<std::uint8_t>(std::clamp(actual, 15, 99));
    }
    return p;
}

}  // namespace

LeagueSpec sampleLeagueSpec() {
    Dice dice(20261212);
    LeagueSpec blueprint;
    blueprint.version = 3;
    blueprint.sizeCode = 5;
    blueprint.name = "Metro Football League";
    std::int32_t nextId = 100;
    for (int t = 1; t <= kMaxTeams; ++t) {
        TeamSpec team;
        team.number = t;
        team.name = kTeamNames[t - 1];
        team.keyByte = static_cast<std::uint8_t>(dice.below(256));
        std::vector<int> positions;
        for (int code = 0; code < kPositions; ++code)
            for (int n = 0; n < kRosterShape[code]; ++n) positions.push_back(code);
        // Roster slots hold players in no particular order; two sit on injured reserve.
        for (std::size_t i = positions.size(); i > 1; --i)
            std::swap(positions[i - 1], positions[dice.below(static_cast<int>(i))]);
        // The loop above is a Fisher–Yates shuffle driven by the same dice, so the order is also
        // fixed.
        for (std::size_t i = 0; i < positions.size(); ++i) {
            // Players 0..42 take slots 0..42, and the last two go to slots 53 and 54. For example,
            // i = 44 gives 53 + 44 - 43 = 54.
            const int slot = i < 43 ? static_cast<int>(i) : static_cast<int>(53 + i - 43);
            // Ids start at 100 and rise across every team and then the free agents, so no two
            // players share one.
            PlayerSpec player = makePlayer(nextId++, positions[i], dice);
            team.roster[slot] = player.id;
            team.rosterNumbers[slot] = static_cast<std::uint8_t>(dice.between(1, 99));
            blueprint.players.push_back(player);
        }
        blueprint.teams.push_back(team);
    }
    // Free agents are drawn after all teams, each with a random position code. Changing their
    // count leaves every team's players as they are.
    for (int i = 0; i < 150; ++i) {
        PlayerSpec player = makePlayer(nextId++, dice.below(kPositions), dice);
        blueprint.freeAgents.push_back(static_cast<std::int16_t>(player.id));
        blueprint.players.push_back(player);
    }
    // The header count is every roster slot of every team plus the free agents: kMaxTeams times
    // kSlots plus 150.
    std::int32_t slots = kMaxTeams * kSlots + static_cast<std::int32_t>(blueprint.freeAgents.size());
    blueprint.headerCount16 = slots;
    return blueprint;
}

std::vector<std::string> sampleFilesIn(const std::string& folder) {
    const std::string name = kSampleLeagueFileName;
    const std::vector<std::string> names = {name + ".lge",
                                            name + kPlayerFileExtension,
                                            name + kFreeAgentFileExtension,
                                            campFileName(name, kItcLetter, 1),
                                            campFileName(name, kItcLetter, 2),
                                            campFileName(name, kPtcLetter, 3),
                                            campFileName(name, kPtcLetter, 4),
                                            faCampFileName(name),
                                            campFileName(name, kTcUpdateLetter, 5)};
    std::vector<std::string> present;
    // Names are looked up in any letter case and reported as found on disk, not as listed.
    for (const FoundFile& found : findAnyCase(withTrailingSeparator(folder), names))
        if (found.found()) present.push_back(lastComponent(found.path));
    return present;
}

IoResult writeSampleLeague(const std::string& folder, std::string& leaguePath) {
    const std::string dir = withTrailingSeparator(folder);
    const LeagueSpec blueprint = sampleLeagueSpec();
    // writeLeague is given the base path without extension; the league file is then found at that
    // base plus ".lge".
    IoResult result = writeLeague(blueprint, dir + kSampleLeagueFileName);
    if (!result) return result;
    leaguePath = dir + kSampleLeagueFileName + ".lge";

    // ITC files for teams 1 and 2: every rostered player with percentages totalling 100.
    for (int t = 1; t <= 2 && result; ++t) {
        ItcCampFile itc;
        const TeamSpec& team = blueprint.teams[t - 1];
        int k = 0;
        for (int s = 0; s < kSlots; ++s) {
            // Empty slots (id 0) are skipped, so entries are packed from index 0 in slot order.
            if (team.roster[s] == 0) continue;
            ItcEntry& e = itc.entries[k++];
            e.playerId = team.roster[s];
            e.pct = {20, 10, 10, 20, 10, 10, 10, 10};
            if (t == 2) e.pct = {5, 5, 15, 25, 25, 5, 10, 10};
        }
        // The "&& result" in the loop condition stops at the first failed write, and that failure
        // is what the function returns.
        result =
            writeFromStart(campFilePath(dir, kSampleLeagueFileName, kItcLetter, t), encodeItcCampFile(itc));
    }
    // PTC files for teams 3 and 4, and the league's FA file.
    PositionCampFile rows;
    // One set of row percentages is encoded for every position and reused for both PTC files and
    // the FA file.
    for (auto& row : rows.rows) row = {15, 10, 10, 20, 15, 10, 10, 10};
    for (int t = 3; t <= 4 && result; ++t)
        result = writeFromStart(campFilePath(dir, kSampleLeagueFileName, kPtcLetter, t),
                                encodePositionCampFile(rows));
    if (result)
        result = writeFromStart(faCampFilePath(dir, kSampleLeagueFileName), encodePositionCampFile(rows));
    // A TCUpdate file for team 5: its roster block as the league file holds it.
    if (result) {
        RecordingReport quiet;
        // The league is loaded back from disk so that the roster offset comes from the file as
        // written.
        const LoadResult loaded = loadLeague(leaguePath, quiet);
        Bytes league;
        if (!loaded.league) return IoResult::failure(loaded.error);
        result = readFile(leaguePath, league);
        const std::int64_t at = loaded.league->teamTable[5].rosterListPos;
        // The slice is copied only when all 74 bytes lie inside the file. Otherwise no TCUpdate
        // file is written and the result stays a success.
        if (result && at >= 0 && at + 74 <= static_cast<std::int64_t>(league.size()))
            result = writeFromStart(campFilePath(dir, kSampleLeagueFileName, kTcUpdateLetter, 5),
                                    Bytes(league.begin() + at, league.begin() + at + 74));
    }
    return result;
}

}  // namespace tarvik
