/*
 * Builds the helper buttons around the contact card and the menu items for printing the record and
 * starting companion programs, then carries out what they ask. The constructor inserts each button
 * into the card's existing layouts, either beside an edit or in a row under a section, and sets
 * the Tab order so each button follows the edit it serves. This needs the card's edits already
 * laid out in their parents and the window's "Wydruki" menu already in place. The handlers read
 * the card's current edits through CardForm::read, route file access through session().guarded,
 * and route external programs through start.
 */
#include "contacts/ui/card_aids.h"

#include "common/company.h"
#include "common/dialogs.h"
#include "common/files.h"
#include "common/printout.h"
#include "contacts/record_printout.h"
#include "contacts/ui/card_form.h"
#include "contacts/ui/envelope_window.h"
#include "contacts/ui/voivodeship_panel.h"
#include "platform/launcher.h"
#include "platform/main_frame.h"
#include "platform/qt_text.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace office {

using namespace contact;

CardAids::CardAids(MainFrame &window, CardForm &card, QMenu *documents)
    : QObject(&window), window_(window), card_(card), documents_(documents),
      voivodeships_(new VoivodeshipPanel(window, [this](int asker, const QString &name) {
          // The panel reports back the asker number it was opened with, and voivodeshipField turns
          // that number into the edit that receives the chosen name.
          card_.edit(voivodeshipField(asker))->setText(name);
      }))
{
    auto *today = newButton(QStringLiteral("?"), QStringLiteral("Button1"));
    today->setToolTip(QStringLiteral("Dzisiejsza data"));
    placeBeside(card.edit(contact::data), today);
    connect(today, &QPushButton::clicked, this, &CardAids::putToday);

    const std::pair<const Field *, const char *> lists[] = {
        {&wojewodztwo, "Button2"}, {&wojewodztwok, "Button3"}, {&wojewodztwoo, "Button4"}};
    // Asker numbers 1, 2 and 3 follow the order of lists: seat, correspondence and contact person.
    // Each button's lambda captures its own copy of the number, and that copy is what the panel
    // later hands back.
    int asker = 1;
    for (const auto &[field, name] : lists) {
        auto *b = newButton(QStringLiteral("?"), QString::fromLatin1(name));
        b->setToolTip(QStringLiteral("Lista województw"));
        placeBeside(card.edit(*field), b);
        connect(b, &QPushButton::clicked, this, [this, asker] { openVoivodeships(asker); });
        ++asker;
    }

    for (const auto &[field, name] : {std::pair{&mail, "SpeedButton2"}, std::pair{&mailo, "SpeedButton6"}}) {
        auto *b = newButton(QStringLiteral("@"), QString::fromLatin1(name));
        b->setToolTip(QStringLiteral("Napisz wiadomość e-mail"));
        b->setAccessibleName(QStringLiteral("Napisz wiadomość e-mail"));
        placeBeside(card.edit(*field), b);
        // Writing field = field copies the pointer into the capture, because a structured binding
        // cannot be captured directly before C++20.
        connect(b, &QPushButton::clicked, this, [this, field = field] { sendMail(*field); });
    }

    // Each "Koperta" button carries the section whose address the envelope will receive.
    const auto envelope = [this](const char *name, EnvelopeSection section) {
        auto *b = newButton(QStringLiteral("Koperta"), QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, [this, section] { openEnvelope(section); });
        return b;
    };
    placeUnder(card.edit(mail), {envelope("SpeedButton3", EnvelopeSection::Seat)});
    auto *paste = newButton(QStringLiteral("Wklej"), QStringLiteral("SpeedButton4"));
    paste->setToolTip(QStringLiteral("Przepisz adres siedziby firmy"));
    connect(paste, &QPushButton::clicked, this, &CardAids::copySeat);
    // The paste button is listed before the envelope button, so it comes first both in the row and
    // in the Tab order under the correspondence section.
    placeUnder(card.edit(wojewodztwok), {paste, envelope("SpeedButton5", EnvelopeSection::Correspondence)});
    placeUnder(card.edit(mailo), {envelope("SpeedButton7", EnvelopeSection::ContactPerson)});

    addMenus();
}

