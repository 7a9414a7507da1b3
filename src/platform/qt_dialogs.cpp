/*
 * Implements the Dialogs interface with Qt's modal dialogs: each method builds a message box,
 * input, file, font or progress dialog, parents it to a window, runs it with exec() and turns a
 * cancel into std::nullopt or false. Most methods take their parent from owner(), which remembers
 * the last active window in lastOwner_, so a dialog opened just after another closed still lands
 * on the same window. chooseFolder and showProgress use parent_ directly instead. Text crosses
 * between std::string and QString through qs and us.
 */
#include "platform/qt_dialogs.h"

#include "common/io_error.h"
#include "platform/font_dialog.h"
#include "platform/qt_text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QProgressDialog>

#include <algorithm>

namespace office {
namespace {

// "Pliki profilów|*.pro" becomes "Pliki profilów (*.pro)".
QString qtFilter(const std::string &filter)
{
    // Worked example: "A|*.a;*.b|B|*.c" splits into four parts and gives "A (*.a *.b);;B (*.c)"; a
    // trailing part with no pattern after it is dropped by the i + 1 bound.
    QStringList parts = qs(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + parts[i + 1].replace(QLatin1Char(';'), QLatin1Char(' ')) +
                       QLatin1Char(')');
    // Two semicolons are the separator QFileDialog expects between filters.
    return filters.join(QStringLiteral(";;"));
}

} // namespace

QWidget *QtDialogs::owner() const
{
    // A dialog belongs to the window the user is working in (the envelope or
    // cash document window beside the main one), so that window stays in front.
    // Right after another dialog closed no window may be active yet: the
    // window of that dialog is still the one.
    if (QWidget *active = QApplication::activeWindow())
        lastOwner_ = active;
    // lastOwner_ is a QPointer, so a destroyed window reads as null; a remembered window that is
    // gone or hidden gives way to parent_.
    if (lastOwner_ && lastOwner_->isVisible())
        return lastOwner_;
    return parent_;
}

bool QtDialogs::ask(const std::string &text, const std::string &title)
{
    QMessageBox box(QMessageBox::Question, qs(title), messageText(text),
                    QMessageBox::Yes | QMessageBox::No, owner());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Tak"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Nie"));
    box.setDefaultButton(QMessageBox::Yes);
    // True only when Yes closed the box; any other way of closing it counts as No.
    return box.exec() == QMessageBox::Yes;
}

void QtDialogs::inform(const std::string &text, const std::string &title)
{
    QMessageBox box(QMessageBox::Information, qs(title), messageText(text), QMessageBox::Ok, owner());
    box.exec();
}

std::optional<std::string> QtDialogs::input(const std::string &title, const std::string &prompt,
                                            const std::string &value)
{
    QInputDialog dialog(owner());
    dialog.setWindowTitle(qs(title));
    dialog.setLabelText(qs(prompt));
    dialog.setTextValue(qs(value));
    // Wide enough for its whole title ("Poszukiwanie korygowanego dokumentu"
    // says what the number is asked for), which the window manager writes in
    // bold beside its buttons. The dialog keeps to its layout's size, so the
    // edit is widened.
    QFont titleFont = dialog.font();
    titleFont.setBold(true);
    if (auto *edit = dialog.findChild<QLineEdit *>())
        edit->setMinimumWidth(QFontMetrics(titleFont).horizontalAdvance(dialog.windowTitle()) * 6 / 5 + 120);
    // A cancel gives no value, unlike an accepted empty text, which gives an empty string.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return us(dialog.textValue());
}

