#pragma once

#include "contacts/card_addresses.h"
#include "contacts/companions.h"

#include <QObject>

class QLineEdit;
class QMenu;
class QPushButton;

namespace office {

class CardForm;
class MainFrame;
class EnvelopeWindow;
class VoivodeshipPanel;

// The aids around the contact card: the date and voivodeship buttons, "Wklej",
// the e-mail and "Koperta" buttons, the record printout in "Wyd&ruki" and the
// companion programs in "Dokumenty". They put their buttons on the card and
// their items in the window's menus; the window knows only that they are there.
class CardAids : public QObject {
    Q_OBJECT
public:
    // documents: the window's menu "Dokumenty", where the companion programs go.
    CardAids(MainFrame &window, CardForm &card, QMenu *documents);

    VoivodeshipPanel *voivodeshipPanel() const { return voivodeships_; }
    // The envelope window, made at its first opening.
    EnvelopeWindow *envelopeWindow() const { return envelope_; }

    void putToday();
    void openVoivodeships(int asker);
    void copySeat();
    void sendMail(const contact::Field &address);
    void openEnvelope(contact::EnvelopeSection section);
    void printRecord();
    void saveRecordFile();
    void startCompanion(contact::Companion companion);

private:
    QPushButton *newButton(const QString &caption, const QString &name);
    // The button right of the edit, and next after it when Tab is pressed.
    void placeBeside(QLineEdit *edit, QPushButton *button);
    // Buttons in a row under the section of the edit, after its last edit.
    void placeUnder(QLineEdit *last, std::initializer_list<QPushButton *> buttons);
    void addMenus();
    void start(const Command &command);

    MainFrame &window_;
    CardForm &card_;
    QMenu *documents_;
    VoivodeshipPanel *voivodeships_;
    EnvelopeWindow *envelope_ = nullptr;
};

} // namespace office
