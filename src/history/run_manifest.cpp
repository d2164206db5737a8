/*
 * Writes and reads the run-history manifest text. formatManifest emits one escaped key=value line
 * per field in a fixed order, and leaves out the end-of-run keys while the outcome is running.
 * parseManifest first splits the text into a map of unescaped values, refusing unknown, repeated
 * or badly escaped keys, then checks each field in a fixed order and fills a RunManifest. escaped
 * and unescaped undo each other, so a written manifest reads back to the same values. The line
 * numbers kept during the split let the later field checks name the line at fault.
 */
#include "history/run_manifest.h"

#include <map>
#include <set>
#include <vector>

namespace tarvik {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f'); }

// Returns false, instead of reading past the end, when the range runs beyond the text; a count of
// zero is true at any position up to the end.
bool allDigits(const std::string& text, std::size_t from, std::size_t count) {
    if (from + count > text.size()) return false;
    for (std::size_t i = from; i < from + count; ++i)
        if (!isDigit(text[i])) return false;
    return true;
}

// Escapes what a manifest line cannot hold; with `backslashes` false only the
// control characters (for showing a value: a Windows path keeps its look).
std::string escapedValue(const std::string& value, bool backslashes) {
    // Upper-case hex digits are written here; hexValue accepts either case, so both read back.
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    // Iterating as unsigned char keeps bytes above 0x7F out of the control-character test, so they
    // are copied unchanged and UTF-8 text passes through.
    for (unsigned char c : value) {
        if (c == '\\' && backslashes) {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// This is the form written into manifests: backslashes are doubled as well, so unescaped can tell
// an escape from a literal backslash.
std::string escaped(const std::string& value) { return escapedValue(value, true); }

// Accepts upper case as well as lower case, unlike isHex, which the SHA-256 check relies on to
// insist on lower case.
int hexValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reverses escaped. On a stray or unknown escape it returns false with `error` set and `out`
// holding only what was decoded so far.
bool unescaped(const std::string& value, std::string& out, std::string& error) {
    out.clear();
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash as the last character has nothing left to escape.
        if (i + 1 >= value.size()) {
            error = "a backslash ends the value";
            return false;
        }
        const char next = value[++i];
        if (next == '\\') {
            out += '\\';
        } else if (next == 'n') {
            out += '\n';
        } else if (next == 'r') {
            out += '\r';
        } else if (next == 'x' && i + 2 < value.size() && hexValue(value[i + 1]) >= 0 &&
                   hexValue(value[i + 2]) >= 0) {
            // Reached only with two hex digits after the x; with fewer left, or a non-hex digit,
            // control falls to the unknown-escape error. Example: a\x41 decodes to aA, and `i`
            // then skips the two digits.
            out += static_cast<char>(hexValue(value[i + 1]) * 16 + hexValue(value[i + 2]));
            i += 2;
        } else {
            error = "unknown escape \"\\" + std::string(1, next) + "\"";
            return false;
        }
    }
    return true;
}

// Produces the text parseState reads: "missing", or the decimal size, one blank and the stored
// hash.
std::string stateText(const FileState& state) {
    if (!state.present) return "missing";
    return std::to_string(state.size) + " " + state.sha256;
}

bool parseSize(const std::string& text, std::uint64_t& size) {
    // Twenty digits could overflow; no league file comes near 10^18 bytes.
    if (text.empty() || text.size() > 18 || !allDigits(text, 0, text.size())) return false;
    // Leading zeros are refused, so "007" fails while "0" passes, and each number has one
    // spelling.
    if (text.size() > 1 && text[0] == '0') return false;
    size = 0;
    for (char c : text) size = size * 10 + static_cast<std::uint64_t>(c - '0');
    return true;
}

// Resets `state` first, so a failed parse leaves it reading as missing. The text is split at the
// first blank: the size before it, the hash after it, so a second blank lands in the hash and
// fails its length or digit check.
bool parseState(const std::string& text, FileState& state, std::string& error) {
    state = FileState{};
    if (text == "missing") return true;
    const std::size_t blank = text.find(' ');
    if (blank == std::string::npos) {
        error = "expected a size and a SHA-256, or \"missing\"";
        return false;
    }
    if (!parseSize(text.substr(0, blank), state.size)) {
        error = "the size is not a whole number";
        return false;
    }
    const std::string hash = text.substr(blank + 1);
    if (hash.size() != 64) {
        error = "the SHA-256 is not 64 hexadecimal digits";
        return false;
    }
    // isHex accepts only lower case, so an upper-case hash of the right length fails here with the
    // second message.
    for (char c : hash)
        if (!isHex(c)) {
            error = "the SHA-256 is not 64 lower-case hexadecimal digits";
            return false;
        }
    state.present = true;
    state.sha256 = hash;
    return true;
}

bool isTime(const std::string& text) {
    // YYYY-MM-DDTHH:MM:SSZ
    if (text.size() != 20) return false;
    // Only the shape is checked: "2024-13-40T99:99:99Z" passes, since each field merely has to be
    // digits.
    return allDigits(text, 0, 4) && text[4] == '-' && allDigits(text, 5, 2) && text[7] == '-' &&
           allDigits(text, 8, 2) && text[10] == 'T' && allDigits(text, 11, 2) && text[13] == ':' &&
           allDigits(text, 14, 2) && text[16] == ':' && allDigits(text, 17, 2) && text[19] == 'Z';
}

bool isAbsolute(const std::string& path) {
    if (!path.empty() && (path[0] == '/' || path[0] == '\\')) return true;
    // Accepts a leading slash or backslash, or any character followed by a colon and a separator,
    // as in C:\; "C:foo" has no separator and is refused.
    return path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
}

// "camp.N" with N from 1 to kMaxCampRecords, written without leading zeros.
int campKeyNumber(const std::string& key) {
    const std::string head = "camp.";
    // A result of 0 means not a camp key. Numbers above kMaxCampRecords, zero, or spellings with
    // leading zeros such as "camp.01" all count as unknown keys.
    if (key.compare(0, head.size(), head) != 0) return 0;
    std::uint64_t number = 0;
    if (!parseSize(key.substr(head.size()), number) || number == 0 || number > kMaxCampRecords) return 0;
    return static_cast<int>(number);
}

bool parseCampRecord(const std::string& text, CampFileRecord& record, std::string& error) {
    // SIZE SHA256 USE NAME: the name last, as it may hold blanks.
    const std::size_t first = text.find(' ');
    // Each search starts only if the one before it found a blank, so npos carries through to
    // `third` as soon as any blank is missing.
    const std::size_t second = first == std::string::npos ? first : text.find(' ', first + 1);
    const std::size_t third = second == std::string::npos ? second : text.find(' ', second + 1);
    if (third == std::string::npos) {
        error = "expected a size, a SHA-256, read, applied or deleted, and a file name";
        return false;
    }
    // The state is the text before the second blank, that is size, blank, hash. Example: "764
    // <hash> deleted Metro C01" gives use deleted and name "Metro C01".
    if (!parseState(text.substr(0, second), record.state, error)) return false;
    const std::string use = text.substr(second + 1, third - second - 1);
    if (use == "read")
        record.use = CampFileUse::Read;
    else if (use == "applied")
        record.use = CampFileUse::Applied;
    else if (use == "deleted")
        record.use = CampFileUse::Deleted;
    else {
        error = "what the run did with the camp file is not read, applied or deleted";
        return false;
    }
    record.name = text.substr(third + 1);
    // Checked after the use, so a record with faults in both reports the use.
    if (!isPlainFileName(record.name)) {
        error = "the camp file's name is not a plain file name";
        return false;
    }
    return true;
}

// Lists every key formatManifest writes except the numbered camp keys, which campKeyNumber
// recognizes. As a function-local static, the set is built once, on first use.
const std::set<std::string>& knownKeys() {
    static const std::set<std::string> keys = {
        "format",         "id",           "league",        "players", "command",
        "options",        "started",      "ended",         "outcome", "league.before",
        "players.before", "league.after", "players.after", "changed", "sequence"};
    return keys;
}

}  // namespace

const char* runOutcomeName(RunOutcome outcome) {
    switch (outcome) {
        case RunOutcome::Running:
            return "running";
        case RunOutcome::Finished:
            return "finished";
        case RunOutcome::Stopped:
            return "stopped";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "running";
}

const char* campFileUseName(CampFileUse use) {
    switch (use) {
        case CampFileUse::Read:
            return "read";
        case CampFileUse::Applied:
            return "applied";
        case CampFileUse::Deleted:
            return "deleted";
    }
    return "read";
}

bool isPlainFileName(const std::string& name) {
    // Besides the two separators, a colon is refused, so neither a drive prefix nor a path of
    // either platform can pass. Bytes of 0x80 and above are allowed.
    if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
    for (char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7f) return false;
    }
    return true;
}

bool isGenerationId(const std::string& text) {
    // YYYYMMDD-HHMMSS-UUUUUU-N with N of 1 to 10 digits
    if (text.size() < 24 || text.size() > 33) return false;
    // 24 characters is the shape with a one-digit N, and 33 is the shape with ten. Example:
    // "20240521-143005-123456-4711" has 27.
    return allDigits(text, 0, 8) && text[8] == '-' && allDigits(text, 9, 6) && text[15] == '-' &&
           allDigits(text, 16, 6) && text[22] == '-' && allDigits(text, 23, text.size() - 23);
}

// Keys are written in a fixed order with every value escaped. ended, the after states and changed
// appear only once the outcome is no longer running, matching what parseManifest demands of each
// outcome. A sequence of 0 and empty options are left out, and they read back as the same
// defaults.
std::string formatManifest(const RunManifest& m) {
    std::string text = "# Tarvik run history: the files of one run as they were before it\n";
    auto put = [&text](const char* key, const std::string& value) {
        text += std::string(key) + "=" + escaped(value) + "\n";
    };
    put("format", "1");
    put("id", m.id);
    put("league", m.leaguePath);
    put("players", m.playerPath);
    put("command", m.command);
    if (m.sequence > 0) put("sequence", std::to_string(m.sequence));
    if (!m.options.empty()) put("options", m.options);
    put("started", m.started);
    if (m.outcome != RunOutcome::Running) put("ended", m.ended);
    put("outcome", runOutcomeName(m.outcome));
    put("league.before", stateText(m.leagueBefore));
    put("players.before", stateText(m.playerBefore));
    if (m.outcome != RunOutcome::Running) {
        put("league.after", stateText(m.leagueAfter));
        put("players.after", stateText(m.playerAfter));
        put("changed", std::to_string(m.playersChanged));
    }
    // At most kMaxCampRecords records are written, numbered from 1, because parseManifest treats a
    // higher camp number as an unknown key; further entries are dropped.
    for (std::size_t i = 0; i < m.campFiles.size() && i < static_cast<std::size_t>(kMaxCampRecords); ++i) {
        const CampFileRecord& record = m.campFiles[i];
        // The name goes last because parseCampRecord takes everything after the third blank as the
        // name, blanks included.
        put(("camp." + std::to_string(i + 1)).c_str(),
            stateText(record.state) + " " + campFileUseName(record.use) + " " + record.name);
    }
    return text;
}

// Resets both outputs, then works in two passes: one over the lines that only collects unescaped
// values, and one over the fields in a fixed order. The error reported is therefore the first in
// field order, not in line order.
bool parseManifest(const std::string& text, RunManifest& manifest, std::string& error) {
    manifest = RunManifest{};
    error.clear();
    // The size cap is checked before any splitting, which bounds the work and the maps built
    // below.
    if (text.size() > kMaxManifestSize) {
        error = "it is longer than any run record";
        return false;
    }
    std::map<std::string, std::string> values;
    std::map<std::string, int> lineOf;
    std::size_t at = 0;
    int lineNumber = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        // `at` moves past the line feed. When the last line has none, `end` is the text's size and
        // the loop ends.
        at = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();  // edited on Windows
        if (line.empty() || line[0] == '#') continue;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        // Only the first '=' splits, so a value may itself contain '=' unescaped.
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            error = where + "not of the form key=value";
            return false;
        }
        const std::string key = line.substr(0, equals);
        if (!knownKeys().count(key) && campKeyNumber(key) == 0) {
            // The unknown key is cut to 40 characters and escaped before it enters the message, so
            // neither a long key nor control bytes reach the error text.
            error = where + "unknown key \"" + escaped(key.substr(0, 40)) + "\"";
            return false;
        }
        // A second line with the same key is an error, not an override.
        if (values.count(key)) {
            error = where + "\"" + key + "\" appears twice";
            return false;
        }
        std::string value, why;
        if (!unescaped(line.substr(equals + 1), value, why)) {
            error = where + why;
            return false;
        }
        values[key] = value;
        lineOf[key] = lineNumber;
    }

