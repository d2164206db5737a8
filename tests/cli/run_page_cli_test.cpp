// tarvik-cli history --run ID --html FILE [--team N]: the page of a run holds
// what its CSV report holds, as a well-formed page that Python's HTML parser
// reads back, with the league's texts escaped and in UTF-8; one team's page
// holds that team alone; what cannot make a page is refused, writing nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "camps/folder_snapshot.h"
#include "camps/sample_league.h"
#include "cli/cli_capture.h"
#include "history/change_report.h"
#include "history/run_history.h"
#include "history/run_time.h"
#include "support/camp_files.h"
#include "support/fixtures.h"
#include "support/process.h"
#include "support/sample_for_runs.h"
#include "support/temp_dir.h"

namespace tarvik::campstest {
namespace {

using test::Cli;
using test::runCli;

// Reads a page as the browser would and fails (exit 1, the reasons on
// standard error) on anything but sound, self-contained HTML of the elements
// the page uses: an unknown or unclosed element, an end tag that closes
// another, a script, a link out of the page, bytes that are not UTF-8, a
// rating cell that is not "N" or "N → N ±N" with its colour. Prints the
// heading ("h1<TAB>text") and then one line per player row: section id,
// position, name, and each rating as "before>after".
constexpr const char* kPageCheck = R"py(
import re
import sys
from html.parser import HTMLParser

KNOWN = {"html", "head", "meta", "title", "style", "body", "header", "main", "nav", "a", "section",
         "h1", "h2", "p", "span", "div", "table", "thead", "tbody", "tr", "th", "td"}
VOID = {"meta"}
CELL = re.compile("([0-9]+)(?: \u2192 ([0-9]+) ([+\u2212])([0-9]+))?")


class Page(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.errors, self.stack, self.metas, self.rows = [], [], [], []
        self.doctype = False
        self.section = self.row = self.cell = self.cell_class = None
        self.h1 = None

    def error(self, text):
        self.errors.append("line %d: %s" % (self.getpos()[0], text))

    def handle_decl(self, decl):
        self.doctype = self.doctype or decl.lower() == "doctype html"

    def handle_starttag(self, tag, attrs):
        if tag not in KNOWN:
            self.error("unknown element <%s>" % tag)
        for name, value in attrs:
            if name == "src" or name.startswith("on") or (name == "href" and not value.startswith("#")):
                self.error("<%s %s=%r> reaches out of the page" % (tag, name, value))
        attributes = dict(attrs)
        if tag in VOID:
            self.metas.append(attributes)
            return
        self.stack.append(tag)
        if tag == "section":
            self.section = attributes.get("id")
        elif tag == "tr" and "tbody" in self.stack:
            self.row = []
        elif tag == "td" and self.row is not None:
            self.cell, self.cell_class = "", attributes.get("class")
        elif tag == "h1":
            self.h1 = ""

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)
        if tag not in VOID:
            self.error("<%s/> is not how HTML closes it" % tag)

