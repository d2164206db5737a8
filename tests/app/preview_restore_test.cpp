// "Pre&view Runs (Change No Files)" and "&Restore League From Backups..."
// from the main window: a previewed run leaves every file and the loaded
// league as they were yet says what a real run says; a restore gives back
// the files the last run backed up and shows the reloaded league.
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTableWidget>
#include <QtTest>

#include "app/changes_window.h"
#include "app/main_window_names.h"
#include "app/restore_window.h"
#include "app/restore_window_names.h"
#include "app_test_support.h"
#include "camps/camp_run.h"
#include "history/run_history.h"
#include "league/ratings_writer.h"

using tarvik::apptest::fileContents;

using tarvik::apptest::RecordedWindow;
using namespace tarvik::app::main_window_names;
using namespace tarvik::app::restore_window_names;

namespace {

// Every file below `folder` (names relative to it) with its bytes.
QMap<QString, QByteArray> snapshot(const QString& folder) {
    QMap<QString, QByteArray> files;
    // Hidden and System are included so that a run creating a dot file or system file still shows
    // up. Subdirectories makes the walk recursive. Keys are relative to `folder`, so two snapshots
    // of the same folder compare by name.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    const QDir base(folder);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(base.relativeFilePath(path), fileContents(path));
    }
    return files;
}

// Names of the files whose bytes differ between two snapshots, or that one lacks.
QStringList differences(const QMap<QString, QByteArray>& before, const QMap<QString, QByteArray>& after) {
    // The first pass catches files changed or removed, and the second catches files added. A
    // changed file is named once only, and an empty list means the two snapshots are identical.
    // Tests compare against an empty QStringList so that QCOMPARE prints the offending names on
    // failure.
    QStringList names;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!after.contains(it.key()) || after.value(it.key()) != it.value()) names << it.key();
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (!before.contains(it.key())) names << it.key();
    return names;
}

// Copies only the top-level files of `from`, not its subfolders. QFile::copy refuses to overwrite,
// so `to` must not already hold these names. A failed copy is recorded with the file's name.
void copyFolder(const QString& from, const QString& to) {
    for (const QString& name : QDir(from).entryList(QDir::Files))
        QVERIFY2(QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name)), qPrintable(name));
}

// Copies the rating elements into a string so they can be concatenated into fingerprints and
// compared byte for byte.
std::string bytesOf(const tarvik::Ratings& ratings) { return std::string(ratings.begin(), ratings.end()); }

// One line per player, with the fields joined by '|', so that two fingerprints differ whenever any
// listed field of any player differs.
std::string describe(const tarvik::PlayerRecord& p) {
    return std::to_string(p.playerId) + "|" + p.campMark + bytesOf(p.campPct) + "|" + p.displayName + "|" +
           p.depthLabel + "|" + bytesOf(p.potential) + "|" + bytesOf(p.actual) + "|" +
           std::to_string(p.rosterNumber) + p.rosterStatus + "|" + std::to_string(p.years) + "|" +
           std::to_string(p.positionCode) + "|" + std::to_string(p.sortKey) + "\n";
}

// Everything the loaded league holds that a run or a restore could touch.
std::string fingerprint(const tarvik::League& league) {
    // Walks all kMaxTeams team slots, not just teamCount, so even unused teams' rows must stay the
    // same. Teams and slots are numbered from 1.
    std::string text = league.leagueName + "|" + std::to_string(league.teamCount) + "\n";
    for (int team = 1; team <= tarvik::kMaxTeams; ++team) {
        text += league.teamTable[team].teamName + "\n";
        for (int slot = 1; slot <= tarvik::kSlots; ++slot) text += describe(league.player(team, slot));
    }
    for (const tarvik::PlayerRecord& p : league.faPool) text += describe(p);
    return text;
}

