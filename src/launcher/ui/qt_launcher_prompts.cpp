/*
 * Implements LauncherPrompts with Qt. The folder question is a message box with three choices. The
 * password questions use PasswordDialog with one to three hidden fields. holdBack freezes the
 * launcher's window for a given time. Each dialog is modal over parent_ and built on the stack, so
 * it is destroyed, and its fields cleared, as soon as the call returns the typed text.
 */
#include "launcher/ui/qt_launcher_prompts.h"

#include "platform/qt_text.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace office {
namespace {

// The hints tell input methods not to predict or capitalize, so they neither change the typed
// password nor offer it as a suggestion.
QLineEdit *passwordField(QWidget *parent, const QString &name)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setEchoMode(QLineEdit::Password);
    field->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    return field;
}

// The password dialog: a text and one to three hidden fields.
class PasswordDialog : public QDialog {
public:
    PasswordDialog(QWidget *parent, const QString &text, const QStringList &labels) : QDialog(parent)
    {
        setWindowTitle(QStringLiteral("Hasło szefa"));
        auto *layout = new QVBoxLayout(this);
        auto *heading = new QLabel(text, this);
        heading->setWordWrap(true);
        layout->addWidget(heading);
        auto *form = new QFormLayout;
        for (const QString &label : labels) {
            // Fields are named Edit_haslo1, Edit_haslo2 and so on, in the order of the labels.
            auto *field = passwordField(this, QStringLiteral("Edit_haslo%1").arg(fields_.size() + 1));
            auto *caption = new QLabel(label, this);
            // The buddy makes the "&" shortcut in the caption move focus to its field.
            caption->setBuddy(field);
            form->addRow(caption, field);
            fields_ << field;
        }
        layout->addLayout(form);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        layout->addWidget(buttons);
        setMinimumWidth(380);
    }
    // Index follows the order of the labels passed in. It must be read before the dialog is
    // destroyed.
    std::string value(int index) const { return us(fields_.at(index)->text()); }
    ~PasswordDialog() override
    {
        // Empties every field when the dialog goes away, so the typed text does not stay in the
        // widgets.
        for (QLineEdit *field : fields_)
            field->clear();
    }

private:
    QList<QLineEdit *> fields_;
};

} // namespace

std::optional<FolderKind> QtLauncherPrompts::chooseFolderKind()
{
    // NoButton leaves the box without standard buttons, so only the four added below appear.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Folder danych"),
                    QStringLiteral("Gdzie mają być dane programów (faktury, kontrahenci, magazyn)?"),
                    QMessageBox::NoButton, parent_);
    box.setInformativeText(QStringLiteral(
        "Nowy folder: nowy folder danych na tym komputerze.\n"
        "Istniejący folder: dane, z którymi już pracujesz.\n"
        "Folder sieciowy: wspólne dane w zamontowanym udziale serwera, z którego korzysta kilka komputerów."));
    auto *newFolder = box.addButton(QStringLiteral("&Nowy folder"), QMessageBox::AcceptRole);
    auto *existing = box.addButton(QStringLiteral("&Istniejący folder"), QMessageBox::AcceptRole);
    auto *share = box.addButton(QStringLiteral("Folder &sieciowy"), QMessageBox::AcceptRole);
    // Anuluj, or any way of closing the box other than the three choices, makes the function
    // return nothing.
    box.addButton(QStringLiteral("Anuluj"), QMessageBox::RejectRole);
    box.setDefaultButton(newFolder);
    box.exec();
    if (box.clickedButton() == newFolder)
        return FolderKind::NewLocal;
    if (box.clickedButton() == existing)
        return FolderKind::ExistingLocal;
    if (box.clickedButton() == share)
        return FolderKind::NetworkShare;
    return std::nullopt;
}

std::optional<std::string> QtLauncherPrompts::password(const std::string &prompt)
{
    // A single field, read back as index 0.
    PasswordDialog dialog(parent_, qs(prompt), {QStringLiteral("&Hasło:")});
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.value(0);
}

std::optional<LauncherPrompts::NewPassword> QtLauncherPrompts::newPassword(const std::string &prompt,
                                                                         bool withCurrent)
{
    QStringList labels;
    if (withCurrent)
        labels << QStringLiteral("&Obecne hasło:");
    labels << QStringLiteral("&Nowe hasło:") << QStringLiteral("&Powtórz nowe hasło:");
    PasswordDialog dialog(parent_, qs(prompt), labels);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The fields shift when the current password is asked. With it there are three fields: current
    // 0, new 1, repeated 2. Without it there are two: new 0, repeated 1, and current stays empty.
    const int first = withCurrent ? 1 : 0;
    return NewPassword{withCurrent ? dialog.value(0) : std::string(), dialog.value(first), dialog.value(first + 1)};
}

void QtLauncherPrompts::holdBack(int milliseconds)
{
    // The top-level window is disabled as a whole, not just the parent widget.
    QWidget *window = parent_ ? parent_->window() : nullptr;
    if (window)
        window->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The local loop keeps painting and running timers but skips user input. The single-shot timer
    // quits it after the given milliseconds, so holdBack(1500) returns after about 1.5 seconds.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The cursor is restored and the window re-enabled in the reverse order of the setup.
    QApplication::restoreOverrideCursor();
    if (window)
        window->setEnabled(true);
}

} // namespace office