QPushButton *CardAids::newButton(const QString &caption, const QString &name)
{
    auto *b = new QPushButton(caption, &card_);
    b->setObjectName(name);
    b->setAutoDefault(false);
    // Single-character captions, the "?" and "@" buttons, are narrowed to the glyph's width plus
    // 22 pixels. Longer captions keep their natural width.
    if (caption.size() == 1)
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(caption) + 22);
    return b;
}

void CardAids::placeBeside(QLineEdit *edit, QPushButton *button)
{
    QWidget *parent = edit->parentWidget();
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(3);
    // replaceWidget puts box where the edit stood in the parent's layout and returns the old
    // layout item, which is deleted here. Adding the edit to the row then reparents it into box.
    delete parent->layout()->replaceWidget(edit, box);
    row->addWidget(edit, 1);
    row->addWidget(button);
    // Buttons are created after the card has set its Tab chain, so without this they would be
    // reached only after the card's other widgets.
    QWidget::setTabOrder(edit, button);
}

void CardAids::placeUnder(QLineEdit *last, std::initializer_list<QPushButton *> buttons)
{
    // The section's box: the first parent laid out as a form (the edit may sit
    // in a row with its button).
    QWidget *section = last->parentWidget();
    // The loop climbs to the first ancestor laid out by a QFormLayout. placeBeside may already
    // have wrapped the edit in a plain box, so the edit's direct parent need not be the section's
    // form. The edit must have such an ancestor.
    while (section && !qobject_cast<QFormLayout *>(section->layout()))
        section = section->parentWidget();
    auto *form = static_cast<QFormLayout *>(section->layout());
    auto *box = new QWidget(section);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    QWidget *before = last;
    // After the button beside the last edit, when it has one.
    if (QWidget *next = last->nextInFocusChain(); qobject_cast<QPushButton *>(next))
        before = next;
    for (QPushButton *b : buttons) {
        b->setParent(box);
        row->addWidget(b);
        // Each button is chained after the previous one, so Tab walks the row from left to right.
        QWidget::setTabOrder(before, b);
        before = b;
    }
    form->addRow(box);
}

void CardAids::addMenus()
{
    // This depends on the window's "Wydruki" menu existing under that object name, as BazaWindow's
    // constructor creates it.
    auto *printouts = window_.findChild<QMenu *>(QStringLiteral("Wydruki"));
    QMenu *record = printouts->addMenu(QStringLiteral("Wydruk aktualnego rekordu"));
    record->setObjectName(QStringLiteral("Wydruk_rekordu"));
    QAction *onPrinter = record->addAction(QStringLiteral("Na drukarce"));
    onPrinter->setObjectName(QStringLiteral("Na_drukarce"));
    connect(onPrinter, &QAction::triggered, this, &CardAids::printRecord);
    QAction *toFile = record->addAction(QStringLiteral("Do pliku"));
    toFile->setObjectName(QStringLiteral("Do_pliku"));
    connect(toFile, &QAction::triggered, this, &CardAids::saveRecordFile);

    QMenu *documents = documents_;
    // Each companion item only records which companion it stands for. Whether the program may
    // start is decided when the item is triggered, in startCompanion.
    const auto item = [this](QMenu *menu, const QString &caption, const QString &name, Companion companion) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [this, companion] { startCompanion(companion); });
    };
    item(documents, QStringLiteral("Komentarze"), QStringLiteral("Komentarze"), Companion::Comments);
    item(documents, QStringLiteral("Rejestr dokumentów"), QStringLiteral("Rejestr_dokumentow"), Companion::Documents);
    QMenu *tasks = documents->addMenu(QStringLiteral("Kalendarz zadań"));
    tasks->setObjectName(QStringLiteral("Kalendarz_zadan"));
    item(tasks, QStringLiteral("Rejestr zadań"), QStringLiteral("Rejestr_zadan"), Companion::Tasks);
    item(tasks, QStringLiteral("Czytnik zadań"), QStringLiteral("Czytnik_zadan"), Companion::TaskReader);
}