// The trained players' ratings only, which a restore must give back.
std::string actualRatings(const tarvik::League& league) {
    std::string text;
    // Unlike fingerprint, this stops at teamCount, then appends the free-agent pool's actual
    // ratings in pool order.
    for (int team = 1; team <= league.teamCount; ++team)
        for (int slot = 1; slot <= tarvik::kSlots; ++slot) text += bytesOf(league.player(team, slot).actual);
    for (const tarvik::PlayerRecord& p : league.faPool) text += bytesOf(p.actual);
    return text;
}

// One string per change row, in report order: team number, team name, depth label, display name,
// then the before and after ratings. Two reports match only if they list the same rows in the same
// order.
std::vector<std::string> describeRows(const tarvik::ChangeReport& report) {
    std::vector<std::string> rows;
    for (const tarvik::PlayerChange& row : report.rows)
        rows.push_back(std::to_string(row.team) + row.teamName + row.depthLabel + row.displayName +
                       bytesOf(row.before) + bytesOf(row.after));
    return rows;
}

// The sample league in `leagueFolder` with its camp files moved to `dataFolder`.
std::string writeSampleApart(const QTemporaryDir& leagueFolder, const QTemporaryDir& dataFolder) {
    // Writes the sample through the shared helper, then moves every file except the .lge, .pyr and
    // .pyf ones (matched case-insensitively through toLower) into the data folder, so a run finds
    // its camp files only through the session's data folder. QVERIFY cannot be used in a function
    // that returns a value, so a failed move stops the whole test program with qFatal.
    const std::string league = tarvik::apptest::writeSample(leagueFolder);
    const QDir dir(leagueFolder.path());
    for (const QString& name : dir.entryList(QDir::Files)) {
        const QString suffix = QFileInfo(name).suffix().toLower();
        if (suffix == "lge" || suffix == "pyr" || suffix == "pyf") continue;
        if (!QFile::rename(dir.filePath(name), QDir(dataFolder.path()).filePath(name)))
            qFatal("cannot move %s", qPrintable(name));
    }
    return league;
}

// The league must load with outcome Loaded. Only then is the session's data folder pointed at
// `dataFolder`, where the camp files were put.
void open(RecordedWindow& w, const std::string& league, const QTemporaryDir& dataFolder) {
    QCOMPARE(w.window.openLeaguePath(QString::fromStdString(league)), tarvik::OpenOutcome::Loaded);
    w.window.session().setDataFolder(dataFolder.path().toStdString());
}

// Converts to QString so that QCOMPARE prints readable values on failure.
QString text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Restores through the restore window, as the user does: the menu item opens
// it with the newest run selected, and "Restore" puts the league back as it
// was before that run.
bool restoreNewestRun(RecordedWindow& w) {
    // The menu item is expected to create the restore window. If it does not, false is returned
    // and the caller's QVERIFY fails. The Yes/No reply to any question comes from
    // `w.dialogs.answer`, which callers set before this call.
    w.item(kRestoreItem)->trigger();
    tarvik::app::RestoreWindow* window = w.window.restoreWindow();
    if (!window) return false;
    window->onRestoreClicked();
    window->close();
    return true;
}

// Backups made before there was a history are restored from the backups:
// the tests of that take the run history away after their run.
void forgetHistory() {
    // Deletes the history folder under the program folder used by tests. A restore that follows
    // can then rely only on the Metro backup files found there.
    QDir(QDir(tarvik::apptest::programFolderForTests()).filePath(tarvik::kHistoryFolderName))
        .removeRecursively();
}

