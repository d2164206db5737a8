#include "campfiles/convert_old.h"

#include <algorithm>

#include "campfiles/itc_camp_file.h"
#include "league/file_io.h"
#include "league/paths.h"

namespace tarvik {

bool itcHasLegacyLayout(const Bytes& bytes) {
    if (bytes.size() < kItcLegacyFileSize) return false;
    for (int k = 0; k < 53; ++k)
        for (int r = 0; r < kRatings; ++r)
            if (bytes[20 * k + 5 + 2 * r] != 0) return false;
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
        for (int i = 0; i < 4; ++i) out[12 * k + i] = legacy[20 * k + i];
        for (int r = 0; r < kRatings; ++r) out[12 * k + 4 + r] = legacy[20 * k + 4 + 2 * r];
    }
    for (int i = 0; i < 4; ++i) out[760 + i] = legacy[1260 + i];
    return out;
}

IoResult ConvertOld(const std::string& campFilePath, const std::string& scratchFolder) {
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
