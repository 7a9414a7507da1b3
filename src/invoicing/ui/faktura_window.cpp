#include "invoicing/ui/faktura_window.h"

#include "invoicing/invoice_list.h"
#include "invoicing/ui/invoice_browser_tools.h"
#include "platform/program_start.h"
#include "platform/qt_dialogs.h"
#include "platform/qt_text.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace office {

FakturaWindow::FakturaWindow(MainSession &session, InvoicingSettings &settings, QWidget *parent)
    : MainFrame(session, parent), settings_(settings)
{
    setObjectName(QStringLiteral("Tfaktura_f"));
    auto *heading = new QLabel(QStringLiteral("Faktura Vat"), cardArea());
    heading->setObjectName(QStringLiteral("naglowek"));
    QFont font = heading->font();
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    heading->setFont(font);
    summary_ = new QLabel(cardArea());
    summary_->setObjectName(QStringLiteral("podglad"));
    summary_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto *buttons = new QHBoxLayout;
    auto *end = new QPushButton(QStringLiteral("Koniec"), cardArea());
    end->setObjectName(QStringLiteral("Koniec"));
    connect(end, &QPushButton::clicked, this, &MainFrame::requestExit);
    buttons->addStretch();
    buttons->addWidget(end);
    cardLayout()->addWidget(heading);
    cardLayout()->addWidget(summary_, 1);
    cardLayout()->addLayout(buttons);

    QAction *exit = baseMenu()->addAction(QStringLiteral("&Wyjście z programu"));
    exit->setObjectName(QStringLiteral("Wyjscie"));
    connect(exit, &QAction::triggered, this, &MainFrame::requestExit);
    addMainMenu(QStringLiteral("&Edycja"), QStringLiteral("Edycja"));
    buildViewMenu();
    addMainMenu(QStringLiteral("Wyd&ruki"), QStringLiteral("Wydruki"));
    addMainMenu(QStringLiteral("&Dodatki"), QStringLiteral("Dodatki"));
    addListFontItem(viewMenu());
    addCompanyDataItem(extrasMenu());
    addSharedExtras(extrasMenu());
    new InvoiceBrowserTools(*this);
}

void FakturaWindow::clearCard()
{
    summary_->clear();
}

void FakturaWindow::showBuffer()
{
    const Record &r = session().buffer();
    summary_->setText(QStringLiteral("Numer: ") + qs(r.text(11, 20)) + QLatin1Char('/') +
                      qs(r.text(32, 20)) + QStringLiteral("\nData: ") + qs(r.text(54, 10)) +
                      QStringLiteral("\nNabywca: ") + qs(r.text(65, 60)));
}

int runInvoicing(int argc, char **argv)
{
    QApplication app(argc, argv);
    installPolishTranslations(app);
    QtDialogs dialogs;
    InvoicingSettings settings;
    MainSession session(invoicingProgramSetup(&settings), dialogs, currentDirectory(),
                        argumentList(argc, argv));
    FakturaWindow main(session, settings);
    dialogs.setParent(&main);
    return runMainWindow(app, main, dialogs, {});
}

} // namespace office
