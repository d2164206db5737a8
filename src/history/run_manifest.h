#pragma once
// The manifest of one generation of the run history: a small text file a
// person can read, and that the program reads back as untrusted input.
//
// Format (UTF-8, one "key=value" per line, LF or CRLF; lines starting with
// "#" and blank lines are ignored; every key at most once):
//
//   format=1                          required, the only version there is
//   id=20240521-143005-123456-4711    required, the generation folder's name
//   league=/abs/Metro.lge             required, league file, links resolved
//   players=/abs/Metro.pyr            required, player file, links resolved
//   command=run-itc                   required, the writing command
//   sequence=7                        optional: the league's runs counted from 1
//   options=--computer --min 5        optional, its options as given
//   started=2024-05-21T14:30:05Z      required, UTC
//   ended=2024-05-21T14:30:06Z        required unless outcome=running
//   outcome=finished                  required: running, finished or stopped
//   league.before=1234 <sha256>       required: size in bytes and SHA-256 in
//   players.before=5678 <sha256>        64 lower-case hex digits, or "missing"
//   league.after=1234 <sha256>        required unless outcome=running
//   players.after=5678 <sha256>
//   changed=12                        players changed; unless outcome=running
//   camp.1=764 <sha256> deleted Metro.C01
//                                     optional, camp.1 up to camp.N in turn:
//                                     a camp file the run read, its size and
//                                     SHA-256, what the run did with it
//                                     (read, applied or deleted: applied and
//                                     then deleted) and its name in the data
//                                     folder; the generation keeps its bytes
//
// In values a backslash escapes: "\\" backslash, "\n" line feed, "\r"
// carriage return, "\xHH" any other control byte. A manifest whose outcome
// is still "running" belongs to a run that was killed (or still runs): its
// copies of the files as they were before are complete all the same.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

enum class RunOutcome { Running, Finished, Stopped };

const char* runOutcomeName(RunOutcome outcome);

// A value read from a manifest as it may be shown: a hand-edited manifest can
// hold any byte, and no control character may reach a terminal or a window,
// so those are written as \n, \r or \xHH.
std::string shownValue(const std::string& value);

// A file as it was at one moment: its size and SHA-256, or not there at all.
struct FileState {
    bool present = false;
    std::uint64_t size = 0;
    std::string sha256;  // 64 lower-case hexadecimal digits
    bool operator==(const FileState& other) const {
        return present == other.present && (!present || (size == other.size && sha256 == other.sha256));
    }
    bool operator!=(const FileState& other) const { return !(*this == other); }
};

// What a run did with a camp file it read.
enum class CampFileUse { Read, Applied, Deleted };
const char* campFileUseName(CampFileUse use);

struct CampFileRecord {
    std::string name;  // a plain name in the data folder, never a path
    FileState state;   // as the run read it
    CampFileUse use = CampFileUse::Read;
};

// The most camp files one run records (30 teams of every kind, and more).
inline constexpr int kMaxCampRecords = 256;

// Whether a camp file's name as a manifest gives it is a plain name in one
// folder: no separator, no control character, not "." or "..".
bool isPlainFileName(const std::string& name);

struct RunManifest {
    std::string id;
    std::string leaguePath;  // absolute, links resolved
    std::string playerPath;  // absolute, links resolved
    std::string command;
    // Counts the league's runs: one more than the highest of its runs in the
    // history when it began (0: not recorded, a run from before there was one).
    std::int64_t sequence = 0;
    std::string options;
    std::string started;  // "YYYY-MM-DDTHH:MM:SSZ"
    std::string ended;    // empty while running
    RunOutcome outcome = RunOutcome::Running;
    FileState leagueBefore, playerBefore;
    FileState leagueAfter, playerAfter;  // only when no longer running
    int playersChanged = 0;              // only when no longer running
    std::vector<CampFileRecord> campFiles;
};

inline constexpr std::uint64_t kMaxSequence = 1000000000;

// Manifests longer than this are refused unread.
inline constexpr std::size_t kMaxManifestSize = 64 * 1024;

// The text of a manifest, in the format above.
std::string formatManifest(const RunManifest& manifest);

// Reads a manifest. On any fault (unknown or repeated key, missing field,
// malformed number, hash, time, escape or outcome) it returns false and says
// which line is wrong and why; it never trusts a length from the text.
bool parseManifest(const std::string& text, RunManifest& manifest, std::string& error);

// Whether a text is a generation id: "YYYYMMDD-HHMMSS-UUUUUU-N" (UTC date,
// time, microseconds, process number), which sorts by time.
bool isGenerationId(const std::string& text);

}  // namespace tarvik
