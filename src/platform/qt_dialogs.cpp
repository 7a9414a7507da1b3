#include "platform/qt_dialogs.h"

#include "common/io_error.h"
#include "platform/font_dialog.h"
#include "platform/qt_text.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace office {
namespace {

// "Pliki profilów|*.pro" becomes "Pliki profilów (*.pro)".
QString qtFilter(const std::string &filter)
{
    QStringList parts = qs(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + parts[i + 1].replace(QLatin1Char(';'), QLatin1Char(' ')) +
                       QLatin1Char(')');
    return filters.join(QStringLiteral(";;"));
}

} // namespace

bool QtDialogs::ask(const std::string &text, const std::string &title)
{
    QMessageBox box(QMessageBox::Question, qs(title), messageText(text),
                    QMessageBox::Yes | QMessageBox::No, parent_);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Tak"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Nie"));
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void QtDialogs::inform(const std::string &text, const std::string &title)
{
    QMessageBox box(QMessageBox::Information, qs(title), messageText(text), QMessageBox::Ok, parent_);
    box.exec();
}

std::optional<std::string> QtDialogs::input(const std::string &title, const std::string &prompt,
                                            const std::string &value)
{
    QInputDialog dialog(parent_);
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
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return us(dialog.textValue());
}

std::optional<std::string> QtDialogs::openFile(const FileDialogRequest &request)
{
    const QString path = QFileDialog::getOpenFileName(parent_, qs(request.title), qs(request.startFolder),
                                                      qtFilter(request.filter));
    if (path.isEmpty())
        return std::nullopt;
    return us(path);
}

std::optional<std::string> QtDialogs::saveFile(const FileDialogRequest &request)
{
    QFileDialog dialog(parent_, qs(request.title), qs(request.startFolder), qtFilter(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(qs(request.defaultExtension).remove(QStringLiteral("*.")));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return us(dialog.selectedFiles().front());
}

std::optional<FontSetting> QtDialogs::chooseFont(const FontSetting &preset)
{
    FontDialog dialog(parent_);
    dialog.setSetting(preset);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.setting();
}

void QtDialogs::reportIoError(const IoError &error)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Błąd wejścia/wyjścia"),
                    qs(error.what()), QMessageBox::Ok, parent_);
    box.exec();
}

} // namespace office
