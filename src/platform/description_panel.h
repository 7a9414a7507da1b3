#pragma once

#include "browser/description.h"

#include <QFrame>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace office {

class MainFrame;
class MainSession;

// The description of the record on the card, in a panel laid over the main
// window, which is disabled under it while it is open.
class DescriptionPanel : public QFrame {
    Q_OBJECT
public:
    // What the panel shows of the card: the identifier names the file.
    struct Subject {
        std::string identifier;
        std::string name; // the first name, nazwa1
        std::string code; // numer; in invoicing the number "/" extension
    };

    DescriptionPanel(MainSession &session, MainFrame *window);

    // Opens the description of a record. False when its identifier was refused
    // or the file could not be read (told to the user); the panel stays hidden.
    bool open(const Subject &subject);
    // The program's open button ("Opis firmy", "Opis dokumentu", "Opis towaru"),
    // which opens the panel for the subject the card gives at the click.
    QPushButton *createOpenButton(QWidget *parent, std::function<Subject()> subject);

    // "Zamknij okno opisu" / "Powrót": saves and hides. False when saving failed.
    bool closeDescription();
    // "Drukuj zawartość okna".
    void printDescription();

    QPlainTextEdit *box() const { return box_; }
    DescriptionEditor &editor() { return editor_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    MainSession &session_;
    MainFrame *window_;
    DescriptionCaptions captions_;
    DescriptionEditor editor_;
    QLabel *name_;
    QLabel *code_;
    QPlainTextEdit *box_;
};

} // namespace office
