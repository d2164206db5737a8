// The ITC camp data file: its 764-byte layout, writing over longer files, the
// older 1268-byte layout and its conversion in place.
#include "campfiles/itc_camp_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "campfiles/convert_old.h"
#include "league/file_io.h"
#include "support/camp_files.h"
#include "support/temp_dir.h"

namespace tarvik {
namespace {

using test::TempDir;

using test::fileBytes;

// ASSERT_TRUE in this void helper returns from the helper only; the test is marked failed and goes
// on.
void writeBytes(const std::string& path, const Bytes& bytes) { ASSERT_TRUE(replaceFile(path, bytes).ok); }

// Little-endian 32-bit read; the top byte is widened to unsigned before the shift by 24 so that
// bit 31 can be set, and the final cast turns FE FF FF FF into -2.
std::int32_t le32(const Bytes& b, std::size_t at) {
    return static_cast<std::int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
                                     (static_cast<std::uint32_t>(b[at + 3]) << 24));
}

// An older-layout file: entry k holds player id, then eight 16-bit percentages.
struct LegacyEntry {
    int slot;  // 0-based entry
    std::int32_t id;
    std::array<std::uint16_t, kRatings> pct;
};

// The older layout is 1268 bytes: 63 entries of 20 bytes each (a 4-byte id and eight 16-bit
// little-endian percentages) fill 0..1259, and the 8 tail bytes go at 1260.
Bytes legacyFile(const std::vector<LegacyEntry>& entries, std::array<std::uint8_t, 8> tail) {
    Bytes b(kItcLegacyFileSize, 0);
    for (const LegacyEntry& e : entries) {
        // Entry k starts at 20 * k, so entry 62 starts at 1240.
        const std::size_t at = 20 * e.slot;
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<std::uint8_t>((static_cast<std::uint32_t>(e.id) >> (8 * i)) & 0xFF);
        for (int r = 0; r < kRatings; ++r) {
            b[at + 4 + 2 * r] = static_cast<std::uint8_t>(e.pct[r] & 0xFF);
            b[at + 5 + 2 * r] = static_cast<std::uint8_t>(e.pct[r] >> 8);
        }
    }
    for (int i = 0; i < 8; ++i) b[1260 + i] = tail[i];
    return b;
}

// Entry 62 is the last one, at 62 * 12 = 744 in the current layout; a maximum of -1 is there to
// check that it is stored as FF FF.
ItcCampFile sampleFile() {
    ItcCampFile file;
    file.entries[0] = {101, {15, 15, 10, 10, 15, 15, 10, 10}};
    file.entries[1] = {-2, {0, 5, 250, 255, 1, 2, 3, 4}};
    file.entries[62] = {0x01020304, {100, 0, 0, 0, 0, 0, 0, 0}};
    file.minCampPct = 10;
    file.maxCampPct = -1;
    return file;
}

// The current layout is 63 entries of 12 bytes (a 4-byte id and eight one-byte percentages) in
// 0..755, four zero bytes at 756, then the minimum and maximum as 16-bit values at 760 and 762.
TEST(ItcCampFile, EncodesEntriesThenZeroThenLimits) {
    const Bytes b = encodeItcCampFile(sampleFile());
    ASSERT_EQ(b.size(), 764u);
    EXPECT_EQ(le32(b, 0), 101);
    EXPECT_EQ(Bytes(b.begin() + 4, b.begin() + 12), (Bytes{15, 15, 10, 10, 15, 15, 10, 10}));
    EXPECT_EQ(le32(b, 12), -2);
    EXPECT_EQ(Bytes(b.begin() + 16, b.begin() + 24), (Bytes{0, 5, 250, 255, 1, 2, 3, 4}));
    // The id 0x01020304 is stored low byte first.
    EXPECT_EQ(Bytes(b.begin() + 744, b.begin() + 748), (Bytes{4, 3, 2, 1}));
    EXPECT_EQ(b[748], 100);
    EXPECT_EQ(Bytes(b.begin() + 756, b.begin() + 760), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(Bytes(b.begin() + 760, b.end()), (Bytes{10, 0, 0xFF, 0xFF}));
}

TEST(ItcCampFile, DecodesWhatItEncodes) {
    const ItcCampFile in = sampleFile();
    Bytes b = encodeItcCampFile(in);
    // With the older-layout flag false only the first 764 bytes are read, so the 0xEE bytes behind
    // them change nothing.
    b.resize(1268, 0xEE);  // stale bytes behind a current file are not read
    ItcCampFile out;
    ASSERT_TRUE(decodeItcCampFile(b, false, out));
    for (int k = 0; k < kSlots; ++k) {
        EXPECT_EQ(out.entries[k].playerId, in.entries[k].playerId) << k;
        EXPECT_EQ(out.entries[k].pct, in.entries[k].pct) << k;
    }
    EXPECT_EQ(out.minCampPct, 10);
    EXPECT_EQ(out.maxCampPct, -1);
}

// The 16-bit percentage 300 survives decoding, the first four tail bytes give the minimum and the
// maximum, and the last four are not read.
TEST(ItcCampFile, DecodesTheOlderLayoutWithSixteenBitPercentages) {
    const Bytes b = legacyFile({{0, 300, {20, 300, 0, 0, 0, 0, 0, 80}}, {62, 999, {1, 2, 3, 4, 5, 6, 7, 8}}},
                               {5, 0, 95, 0, 9, 9, 9, 9});
    ItcCampFile out;
    ASSERT_TRUE(decodeItcCampFile(b, true, out));
    EXPECT_EQ(out.entries[0].playerId, 300);
    EXPECT_EQ(out.entries[0].pct[1], 300);
    EXPECT_EQ(out.entries[0].pct[7], 80);
    EXPECT_EQ(out.entries[62].playerId, 999);
    EXPECT_EQ(out.entries[62].pct[7], 8);
    EXPECT_EQ(out.minCampPct, 5);
    EXPECT_EQ(out.maxCampPct, 95);
}

// The current layout needs 764 bytes and the older one 1268; one byte short of either fails, as
// does an empty buffer.
TEST(ItcCampFile, RefusesTooFewBytes) {
    ItcCampFile out;
    EXPECT_FALSE(decodeItcCampFile(Bytes(763, 0), false, out));
    EXPECT_FALSE(decodeItcCampFile(Bytes(1267, 0), true, out));
    EXPECT_FALSE(decodeItcCampFile(Bytes(), false, out));
}

// writeFromStart replaces only the first 764 bytes and keeps the file's length, so the last 1268 -
// 764 = 504 bytes stay 0xEE.
TEST(ItcCampFile, WritingFromTheStartNeverCutsALongerFile) {
    TempDir dir;
    const std::string path = dir.file("Metro.C05");
    writeBytes(path, Bytes(1268, 0xEE));
    ASSERT_TRUE(writeFromStart(path, encodeItcCampFile(sampleFile())).ok);
    const Bytes b = fileBytes(path);
    ASSERT_EQ(b.size(), 1268u);
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 764), encodeItcCampFile(sampleFile()));
    EXPECT_EQ(Bytes(b.begin() + 764, b.end()), Bytes(504, 0xEE));
}