    def handle_endtag(self, tag):
        if tag in VOID or not self.stack or self.stack[-1] != tag:
            self.error("</%s> closes %s" % (tag, self.stack[-1] if self.stack else "nothing"))
            return
        self.stack.pop()
        if tag == "td" and self.cell is not None:
            self.row.append((self.cell, self.cell_class))
            self.cell = None
        elif tag == "tr" and self.row is not None:
            self.rows.append((self.section, self.row))
            self.row = None
        elif tag == "section":
            self.section = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data
        if "h1" in self.stack:
            self.h1 += data
        if not self.stack and data.strip():
            self.error("text outside the page: %r" % data)


def rating(text, css):
    m = CELL.fullmatch(text)
    if not m:
        return None
    before = int(m.group(1))
    if m.group(2) is None:
        return "%d>%d" % (before, before) if css == "same" else None
    after, sign, size = int(m.group(2)), m.group(3), int(m.group(4))
    change = size if sign == "+" else -size
    if after - before != change or change == 0 or css != ("gain" if change > 0 else "loss"):
        return None
    return "%d>%d" % (before, after)


with open(sys.argv[1], "rb") as f:
    text = f.read().decode("utf-8")
page = Page()
page.feed(text)
page.close()
if not page.doctype:
    page.error("no <!DOCTYPE html>")
if page.stack:
    page.error("left open: %s" % " ".join(page.stack))
if {"charset": "utf-8"} not in page.metas:
    page.error("no <meta charset=\"utf-8\">")
if {"name": "viewport", "content": "width=device-width, initial-scale=1"} not in page.metas:
    page.error("no viewport for a phone")
out = ["h1\t" + (page.h1 or "")]
for section, cells in page.rows:
    if section is None or len(cells) != 10:
        page.errors.append("a row outside a team's section or of %d cells" % len(cells))
        continue
    ratings = [rating(text, css) for text, css in cells[2:]]
    if None in ratings:
        page.errors.append("a rating cell that does not read right: %r" % (cells[2:],))
        continue
    out.append("\t".join([section, cells[0][0], cells[1][0]] + ratings))
if page.errors:
    sys.stderr.write("\n".join(page.errors) + "\n")
    sys.exit(1)
sys.stdout.buffer.write(("\n".join(out) + "\n").encode("utf-8"))
)py";

// The sample league with a name and a player's name that need escaping and
// conversion, set up for runs; run-ptc trains every team (those without a
// camp file by computer training).
class RunPage : public ::testing::Test {
protected:
    // The sample is written for runs first, then the league file alone is written again from a
    // changed blueprint, and one computer-trained run-ptc run makes the single generation that the
    // tests read.
    void SetUp() override {
        leaguePath = test::writeSampleForRuns(folder, folder, root.subdir("old"));
        LeagueSpec blueprint = sampleLeagueSpec();
        blueprint.name = "Metro <&> League";
        // The first player on the roster of blueprint.teams[2] gets a surname holding the Latin-1
        // byte 0xF6 (ö), which the page has to show as UTF-8 C3 B6.
        const std::int32_t renamed = blueprint.teams[2].roster[0];
        for (PlayerSpec& player : blueprint.players)
            if (player.id == renamed) player.lastName = "M\xF6ller";
        // Only the league file is replaced; the other files from writeSampleForRuns stay as they
        // were.
        ASSERT_TRUE(writeLeague(blueprint, folder + kSampleLeagueFileName));
        // With --computer, teams without a camp file are trained too, so every team has rows on
        // the page.
        const Cli ptc = run({"run-ptc", leaguePath, "--computer"});
        ASSERT_EQ(ptc.status, 0) << ptc.out << ptc.err;
        const HistoryListing listing = listGenerations(backups, leaguePath);
        // Exactly one generation exists at this point, which is the run-ptc run, and its id and
        // start time are kept for the tests.
        ASSERT_EQ(listing.generations.size(), 1u);
        runId = listing.generations.front().manifest.id;
        started = listing.generations.front().manifest.started;
    }

    Cli run(std::vector<std::string> args) const {
        args.insert(args.end(), {"--data", folder, "--backups", backups});
        return runCli(args, backups);
    }

    // The page read back by Python: its heading line, then its player rows.
    std::vector<std::string> readBack(const std::string& page) const {
#ifdef _WIN32
        (void)page;
        return {};
#else
        const std::string script = root.file("page_check.py");
        // The script is written into the temporary root on every call and then run with python3,
        // from that root, on the page.
        putFile(script, Bytes(kPageCheck, kPageCheck + std::char_traits<char>::length(kPageCheck)));
        const test::ProcessResult checked = test::runProgram("python3", {script, page}, root.path());
        // A nonzero status means the script found the page unsound, and its reasons are shown.
        EXPECT_EQ(checked.status, 0) << "python3 (scripts/setup installs it) says:\n" << checked.err;
        std::vector<std::string> lines;
        std::istringstream in(checked.out);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
#endif
    }

