/*
 * Opens the real contact window on a temporary data directory and drives it the way a user would.
 * makeDataDirectory lays out the folders and copies in the shipped pictures. Running then builds a
 * session that answers its dialogs from a script, starts the window and shows it. Its helpers read
 * the window's fields, its count label and the main data file.
 */
#pragma once

#include "common/record_file.h"
#include "contacts/contact_record.h"
#include "contacts/contact_variant.h"
#include "contacts/ui/contact_window.h"
#include "contacts/ui/card_form.h"
#include "platform/scripted_dialogs.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QtTest>

namespace office::testing {

// A data directory as the installation leaves it, with the shipped pictures.
inline QString makeDataDirectory(QTemporaryDir &tmp)
{
    QDir root(tmp.path());
    for (const char *folder : {"Admini", "DANE", "KOSZ", "OPISY", "FONT", "OBRAZKI", "POMOC"})
        root.mkdir(QString::fromLatin1(folder));
    // QFile::copy does not overwrite an existing file, so each picture is copied once into a fresh
    // OBRAZKI folder.
    const QDir pictures(QStringLiteral(PROJECT_DATA_DIR "/install/OBRAZKI"));
    for (const QString &name : pictures.entryList(QDir::Files))
        QFile::copy(pictures.filePath(name), root.filePath(QStringLiteral("OBRAZKI/") + name));
    return tmp.path();
}

// The real window of a contact program on a data directory, with scripted answers.
struct Running {
    // Members are built in declaration order, so dialogs and session exist before the window that
    // takes the session, and the window is destroyed first.
    ScriptedDialogs dialogs;
    MainSession session;
    ContactWindow window;

    // The third launcher argument is "123456789s" for the boss and empty for an ordinary user.
    Running(const QString &dir, office::Program which, bool boss = false)
        : session(contact::programSetup(which), dialogs, dir.toStdString(),
                  {"program", "", boss ? "123456789s" : ""}),
          window(session)
    {
        window.startUp();
        window.show();
    }

    CardForm *card() const { return window.card(); }
    QLineEdit *edit(const contact::Field &f) const { return card()->edit(f); }
    QString count() const { return window.findChild<QLabel *>(QStringLiteral("Label46"))->text(); }
    std::vector<Record> records() const
    {
        return readAllRecords(session.dataPath(session.files().mainFile), contact::kRecordSize);
    }
    std::string file(const std::string &relative) const { return session.dataPath(relative); }
    void clickLine(int line)
    {
        QListView *list = window.list();
        // Clicks the centre of the row's visual rectangle, so the row must be laid out and visible
        // in the shown list.
        const QRect rect = list->visualRect(list->model()->index(line, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // One tick of the 100 ms timer.
    void tick() { QTest::qWait(150); }
};

} // namespace office::testing