class PreviewRestoreTest : public QObject {
    Q_OBJECT

private slots:
    // The option starts unchecked and enabled. Toggling it must flip only `preview` and leave
    // verify, computer, deleteFiles and faZero as they were.
    void previewOptionFollowsItsCheckMark() {
        RecordedWindow w;
        QAction* preview = w.item(kPreviewOption);
        QVERIFY(preview && preview->isCheckable() && preview->isEnabled());
        QVERIFY(!preview->isChecked());
        const tarvik::CampOptions before = w.window.session().options;

        preview->trigger();
        QVERIFY(w.window.session().options.preview);
        QVERIFY(preview->isChecked());
        const tarvik::CampOptions after = w.window.session().options;
        QCOMPARE(after.verify, before.verify);
        QCOMPARE(after.computer, before.computer);
        QCOMPARE(after.deleteFiles, before.deleteFiles);
        QCOMPARE(after.faZero, before.faZero);

        preview->trigger();
        QVERIFY(!w.window.session().options.preview);

        // The check mark follows the option when code elsewhere changes it.
        w.window.session().options.preview = true;
        // The check mark is set only through refreshOptionChecks. The next trigger then clears the
        // option, which shows the action toggles from the session's current value.
        w.window.refreshOptionChecks();
        QVERIFY(preview->isChecked());
        preview->trigger();
        QVERIFY(!w.window.session().options.preview);
    }

