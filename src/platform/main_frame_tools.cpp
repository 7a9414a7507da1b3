// The shared tools every program puts in its menus: the boss's administration
// of the data folder, help and the text editor, the text window, the category
// names, the list font and the company data.
#include "platform/main_frame.h"

#include "browser/administration.h"
#include "common/dialogs.h"
#include "common/fonts.h"
#include "common/text_window_logic.h"
#include "platform/category_window.h"
#include "platform/company_window.h"
#include "platform/launcher.h"
#include "platform/text_window.h"

#include <QAction>
#include <QMenu>

namespace office {

void MainFrame::addSharedExtras(QMenu *extras)
{
    // Only the first menu handed in is kept, and only when addMainMenu has not already stored a
    // menu named "Dodatki", so a program that builds that menu itself keeps it as the extras menu.
    if (!extrasMenu_)
        extrasMenu_ = extras;
    // The boss's administration of the data folder (office-admin does the same).
    QAction *locks = extras->addAction(QStringLiteral("Blokady rekordów"));
    locks->setObjectName(QStringLiteral("Blokady_rekordow"));
    connect(locks, &QAction::triggered, this, [this] {
        // The boss check runs each time the item is triggered, not when the menu is built, so it
        // follows the session as it stands at that moment.
        if (!session_.boss()) {
            session_.dialogs().denyToOrdinaryUser();
            return;
        }
        reviewRecordLocks(session_.dialogs(), session_.dataDirectory().path);
    });
    QAction *backup = extras->addAction(QStringLiteral("Kopia zapasowa danych"));
    backup->setObjectName(QStringLiteral("Kopia_zapasowa"));
    connect(backup, &QAction::triggered, this, [this] {
        if (!session_.boss()) {
            session_.dialogs().denyToOrdinaryUser();
            return;
        }
        backupDataFolder(session_.dialogs(), session_.dataDirectory().path);
    });
    extras->addSeparator();
    QAction *help = extras->addAction(QStringLiteral("Pomoc"));
    help->setObjectName(QStringLiteral("Pomoc"));
    connect(help, &QAction::triggered, this, [this] { openTextWindow(helpRequest(session_.program())); });
    QAction *notepad = extras->addAction(QStringLiteral("&Notatnik"));
    notepad->setObjectName(QStringLiteral("Notatnik"));
    // The text editor on an empty page, without waiting for it; a desktop
    // without any text editor is said so.
    connect(notepad, &QAction::triggered, this, [this] {
        // The start goes through launcher_, so a launcher put in by setLauncher takes the call in
        // place of the frame's own one.
        if (!launcher_->start("notepad.exe"))
            session_.dialogs().inform(kNoTextEditorNotice, "Informacja");
    });
}

TextWindow *MainFrame::textWindow()
{
    // Made once, on the first call; createTextWindow and openTextWindow both come through here, so
    // whichever runs first creates it. Its programMustEnd leads to endAfterNetworkQuestion, which
    // ends at once without the exit question.
    if (!textWindow_) {
        textWindow_ = new TextWindow(session_.dialogs(), session_.fonts(), session_.startDirectory(), this);
        connect(textWindow_, &TextWindow::programMustEnd, this, &MainFrame::endAfterNetworkQuestion);
    }
    return textWindow_;
}

bool MainFrame::createTextWindow()
{
    return textWindow()->prepareAtStart();
}

void MainFrame::openTextWindow(const TextWindowRequest &request)
{
    textWindow()->open(request);
}

void MainFrame::addCategoryNamesItem(QMenu *menu)
{
    QAction *a = menu->addAction(QStringLiteral("&Definiowanie nazw kategorii oraz grup"));
    a->setObjectName(QStringLiteral("Definiowanie_kategorii"));
    connect(a, &QAction::triggered, this, &MainFrame::openCategoryNames);
}

void MainFrame::addListFontItem(QMenu *menu)
{
    QAction *a = menu->addAction(QStringLiteral("Dopasuj c&zcionkę listy"));
    a->setObjectName(QStringLiteral("Dopasuj_czcionke"));
    connect(a, &QAction::triggered, this, &MainFrame::chooseListFont);
}

void MainFrame::addCompanyDataItem(QMenu *menu)
{
    QAction *a = menu->addAction(QStringLiteral("Dane &firmy"));
    a->setObjectName(QStringLiteral("Dane_firmy"));
    connect(a, &QAction::triggered, this, &MainFrame::openCompanyData);
}

void MainFrame::openCategoryNames()
{
    if (!session_.boss()) {
        session_.dialogs().denyToOrdinaryUser();
        return;
    }
    // Built on the first open the boss is allowed, then reused; the two functions ask the session
    // for the categories path and the start directory each time they are called rather than taking
    // them now.
    if (!categoryWindow_)
        categoryWindow_ = new CategoryWindow(
            session_.dialogs(), [this] { return session_.files().categories; },
            [this] { return session_.startDirectory(); }, this);
    categoryWindow_->open();
}

void MainFrame::chooseListFont()
{
    if (!session_.boss()) {
        session_.dialogs().denyToOrdinaryUser();
        return;
    }
    bool chosen = false;
    // chosen stays false unless the guarded call runs ZapiszFonty and it reports a stored choice;
    // the preset given to the font dialog comes from ZapiszFonty.
    session_.guarded([&] {
        chosen = ZapiszFonty(fontFilePath(session_.files().listFont), session_.fonts(),
                             [this](const FontSetting &preset) { return session_.dialogs().chooseFont(preset); });
    });
    // Only a stored choice is put onto the list, so a cancelled dialog leaves the list's font and
    // colour as they were.
    if (chosen)
        applyListFont();
}

void MainFrame::openCompanyData()
{
    // The company texts appear on every document the suite prints: only the boss changes them.
    if (!session_.boss()) {
        session_.dialogs().denyToOrdinaryUser();
        return;
    }
    // Like the category window, made once on the first permitted open and reused afterwards.
    if (!companyWindow_)
        companyWindow_ = new CompanyWindow(session_.dialogs(), [this] { return session_.startDirectory(); }, this);
    companyWindow_->openData();
}

} // namespace office
