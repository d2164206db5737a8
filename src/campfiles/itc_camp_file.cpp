#include "campfiles/itc_camp_file.h"

#include "campfiles/le_bytes.h"

namespace tarvik {

Bytes encodeItcCampFile(const ItcCampFile& file) {
    Bytes out(kItcFileSize, 0);
    for (int k = 0; k < kSlots; ++k) {
        const ItcEntry& e = file.entries[k];
        putLe32(out, 12 * k, e.playerId);
        for (int r = 0; r < kRatings; ++r) out[12 * k + 4 + r] = static_cast<std::uint8_t>(e.pct[r]);
    }
    putLe16(out, 760, file.minCampPct);
    putLe16(out, 762, file.maxCampPct);
    return out;
}

bool decodeItcCampFile(const Bytes& bytes, bool legacy, ItcCampFile& out) {
    out = ItcCampFile{};
    if (legacy) {
        if (bytes.size() < kItcLegacyFileSize) return false;
        for (int k = 0; k < kSlots; ++k) {
            ItcEntry& e = out.entries[k];
            e.playerId = le32At(bytes, 20 * k);
            for (int r = 0; r < kRatings; ++r) e.pct[r] = le16At(bytes, 20 * k + 4 + 2 * r);
        }
        out.minCampPct = le16At(bytes, 1260);
        out.maxCampPct = le16At(bytes, 1262);
        return true;
    }
    if (bytes.size() < kItcFileSize) return false;
    for (int k = 0; k < kSlots; ++k) {
        ItcEntry& e = out.entries[k];
        e.playerId = le32At(bytes, 12 * k);
        for (int r = 0; r < kRatings; ++r) e.pct[r] = bytes[12 * k + 4 + r];
    }
    out.minCampPct = le16At(bytes, 760);
    out.maxCampPct = le16At(bytes, 762);
    return true;
}

}  // namespace tarvik