// ---- Converting the old layout ----

class OldLayoutConversion : public ::testing::Test {
protected:
    // Each test gets its own temporary folder, with the camp file in it and the scratch file
    // inside the "program" folder.
    TempDir dir;
    std::string camp = dir.file("Metro.C03");
    std::string scratchFolder = dir.subdir("program");
    std::string scratch = scratchFolder + kItcScratchFileName;
};

// Percentages up to 255 become single bytes, the id 70000 keeps all four bytes, the first four
// tail bytes become the limits, and the scratch file is gone once the conversion ends.
TEST_F(OldLayoutConversion, OlderLayoutBecomesTheCurrentOne) {
    const Bytes legacy = legacyFile({{0, 101, {15, 15, 10, 10, 15, 15, 10, 10}},
                                     {1, 70000, {0, 5, 255, 100, 0, 0, 0, 35}},
                                     {62, 163, {1, 2, 3, 4, 5, 6, 7, 8}}},
                                    {10, 0, 90, 0, 0xAB, 0xCD, 0xEF, 0x12});
    writeBytes(camp, legacy);
    ASSERT_TRUE(convertOldLayout(camp, scratchFolder).ok);

    const Bytes b = fileBytes(camp);
    ASSERT_EQ(b.size(), 764u);
    EXPECT_EQ(le32(b, 0), 101);
    EXPECT_EQ(Bytes(b.begin() + 4, b.begin() + 12), (Bytes{15, 15, 10, 10, 15, 15, 10, 10}));
    EXPECT_EQ(le32(b, 12), 70000);
    EXPECT_EQ(Bytes(b.begin() + 16, b.begin() + 24), (Bytes{0, 5, 255, 100, 0, 0, 0, 35}));
    EXPECT_EQ(le32(b, 744), 163);
    EXPECT_EQ(Bytes(b.begin() + 748, b.begin() + 756), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Bytes(b.begin() + 756, b.begin() + 760), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(Bytes(b.begin() + 760, b.end()), (Bytes{10, 0, 90, 0}));  // 1264..1267 dropped
    EXPECT_FALSE(fileExists(scratch));
}

TEST_F(OldLayoutConversion, OnlyTheFirst53EntriesDecideTheLayout) {
    // A value above 255 in entry 60 does not make the file a current one; the
    // conversion keeps its low byte.
    writeBytes(camp,
               legacyFile({{0, 101, {50, 50, 0, 0, 0, 0, 0, 0}}, {60, 160, {0x0132, 0, 0, 0, 0, 0, 0, 0}}},
                          {0, 0, 100, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(convertOldLayout(camp, scratchFolder).ok);
    const Bytes b = fileBytes(camp);
    ASSERT_EQ(b.size(), 764u);
    // Entry 60 starts at 12 * 60 = 720 in the converted file; 0x0132 keeps its low byte 0x32.
    EXPECT_EQ(le32(b, 12 * 60), 160);
    EXPECT_EQ(b[12 * 60 + 4], 0x32);
}

// A current file written over an older one stays 1268 bytes long with the old bytes behind it; the
// conversion keeps only the first 764 bytes, exactly as saved.
TEST_F(OldLayoutConversion, CurrentFileSavedOverAnOlderOneKeepsItsFirst764Bytes) {
    writeBytes(camp, legacyFile({{0, 555, {1, 2, 3, 4, 5, 6, 7, 8}}}, {0, 0, 100, 0, 0, 0, 0, 0}));
    ItcCampFile current;
    current.entries[0] = {101, {15, 15, 10, 10, 15, 15, 10, 10}};
    current.entries[1] = {102, {100, 0, 0, 0, 0, 0, 0, 0}};
    current.minCampPct = 5;
    current.maxCampPct = 60;
    const Bytes saved = encodeItcCampFile(current);
    ASSERT_TRUE(writeFromStart(camp, saved).ok);
    ASSERT_EQ(*fileSize(camp), 1268u);

    ASSERT_TRUE(convertOldLayout(camp, scratchFolder).ok);
    EXPECT_EQ(fileBytes(camp), saved);
    EXPECT_FALSE(fileExists(scratch));
}

TEST_F(OldLayoutConversion, FilesOfOtherLengthsAreLeftAlone) {
    // Only a file of exactly 1268 bytes is converted: 764, 800, empty, 1267 and 1269 bytes all
    // stay as they were, with no scratch file left behind.
    for (std::size_t size :
         {std::size_t{764}, std::size_t{800}, std::size_t{0}, std::size_t{1267}, std::size_t{1269}}) {
        Bytes content(size);
        // The byte pattern i * 7 makes any change to the content show up in the comparison.
        for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<std::uint8_t>(i * 7);
        writeBytes(camp, content);
        EXPECT_TRUE(convertOldLayout(camp, scratchFolder).ok) << size;
        EXPECT_EQ(fileBytes(camp), content) << size;
        EXPECT_FALSE(fileExists(scratch)) << size;
    }
}

// A camp file that does not exist is no error, and nothing is converted.
TEST_F(OldLayoutConversion, MissingFileIsNoError) {
    EXPECT_TRUE(convertOldLayout(dir.file("Metro.C09"), scratchFolder).ok);
}

TEST_F(OldLayoutConversion, UnwritableScratchFolderLeavesTheCampFileAsItWas) {
    const Bytes legacy = legacyFile({{0, 101, {50, 50, 0, 0, 0, 0, 0, 0}}}, {0, 0, 100, 0, 0, 0, 0, 0});
    writeBytes(camp, legacy);
    // A file where the folder should be: nothing can be created inside it.
    const std::string blocked = dir.file("blocked");
    writeBytes(blocked, Bytes{1});
    // A plain file standing where the folder should be and a folder that does not exist both fail
    // with a message, and the camp file keeps its older content.
    for (const std::string& folder : {blocked, dir.file("missing")}) {
        const IoResult result = convertOldLayout(camp, folder);
        EXPECT_FALSE(result.ok) << folder;
        EXPECT_FALSE(result.error.empty()) << folder;
        EXPECT_EQ(fileBytes(camp), legacy) << folder;
    }
    // The failed conversion does not create the missing scratch folder.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(dir.file("missing"))));
}

TEST_F(OldLayoutConversion, CampFileThatCannotBeReplacedStaysAndTheScratchFileGoes) {
    const Bytes legacy = legacyFile({{0, 101, {50, 50, 0, 0, 0, 0, 0, 0}}}, {0, 0, 100, 0, 0, 0, 0, 0});
    const std::string elsewhere = dir.file("elsewhere.C01");
    writeBytes(elsewhere, legacy);
    // A camp file that is a link is never replaced: the write would not go
    // where the name says.
    std::error_code ec;
    std::filesystem::create_symlink(std::filesystem::u8path(elsewhere), std::filesystem::u8path(camp), ec);
    // Where symbolic links cannot be made, the test is skipped rather than failed.
    if (ec) GTEST_SKIP() << "no symbolic links here: " << ec.message();
    const IoResult result = convertOldLayout(camp, scratchFolder);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("symbolic link"), std::string::npos) << result.error;
    EXPECT_EQ(fileBytes(camp), legacy);
    // The link itself stays a link, the file it points to keeps its older content, and the scratch
    // file is removed.
    EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::u8path(camp)));
    EXPECT_FALSE(fileExists(scratch));
}

TEST_F(OldLayoutConversion, AnEarlierScratchFileIsReplaced) {
    // A leftover 2000-byte scratch file is replaced by the conversion's own one, and that one is
    // removed at the end.
    writeBytes(scratch, Bytes(2000, 0x77));
    writeBytes(camp, legacyFile({{0, 101, {50, 50, 0, 0, 0, 0, 0, 0}}}, {0, 0, 100, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(convertOldLayout(camp, scratchFolder).ok);
    const Bytes b = fileBytes(camp);
    ASSERT_EQ(b.size(), 764u);
    EXPECT_EQ(le32(b, 0), 101);
    EXPECT_FALSE(fileExists(scratch));
}

}  // namespace
}  // namespace tarvik
