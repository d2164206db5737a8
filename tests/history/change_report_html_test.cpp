// A run's results as a web page: self-contained, every text escaped and in
// UTF-8, a section per team in team order, each change coloured and signed.
#include "history/change_report_html.h"

#include <gtest/gtest.h>

#include <regex>

namespace tarvik {
namespace {

// Byte sequences the page uses for the sign of a loss and for the arrow between a rating's old and
// new value; expected text is built from them.
const std::string kMinus = "\xE2\x88\x92";
const std::string kArrow = " \xE2\x86\x92 ";

// Builds a row as the game stores it, with the team name padded to 17 and the player name to 26 by
// fitWidth, so the page must trim them: 'Lawson, Ray' appears with no trailing spaces and the
// depth label ' C2 ' as 'C2'.
PlayerChange trained(int team, const std::string& teamName, const std::string& depth, const std::string& name,
                     const Ratings& before, const Ratings& after) {
    PlayerChange row;
    row.team = team;
    row.teamName = fitWidth(teamName, 17);
    row.depthLabel = depth;
    row.displayName = fitWidth(name, 26);
    row.before = before;
    row.after = after;
    return row;
}

// Teams 12 and 3 and the FA pool, trained in that order.
ChangeReport sampleReport() {
    // Lawson gains 2 in the first rating (50 to 52), Carter changes nothing, and Young loses 3 in
    // the sixth (40 to 37); the rows come out of team order, which the section test relies on.
    ChangeReport report;
    report.runName = "Positional Training Camp";
    report.rows.push_back(trained(12, "Lakemont Lynx", " C2 ", "Lawson, Ray",
                                  {50, 50, 50, 50, 50, 50, 50, 50}, {52, 50, 50, 50, 50, 50, 50, 50}));
    report.rows.push_back(trained(3, "Cedar Falls Elk", "QB1 ", "Carter, James",
                                  {60, 61, 62, 63, 64, 65, 66, 67}, {60, 61, 62, 63, 64, 65, 66, 67}));
    report.rows.push_back(trained(0, kFaPoolOwner, "WR  ", "Young, Sam", {40, 40, 40, 40, 40, 40, 40, 40},
                                  {40, 40, 40, 40, 40, 37, 40, 40}));
    return report;
}

RunPageHeading sampleHeading() {
    return {"Metro League", "Positional Training Camp", "run-ptc", "13 Dec 2026 09:03"};
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    // Each search restarts one character past the last find, so overlapping matches count:
    // count("aaa", "aa") is 2.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(ChangeReportHtml, IsOneSelfContainedPageForAPhone) {
    const std::string page = changeReportHtml(sampleReport(), sampleHeading());
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n", 0), 0u);
    EXPECT_NE(page.find("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"),
              std::string::npos);
    EXPECT_NE(page.find("<style>"), std::string::npos);
    EXPECT_NE(page.find(".scroll{overflow-x:auto"), std::string::npos) << "wide tables scroll in their box";
    // None of these may occur, so the page loads nothing from outside itself and can be opened as
    // a single file.
    for (const char* outside : {"<script", "<link", "<img", "src=", "url(", "http:", "https:", "@import"})
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    // Links only within the page.
    const std::regex href("href=\"([^\"]*)\"");
    for (std::sregex_iterator it(page.begin(), page.end(), href), end; it != end; ++it)
        EXPECT_EQ((*it)[1].str().front(), '#') << (*it)[0];
    // The last 16 characters are exactly the closing body and html tags, each followed by a
    // newline.
    EXPECT_EQ(page.substr(page.size() - 16), "</body>\n</html>\n");
}

TEST(ChangeReportHtml, HasTheRunsHeadingAndASectionPerTeamInTeamOrder) {
    const std::string page = changeReportHtml(sampleReport(), sampleHeading());
    EXPECT_NE(page.find("<title>Metro League: Positional Training Camp</title>"), std::string::npos);
    EXPECT_NE(page.find("<h1>Metro League</h1>"), std::string::npos);
    EXPECT_NE(page.find("<p class=\"run\">Positional Training Camp (run-ptc), 13 Dec 2026 09:03</p>"),
              std::string::npos);
    // Sections come in ascending team number although team 12's row was added first, and the FA
    // pool, team 0, comes after every numbered team.
    const std::size_t team3 = page.find("<section id=\"team-3\">\n<h2>Team 3: Cedar Falls Elk</h2>");
    const std::size_t team12 = page.find("<section id=\"team-12\">\n<h2>Team 12: Lakemont Lynx</h2>");
    const std::size_t fa = page.find("<section id=\"fa-pool\">\n<h2>FA Pool</h2>");
    ASSERT_NE(team3, std::string::npos);
    ASSERT_NE(team12, std::string::npos);
    ASSERT_NE(fa, std::string::npos);
    EXPECT_LT(team3, team12);
    EXPECT_LT(team12, fa);
    EXPECT_EQ(count(page, "<section"), 3u);
    // Each player in his team's section.
    EXPECT_GT(page.find("Carter, James"), team3);
    EXPECT_LT(page.find("Carter, James"), team12);
    EXPECT_GT(page.find("Young, Sam"), fa);
    // The summary.
    EXPECT_NE(page.find("1 player trained; rating points gained / lost: +2 / " + kMinus + "0"),
              std::string::npos);
    // Young's drop of 3 is shown as the largest change, his name followed by the amount with the
    // loss sign.
    EXPECT_NE(page.find("<p class=\"summary\">Largest changes: Young, Sam " + kMinus + "3</p>"),
              std::string::npos);
}

TEST(ChangeReportHtml, EachChangeIsColouredAndSignedAndAnUnchangedRatingStandsAlone) {
    const std::string page = changeReportHtml(sampleReport(), sampleHeading());
    // A changed rating's cell holds before, arrow, after and the signed difference in a span,
    // classed gain or loss; an unchanged one holds only its value, classed same.
    EXPECT_NE(page.find("<td class=\"pos\">C2</td><td class=\"name\">Lawson, Ray</td><td class=\"gain\">50" +
                        kArrow + "52 <span class=\"change\">+2</span></td><td class=\"same\">50</td>"),
              std::string::npos);
    EXPECT_NE(
        page.find("<td class=\"loss\">40" + kArrow + "37 <span class=\"change\">" + kMinus + "3</span></td>"),
        std::string::npos);
    EXPECT_NE(page.find("<td class=\"pos\">QB1</td><td class=\"name\">Carter, James</td><td "
                        "class=\"same\">60</td><td class=\"same\">61</td>"),
              std::string::npos);
    EXPECT_NE(page.find("td.gain{color:#1a7f37"), std::string::npos);
    EXPECT_NE(page.find("td.loss{color:#cf222e"), std::string::npos);
    // Rating columns are headed in this fixed order, one for each of the eight values in a row's
    // Ratings.
    EXPECT_NE(
        page.find("<th>SP</th><th>AC</th><th>AG</th><th>ST</th><th>HA</th><th>EN</th><th>IN</th><th>DI</th>"),
        std::string::npos);
}

TEST(ChangeReportHtml, EveryTextIsEscapedAndTheGamesNamesAreInUtf8) {
    ChangeReport report;
    report.note = "Restored <away> & gone";
    // These texts hold the single byte F6, and the page shows it as the UTF-8 pair C3 B6, so
    // changeReportHtml converts the game's text to UTF-8 before escaping; escapedHtml alone would
    // replace that byte.
    report.rows.push_back(trained(5, "Kr\xF6n & <Co>", "\"QB\"", "O'Neil, J\xF6rg <x>", {}, {}));
    const RunPageHeading heading{"Bj\xF6rk <\"&'> League", "Camp & <Co>", "run-<x>", "13 <Dec>"};
    const std::string page = changeReportHtml(report, heading);
    // Each of <, ", &, ' and > becomes its entity, the quote as &quot; and the apostrophe as
    // &#39;.
    EXPECT_NE(page.find("<h1>Bj\xC3\xB6rk &lt;&quot;&amp;&#39;&gt; League</h1>"), std::string::npos);
    EXPECT_NE(page.find("<title>Bj\xC3\xB6rk &lt;&quot;&amp;&#39;&gt; League: Camp &amp; &lt;Co&gt;</title>"),
              std::string::npos);
    EXPECT_NE(page.find("Camp &amp; &lt;Co&gt; (run-&lt;x&gt;), 13 &lt;Dec&gt;"), std::string::npos);
    EXPECT_NE(page.find("<p class=\"note\">Restored &lt;away&gt; &amp; gone</p>"), std::string::npos);
    EXPECT_NE(page.find("<h2>Team 5: Kr\xC3\xB6n &amp; &lt;Co&gt;</h2>"), std::string::npos);
    EXPECT_NE(page.find("<td class=\"pos\">&quot;QB&quot;</td><td class=\"name\">O&#39;Neil, J\xC3\xB6rg "
                        "&lt;x&gt;</td>"),
              std::string::npos);
    // No text's '<' is left as it is.
    EXPECT_EQ(page.find("<x>"), std::string::npos);
    EXPECT_EQ(page.find("<Co>"), std::string::npos);
    EXPECT_EQ(page.find("<away>"), std::string::npos);
}

TEST(ChangeReportHtml, TextThatIsNotUtf8OrIsAControlCharacterBecomesAReplacementCharacter) {
    // escapedHtml keeps well-formed UTF-8, tab and newline, and turns each byte it cannot accept
    // into this sequence: the overlong pair gives two, the surrogate three, ESC and DEL one each
    // while '[2J' stays, and the two-byte C1 control gives two.
    const std::string replacement = "\xEF\xBF\xBD";
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain", "plain"},
        {"\xC3\xB6 \xE2\x88\x92 \xF0\x9F\x8F\x88", "\xC3\xB6 \xE2\x88\x92 \xF0\x9F\x8F\x88"},
        {"a\xF6z", "a" + replacement + "z"},                        // Latin-1, not UTF-8
        {"\xC3", replacement},                                      // cut short
        {"\xC0\xAF", replacement + replacement},                    // overlong
        {"\xED\xA0\x80", replacement + replacement + replacement},  // a surrogate
        {"a\x1B[2Jb\x7F", "a" + replacement + "[2Jb" + replacement},
        {"\xC2\x85", replacement + replacement},  // a C1 control character
        {"tab\tand\nline", "tab\tand\nline"},
    };
    for (const auto& c : cases) EXPECT_EQ(escapedHtml(c.text), c.shown) << c.text;
}

TEST(ChangeReportHtml, SaysWhenTheRunWasAPreviewOrRestoredAway) {
    ChangeReport report = sampleReport();
    // With no preview flag and no note the page has no note paragraph at all.
    EXPECT_EQ(changeReportHtml(report, sampleHeading()).find("class=\"note\""), std::string::npos);
    report.preview = true;
    report.note = "This run was restored away.";
    // A preview adds its own fixed note and the report's note comes out as a paragraph of its own;
    // both precede the main element holding the teams.
    const std::string page = changeReportHtml(report, sampleHeading());
    EXPECT_NE(page.find("<p class=\"note\">A preview: the run changed no file.</p>"), std::string::npos);
    EXPECT_NE(page.find("<p class=\"note\">This run was restored away.</p>"), std::string::npos);
    EXPECT_LT(page.find("class=\"note\""), page.find("<main>")) << "said before the teams";
}

TEST(ChangeReportHtml, ATeamsPageHoldsThatTeamAlone) {
    const struct {
        // An empty team means the whole run with all sections; 0 selects the FA pool; a team with
        // no trained player gets no section, only the sentence in none.
        std::optional<int> team;
        std::vector<std::string> sections;
        const char* none;  // what is said when no section is shown
    } cases[] = {
        {std::nullopt, {"team-3", "team-12", "fa-pool"}, nullptr},
        {12, {"team-12"}, nullptr},
        {0, {"fa-pool"}, nullptr},
        {4, {}, "No player of team 4 was trained in this run."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.team.value_or(-1));
        const std::string page = changeReportHtml(sampleReport(), sampleHeading(), c.team);
        EXPECT_EQ(count(page, "<section"), c.sections.size());
        for (const std::string& id : c.sections)
            EXPECT_NE(page.find("<section id=\"" + id + "\">"), std::string::npos) << id;
        // The contents list is there only when more than one section is shown.
        EXPECT_EQ(page.find("<nav>") != std::string::npos, c.sections.size() > 1) << "a table of contents";
        if (c.none) {
            EXPECT_NE(page.find(std::string("<p>") + c.none + "</p>"), std::string::npos);
        }
    }
    // A report with no rows says no player was trained and builds no table.
    const std::string empty = changeReportHtml(ChangeReport{}, sampleHeading());
    EXPECT_NE(empty.find("<p>No player was trained in this run.</p>"), std::string::npos);
    EXPECT_EQ(empty.find("<table"), std::string::npos);
}

}  // namespace
}  // namespace tarvik
