/*
 * Renders a change report as a standalone UTF-8 HTML page with its style embedded. The head
 * carries the title and stylesheet, and a header gives the league name, the run line and any
 * notes. Then comes one section per team summary from teamSummaries, optionally narrowed to one
 * team, with navigation links when more than one section is shown. All text passes through
 * appendText, which checks each UTF-8 sequence, replaces what is unusable and escapes markup
 * characters. Names the game stores in Latin-1 are trimmed and converted first.
 */
#include "history/change_report_html.h"

#include "history/team_summary.h"

namespace tarvik {

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr const char* kArrow = " \xE2\x86\x92 ";      // U+2192

// Gains in green, losses in red (as the changes window shows them), each
// change signed too; a table wider than the screen scrolls in its own box.
constexpr const char* kStyle =
    "body{font-family:system-ui,-apple-system,\"Segoe UI\",Roboto,Arial,sans-serif;margin:1em;"
    "line-height:1.4;color:#1f2328;background:#fff}\n"
    "h1{font-size:1.5em;margin:0 0 .2em}\n"
    "h2{font-size:1.2em;margin:1.6em 0 .3em}\n"
    "p{margin:.3em 0}\n"
    ".run,.legend{color:#57606a}\n"
    ".note{border-left:4px solid #bf8700;background:#fff8c5;padding:.4em .6em}\n"
    "nav a{display:inline-block;margin:0 .8em .3em 0}\n"
    ".scroll{overflow-x:auto;-webkit-overflow-scrolling:touch;margin:.5em 0}\n"
    "table{border-collapse:collapse;font-variant-numeric:tabular-nums}\n"
    "th,td{padding:.25em .5em;border-bottom:1px solid #d0d7de;white-space:nowrap;text-align:right}\n"
    "th{background:#f6f8fa}\n"
    ".pos,.name{text-align:left}\n"
    "td.same{color:#57606a}\n"
    "td.gain{color:#1a7f37;background:#e6f4ea}\n"
    "td.loss{color:#cf222e;background:#fdecea}\n"
    ".change{font-weight:bold}\n";

// Appends one character (code point) of valid UTF-8 text, escaped.
void appendEscaped(std::string& out, const std::string& text, std::size_t at, std::size_t length) {
    // Only a one-byte character can be markup. Escaping these five also keeps the text usable
    // inside a quoted attribute value.
    if (length == 1) {
        switch (text[at]) {
            case '&':
                out += "&amp;";
                return;
            case '<':
                out += "&lt;";
                return;
            case '>':
                out += "&gt;";
                return;
            case '"':
                out += "&quot;";
                return;
            case '\'':
                out += "&#39;";
                return;
        }
    }
    out.append(text, at, length);
}

// The length of the UTF-8 sequence at `at`, 0 when it is none (overlong,
// a surrogate, above U+10FFFF, cut short) or a control character other
// than a tab or a line end.
std::size_t utf8Length(const std::string& text, std::size_t at) {
    // Reads past the end as 0, which no continuation range allows, so a sequence cut short yields
    // 0.
    const auto byte = [&](std::size_t i) {
        return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u;
    };
    const unsigned lead = byte(0);
    if (lead < 0x80)
        return (lead < 0x20 && lead != '\t' && lead != '\n' && lead != '\r') || lead == 0x7F ? 0 : 1;
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF;  // the second byte's range
    // 0xC0 and 0xC1 could only start overlong forms, so two-byte leads begin at 0xC2.
    if (lead == 0xC2) {
        length = 2;
        low = 0xA0;  // U+0080..U+009F are control characters
    } else if (lead >= 0xC3 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After 0xE0 the second byte must be A0..BF to rule out overlong forms; after 0xED it
        // stops at 9F to rule out the surrogates U+D800..U+DFFF.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After 0xF0 the second byte must be 90..BF against overlong forms; after 0xF4 it stops at
        // 8F so nothing exceeds U+10FFFF. Leads above 0xF4 fall to the else.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Example: "é" is C3 A9; A9 lies in 80..BF and no further bytes are needed, so the length is
    // 2.
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

void appendText(std::string& out, const std::string& utf8) {
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t length = utf8Length(utf8, at);
        // An unusable byte becomes U+FFFD and only that one byte is skipped, so a valid character
        // right after it is still kept.
        if (length == 0) {
            out += kReplacement;
            ++at;
        } else {
            appendEscaped(out, utf8, at, length);
            at += length;
        }
    }
}

// A name as the game stores it (Latin-1, padded), shown.
void appendGameText(std::string& out, std::string_view latin1) {
    // Trims the name and turns its Latin-1 into UTF-8 before escaping, since appendText expects
    // UTF-8.
    appendText(out, latin1ToUtf8(trimmed(std::string(latin1))));
}

void appendElement(std::string& out, const char* tag, const char* cssClass, const std::string& utf8) {
    out += "<";
    out += tag;
    // A null class leaves the attribute out; the text between the tags is escaped.
    if (cssClass) out += std::string(" class=\"") + cssClass + "\"";
    out += ">";
    appendText(out, utf8);
    out += "</";
    out += tag;
    out += ">\n";
}

// The same id is both the section's anchor and its nav link's target, so both must come from here.
std::string sectionId(int team) { return team == 0 ? "fa-pool" : "team-" + std::to_string(team); }

std::string sectionTitle(const TeamSummary& summary) {
    // The FA pool's section is titled by its name alone; a team's reads "Team 7: Metro Sharks".
    if (summary.team == 0) return summary.teamName;
    return "Team " + std::to_string(summary.team) + ": " + summary.teamName;
}

void appendSummary(std::string& out, const TeamSummary& summary) {
    // Says "1 player" but "2 players".
    appendElement(out, "p", "summary",
                  std::to_string(summary.playersTrained) +
                      (summary.playersTrained == 1 ? " player" : " players") +
                      " trained; rating points gained / lost: " + pointsText(summary));
    if (!summary.largestChanges.empty())
        appendElement(out, "p", "summary", "Largest changes: " + largestChangesText(summary));
}

// A rating's cell: "52 → 55 +3" in green, "60 → 57 −3" in red, or "60".
void appendRatingCell(std::string& out, int before, int after) {
    if (before == after) {
        out += "<td class=\"same\">" + std::to_string(after) + "</td>";
        return;
    }
    // The class picks the colour: gain when the rating rose, loss when it fell.
    out += before < after ? "<td class=\"gain\">" : "<td class=\"loss\">";
    out += ratingChangeText(before, after) + " <span class=\"change\">" + signedChangeText(after - before) +
           "</span></td>";
}

void appendPlayerTable(std::string& out, const ChangeReport& report, int team) {
    out +=
        "<div class=\"scroll\"><table>\n<thead><tr><th class=\"pos\">Pos</th><th class=\"name\">Player</th>";
    for (const char* rating : kRatingNames) out += std::string("<th>") + rating + "</th>";
    out += "</tr></thead>\n<tbody>\n";
    // Each section scans the whole report, keeping the order the run trained players in. Cells
    // follow the header's rating order SP..DI.
    for (const PlayerChange& row : report.rows) {
        if (row.team != team) continue;
        out += "<tr><td class=\"pos\">";
        appendGameText(out, row.depthLabel.view());
        out += "</td><td class=\"name\">";
        appendGameText(out, row.displayName.view());
        out += "</td>";
        for (int r = 0; r < kRatings; ++r) appendRatingCell(out, row.before[r], row.after[r]);
        out += "</tr>\n";
    }
    out += "</tbody>\n</table></div>\n";
}

void appendSection(std::string& out, const ChangeReport& report, const TeamSummary& summary) {
    out += "<section id=\"" + sectionId(summary.team) + "\">\n";
    appendElement(out, "h2", nullptr, sectionTitle(summary));
    appendSummary(out, summary);
    appendPlayerTable(out, report, summary.team);
    out += "</section>\n";
}

void appendHeading(std::string& out, const ChangeReport& report, const RunPageHeading& heading) {
    const std::string league = latin1ToUtf8(trimmed(heading.leagueName));
    out += "<header>\n";
    appendElement(out, "h1", nullptr, league);
    // Run line: the run's name, then the command in parentheses and the time after a comma, each
    // only when given.
    std::string run = heading.runName;
    if (!heading.command.empty()) run += " (" + heading.command + ")";
    if (!heading.timeText.empty()) run += ", " + heading.timeText;
    appendElement(out, "p", "run", run);
    // The preview note comes before the report's own note.
    if (report.preview) appendElement(out, "p", "note", "A preview: the run changed no file.");
    if (!report.note.empty()) appendElement(out, "p", "note", report.note);
    out += "</header>\n";
}

}  // namespace

// Lets callers outside this file use the same checking and escaping.
std::string escapedHtml(const std::string& utf8) {
    std::string out;
    appendText(out, utf8);
    return out;
}

std::string changeReportHtml(const ChangeReport& report, const RunPageHeading& heading,
                             std::optional<int> team) {
    const std::vector<TeamSummary> summaries = teamSummaries(report);
    std::string out;
    // A team's rows run to some 600 bytes of page each.
    out.reserve(4096 + report.rows.size() * 640);
    out +=
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    std::string title = latin1ToUtf8(trimmed(heading.leagueName));
    // Gives "League: Run", or just the run's name when the league's name is empty.
    title += (title.empty() ? "" : ": ") + heading.runName;
    appendElement(out, "title", nullptr, title);
    out += "<style>\n";
    out += kStyle;
    out += "</style>\n</head>\n<body>\n";
    appendHeading(out, report, heading);
    out += "<main>\n";
    std::vector<const TeamSummary*> shown;
    // With no team given every summary is shown; a team number shows only that one, and 0 selects
    // the FA pool.
    for (const TeamSummary& summary : summaries)
        if (!team || summary.team == *team) shown.push_back(&summary);
    if (shown.empty()) {
        // The message matches the filter: the whole run, the FA pool, or the requested team.
        const std::string none =
            !team        ? std::string("No player was trained in this run.")
            : *team == 0 ? std::string("No free agent was trained in this run.")
                         : "No player of team " + std::to_string(*team) + " was trained in this run.";
        appendElement(out, "p", nullptr, none);
    }
    // Links are offered only when more than one section follows; the legend appears only when any
    // section does.
    if (shown.size() > 1) {
        out += "<nav>\n";
        for (const TeamSummary* summary : shown) {
            out += "<a href=\"#" + sectionId(summary->team) + "\">";
            appendText(out, summary->teamName);
            out += "</a>\n";
        }
        out += "</nav>\n";
    }
    if (!shown.empty())
        appendElement(out, "p", "legend",
                      std::string("Each rating shows its value before") + kArrow +
                          "after the run and the change; a rating shown alone did not change.");
    for (const TeamSummary* summary : shown) appendSection(out, report, *summary);
    out += "</main>\n</body>\n</html>\n";
    return out;
}

}  // namespace tarvik
