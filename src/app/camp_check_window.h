#pragma once
// The camp-file check window (frmCampCheck): what the next runs would do with
// every file in the data folder, one row per team, the FA file and the files
// no run would take, under the limits and options in force. It reads the
// folder and changes nothing.
#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <memory>

#include "app/camp_check_model.h"
#include "camps/camp_check.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTableView;
class QTimer;

namespace tarvik {
class Report;
class Session;
}  // namespace tarvik

namespace tarvik::app {

class QtReport;

inline constexpr const char* kCampCheckCaption = "Check Camp Files";

class CampCheckWindow : public QDialog {
    Q_OBJECT

public:
    // "Save CSV...": the file to write, suggesting `suggestedPath`; empty when
    // the user cancels.
    using SaveChooser = std::function<QString(QWidget* parent, const QString& suggestedPath)>;
    static SaveChooser standardSaveChooser();

    // Shows the check of `session`, which must outlive the window.
    explicit CampCheckWindow(const Session& session, QWidget* parent = nullptr);
    ~CampCheckWindow() override;

    // Checks the data folder again under the session's limits and options;
    // an update for a changed limit or option may reuse the folder's names.
    void refresh(FolderNames names = FolderNames::ListAgain);
    // The same for a changed limit or option, soon rather than at once: a
    // burst of changes (a limit list scrolled by the wheel) costs one check,
    // and checks follow one another no closer than kRefreshGapMs, so that
    // the event loop keeps running while the user scrolls.
    void refreshSoon();
    static constexpr int kRefreshGapMs = 50;
    const CampCheck& check() const { return check_; }

    void setSaveChooser(SaveChooser chooser) { saveChooser_ = std::move(chooser); }
    void setDialogSink(Report* sink);

signals:
    // A check has been shown.
    void refreshed();

public slots:
    void onRefreshClicked();
    // "Copy Table": the table as plain text on the clipboard.
    void onCopyClicked();
    // "Save CSV...": an "Error" box when the file cannot be written.
    void onSaveCsvClicked();
    void onCloseClicked();

private:
    void fitColumns();
    void fitToTable();

    const Session& session_;
    CampCheck check_;
    SaveChooser saveChooser_;
    std::unique_ptr<QtReport> boxes_;
    bool fitted_ = false;
    QTimer* refreshTimer_ = nullptr;
    QElapsedTimer sinceCheck_;  // since the last check shown
    QLabel* limitsInForceLabel_ = nullptr;
    QLabel* errorLabel_ = nullptr;
    CampCheckModel* checkModel_ = nullptr;
    QTableView* checkTable_ = nullptr;
    QLabel* faFileLabel_ = nullptr;
    QListWidget* otherFilesList_ = nullptr;
    QPushButton* refreshButton_ = nullptr;
    QPushButton* copyButton_ = nullptr;
    QPushButton* saveCsvButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

}  // namespace tarvik::app
