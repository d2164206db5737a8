#include "campfiles/convert_old.h"

#include <algorithm>

#include "campfiles/itc_camp_file.h"
#include "league/file_io.h"
#include "league/paths.h"

namespace tarvik {

namespace {
// Entries whose percentages' high bytes tell the older layout from the current one.
constexpr int kLegacyTestedEntries = 53;
}  // namespace

bool itcHasLegacyLayout(const Bytes& bytes) {
    if (bytes.size() < kItcLegacyFileSize) return false;
    for (int k = 0; k < kLegacyTestedEntries; ++k)
        for (int r = 0; r < kRatings; ++r)
            if (bytes[kItcLegacyEntrySize * k + kItcPctAt + 2 * r + 1] != 0) return false;
    return true;
}

Bytes convertedItcBytes(const Bytes& legacy) {
    if (!itcHasLegacyLayout(legacy)) {
        Bytes out(legacy.begin(), legacy.begin() + std::min(legacy.size(), kItcFileSize));
        out.resize(kItcFileSize, 0);
        return out;
    }
    Bytes out(kItcFileSize, 0);
    for (int k = 0; k < kSlots; ++k) {
        const std::size_t to = kItcEntrySize * k;
        const std::size_t from = kItcLegacyEntrySize * k;
        // The player number as it is; each percentage's low byte.
        for (std::size_t i = 0; i < kItcPctAt; ++i) out[to + i] = legacy[from + i];
        for (int r = 0; r < kRatings; ++r) out[to + kItcPctAt + r] = legacy[from + kItcPctAt + 2 * r];
    }
    // Both limits as they are.
    for (std::size_t i = 0; i < kItcLimitsSize; ++i) out[kItcLimitsAt + i] = legacy[kItcLegacyLimitsAt + i];
    return out;
}

IoResult convertOldLayout(const std::string& campFilePath, const std::string& scratchFolder) {
    const auto size = fileSize(campFilePath);
    if (!size || *size != kItcLegacyFileSize) return IoResult::success();
    Bytes legacy;
    IoResult result = readRegularFile(campFilePath, kItcLegacyFileSize, legacy);
    if (!result) return result;
    if (legacy.size() != kItcLegacyFileSize) return IoResult::success();  // changed under us

    // The scratch file is made for this conversion alone (never written
    // through a name found there), then copied over the camp file.
    std::string scratch;
    result = writeNewFile(withTrailingSeparator(scratchFolder) + kItcScratchFileName,
                          convertedItcBytes(legacy), scratch);
    if (!result) return result;
    Bytes converted;
    result = readRegularFile(scratch, kItcFileSize, converted);
    if (result)
        result = writeDataFile(campFilePath, converted, LongerFile::Cut);  // a new file renamed over the old
    removeFile(scratch);
    return result;
}

}  // namespace tarvik
