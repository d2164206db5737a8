#include "camps/tcupdate.h"

#include "campfiles/camp_file_names.h"
#include "camps/camp_run.h"
#include "camps/write_guard.h"
#include "league/file_io.h"
#include "league/paths.h"

namespace tarvik {

namespace {

// Says why no TCUpdate file was written, in an "Error" box and in the result.
TcUpdateFileResult fail(Report& report, const std::string& text) {
    report.message(kErrorTitle, text);
    return {TcUpdateFileResult::Failed, text};
}

}  // namespace

TcUpdateFileResult createTcUpdateFile(Session& session, Report& report) {
    const League& league = *session.league;
    const int team = session.selectedTeam;
    const std::string path = campFilePath(session.dataFolder, league.leagueFileName, kTcUpdateLetter, team);
    if (const std::string refused = campFileWriteProblem(session, path); !refused.empty())
        return fail(report, refused);
    Bytes bytes;
    IoResult result = readFile(league.leaguePath, bytes);
    if (!result) return fail(report, "Could not read " + nativePath(league.leaguePath) + ": " + result.error);
    const std::int64_t at = tcUpdateBlockPosition(league, team, bytes.size());
    if (at < 0)
        return fail(report, "The league file holds no roster for " +
                                trimRight(league.teamTable[team].teamName) +
                                "; no TCUpdate file was written.");
    // A writer never shortens a longer file; the name may be on disk in another case.
    std::string written;
    result = writeDataFile(path, Bytes(bytes.begin() + at, bytes.begin() + at + kTcUpdateBlockSize),
                           LongerFile::Keep, &written);
    if (!result) return fail(report, "Could not write " + nativePath(path) + ": " + result.error);
    report.addLine("TCUpdate file created for " + league.teamTable[team].teamName);
    report.message(kFinishedTitle, "  TCUpdate file created. Please send " +
                                       pathInCapitals(nativePath(written)) + " to your league commissioner.");
    return TcUpdateFileResult::Created;
}

RunResult applyTcUpdateFiles(Session& session, Report& report) {
    CampRun run(session, report, "");  // for the file search, the team checks and the preview
    // Every way out closes the run first: its history, its lock, the preview's league.
    const auto end = [&run] {
        run.finish();
        return run.result();
    };
    if (!run.beginWriting(kTcUpdateCommand)) return end();
    const League& league = *session.league;
    RandomAccessFile leagueFile;
    // A preview opens the league file too (opening writes nothing), so that it
    // stops where the real run would stop; it never writes to it.
    IoResult opened = leagueFile.openReadWrite(league.leaguePath);
    if (run.preview()) leagueFile.close();
    if (!opened) {
        run.stop("could not open " + nativePath(league.leaguePath) + " for writing: " + opened.error);
        return end();
    }
    const std::uint64_t size = fileSize(league.leaguePath).value_or(0);
    // The files taken up, and those of them written or refused by the check;
    // the others were skipped (too short, no roster) or could not be read.
    int count = 0;
    int updated = 0;
    int refused = 0;
    for (const std::string& name : run.campFiles(kTcUpdateLetter)) {
        const CampFileVerdict file = run.judge(CampKind::TcUpdate, name, size);
        if (file.verdict == CampVerdict::NumberZero || file.verdict == CampVerdict::NotInLeague) continue;
        ++count;
        if (file.verdict == CampVerdict::Rejected) {
            ++refused;
            report.addLine("TCUpdate did not update due to camp values failing min/max check for " +
                           league.teamTable[file.team].teamName);
        }
        if (file.verdict != CampVerdict::Ready) continue;
        const std::int64_t at = tcUpdateBlockPosition(league, file.team, size);
        IoResult written = run.preview() ? IoResult::success()
                                         : leagueFile.writeAt(static_cast<std::uint64_t>(at),
                                                              file.block.data(), kTcUpdateBlockSize);
        if (!written) {
            run.stop("could not write " + nativePath(league.leaguePath) + ": " + written.error);
            return end();
        }
        ++updated;
        run.countTeam();
        run.applied(name);
        report.addLine("TCUpdate updated camp numbers for " + league.teamTable[file.team].teamName);
    }
    // The blocks are on the disk, and the history says so, before the closing line.
    const IoResult closed = leagueFile.close();
    if (!closed) {
        run.stop("could not write " + nativePath(league.leaguePath) + " to the disk: " + closed.error);
        return end();
    }
    run.finish();
    std::string closing = "No TCUpdate files were found to process.";
    if (count > 0 && updated + refused == count)
        closing = "TCUpdate has updated correct camp percentages for all teams found.";
    else if (count > 0)
        closing = "TCUpdate updated camp percentages for " + std::to_string(updated) + " of the " +
                  std::to_string(count) + (count == 1 ? " team" : " teams") + " found.";
    report.addLine(closing);
    // The command has no closing box of its own; a preview says what it was,
    // and a run says which files it could not read.
    if (run.preview())
        run.finishMessage("  TCUpdate was previewed on " + league.leagueName);
    else if (!run.unreadText().empty())
        run.finishMessage(closing);
    return run.result();
}

}  // namespace tarvik
