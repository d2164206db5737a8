#pragma once
// The About box (tarvikfrmAbout): the program's name, version and purpose,
// its home page when the build names one, and "&System Info...".
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace tarvik {
class Report;
}

namespace tarvik::app {

// The home page this build was configured with (TARVIK_HOME_PAGE); empty when none.
QString configuredHomePage();

// "Version " and the program's major, minor and revision numbers.
QString aboutVersionText();

inline constexpr const char* kSysInfoUnavailableText = "System Information Is Unavailable At This Time";

class AboutBox : public QDialog {
    Q_OBJECT

public:
    // `homePage` fills the home page label; when it is empty the label is hidden.
    explicit AboutBox(QWidget* parent = nullptr, const QString& homePage = configuredHomePage());

    // Sends the box's messages to `sink` (nullptr: message boxes).
    void setDialogSink(Report* sink) { dialogSink_ = sink; }

public slots:
    // "&OK": closes the box.
    void onOkClicked();
    // "&System Info...": starts the system information tool, or says that
    // there is none.
    void onSysInfoClicked();

private:
    Report* dialogSink_ = nullptr;
    QLabel* iconLabel_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QLabel* versionLabel_ = nullptr;
    QLabel* descriptionLabel_ = nullptr;
    QLabel* homePageLabel_ = nullptr;
    QLabel* programFolderLabel_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* sysInfoButton_ = nullptr;
};

}  // namespace tarvik::app
