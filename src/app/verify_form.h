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

    // Runs the check over `league`: the bar and Label2 follow it, List1 gets
    // the findings, and "O.K." is enabled at the end.
    void runCheck(const League& league);

public slots:
    // "O.K.": closes the form.
    void Command1_Click();

private:
    QLabel* label1_ = nullptr;
    QProgressBar* progressBar1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* label3_ = nullptr;
    QListWidget* list1_ = nullptr;
    QPushButton* command1_ = nullptr;
};

}  // namespace tarvik::app
