/*
 * Routes Report output to Qt widgets. QtReport adds lines to a list, puts status text on a label
 * and shows modal message boxes, unless a dialog sink is set; then the sink records messages and
 * gives the answers. BoxesOverForm wraps another Report and shows its boxes over a form only while
 * that target is a QtReport with no sink and the form is visible; otherwise it passes everything
 * on. DeferredMessages holds messages until flush(), which also runs before each question and when
 * the object is destroyed.
 */
#include "app/qt_report.h"

#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include "camps/session.h"

namespace tarvik::app {

namespace {
QString toQt(const std::string& text) { return QString::fromStdString(text); }

// Picks the icon by comparing the title with the shared error and warning titles; any other title
// gets the information icon.
QMessageBox::Icon iconFor(const std::string& title) {
    if (title == kErrorTitle) return QMessageBox::Critical;
    if (title == kWarningTitle) return QMessageBox::Warning;
    return QMessageBox::Information;
}
}  // namespace

QtReport::QtReport(QListWidget* list, QLabel* statusPanel, QWidget* dialogParent, DefaultAnswer defaultAnswer)
    : list_(list), statusPanel_(statusPanel), dialogParent_(dialogParent), defaultAnswer_(defaultAnswer) {}

void QtReport::addLine(const std::string& text) {
    // The list is held through a QPointer, which becomes null once the widget is destroyed; the
    // line is then dropped.
    if (!list_) return;
    list_->addItem(toQt(text));
    list_->scrollToBottom();
}

void QtReport::setStatus(const std::string& text) {
    if (!statusPanel_) return;
    statusPanel_->setText(toQt(text));
    // Long operations run on the one interface thread; paint the new text now
    // so that progress shows while they run.
    if (statusPanel_->isVisible()) statusPanel_->repaint();
}

void QtReport::message(const std::string& title, const std::string& text) {
    // With a sink set, no box is built, so no modal loop runs.
    if (dialogSink_) {
        dialogSink_->message(title, text);
        return;
    }
    QMessageBox box(iconFor(title), toQt(title), toQt(text), QMessageBox::Ok, dialogParent_);
    box.exec();
}

bool QtReport::ask(const std::string& title, const std::string& text) {
    if (dialogSink_) return dialogSink_->ask(title, text);
    QMessageBox box(QMessageBox::Question, toQt(title), toQt(text), QMessageBox::Yes | QMessageBox::No,
                    dialogParent_);
    box.setDefaultButton(defaultAnswer_ == DefaultAnswer::Yes ? QMessageBox::Yes : QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool QtReport::messageOffering(const std::string& title, const std::string& text, const QString& offer,
                               const QString& offerName) {
    // A sink cannot show the extra button, so the offer becomes a Yes/No question whose Yes counts
    // as choosing the offer.
    if (dialogSink_) return dialogSink_->ask(title, text);
    QMessageBox box(iconFor(title), toQt(title), toQt(text), QMessageBox::Ok, dialogParent_);
    QPushButton* offered = box.addButton(offer, QMessageBox::ActionRole);
    offered->setObjectName(offerName);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    // Closing the box any way other than through the offered button returns false.
    return box.clickedButton() == offered;
}

BoxesOverForm::BoxesOverForm(Report& target, QWidget* form, DefaultAnswer defaultAnswer)
    : target_(target), form_(form), overForm_(nullptr, nullptr, form, defaultAnswer) {}

void BoxesOverForm::message(const std::string& title, const std::string& text) {
    if (overForm())
        overForm_.message(title, text);
    else
        target_.message(title, text);
}

bool BoxesOverForm::ask(const std::string& title, const std::string& text) {
    return overForm() ? overForm_.ask(title, text) : target_.ask(title, text);
}

bool BoxesOverForm::overForm() const {
    // Only a QtReport target has its boxes moved over the form. Any other Report, or a QtReport
    // with a sink, handles them itself, so recorded answers still come from the sink.
    const auto* window = dynamic_cast<const QtReport*>(&target_);
    // form_ is a QPointer: it is null once the form is destroyed, and the form is not visible
    // before it is shown.
    return window && !window->dialogSink() && form_ && form_->isVisible();
}

void DeferredMessages::flush() {
    // Swapping into a local list first empties held_ before any message is shown. A message added
    // while they show goes into held_ and not into the list being walked.
    std::vector<RecordingReport::Message> held;
    held.swap(held_);
    for (const RecordingReport::Message& m : held) target_.message(m.title, m.text);
}

}  // namespace tarvik::app