void CardAids::putToday()
{
    // Only the date edit changes here; the session's record buffer is not touched.
    card_.edit(contact::data)->setText(qs(window_.session().today()));
}

void CardAids::openVoivodeships(int asker)
{
    voivodeships_->open(asker);
}

void CardAids::copySeat()
{
    CardForm *card = &card_;
    // The method works on a copy read from the edits. copySeatToCorrespondence changes that copy,
    // and only the three correspondence fields are written back, so every other edit keeps its
    // text and cursor.
    ContactCard texts = card->read();
    copySeatToCorrespondence(texts);
    for (const Field *field : {&miejscowosck, &adresk, &wojewodztwok})
        card->edit(*field)->setText(qs(texts.text(*field)));
}

void CardAids::sendMail(const Field &address)
{
    // When mailCommand gives no command, nothing is started and no notice is shown.
    if (const auto command = mailCommand(us(card_.edit(address)->text())))
        start(*command);
}

void CardAids::openEnvelope(EnvelopeSection section)
{
    MainSession &session = window_.session();
    CompanyData company;
    // The company file is read again at each opening, so a sender changed since the program
    // started is used. If the read fails, the envelope window does not open.
    if (!session.guarded([&] { company = readCompanyData(session.dataDirectory().path); }))
        return;
    // The envelope window is created at the first opening and reused afterwards; envelopeWindow()
    // stays null until then.
    if (!envelope_)
        envelope_ = new EnvelopeWindow(session, &window_);
    envelope_->open(envelopeSender(company), envelopeLines(card_.read(), section));
}

void CardAids::printRecord()
{
    MainSession &session = window_.session();
    // The card is read from the edits, so the printout includes unsaved changes.
    const ContactCard card = card_.read();
    auto canvas = session.dialogs().beginPrint("Wydruk rekordu");
    // When beginPrint gives no canvas, nothing is printed and nothing is reported.
    if (!canvas)
        return;
    session.guarded([&] { contact::printRecord(*canvas, session.fonts(), printFontPath(), card, &session.dialogs()); });
}

void CardAids::saveRecordFile()
{
    MainSession &session = window_.session();
    const ContactCard card = card_.read();
    const std::string documents = session.dataPath("DOKUMENTY");
    const auto path = session.dialogs().saveFile({"Wydruk aktualnego rekordu do pliku", "Pliki tekstowe|*.txt", "txt",
                                                   folderExists(documents) ? documents : session.dataDirectory().path});
    if (!path)
        return;
    // The text comes from the card copy taken before the dialog and is written through
    // writeFileAtomically inside guarded.
    session.guarded([&] { writeFileAtomically(*path, recordTextFile(card)); });
}

void CardAids::startCompanion(Companion companion)
{
    MainSession &session = window_.session();
    // The refusal check weighs the card's own identifier against the session's opened identifier
    // and adding state, together with the session buffer.
    const CardState state{card_.identifier(), session.openedIdentifier(), session.adding()};
    if (const auto refusal = companionRefusal(companion, session.buffer(), state)) {
        session.dialogs().inform(*refusal, "Informacja");
        return;
    }
    // The command is built from the session's record buffer rather than the card's edits, with the
    // extension that belongs to this program's variant.
    start(companionCommand(companion, session.buffer(), contact::variant(session.program()).companionExtension));
}

void CardAids::start(const Command &command)
{
    // When the launcher cannot start the program, the user gets a notice naming the missing
    // program, and nothing else happens.
    if (!window_.launcher().start(command.program, command.arguments))
        window_.session().dialogs().inform(missingProgramNotice(command.program), "Informacja");
}

} // namespace office