std::optional<std::size_t> QtDialogs::choose(const std::string &title, const std::string &prompt,
                                             const std::vector<std::string> &lines)
{
    // Returning before the dialog also keeps items.front() below valid.
    if (lines.empty())
        return std::nullopt;
    QStringList items;
    for (const std::string &line : lines)
        items << qs(line);
    QInputDialog dialog(owner());
    dialog.setWindowTitle(qs(title));
    dialog.setLabelText(qs(prompt));
    dialog.setOption(QInputDialog::UseListViewForComboBoxItems);
    dialog.setComboBoxEditable(false);
    dialog.setComboBoxItems(items);
    dialog.setTextValue(items.front());
    // If the list view is not found, the width is left as it is and the pick falls back to
    // matching the text.
    auto *list = dialog.findChild<QListView *>();
    if (list) {
        int widest = 0;
        for (const QString &item : items)
            widest = std::max(widest, list->fontMetrics().horizontalAdvance(item));
        // 40 pixels on top of the widest line, so the longest line is not cut.
        list->setMinimumWidth(widest + 40);
        QObject::connect(list, &QListView::doubleClicked, &dialog, &QDialog::accept);
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Two lines may read alike; the row tells them apart.
    const qsizetype picked = list && list->currentIndex().isValid() ? list->currentIndex().row()
                                                                     : items.indexOf(dialog.textValue());
    // Without the list, indexOf gives the first line equal to the text, or -1 when none matches,
    // which becomes no choice.
    if (picked < 0)
        return std::nullopt;
    return std::size_t(picked);
}

std::optional<std::string> QtDialogs::openFile(const FileDialogRequest &request)
{
    const QString path = QFileDialog::getOpenFileName(owner(), qs(request.title), qs(request.startFolder),
                                                      qtFilter(request.filter));
    // An empty path is what the dialog returns on cancel.
    if (path.isEmpty())
        return std::nullopt;
    return us(path);
}

std::optional<std::string> QtDialogs::saveFile(const FileDialogRequest &request)
{
    QFileDialog dialog(owner(), qs(request.title), qs(request.startFolder), qtFilter(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // "*.pro" becomes "pro", so a name typed without an extension gets ".pro" appended.
    dialog.setDefaultSuffix(qs(request.defaultExtension).remove(QStringLiteral("*.")));
    // selectedFiles is checked for emptiness before front() is read.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return us(dialog.selectedFiles().front());
}

std::optional<FontSetting> QtDialogs::chooseFont(const FontSetting &preset)
{
    FontDialog dialog(owner());
    dialog.setSetting(preset);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.setting();
}

void QtDialogs::reportIoError(const IoError &error)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Błąd wejścia/wyjścia"),
                    qs(error.what()), QMessageBox::Ok, owner());
    box.exec();
}

std::optional<std::string> QtDialogs::chooseFolder(const std::string &title, const std::string &startFolder)
{
    const QString folder = QFileDialog::getExistingDirectory(parent_, qs(title), qs(startFolder));
    if (folder.isEmpty())
        return std::nullopt;
    return us(folder);
}

namespace {

// Shown at once on construction; the caller reports each step through advance and stops when it
// returns false. The dialog closes when this object is destroyed.
class QtProgress : public Dialogs::Progress {
public:
    QtProgress(QWidget *parent, const QString &title, const QString &text)
        : dialog_(text, QStringLiteral("&Przerwij"), 0, 0, parent)
    {
        dialog_.setWindowTitle(title);
        dialog_.setWindowModality(Qt::WindowModal);
        dialog_.setMinimumDuration(0);
        // With autoClose and autoReset off, reaching the maximum neither hides the dialog nor
        // resets its cancelled state.
        dialog_.setAutoClose(false);
        dialog_.setAutoReset(false);
        dialog_.show();
    }
    bool advance(int done, int total) override
    {
        dialog_.setMaximum(total);
        dialog_.setValue(done);
        // Lets a click on the cancel button be handled between steps, so wasCanceled can turn
        // true.
        QCoreApplication::processEvents();
        return !dialog_.wasCanceled();
    }

private:
    QProgressDialog dialog_;
};

} // namespace

std::unique_ptr<Dialogs::Progress> QtDialogs::showProgress(const std::string &title, const std::string &text)
{
    return std::make_unique<QtProgress>(parent_, qs(title), qs(text));
}

} // namespace office
