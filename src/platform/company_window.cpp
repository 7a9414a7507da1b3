/*
 * Edits the six texts of the user's company in a modal dialog. openData() resolves the data
 * directory, creates the company file if needed, reads it into six line edits and shows the
 * dialog. save() reads the edits back in the same order and writes them to the directory resolved
 * at opening. Only a successful write closes the dialog. A file error is reported and leaves
 * everything as it was.
 */
#include "platform/company_window.h"

#include "common/company.h"
#include "common/io_error.h"
#include "common/startup.h"
#include "common/dialogs.h"
#include "platform/qt_text.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace office {

CompanyWindow::CompanyWindow(Dialogs &dialogs, std::function<std::string()> startDirectory,
                             QWidget *parent)
    : QDialog(parent), dialogs_(dialogs), startDirectory_(std::move(startDirectory))
{
    setObjectName(QStringLiteral("Tfirma_f"));
    setWindowTitle(QStringLiteral("Dane firmy"));
    setModal(true);

    auto *intro = new QLabel(QStringLiteral("Dane Twojej firmy, drukowane na dokumentach jako wystawca "
                                            "lub nadawca."),
                             this);
    intro->setWordWrap(true);

    // Caption i labels edits_[i] and data.texts[i]; the "&" marks the mnemonic, which focuses the
    // edit through its buddy.
    const char *captions[] = {"&Nazwa firmy (1. wiersz):", "Nazwa lub adres (&2. wiersz):",
                              "&Adres (3. wiersz):",       "N&IP:",
                              "Numer &konta bankowego:",   "Nazwa &banku:"};
    auto *form = new QFormLayout;
    for (std::size_t i = 0; i < edits_.size(); ++i) {
        auto *edit = new QLineEdit(this);
        // Object names run firma1 to firma6, matching the 1-based argument of edit().
        edit->setObjectName(QStringLiteral("firma%1").arg(i + 1));
        // Limits typing to CompanyData::kTextCapacity characters.
        edit->setMaxLength(int(CompanyData::kTextCapacity));
        // About 52 average characters wide.
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 52);
        auto *label = new QLabel(QString::fromUtf8(captions[i]), this);
        label->setBuddy(edit);
        form->addRow(label, edit);
        edits_[i] = edit;
    }

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *save = buttons->addButton(QStringLiteral("&Zapisz"), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("Zapisz"));
    save->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("Anuluj"));
    // The dialog closes only when save() succeeds.
    connect(save, &QPushButton::clicked, this, [this] { this->save(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool CompanyWindow::openData()
{
    CompanyData data;
    try {
        // The directory is kept so that save() writes where the data was read from.
        dataDirectory_ = resolveDataDirectory(startDirectory_()).path;
        // Makes sure a file exists before it is read.
        ensureCompanyFile(dataDirectory_);
        data = readCompanyData(dataDirectory_);
    } catch (const IoError &error) {
        dialogs_.reportIoError(error);
        return false;
    }
    for (std::size_t i = 0; i < edits_.size(); ++i)
        edits_[i]->setText(qs(data.texts[i]));
    edits_.front()->setFocus();
    // QDialog::open shows the dialog window-modal and returns at once, unlike exec.
    open();
    return true;
}

bool CompanyWindow::save()
{
    CompanyData data;
    for (std::size_t i = 0; i < edits_.size(); ++i)
        data.texts[i] = us(edits_[i]->text());
    try {
        writeCompanyData(dataDirectory_, data);
    } catch (const IoError &error) {
        dialogs_.reportIoError(error);
        return false;
    }
    // accept hides the dialog with the Accepted result.
    accept();
    return true;
}

} // namespace office
