/*
 * Test support for camp runs: a separate version of the camp rating rule, a mapping from the
 * SP..DI order the tests use to the player file's alphabetical order, a CampLeague that writes a
 * league to disk and opens it in a Session, and a guard around file permissions. ruleRatings and
 * variedPlayer go through fileIndexOf, so each value given in SP..DI order lands on the file slot
 * of the same name. find and stored read the league the constructor loaded and the player file it
 * wrote. On Linux PermissionsBind probes whether an unreadable file still opens and, if so, clears
 * two effective capabilities until it is destroyed.
 */
#include "camps/camp_fixture.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#ifdef __linux__
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace tarvik::campstest {

int ruleRating(int pct, int actual, int potential) {
    if (pct > 100) pct = 100;
    // The 0% case comes before the clamp to the potential, so an actual above its potential still
    // loses 12 (72 gives 60). Actuals of 13 or less give 1, and 14 gives 2.
    if (pct == 0) return actual <= 13 ? 1 : actual - 12;
    if (actual > potential) return potential;
    // std::nearbyint rounds in the current rounding mode, which is to-nearest-even by default: 25%
    // of 70-50 from 50 is 55.0, while 50% of 48-41 from 41 is 44.5, which becomes 44.
    return static_cast<int>(std::nearbyint((pct / 100.0) * (potential - actual) + actual));
}

int fileIndexOf(int rating) {
    // kUserOrder is SP..DI and kFileOrder is alphabetical. The loop finds the file position of the
    // named rating: SP (0) gives 6 and DI (7) gives 2.
    static const char* const kUserOrder[] = {"SP", "AC", "AG", "ST", "HA", "EN", "IN", "DI"};
    static const char* const kFileOrder[] = {"AC", "AG", "DI", "EN", "HA", "IN", "SP", "ST"};
    for (int i = 0; i < kRatings; ++i)
        if (std::strcmp(kFileOrder[i], kUserOrder[rating]) == 0) return i;
    throw std::logic_error("no such rating");
}

Ratings ruleRatings(const PlayerRecord& player, const Pct8& pct) {
    // Starts from the actual ratings, but the loop overwrites all eight slots.
    Ratings result = player.actual;
    for (int r = 0; r < kRatings; ++r) {
        const int i = fileIndexOf(r);
        result[i] = static_cast<std::uint8_t>(ruleRating(pct[r], player.actual[i], player.potential[i]));
    }
    return result;
}

CampLeague::CampLeague(const LeagueSpec& blueprint, const std::string& baseName)
    : baseName_(baseName), session(program_.path()) {
    session.setDataFolder(data_.path());
    const std::string base = leagueDir_.path() + baseName;
    IoResult written = writeLeague(blueprint, base);
    if (!written) throw std::runtime_error("cannot write the league: " + written.error);
    // Both paths share the base name, so "Camp" gives Camp.lge and Camp.pyr in the league folder.
    leaguePath = base + ".lge";
    playerFilePath = base + ".pyr";
    if (session.openLeague(leaguePath, loadReport) != OpenOutcome::Loaded)
        throw std::runtime_error("the test league does not load");
}

PlayerRecord* CampLeague::find(int team, std::int32_t playerId) {
    for (int s = 1; s <= kSlots; ++s)
        if (league().player(team, s).playerId == playerId) return &league().player(team, s);
    return nullptr;
}

Ratings CampLeague::stored(const PlayerRecord& player) const {
    // Rereads the whole file on each call, so it sees writes made since loading. bytes.at throws
    // if the file ends before the eight rating bytes.
    const Bytes bytes = playerFile();
    Ratings result{};
    for (int i = 0; i < kRatings; ++i)
        result[i] = session.league->decodeTable[bytes.at(static_cast<std::size_t>(player.ratingsPos()) + i)];
    return result;
}

PlayerSpec variedPlayer(std::int32_t id, int position, const Pct8& potentialSpDi, const Pct8& actualSpDi,
                        const std::string& last) {
    PlayerSpec p;
    p.id = id;
    p.firstName = "Val";
    p.lastName = last;
    p.positionCode = position;
    p.years = 4;
    for (int r = 0; r < kRatings; ++r) {
        // Inputs are in SP..DI order, so potentialSpDi[0] (SP) goes to file slot 6.
        p.potential[fileIndexOf(r)] = static_cast<std::uint8_t>(potentialSpDi[r]);
        p.actual[fileIndexOf(r)] = static_cast<std::uint8_t>(actualSpDi[r]);
    }
    return p;
}

std::vector<std::string> linesStarting(const RecordingReport& report, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& line : report.lines)
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
}

#ifdef __linux__
namespace {

bool capabilities(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // Passing 0 as the pid in the header queries the calling thread. data holds two 32-bit words
    // because version 3 capabilities span 64 bits.
    return ::syscall(SYS_capget, &header, data) == 0;
}

bool setCapabilities(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data) == 0;
}

// Whether a file without any permission bits can be opened for reading.
bool permissionsIgnored() {
    test::TempDir probe;
    const std::string path = probe.file("probe");
    putFile(path, Bytes(1, 0));
    ::chmod(path.c_str(), 0);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
    ::chmod(path.c_str(), 0600);
    return fd >= 0;
}

}  // namespace

PermissionsBind::PermissionsBind() {
    if (!permissionsIgnored()) {
        // Permissions already bind, so nothing needs dropping and the destructor does nothing.
        active_ = true;
        return;
    }
    __user_cap_data_struct data[2]{};
    // If the capabilities cannot be read, active_ stays false and the test is expected to skip.
    if (!capabilities(data)) return;
    savedEffective_ = {data[0].effective, data[1].effective};
    // Both capabilities are numbered below 32, so they sit in the first word. Clearing them in the
    // effective set alone keeps them permitted, which lets the destructor raise them again.
    const std::uint32_t overrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    data[0].effective &= ~overrides;
    if (!setCapabilities(data)) return;
    dropped_ = true;
    // The probe is run again, because other capabilities can still let the unreadable file open.
    active_ = !permissionsIgnored();
}

PermissionsBind::~PermissionsBind() {
    // Restores only what the constructor changed. A failure of capget or capset here is ignored.
    if (!dropped_) return;
    __user_cap_data_struct data[2]{};
    if (!capabilities(data)) return;
    data[0].effective = savedEffective_[0];
    data[1].effective = savedEffective_[1];
    setCapabilities(data);
}
#else
PermissionsBind::PermissionsBind() = default;
PermissionsBind::~PermissionsBind() = default;
#endif

}  // namespace tarvik::campstest