    // Copies a value out when it is present. A missing required key sets an error with no line,
    // since there is none, and returns false. A missing optional key leaves `out` as it was and
    // returns true.
    auto field = [&](const char* key, bool required, std::string& out) {
        auto it = values.find(key);
        if (it == values.end()) {
            if (required) error = "\"" + std::string(key) + "\" is missing";
            return !required;
        }
        out = it->second;
        return true;
    };
    // Names the line the key came from. It is only called for keys already found in `values`, so
    // lineOf has that entry.
    auto bad = [&](const char* key, const std::string& why) {
        error = "line " + std::to_string(lineOf[key]) + ": " + why;
        return false;
    };

    std::string format, outcome;
    if (!field("format", true, format)) return false;
    // Only the first 20 characters of an unknown format are echoed.
    if (format != "1") return bad("format", "format " + escaped(format.substr(0, 20)) + " is not known");
    if (!field("id", true, manifest.id)) return false;
    if (!isGenerationId(manifest.id)) return bad("id", "the id is not a run id");
    if (!field("league", true, manifest.leaguePath)) return false;
    if (!isAbsolute(manifest.leaguePath)) return bad("league", "the league path is not absolute");
    if (!field("players", true, manifest.playerPath)) return false;
    if (!isAbsolute(manifest.playerPath)) return bad("players", "the player file path is not absolute");
    if (!field("command", true, manifest.command)) return false;
    if (manifest.command.empty()) return bad("command", "the command is empty");
    if (!field("options", false, manifest.options)) return false;
    std::string sequence;
    if (!field("sequence", false, sequence)) return false;
    // An empty sequence value and an absent key both leave 0; a present value must lie from 1 to
    // kMaxSequence.
    if (!sequence.empty()) {
        std::uint64_t number = 0;
        if (!parseSize(sequence, number) || number == 0 || number > kMaxSequence)
            return bad("sequence", "the sequence number is not a count from 1");
        manifest.sequence = static_cast<std::int64_t>(number);
    }
    if (!field("started", true, manifest.started)) return false;
    if (!isTime(manifest.started)) return bad("started", "the start time is not YYYY-MM-DDTHH:MM:SSZ");
    if (!field("outcome", true, outcome)) return false;
    if (outcome == "running")
        manifest.outcome = RunOutcome::Running;
    else if (outcome == "finished")
        manifest.outcome = RunOutcome::Finished;
    else if (outcome == "stopped")
        manifest.outcome = RunOutcome::Stopped;
    else
        return bad("outcome", "the outcome is not running, finished or stopped");

