/*
 * Judges one camp file the way a run does, cheapest tests first: the name's team number, whether
 * that team is in the league, whether a TCUpdate team has a roster block, then one bounded read,
 * the size test, the decode by kind and, when verification is on, the min/max test. Each early
 * return leaves the later fields at their defaults, so a NumberZero verdict carries no bytes and
 * no size. The runs and the camp-file check both call judgeCampFile, so they reach the same
 * verdict for the same folder and settings.
 */
#include "camps/camp_file_verdict.h"

#include "campfiles/camp_file_names.h"
#include "campfiles/convert_old.h"
#include "league/paths.h"

namespace tarvik {

// Both bounds count as inside: with limits 20..80, 20 and 80 pass while 19 and 81 fail.
bool withinLimits(int pct, const Session& session) {
    return pct >= session.minCampPct && pct <= session.maxCampPct;
}

std::int64_t tcUpdateBlockPosition(const League& league, int team, std::uint64_t size) {
    const std::int64_t at = league.teamTable.at(team).rosterListPos;
    // The whole block must fit: a roster at 1000 in a 1073-byte league file fails, since 1000 + 74
    // = 1074 is past the end; a negative position means the league recorded no roster.
    if (at < 0 || static_cast<std::uint64_t>(at) + kTcUpdateBlockSize > size) return -1;
    return at;
}

namespace {

// An ITC file may have the current size or the 1268-byte size; PTC and FA need exactly the
// position-file size; a TCUpdate file needs only the block's 74 bytes, and anything after them is
// ignored.
bool sizeTaken(CampKind kind, std::size_t size) {
    switch (kind) {
        case CampKind::Itc:
            return size == kItcFileSize || size == kItcLegacyFileSize;
        case CampKind::Ptc:
        case CampKind::Fa:
            return size == kPositionCampFileSize;
        case CampKind::TcUpdate:
            return size >= kTcUpdateBlockSize;
    }
    return false;
}

// The ITC check tests the listed players only; the position files every one
// of their 120 values; a TCUpdate file each of its 74 bytes.
void checkValues(const Session& session, CampFileVerdict& out) {
    // Every failing value is recorded, not only the first, so the run and the check can name all
    // of them.
    auto test = [&](int index, int rating, int value, std::int32_t playerId) {
        if (!withinLimits(value, session)) out.offences.push_back({index, rating, value, playerId});
    };
    switch (out.kind) {
        case CampKind::Itc:
            for (int k = 0; k < kSlots; ++k) {
                const ItcEntry& entry = out.itc.entries[k];
                // A slot whose player id is 0 holds no player, and its percentages are not tested.
                if (entry.playerId == 0) continue;
                for (int r = 0; r < kRatings; ++r) test(k + 1, r, entry.pct[r], entry.playerId);
            }
            break;
        case CampKind::Ptc:
        case CampKind::Fa:
            for (int row = 0; row < kPositions; ++row)
                for (int r = 0; r < kRatings; ++r) test(row, r, out.rows.rows[row][r], 0);
            break;
        case CampKind::TcUpdate:
            for (std::size_t i = 0; i < kTcUpdateBlockSize; ++i)
                test(static_cast<int>(i), -1, out.block[i], 0);
            break;
    }
}

}  // namespace

CampFileVerdict judgeCampFile(const Session& session, CampKind kind, const std::string& name,
                              std::uint64_t leagueFileSize) {
    // The session must have a league loaded: it is dereferenced without a test.
    const League& league = *session.league;
    CampFileVerdict out;
    out.kind = kind;
    out.name = name;
    if (kind != CampKind::Fa) {
        out.team = teamNumberFromName(name);
        if (out.team == 0) {
            out.verdict = CampVerdict::NumberZero;
            return out;
        }
        if (out.team > league.teamCount) {
            out.verdict = CampVerdict::NotInLeague;
            return out;
        }
        // The league file's size must be passed for TCUpdate: with the default 0, any roster
        // position fails the fit test and every TCUpdate file gets NoRoster.
        if (kind == CampKind::TcUpdate && tcUpdateBlockPosition(league, out.team, leagueFileSize) < 0) {
            out.verdict = CampVerdict::NoRoster;
            return out;
        }
    }

    Bytes bytes;
    const IoResult read = readRegularFileHead(session.dataFolder + name, kMaxCampFileSize, bytes);
    // A team whose file is there but cannot be read still sent one.
    const bool trainsTeam = kind == CampKind::Itc || kind == CampKind::Ptc;
    if (!read) {
        out.verdict = CampVerdict::Unreadable;
        out.readError = read.error;
        // Only ITC and PTC files mark the team; FA and TCUpdate files never keep computer training
        // from a team.
        out.marksHandled = trainsTeam;
        return out;
    }
    out.size = bytes.size();
    // The bytes are kept even for a wrong size, so the run can still store what it read in its
    // history.
    out.bytes = bytes;
    if (!sizeTaken(kind, bytes.size())) {
        out.verdict = CampVerdict::WrongSize;
        return out;
    }
    // A file of the wrong size returned above without marking the team, so computer training still
    // covers that team.
    out.marksHandled = trainsTeam;

    switch (kind) {
        case CampKind::Itc:
            // The run converts a 1268-byte file before training; when the
            // conversion fails the run reads the file as it would have been
            // converted, and so does a check, which converts nothing.
            out.converted = bytes.size() == kItcLegacyFileSize;
            out.oldLayout = out.converted && itcHasLegacyLayout(bytes);
            decodeItcCampFile(out.converted ? convertedItcBytes(bytes) : bytes, false, out.itc);
            break;
        case CampKind::Ptc:
        case CampKind::Fa:
            decodePositionCampFile(bytes, out.rows);
            break;
        case CampKind::TcUpdate:
            // At least 74 bytes are present here, because sizeTaken passed.
            out.block.assign(bytes.begin(), bytes.begin() + kTcUpdateBlockSize);
            break;
    }
    // With verification off the offence list stays empty, so every file of a size the run takes
    // ends up Ready.
    if (session.options.verify) checkValues(session, out);
    out.verdict = out.offences.empty() ? CampVerdict::Ready : CampVerdict::Rejected;
    return out;
}

}  // namespace tarvik
