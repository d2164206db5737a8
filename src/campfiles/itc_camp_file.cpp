/*
 * Converts between ItcCampFile and the byte layouts of an ITC camp file. Encoding writes only the
 * current layout. Decoding reads either the current layout or the older one, depending on the
 * legacy flag.
 */
#include "campfiles/itc_camp_file.h"

#include "league/le_bytes.h"

namespace tarvik {

Bytes encodeItcCampFile(const ItcCampFile& file) {
    // Unset bytes, including any padding between entries and the limits, stay zero.
    Bytes out(kItcFileSize, 0);
    for (int k = 0; k < kSlots; ++k) {
        const ItcEntry& e = file.entries[k];
        const std::size_t at = kItcEntrySize * k;
        putLe32(out, at, e.playerId);
        // Each percentage is stored in a single byte, so a value above 255 keeps only its low
        // byte.
        for (int r = 0; r < kRatings; ++r) out[at + kItcPctAt + r] = static_cast<std::uint8_t>(e.pct[r]);
    }
    putLe16(out, kItcLimitsAt, file.minCampPct);
    putLe16(out, kItcLimitsAt + kItcMaxLimitAt, file.maxCampPct);
    return out;
}

bool decodeItcCampFile(const Bytes& bytes, bool legacy, ItcCampFile& out) {
    // The output is reset first, so a false return leaves a default-constructed file rather than
    // stale data.
    out = ItcCampFile{};
    if (legacy) {
        if (bytes.size() < kItcLegacyFileSize) return false;
        for (int k = 0; k < kSlots; ++k) {
            ItcEntry& e = out.entries[k];
            const std::size_t at = kItcLegacyEntrySize * k;
            e.playerId = le32At(bytes, at);
            // In the older layout each percentage takes two bytes, so rating r lies at offset 2*r
            // from kItcPctAt.
            for (int r = 0; r < kRatings; ++r) e.pct[r] = le16At(bytes, at + kItcPctAt + 2 * r);
        }
        out.minCampPct = le16At(bytes, kItcLegacyLimitsAt);
        out.maxCampPct = le16At(bytes, kItcLegacyLimitsAt + kItcMaxLimitAt);
        return true;
    }
    // Extra bytes after the current layout are ignored; only a file that is too short fails.
    if (bytes.size() < kItcFileSize) return false;
    for (int k = 0; k < kSlots; ++k) {
        ItcEntry& e = out.entries[k];
        const std::size_t at = kItcEntrySize * k;
        e.playerId = le32At(bytes, at);
        for (int r = 0; r < kRatings; ++r) e.pct[r] = bytes[at + kItcPctAt + r];
    }
    out.minCampPct = le16At(bytes, kItcLimitsAt);
    out.maxCampPct = le16At(bytes, kItcLimitsAt + kItcMaxLimitAt);
    return true;
}

}  // namespace tarvik
