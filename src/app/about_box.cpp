/*
 * Builds the modal About dialog. It shows an icon, the title, the version from build constants, a
 * description, where the program keeps its data, and an optional home-page link, all above the OK
 * and System Info buttons. The home page comes from TARVIK_HOME_PAGE when the build defines it. OK
 * accepts the dialog. System Info tries to start the system information tool found through the
 * Windows registry; when that fails, it reports through the dialog sink if one is set, or else
 * with a message box. On other systems no tool is ever found.
 */
#include "app/about_box.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include "app/about_box_names.h"
#include "app/app_paths.h"
#include "league/report.h"
#include "tarvik_version.h"

namespace tarvik::app {

using namespace about_box_names;

namespace {

const char* const kCaption = "About Tarvik";
const char* const kTitle = "Tarvik";
const char* const kDescription =
    "Tarvik is an application designed to give league commissioners a variety of training camp options "
    "beyond those provided by the  FBPro game itself.";
// Message boxes without a title of their own carry the program's name.
const char* const kMessageTitle = "Tarvik";

// The program's version number (6.01.0001 is 6.1.1), from the build.
constexpr int kVersionMajor = TARVIK_VERSION_MAJOR;
constexpr int kVersionMinor = TARVIK_VERSION_MINOR;
constexpr int kVersionRevision = TARVIK_VERSION_PATCH;

constexpr int kIconSize = 48;
// The description's minimum width in average character widths; together with word wrap, it keeps
// the text from folding into a narrow column.
constexpr int kTextColumns = 48;

// The program's mark when the application has no window icon: a "T" on a
// field-green tile.
QPixmap drawnIcon(int size, QFont font) {
    // Starts transparent, so the tile's rounded corners show the dialog behind them.
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x1b, 0x4d, 0x1f), 1.5));
    painter.setBrush(QColor(0x2e, 0x7d, 0x32));
    // The corner radius is a sixth of the edge, 8 px for the 48-px icon; the rectangle is inset 1
    // px so the 1.5-px outline is not clipped.
    const qreal radius = size / 6.0;
    painter.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), radius, radius);
    font.setBold(true);
    // The letter is two thirds of the edge, 32 px at 48, and drawn in the dialog's own font made
    // bold.
    font.setPixelSize(size * 2 / 3);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, "T");
    return pixmap;
}

#ifdef Q_OS_WIN
// One string value of the registry under HKEY_LOCAL_MACHINE; found is false
// when the key or the value is missing. The text ends at its first zero.
bool localMachineValue(const QString& key, const QString& name, QString& value) {
    // A registry path given to QSettings in native format reads that key; a bad status or a
    // missing value counts as not found.
    const QSettings registry("HKEY_LOCAL_MACHINE\\" + key, QSettings::NativeFormat);
    if (registry.status() != QSettings::NoError || !registry.contains(name)) return false;
    value = registry.value(name).toString();
    const int zero = value.indexOf(QChar(0));
    if (zero >= 0) value.truncate(zero);
    return true;
}

// Starts the system information tool named in the registry; false when
// there is none or it would not start.
bool startSystemInformation() {
    QString program;
    // The first place names the full program path; if that value exists but is empty, the second
    // place is not tried.
    if (localMachineValue("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", program))
        return !program.isEmpty() && QProcess::startDetached(program, {});
    QString folder;
    // Otherwise a folder named under the second key, with MSINFO32.EXE appended, is used only if
    // the file exists there.
    if (localMachineValue("SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", folder)) {
        program = folder + "\\MSINFO32.EXE";
        if (QFileInfo::exists(program)) return QProcess::startDetached(program, {});
    }
    return false;
}
#else
// No registry here to name the tool.
bool startSystemInformation() { return false; }
#endif

}  // namespace

QString configuredHomePage() {
#ifdef TARVIK_HOME_PAGE
    // Trimmed, so a value of only blanks counts as no home page and hides the label.
    return QStringLiteral(TARVIK_HOME_PAGE).trimmed();
#else
    return QString();
#endif
}