    // The three training runs must leave a change report. TCUpdate must leave none, which the test
    // checks on an early return.
    void previewedRunChangesNoFileAndSaysWhatARealRunSays_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("trains");  // records a change report
        QTest::newRow("ITC") << kItcRunItem << true;
        QTest::newRow("PTC") << kPtcRunItem << true;
        QTest::newRow("FA") << kFaRunItem << true;
        QTest::newRow("TCUpdate") << kTcUpdateRunItem << false;
    }
    void previewedRunChangesNoFileAndSaysWhatARealRunSays() {
        QFETCH(QString, item);
        QFETCH(bool, trains);
        // Two identical copies of the sample: the preview runs on one pair and the real run on the
        // other, so the real run's changes cannot affect what the preview is compared with.
        QTemporaryDir leagueFolder, dataFolder, realLeagueFolder, realDataFolder;
        const std::string league = writeSampleApart(leagueFolder, dataFolder);
        copyFolder(leagueFolder.path(), realLeagueFolder.path());
        copyFolder(dataFolder.path(), realDataFolder.path());
        const QString program = tarvik::apptest::programFolderForTests();
        // No backups yet: a preview that made them would leave new files.
        QFile::remove(QDir(program).filePath(QString("Metro") + tarvik::kLeagueBackupSuffix));
        QFile::remove(QDir(program).filePath(QString("Metro") + tarvik::kPlayerBackupSuffix));

        RecordedWindow preview;
        open(preview, league, dataFolder);
        preview.item(kPreviewOption)->trigger();
        QVERIFY(preview.window.session().options.preview);
        // The raw pointer is kept so the test can check that the preview neither replaced nor
        // altered the loaded league.
        const tarvik::League* loaded = preview.window.session().league.get();
        const std::string before = fingerprint(*loaded);
        const auto leagueFiles = snapshot(leagueFolder.path());
        const auto dataFiles = snapshot(dataFolder.path());
        const auto programFiles = snapshot(program);
        // At least four files must have been moved into the data folder, so its snapshot actually
        // covers the camp files a run reads.
        QVERIFY(dataFiles.size() >= 4);
        // Counts are taken before the run, so only the lines and messages the run adds are
        // compared.
        const int previewFirst = preview.listLines().size();
        const std::size_t previewMessages = preview.dialogs.messages.size();

        QVERIFY(preview.item(item)->isEnabled());
        preview.item(item)->trigger();

        QCOMPARE(differences(leagueFiles, snapshot(leagueFolder.path())), QStringList());
        QCOMPARE(differences(dataFiles, snapshot(dataFolder.path())), QStringList());
        QCOMPARE(differences(programFiles, snapshot(program)), QStringList());
        QCOMPARE(preview.window.session().league.get(), loaded);
        QVERIFY(fingerprint(*loaded) == before);
        // A previewed run adds exactly one message, titled Finished, whose text ends with a
        // newline and then kPreviewOnlyText.
        QCOMPARE(preview.dialogs.messages.size(), previewMessages + 1);
        const auto& closing = preview.dialogs.messages.back();
        QCOMPARE(text(closing.title), QString("Finished"));
        QVERIFY2(text(closing.text).endsWith(QString("\n") + tarvik::kPreviewOnlyText), closing.text.c_str());
        // Still a preview next time.
        QVERIFY(preview.item(kPreviewOption)->isChecked());

        // The same run for real on a copy says the same lines.
        RecordedWindow real;
        // The real window opens the copied league without touching the preview option, so this run
        // writes files.
        open(real, realLeagueFolder.filePath("Metro.lge").toStdString(), realDataFolder);
        const int realFirst = real.listLines().size();
        const QByteArray realPlayers = fileContents(realLeagueFolder.filePath("Metro.pyr"));
        real.item(item)->trigger();
        const QStringList previewLines = preview.listLines().mid(previewFirst);
        QVERIFY(previewLines.size() >= 2);
        // The preview prints kPreviewStartText and then exactly the lines the real run printed, in
        // the same order, and at least one of them.
        QCOMPARE(previewLines, QStringList{tarvik::kPreviewStartText} + real.listLines().mid(realFirst));

        const tarvik::ChangeReport& previewed = preview.window.session().lastChanges;
        // TCUpdate records no change report, so the run name stays empty and the Changes item
        // stays disabled.
        if (!trains) {
            QVERIFY(previewed.runName.empty());
            QVERIFY(!preview.item(kChangesItem)->isEnabled());
            return;
        }
        // The real run changed the player file; the preview found the same changes.
        QVERIFY(fileContents(realLeagueFolder.filePath("Metro.pyr")) != realPlayers);
        const tarvik::ChangeReport& done = real.window.session().lastChanges;
        QVERIFY(previewed.preview);
        QVERIFY(!done.preview);
        QCOMPARE(text(previewed.runName), text(done.runName));
        // At least one row must really change, so the row-by-row match with the preview is not
        // satisfied by two empty reports.
        QVERIFY(
            std::any_of(done.rows.begin(), done.rows.end(), [](const auto& row) { return row.changed(); }));
        QVERIFY(describeRows(previewed) == describeRows(done));
        // The preview's closing text is the real run's closing text with a newline and
        // kPreviewOnlyText appended.
        QCOMPARE(text(closing.text),
                 text(real.dialogs.messages.back().text) + "\n" + tarvik::kPreviewOnlyText);
        QVERIFY(preview.item(kChangesItem)->isEnabled());
    }

    // Before any league is loaded, the menu item is disabled and calling the handler directly
    // shows no message and asks no question. The same temporary folder serves as both league and
    // data folder.
    void restoreIsAvailableOnceALeagueIsLoaded() {
        QTemporaryDir folder;
        RecordedWindow w;
        QVERIFY(!w.item(kRestoreItem)->isEnabled());
        w.window.onRestoreChosen();  // reached another way, it does nothing
        QVERIFY(w.dialogs.messages.empty() && w.dialogs.questions.empty());
        open(w, tarvik::apptest::writeSample(folder), folder);
        QVERIFY(w.item(kRestoreItem)->isEnabled());
    }

    void restoreAnsweredYesGivesBackTheFilesOfBeforeTheRun() {
        QTemporaryDir folder;
        RecordedWindow w;
        open(w, tarvik::apptest::writeSample(folder), folder);
        const QByteArray leagueFile = fileContents(folder.filePath("Metro.lge"));
        const QByteArray playerFile = fileContents(folder.filePath("Metro.pyr"));
        const std::string ratingsBefore = actualRatings(*w.window.session().league);
        w.item(kItcRunItem)->trigger();
        QVERIFY(fileContents(folder.filePath("Metro.pyr")) != playerFile);
        QVERIFY(actualRatings(*w.window.session().league) != ratingsBefore);
        auto* teamList = w.child<QComboBox>(kTeamList);
        // Combo index 4 is team 5, since teams are numbered from 1. The test later checks that
        // both the index and session.selectedTeam survive the reload.
        teamList->setCurrentIndex(4);
        // The league is expected to be replaced by a newly loaded object, so the old pointer must
        // differ afterwards.
        const tarvik::League* old = w.window.session().league.get();
        const std::size_t questions = w.dialogs.questions.size();
        const std::size_t messages = w.dialogs.messages.size();

        w.dialogs.answer = true;
        QVERIFY(restoreNewestRun(w));

        // A Yes restore asks exactly one question, titled Restore League. The league and player
        // files then match their bytes from before the ITC run.
        QCOMPARE(w.dialogs.questions.size(), questions + 1);
        QCOMPARE(text(w.dialogs.questions.back().title), QString("Restore League"));
        QCOMPARE(fileContents(folder.filePath("Metro.lge")), leagueFile);
        QCOMPARE(fileContents(folder.filePath("Metro.pyr")), playerFile);
        const tarvik::Session& session = w.window.session();
        QVERIFY(session.league && session.league.get() != old);
        QVERIFY(actualRatings(*session.league) == ratingsBefore);
        // The team list shows the reloaded league, still at the team shown before.
        QCOMPARE(teamList->count(), session.league->teamCount);
        // Entry team-1 of the combo must show teamListEntry(team) of the reloaded league.
        for (int team = 1; team <= session.league->teamCount; ++team)
            QCOMPARE(teamList->itemText(team - 1), text(session.league->teamListEntry(team)));
        QCOMPARE(teamList->currentIndex(), 4);
        QCOMPARE(session.selectedTeam, 5);
        // After the reload, every run command and Restore itself must be enabled again.
        for (const char* command :
             {kItcRunItem, kPtcRunItem, kFaRunItem, kItcEntryItem, kTcUpdateRunItem, kRestoreItem})
            QVERIFY2(w.item(command)->isEnabled(), command);
        QCOMPARE(w.dialogs.messages.size(), messages + 1);
        QCOMPARE(text(w.dialogs.messages.back().title), QString("Finished"));
        // A restore ends with one Finished message, and the list's last line starts with "Loaded
        // ".
        QVERIFY(w.listLines().last().startsWith("Loaded "));
    }

    void restoreAnsweredNoChangesNothing() {
        QTemporaryDir folder;
        RecordedWindow w;
        open(w, tarvik::apptest::writeSample(folder), folder);
        w.item(kItcRunItem)->trigger();
        const auto files = snapshot(folder.path());
        const auto program = snapshot(tarvik::apptest::programFolderForTests());
        const tarvik::League* league = w.window.session().league.get();
        const std::string state = fingerprint(*league);
        const QStringList lines = w.listLines();
        const std::size_t questions = w.dialogs.questions.size();
        const std::size_t messages = w.dialogs.messages.size();

        // Answering No must ask once and then show no message. Files, program folder, league
        // object and list lines must all stay as they were.
        w.dialogs.answer = false;
        QVERIFY(restoreNewestRun(w));
        w.dialogs.answer = true;

        QCOMPARE(w.dialogs.questions.size(), questions + 1);
        QCOMPARE(w.dialogs.messages.size(), messages);
        QCOMPARE(differences(files, snapshot(folder.path())), QStringList());
        QCOMPARE(differences(program, snapshot(tarvik::apptest::programFolderForTests())), QStringList());
        QCOMPARE(w.window.session().league.get(), league);
        QVERIFY(fingerprint(*league) == state);
        QCOMPARE(w.listLines(), lines);
    }

    void restoreWhilePreviewingOnlySaysWhatItWouldDo() {
        QTemporaryDir folder;
        RecordedWindow w;
        open(w, tarvik::apptest::writeSample(folder), folder);
        w.item(kItcRunItem)->trigger();
        const auto files = snapshot(folder.path());
        const tarvik::League* league = w.window.session().league.get();
        const std::string state = fingerprint(*league);
        const std::size_t questions = w.dialogs.questions.size();
        const std::size_t messages = w.dialogs.messages.size();
        // Preview is switched on after the run, so only the restore is previewed. It must ask
        // nothing, show one message ending in kPreviewOnlyText and leave files and league
        // untouched.
        w.item(kPreviewOption)->trigger();

        QVERIFY(restoreNewestRun(w));

        QCOMPARE(w.dialogs.questions.size(), questions);
        QCOMPARE(w.dialogs.messages.size(), messages + 1);
        QVERIFY(text(w.dialogs.messages.back().text).endsWith(tarvik::kPreviewOnlyText));
        QCOMPARE(differences(files, snapshot(folder.path())), QStringList());
        QCOMPARE(w.window.session().league.get(), league);
        QVERIFY(fingerprint(*league) == state);
    }

    void restoreWindowListsTheLeaguesRunsNewestFirst() {
        QTemporaryDir folder;
        RecordedWindow w;
        open(w, tarvik::apptest::writeSample(folder), folder);
        // Two runs, PTC then FA. The table must list FA in row 0 and PTC in row 1, with row 0's
        // outcome "finished" and a positive changed count for the PTC row.
        w.item(kPtcRunItem)->trigger();
        w.item(kFaRunItem)->trigger();
        w.item(kRestoreItem)->trigger();
        tarvik::app::RestoreWindow* window = w.window.restoreWindow();
        QVERIFY(window);
        const auto* table = window->findChild<QTableWidget*>(kRunsTable);
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->item(0, tarvik::app::kRunCommandColumn)->text(), QString(tarvik::kFaCommand));
        QCOMPARE(table->item(1, tarvik::app::kRunCommandColumn)->text(), QString(tarvik::kPtcCommand));
        QCOMPARE(table->item(0, tarvik::app::kRunOutcomeColumn)->text(), QString("finished"));
        QVERIFY(table->item(1, tarvik::app::kRunChangedColumn)->text().toInt() > 0);
        // The times as recorded (the table shows them in the user's format).
        QVERIFY(window->runs()[0].manifest.started >= window->runs()[1].manifest.started);
        window->close();
    }

    // Restoring an older run would lose the runs since: the window asks,
    // naming the later run; No changes nothing, Yes restores.
    void restoringAnOlderRunAsksAndNamesTheRunSince() {
        QTemporaryDir folder;
        RecordedWindow w;
        open(w, tarvik::apptest::writeSample(folder), folder);
        const QByteArray playersBefore = fileContents(folder.filePath("Metro.pyr"));
        w.item(kPtcRunItem)->trigger();
        w.item(kFaRunItem)->trigger();
        const QByteArray playersAfter = fileContents(folder.filePath("Metro.pyr"));
        w.item(kRestoreItem)->trigger();
        tarvik::app::RestoreWindow* window = w.window.restoreWindow();
        QVERIFY(window);
        // Row 1 is the older PTC run. Restoring it asks a question that names the later FA run.
        window->selectRun(1);  // the PTC run, older than the FA run
        const std::size_t questions = w.dialogs.questions.size();

        w.dialogs.answer = false;
        window->onRestoreClicked();
        QCOMPARE(w.dialogs.questions.size(), questions + 1);
        const QString asked = text(w.dialogs.questions.back().text);
        QVERIFY2(asked.contains(tarvik::kFaCommand) && asked.contains("would lose that work"),
                 qPrintable(asked));
        QCOMPARE(fileContents(folder.filePath("Metro.pyr")), playersAfter);
        // Declining leaves the player file as the FA run left it and adds no run to the window's
        // list.
        QCOMPARE(window->runs().size(), std::size_t(2));

        w.dialogs.answer = true;
        window->selectRun(1);
        window->onRestoreClicked();
        QCOMPARE(fileContents(folder.filePath("Metro.pyr")), playersBefore);
        // A confirmed restore brings back the player file from before PTC. The restore is recorded
        // as a third run, first in the list, with kRestoreCommand.
        QCOMPARE(window->runs().size(), std::size_t(3));
        QCOMPARE(window->runs().front().manifest.command, std::string(tarvik::kRestoreCommand));
        window->close();
    }

    void lastRunsChangesSayWhenTheRunWasRestoredAway() {
        QTemporaryDir folder;
        RecordedWindow w;
        open(w, tarvik::apptest::writeSample(folder), folder);
        w.item(kPtcRunItem)->trigger();
        // The Changes window opened on the PTC run must have rows and, before any restore, no
        // "restored away" note.
        w.item(kChangesItem)->trigger();
        tarvik::app::ChangesWindow* changes = w.window.changesWindow();
        QVERIFY(changes);
        QCOMPARE(text(changes->report().runName), QString(tarvik::kPtcRunName));
        QVERIFY(!changes->report().rows.empty());
        QVERIFY(!text(changes->report().note).contains("restored away"));

        w.dialogs.answer = true;
        QVERIFY(restoreNewestRun(w));
        // The open window follows: the same run, now said to be undone.
        QCOMPARE(text(changes->report().runName), QString(tarvik::kPtcRunName));
        QVERIFY2(text(changes->report().note).contains("restored away"), changes->report().note.c_str());
        changes->close();
    }

    void restoreWithABackupMissingSaysErrorAndChangesNothing_data() {
        QTest::addColumn<QString>("missing");
        // Each row deletes one of the two Metro backups, using its suffix.
        QTest::newRow("league file backup") << tarvik::kLeagueBackupSuffix;
        QTest::newRow("player file backup") << tarvik::kPlayerBackupSuffix;
    }
    void restoreWithABackupMissingSaysErrorAndChangesNothing() {
        QFETCH(QString, missing);
        QTemporaryDir folder;
        RecordedWindow w;
        open(w, tarvik::apptest::writeSample(folder), folder);
        w.item(kItcRunItem)->trigger();
        // The history is removed first, so the restore depends on the backup files. QVERIFY on the
        // removal confirms that the ITC run really made the backup.
        forgetHistory();
        const QString program = tarvik::apptest::programFolderForTests();
        QVERIFY(QFile::remove(QDir(program).filePath("Metro" + missing)));
        const auto files = snapshot(folder.path());
        const auto programFiles = snapshot(program);
        const tarvik::League* league = w.window.session().league.get();
        const std::string state = fingerprint(*league);
        auto* teamList = w.child<QComboBox>(kTeamList);
        // Combo index 2 is team 3. An aborted restore must keep this selection.
        teamList->setCurrentIndex(2);
        const std::size_t questions = w.dialogs.questions.size();
        const std::size_t messages = w.dialogs.messages.size();

        // The restore is expected to stop before asking anything. It must show one Error message
        // naming the missing Metro file and change no file, league object or team selection.
        w.item(kRestoreItem)->trigger();

        QCOMPARE(w.dialogs.questions.size(), questions);
        QCOMPARE(w.dialogs.messages.size(), messages + 1);
        QCOMPARE(text(w.dialogs.messages.back().title), QString("Error"));
        QVERIFY2(text(w.dialogs.messages.back().text).contains("Metro" + missing),
                 w.dialogs.messages.back().text.c_str());
        QCOMPARE(differences(files, snapshot(folder.path())), QStringList());
        QCOMPARE(differences(programFiles, snapshot(program)), QStringList());
        QCOMPARE(w.window.session().league.get(), league);
        QVERIFY(fingerprint(*league) == state);
        QCOMPARE(teamList->currentIndex(), 2);
        QCOMPARE(w.window.session().selectedTeam, 3);
    }
};

TARVIK_APP_TEST(PreviewRestoreTest);

#include "preview_restore_test.moc"
