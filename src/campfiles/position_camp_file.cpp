/*
 * Converts the 128-byte PTC and FA camp file to and from PositionCampFile: row k fills bytes 8k to
 * 8k+7, one byte per percentage, bytes 120 to 123 stay zero, and the limits sit little-endian at
 * 124 and 126.
 */
#include "campfiles/position_camp_file.h"

#include "league/le_bytes.h"

namespace tarvik {

Bytes encodePositionCampFile(const PositionCampFile& file) {
    Bytes out(kPositionCampFileSize, 0);
    for (int k = 0; k < kPositions; ++k)
        for (int r = 0; r < kRatings; ++r) out[8 * k + r] = file.rows[k][r];
    putLe16(out, 124, file.minCampPct);
    putLe16(out, 126, file.maxCampPct);
    return out;
}

bool decodePositionCampFile(const Bytes& bytes, PositionCampFile& out) {
    // Reset first, so a short input leaves the defaults 0 and 100.
    out = PositionCampFile{};
    if (bytes.size() < kPositionCampFileSize) return false;
    for (int k = 0; k < kPositions; ++k)
        for (int r = 0; r < kRatings; ++r) out.rows[k][r] = bytes[8 * k + r];
    out.minCampPct = le16At(bytes, 124);
    out.maxCampPct = le16At(bytes, 126);
    return true;
}

}  // namespace tarvik