    // Pointers into `manifest` let one loop parse both before states and, later, both after
    // states, with each failure naming its own key.
    const struct {
        const char* key;
        FileState* state;
    } before[] = {{"league.before", &manifest.leagueBefore}, {"players.before", &manifest.playerBefore}},
      after[] = {{"league.after", &manifest.leagueAfter}, {"players.after", &manifest.playerAfter}};
    for (const auto& entry : before) {
        std::string value, why;
        if (!field(entry.key, true, value)) return false;
        if (!parseState(value, *entry.state, why)) return bad(entry.key, why);
    }
    // The camp files, numbered from 1 without a gap.
    int camps = 0;
    // Counts the camp keys of any number, then demands exactly 1 to that count. Example: with
    // camp.1 and camp.3 the count is 2, so camp.2 is reported missing.
    for (const auto& [key, value] : values)
        if (campKeyNumber(key) > 0) ++camps;
    for (int n = 1; n <= camps; ++n) {
        const std::string key = "camp." + std::to_string(n);
        if (!values.count(key)) {
            error = "\"" + key + "\" is missing: the camp files are numbered from 1 without a gap";
            return false;
        }
        CampFileRecord record;
        std::string why;
        // A record is kept only when it parsed and its file was present. Pushing in number order
        // makes manifest.campFiles follow camp.1, camp.2 and so on.
        if (!parseCampRecord(values[key], record, why) || !record.state.present)
            return bad(key.c_str(), why.empty() ? "a camp file the run read cannot be missing" : why);
        manifest.campFiles.push_back(std::move(record));
    }
    const bool running = manifest.outcome == RunOutcome::Running;
    // While running, any end-of-run key is an error instead of being ignored.
    for (const char* key : {"ended", "league.after", "players.after", "changed"}) {
        if (running && values.count(key))
            return bad(key, "\"" + std::string(key) + "\" of a run still running");
    }
    if (running) return true;
    if (!field("ended", true, manifest.ended)) return false;
    if (!isTime(manifest.ended)) return bad("ended", "the end time is not YYYY-MM-DDTHH:MM:SSZ");
    // A plain string comparison orders the times correctly because isTime has fixed both to the
    // same zero-padded layout.
    if (manifest.ended < manifest.started) return bad("ended", "the run ended before it started");
    for (const auto& entry : after) {
        std::string value, why;
        if (!field(entry.key, true, value)) return false;
        if (!parseState(value, *entry.state, why)) return bad(entry.key, why);
    }
    std::string changed;
    std::uint64_t count = 0;
    if (!field("changed", true, changed)) return false;
    // The count is capped at a million, so the cast to int below cannot overflow.
    if (!parseSize(changed, count) || count > 1000000)
        return bad("changed", "the number of players changed is not a count");
    manifest.playersChanged = static_cast<int>(count);
    return true;
}

// Unlike escaped, the output is ambiguous: a literal backslash-n and an escaped line feed look
// alike, so the result is for display only and is never parsed back.
std::string shownValue(const std::string& value) { return escapedValue(value, false); }

}  // namespace tarvik