    // The rows of the run's CSV report as the page should show them: by
    // team, the FA pool last, each team's in the order trained.
    std::vector<std::string> csvRows(std::optional<int> team = std::nullopt) const {
        const std::string csv = root.file("changes.csv");
        const Cli written = run({"history", leaguePath, "--run", runId, "--report", csv});
        EXPECT_EQ(written.status, 0) << written.err;
        ChangeReport report;
        EXPECT_TRUE(parseChangeReportCsv(test::readText(csv), report));
        // place puts team 0, the FA pool, after every real team by giving it kMaxTeams + 1.
        auto place = [](const PlayerChange& row) { return row.team == 0 ? kMaxTeams + 1 : row.team; };
        // A stable sort keeps the CSV's order within each team, which is the order the players
        // were trained.
        std::stable_sort(report.rows.begin(), report.rows.end(),
                         [&](const PlayerChange& a, const PlayerChange& b) { return place(a) < place(b); });
        std::vector<std::string> rows;
        for (const PlayerChange& row : report.rows) {
            if (team && row.team != *team) continue;
            // These labels match the page's section ids ("fa-pool", "team-N") that the script
            // prints first on each row.
            std::string line = row.team == 0 ? "fa-pool" : "team-" + std::to_string(row.team);
            // Texts are trimmed of their fixed-width padding and converted from Latin-1 to UTF-8,
            // so they compare equal to the cell text the parser reads.
            line += "\t" + latin1ToUtf8(trimmed(row.depthLabel.str()));
            line += "\t" + latin1ToUtf8(trimmed(row.displayName.str()));
            // One "before>after" field per rating, the same form the script's rating() returns for
            // each rating cell.
            for (int r = 0; r < kRatings; ++r)
                line += "\t" + std::to_string(row.before[r]) + ">" + std::to_string(row.after[r]);
            rows.push_back(line);
        }
        return rows;
    }