QString aboutVersionText() {
    // The numbers are not zero-padded: 6, 1 and 1 give "Version 6.1.1".
    return QString("Version %1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
}

AboutBox::AboutBox(QWidget* parent, const QString& homePage) : QDialog(parent) {
    setObjectName(kAboutBox);
    setWindowTitle(kCaption);
    setModal(true);

    iconLabel_ = new QLabel(this);
    iconLabel_->setObjectName(kIconLabel);
    const QIcon icon = QApplication::windowIcon();
    // The application's icon scaled to 48 px when it has one, otherwise the drawn tile.
    iconLabel_->setPixmap(icon.isNull() ? drawnIcon(kIconSize, font()) : icon.pixmap(kIconSize, kIconSize));
    iconLabel_->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    titleLabel_ = new QLabel(kTitle, this);
    titleLabel_->setObjectName(kTitleLabel);
    QFont titleFont = titleLabel_->font();
    titleFont.setBold(true);
    // The title is 1.6 times the label's normal point size.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleLabel_->setFont(titleFont);

    versionLabel_ = new QLabel(aboutVersionText(), this);
    versionLabel_->setObjectName(kVersionLabel);

    descriptionLabel_ = new QLabel(kDescription, this);
    descriptionLabel_->setObjectName(kDescriptionLabel);
    descriptionLabel_->setWordWrap(true);
    descriptionLabel_->setMinimumWidth(descriptionLabel_->fontMetrics().averageCharWidth() * kTextColumns);

    // Where the backups and the run history are, and why there: a user of an
    // installed program looks for them in his own folder, not beside it.
    programFolderLabel_ = new QLabel(QString::fromStdString(programFolderText(programFolderChoice())), this);
    programFolderLabel_->setObjectName(kProgramFolderLabel);
    // Plain text keeps a folder path from being read as rich-text markup.
    programFolderLabel_->setTextFormat(Qt::PlainText);
    programFolderLabel_->setWordWrap(true);
    programFolderLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    homePageLabel_ = new QLabel(this);
    homePageLabel_->setObjectName(kHomePageLabel);
    homePageLabel_->setWordWrap(true);
    if (homePage.isEmpty()) {
        homePageLabel_->hide();
    } else {
        // Escaped once and used both as the link target and as the visible text, so '&' or '<'
        // cannot break the markup; the tooltip shows the address unescaped.
        const QString escaped = homePage.toHtmlEscaped();
        homePageLabel_->setTextFormat(Qt::RichText);
        homePageLabel_->setText("<a href=\"" + escaped + "\">" + escaped + "</a>");
        homePageLabel_->setOpenExternalLinks(true);
        // Makes the link clickable and focusable; with external links on, clicking it opens the
        // address outside the program.
        homePageLabel_->setTextInteractionFlags(Qt::TextBrowserInteraction);
        homePageLabel_->setToolTip(homePage);
    }

    auto* line = new QFrame(this);
    line->setObjectName(kRule);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    okButton_ = new QPushButton("&OK", this);
    okButton_->setObjectName(kOkButton);
    // As the default button, OK is pressed by Enter.
    okButton_->setDefault(true);
    sysInfoButton_ = new QPushButton("&System Info...", this);
    sysInfoButton_->setObjectName(kSysInfoButton);
    connect(okButton_, &QPushButton::clicked, this, &AboutBox::onOkClicked);
    connect(sysInfoButton_, &QPushButton::clicked, this, &AboutBox::onSysInfoClicked);

    auto* texts = new QVBoxLayout;
    texts->addWidget(titleLabel_);
    texts->addWidget(versionLabel_);
    // A gap of half a line between the version and the description, and again after it.
    texts->addSpacing(versionLabel_->fontMetrics().height() / 2);
    texts->addWidget(descriptionLabel_);
    texts->addSpacing(versionLabel_->fontMetrics().height() / 2);
    texts->addWidget(programFolderLabel_);
    texts->addStretch(1);

    auto* top = new QHBoxLayout;
    top->addWidget(iconLabel_, 0, Qt::AlignTop);
    // A gap two average characters wide between the icon and the texts.
    top->addSpacing(iconLabel_->fontMetrics().averageCharWidth() * 2);
    top->addLayout(texts, 1);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(okButton_);
    buttons->addWidget(sysInfoButton_);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(homePageLabel_, 1, Qt::AlignBottom);
    // Without a home page, the hidden label leaves this stretch to push the buttons right; with
    // one, the label's own stretch factor of 1 takes the room.
    bottom->addStretch(homePage.isEmpty() ? 1 : 0);
    bottom->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(line);
    layout->addLayout(bottom);
    // Fixes the dialog at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void AboutBox::onOkClicked() { accept(); }

void AboutBox::onSysInfoClicked() {
    // A started tool needs no message.
    if (startSystemInformation()) return;
    // A sink set through setDialogSink takes the message instead of a message box.
    if (dialogSink_) {
        dialogSink_->message(kMessageTitle, kSysInfoUnavailableText);
        return;
    }
    QMessageBox::information(this, kMessageTitle, kSysInfoUnavailableText, QMessageBox::Ok);
}

}  // namespace tarvik::app
