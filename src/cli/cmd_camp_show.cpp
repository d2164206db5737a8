// camp-show FILE: a camp data file decoded as a table, as a run would read
// it. The kind comes from the name's ending (compared ignoring case, as the
// runs find the files): ".C??" ITC, ".P??" PTC, ".FAC" FA, ".T??" TCUpdate.
#include <cstdio>
#include <optional>

#include "campfiles/camp_file_names.h"
#include "campfiles/convert_old.h"
#include "campfiles/itc_camp_file.h"
#include "campfiles/position_camp_file.h"
#include "camps/camp_file_verdict.h"
#include "camps/tcupdate.h"
#include "cli/commands.h"
#include "forms/camp_print.h"
#include "league/file_io.h"
#include "league/paths.h"

namespace tarvik::cli {

namespace {

std::string ratingHeader() {
    std::string text;
    // Each rating name is preceded by two spaces; the data rows that follow print each value
    // right-aligned in four columns.
    for (const char* name : kRatingNames) text += std::string("  ") + name;
    return text;
}

void showLimits(std::ostream& out, int minCampPct, int maxCampPct) {
    out << "Minimum: " << minCampPct << "  Maximum: " << maxCampPct << '\n';
}

void showItc(std::ostream& out, const Bytes& bytes) {
    // The older layout is recognised only when the size matches and the layout test passes; a file
    // of the older size that fails the test falls into the next branch and is reported as the
    // current layout plus the extra bytes as stale.
    const bool legacy = bytes.size() == kItcLegacyFileSize && itcHasLegacyLayout(bytes);
    out << "Individual Training Camp data file, " << bytes.size() << " bytes";
    if (legacy)
        out << ", older layout, shown as the run converts it";
    else if (bytes.size() > kItcFileSize)
        out << ": the current layout followed by " << bytes.size() - kItcFileSize << " stale bytes";
    out << '\n';
    // What the run applies: a 1268-byte file as the run converts it before
    // training (here in memory only), not its 16-bit values as stored.
    ItcCampFile file;
    // convertedItcBytes works on a copy for display only, so the file on disk is left unchanged.
    decodeItcCampFile(convertedItcBytes(bytes), false, file);
    out << "    Player" << ratingHeader() << '\n';
    for (const ItcEntry& entry : file.entries) {
        // Entries whose player id is 0 print no row.
        if (entry.playerId == 0) continue;
        out << rightAligned(entry.playerId, 10);
        for (std::int16_t pct : entry.pct) out << rightAligned(pct, 4);
        out << '\n';
    }
    showLimits(out, file.minCampPct, file.maxCampPct);
}

void showPositions(std::ostream& out, const Bytes& bytes, CampKind kind) {
    const bool fa = kind == CampKind::Fa;
    out << (fa ? "Free Agent mini-camp data file, " : "Positional Training Camp data file, ") << bytes.size()
        << " bytes\n";
    PositionCampFile file;
    decodePositionCampFile(bytes, file);
    out << fitWidth("Position", 18) << ratingHeader() << '\n';
    // One row per position code from 0 to kPositions - 1, labelled from the FA or PTC name table
    // according to kind.
    for (int code = 0; code < kPositions; ++code) {
        out << fitWidth(fa ? kFaRowNames[code] : kPtcRowNames[code], 18);
        for (std::uint8_t pct : file.rows[code]) out << rightAligned(pct, 4);
        out << '\n';
    }
    showLimits(out, file.minCampPct, file.maxCampPct);
}

void showTcUpdate(std::ostream& out, const Bytes& bytes) {
    out << "TCUpdate data file, " << bytes.size() << " bytes";
    // Bytes beyond the first block are counted here but never printed.
    if (bytes.size() > kTcUpdateBlockSize) out << " (only the first " << kTcUpdateBlockSize << " are read)";
    out << '\n';
    // Rows of 16 bytes, each led by its offset as four hex digits; the last row is shorter when
    // the block size is not a multiple of 16.
    for (std::size_t row = 0; row < kTcUpdateBlockSize; row += 16) {
        char text[8];
        // Eight chars hold "%04zx " for offsets below 0x10000 and " %02x" for one byte, each with
        // its terminating NUL.
        std::snprintf(text, sizeof text, "%04zx ", row);
        out << text;
        // runCampShow has already refused files shorter than the block, so every bytes[i] read
        // here lies within the data.
        for (std::size_t i = row; i < row + 16 && i < kTcUpdateBlockSize; ++i) {
            std::snprintf(text, sizeof text, " %02x", bytes[i]);
            out << text;
        }
        out << '\n';
    }
}

}  // namespace

int runCampShow(Context& context) {
    // The command expects at least one positional argument, since front() on an empty vector is
    // undefined.
    const std::string path = context.options.positional.front();
    const std::string shown = nativePath(path);
    // Only the last path component decides the kind, so folder names play no part.
    const std::optional<CampKind> found = campKindOfName(lastComponent(path));
    if (!found)
        return context.fail(shown +
                            " is not a camp data file: its name must end in .C??, .P??, .T?? or .FAC");
    const CampKind kind = *found;

    Bytes bytes;
    // The read is capped at kMaxCampFileSize, and a failure is reported with the reason
    // readRegularFile gives.
    const IoResult read = readRegularFile(path, kMaxCampFileSize, bytes);
    if (!read) return context.fail("could not read " + shown + ": " + read.error);

    // This prefix opens every size error below, for example "F is 100 bytes long; a PTC camp data
    // file has 128 bytes".
    const std::string length = shown + " is " + std::to_string(bytes.size()) + " bytes long; ";
    switch (kind) {
        case CampKind::Itc:
            // An ITC file must have exactly one of the two sizes; any other size is refused before
            // decoding.
            if (bytes.size() != kItcFileSize && bytes.size() != kItcLegacyFileSize)
                return context.fail(length + "an ITC camp data file has 764 or 1268 bytes");
            showItc(context.out, bytes);
            break;
        case CampKind::Ptc:
        case CampKind::Fa:
            if (bytes.size() != kPositionCampFileSize)
                return context.fail(length + (kind == CampKind::Fa ? "an FA" : "a PTC") +
                                    " camp data file has 128 bytes");
            showPositions(context.out, bytes, kind);
            break;
        case CampKind::TcUpdate:
            // A TCUpdate file may be longer than the block, but never shorter.
            if (bytes.size() < kTcUpdateBlockSize)
                return context.fail(length + "a TCUpdate file has 74 bytes");
            showTcUpdate(context.out, bytes);
            break;
    }
    return kExitOk;
}

}  // namespace tarvik::cli
