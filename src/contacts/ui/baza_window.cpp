/*
 * Builds the main window of a contact base on top of MainFrame and starts the program around it.
 * The constructor adds a heading chosen by the program kind, a selectable summary label in the
 * card area, and the main menus. showBuffer and clearCard override MainFrame's hooks to fill that
 * summary from the session's record buffer or to empty it. runContacts ties the application, the
 * list table, the dialogs, the session and this window together, then hands the start-up loading
 * to runMainWindow.
 */
#include "contacts/ui/baza_window.h"

#include "contacts/contact_list.h"
#include "contacts/contact_record.h"
#include "contacts/envelope_settings.h"
#include "common/categories.h"
#include "platform/program_start.h"
#include "platform/qt_dialogs.h"
#include "platform/qt_text.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace office {

BazaWindow::BazaWindow(MainSession &session, QWidget *parent) : MainFrame(session, parent)
{
    setObjectName(QStringLiteral("Tbaza_f"));
    const bool producers = session.program() == Program::Producers;
    heading_ = new QLabel(producers ? QStringLiteral("Baza producentów") : QStringLiteral("Baza klientów"),
                          cardArea());
    heading_->setObjectName(QStringLiteral("naglowek"));
    QFont font = heading_->font();
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    heading_->setFont(font);
    summary_ = new QLabel(cardArea());
    summary_->setObjectName(QStringLiteral("podglad"));
    summary_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    cardLayout()->addWidget(heading_);
    cardLayout()->addWidget(summary_, 1);

    QAction *exit = baseMenu()->addAction(QStringLiteral("&Wyjście z programu"));
    exit->setObjectName(QStringLiteral("Wyjscie"));
    connect(exit, &QAction::triggered, this, &MainFrame::requestExit);
    // The menus are given object names because other code finds them by name: CardAids looks up
    // "Wydruki" with findChild to add its record printout items.
    addMainMenu(QStringLiteral("&Edycja"), QStringLiteral("Edycja"));
    buildViewMenu();
    addMainMenu(QStringLiteral("Wyd&ruki"), QStringLiteral("Wydruki"));
    addMainMenu(QStringLiteral("&Dodatki"), QStringLiteral("Dodatki"));
    addMainMenu(QStringLiteral("Dokumenty"), QStringLiteral("Dokumenty"));
}

void BazaWindow::clearCard()
{
    summary_->clear();
}

void BazaWindow::showBuffer()
{
    const Record &r = session().buffer();
    QString text;
    // Only these eight fields are shown. Each appears as "name: text" on its own line, with the
    // text read from the record's fixed-width slot at the field's offset and capacity.
    for (const auto &field : {contact::id, contact::numer, contact::nazwa1, contact::nazwa2,
                              contact::miejscowosc, contact::adres, contact::telefon, contact::nip})
        text += QString::fromUtf8(field.name) + QStringLiteral(": ") +
                qs(r.text(field.offset, field.capacity)) + QLatin1Char('\n');
    summary_->setText(text);
}

int runContacts(int argc, char **argv, Program program)
{
    QApplication app(argc, argv);
    // The table is static so that it stays valid for as long as setup.table, and through it the
    // session, keeps its address.
    static const ContactListTable table;
    ProgramSetup setup;
    setup.program = program;
    setup.table = &table;
    QtDialogs dialogs;
    MainSession session(setup, dialogs, currentDirectory(), argumentList(argc, argv));
    BazaWindow window(session);
    // The dialogs get the window as their parent only once the window exists, because the window
    // itself is built from a session that already uses these dialogs.
    dialogs.setParent(&window);
    // The lambda runs inside runMainWindow. It does nothing when the session is not prepared.
    // Otherwise it loads the category names and makes sure the envelope settings exist, both
    // inside session.guarded, the same wrapper these windows use for every file access.
    return runMainWindow(app, window, dialogs, [&] {
        // The category names window and the envelope window are prepared at start.
        if (session.prepared())
            session.guarded([&] {
                loadCategoryNames(session.dataPath(session.files().categories));
                ensureEnvelopeSettings(session.dataDirectory().path);
            });
    });
}

} // namespace office
