#pragma once
// The ratings verification form (tarvikverify): checks every roster and the
// free-agent pool for actual ratings above their potentials and lists them.
#include <QDialog>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace tarvik {
struct League;
}

namespace tarvik::app {

class VerifyForm : public QDialog {
    Q_OBJECT

public:
    // The form before the check: "O.K." disabled, the bar empty, "0%".
    explicit VerifyForm(QWidget* parent = nullptr);
    // The form as the menu command opens it: the check has already run.
    explicit VerifyForm(const League& league, QWidget* parent = nullptr);

    // Runs the check over `league`: the bar and its percentage follow it, the
    // findings list gets the findings, and "O.K." is enabled at the end.
    void runCheck(const League& league);

public slots:
    // "&O.K.": closes the form.
    void onOkClicked();

private:
    QLabel* purposeLabel_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QLabel* progressLabel_ = nullptr;
    QLabel* noteLabel_ = nullptr;
    QListWidget* findingsList_ = nullptr;
    QPushButton* okButton_ = nullptr;
};

}  // namespace tarvik::app