    test::TempDir root;
    const std::string folder = root.subdir("league");
    const std::string backups = root.subdir("program");
    std::string leaguePath;
    std::string runId;
    std::string started;
};

TEST_F(RunPage, HoldsTheSamePlayersAndValuesAsTheCsvReport) {
#ifdef _WIN32
    GTEST_SKIP() << "Python reads the page back on Linux";
#endif
    const std::string page = root.file("results.html");
    const Cli written = run({"history", leaguePath, "--run", runId, "--html", page});
    ASSERT_EQ(written.status, 0) << written.out << written.err;
    // Like --report, writing a page prints a line that names the run.
    EXPECT_NE(written.out.find(runId), std::string::npos) << "the run's line, as with --report";

    const std::vector<std::string> lines = readBack(page);
    ASSERT_FALSE(lines.empty());
    // The parser turns character references back into text, so the heading reads "<&>" here, while
    // the raw HTML checked below holds the escaped form.
    EXPECT_EQ(lines.front(), "h1\tMetro <&> League");
    const std::vector<std::string> rows(lines.begin() + 1, lines.end());
    const std::vector<std::string> expected = csvRows();
    // More than 100 rows shows that the page is not just a few teams that happen to match.
    EXPECT_GT(expected.size(), 100u) << "every team trained";
    EXPECT_EQ(rows, expected);

    const std::string html = test::readText(page);
    EXPECT_NE(html.find("<h1>Metro &lt;&amp;&gt; League</h1>"), std::string::npos);
    EXPECT_NE(html.find("M\xC3\xB6ller, "), std::string::npos) << "the game's Latin-1 name in UTF-8";
    // The page names the run's kind and its start time from the manifest, shown as local time.
    EXPECT_NE(html.find("Positional Training Camp (run-ptc), " + localRunTime(started)), std::string::npos);
}

TEST_F(RunPage, ATeamsPageHoldsThatTeamAlone) {
#ifdef _WIN32
    GTEST_SKIP() << "Python reads the page back on Linux";
#endif
    const std::string page = root.file("team3.html");
    const Cli written = run({"history", leaguePath, "--run", runId, "--html", page, "--team", "3"});
    ASSERT_EQ(written.status, 0) << written.out << written.err;
    const std::vector<std::string> lines = readBack(page);
    ASSERT_FALSE(lines.empty());
    const std::vector<std::string> rows(lines.begin() + 1, lines.end());
    EXPECT_EQ(rows, csvRows(3));
    EXPECT_FALSE(rows.empty());
    const std::string html = test::readText(page);
    // A team's page holds no section for any other team and no <nav>.
    EXPECT_EQ(html.find("<section id=\"team-4\""), std::string::npos);
    EXPECT_EQ(html.find("<nav>"), std::string::npos);
}

TEST_F(RunPage, SaysWhenTheRunWasRestoredAway) {
    const std::string page = root.file("results.html");
    ASSERT_EQ(run({"history", leaguePath, "--run", runId, "--html", page}).status, 0);
    // While the run stands, the page carries no note.
    EXPECT_EQ(test::readText(page).find("class=\"note\""), std::string::npos);
    // With only the run-ptc run in the history, this restore undoes it, and the page written again
    // afterwards must say so.
    ASSERT_EQ(run({"restore", leaguePath}).status, 0);
    const Cli written = run({"history", leaguePath, "--run", runId, "--html", page});
    ASSERT_EQ(written.status, 0) << written.out << written.err;
    EXPECT_NE(test::readText(page).find("<p class=\"note\">This run was restored away: "), std::string::npos);
}

TEST_F(RunPage, WhatCannotMakeAPageIsRefusedAndNothingIsWritten) {
    // An FA run trains the FA pool alone; a restore keeps no change report.
    ASSERT_EQ(run({"run-fa", leaguePath}).status, 0);
    ASSERT_EQ(run({"restore", leaguePath}).status, 0);
    const std::vector<Generation> runs = listGenerations(backups, leaguePath).generations;
    // Three generations, newest first: the restore at [0], the FA run at [1] and the run-ptc run
    // last.
    ASSERT_EQ(runs.size(), 3u);
    const std::string restoreId = runs[0].manifest.id;
    const std::string faId = runs[1].manifest.id;

    const std::string page = root.file("page.html");
    // Status 2 is for arguments that can never work (a team number beyond 1 to 30, --html with
    // another command); status 1 is for a run that has no page to give.
    const struct {
        const char* what;
        std::vector<std::string> args;
        int status;
        std::string said;
    } cases[] = {
        {"no run", {"history", leaguePath, "--html", page}, 1, "--html needs --run ID"},
        {"a team without a page",
         {"history", leaguePath, "--run", runId, "--team", "3"},
         1,
         "--team works with history only with --html FILE"},
        {"a team the league cannot have",
         {"history", leaguePath, "--run", runId, "--html", page, "--team", "31"},
         2,
         "--team needs a whole number from 1 to 30"},
        {"a team the run did not train",
         {"history", leaguePath, "--run", faId, "--html", page, "--team", "3"},
         1,
         "the run " + faId + " trained no player of team 3"},
        {"a run that kept no change report",
         {"history", leaguePath, "--run", restoreId, "--html", page},
         1,
         "the run " + restoreId + " kept no change report"},
        {"a run that is not there",
         {"history", leaguePath, "--run", "20000101-000000-000000-1", "--html", page},
         1,
         "20000101-000000-000000-1"},
        {"another command", {"info", leaguePath, "--html", page}, 2, "--html does not work with info"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole root, meaning the league, the backups and any earlier CSV, is snapshotted
        // before each case, so a refusal that changed or left any file would show.
        const FolderSnapshot before = snapshotFolder(root.path());
        const Cli refused = run(c.args);
        EXPECT_EQ(refused.status, c.status) << refused.out << refused.err;
        // Only part of the reason is checked; for the missing run that part is just its id.
        EXPECT_NE(refused.err.find(c.said), std::string::npos) << refused.err;
        EXPECT_FALSE(fileExists(page));
        EXPECT_TRUE(sameFolder(snapshotFolder(root.path()), before));
    }
}

}  // namespace
}  // namespace tarvik::campstest
