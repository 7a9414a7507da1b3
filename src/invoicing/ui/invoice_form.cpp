/*
 * A widget that shows and edits one `InvoiceCard`. `edits_` holds one line edit per card text,
 * indexed like `kCardFields`; the payment form and the rate reuse the combo box's line edit and
 * the currency panel's rate edit. `read` and `write` move a card to and from the widgets, the item
 * panel and the currency panel. `showRecord`, `clearFields` and `beginNewRecord` extend
 * `HolderCard`'s versions by clearing the VAT table and setting the heading. The build functions
 * lay out the head, buyer, terms, totals and the button row.
 */
#include "invoicing/ui/invoice_form.h"

#include "common/files.h"
#include "invoicing/document_types.h"
#include "invoicing/ui/currency_panel.h"
#include "invoicing/ui/date_aids.h"
#include "invoicing/ui/item_panel.h"
#include "platform/qt_text.h"
#include "platform/widget_kit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace office {

using namespace invoice;

// Base classes are built before members, so `HolderCard` reads `environment.sources` before
// `environment_` moves the environment away.
InvoiceForm::InvoiceForm(Environment environment, ItemPanel *items, CurrencyPanel *currency, QWidget *parent)
    : QWidget(parent), HolderCard(environment.sources), environment_(std::move(environment)), itemPanel_(items),
      currency_(currency)
{
    setObjectName(QStringLiteral("karta_dokumentu"));
    // The date aids must exist before `buildHead` and `buildTerms` register their date buttons
    // with them.
    dateAids_ = new DateAids(this, environment_.startDate);
    paymentForm_ = new QComboBox(this);
    paymentForm_->setObjectName(QStringLiteral("sposobzaplaty"));
    paymentForm_->setEditable(true);
    paymentForm_->setInsertPolicy(QComboBox::NoInsert);
    // Entry i of `edits_` belongs to `kCardFields[i]`. Fields are matched by offset, and the
    // matched fields share widgets that the combo box and the currency panel own. Every edit is
    // limited to the field's capacity.
    for (std::size_t i = 0; i < kCardTextCount; ++i) {
        const Field &field = kCardFields[i];
        QLineEdit *edit = nullptr;
        if (field.offset == sposobzaplaty.offset)
            edit = paymentForm_->lineEdit();
        else if (field.offset == przelicznik.offset)
            edit = currency_->rateEdit();
        else {
            edit = new QLineEdit(this);
            edit->setObjectName(QString::fromLatin1(field.name));
        }
        edit->setMaxLength(int(field.capacity));
        edits_[i] = edit;
    }
    // The identifier is handed out at the first save; the card does not show it.
    edit(id)->setReadOnly(true);
    edit(id)->hide();
    // The totals are read-only because `closeItems` fills them from the grid.
    for (const Field &total : {netto, vat, brutto}) {
        edit(total)->setReadOnly(true);
        edit(total)->setAlignment(Qt::AlignRight);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(buildHead());
    layout->addWidget(buildBuyer());
    layout->addWidget(buildTerms());
    layout->addWidget(buildTotals());
    layout->addStretch();

    // The row holds five buttons, a stretch and "Koniec". `addButton` depends on the stretch and
    // "Koniec" being the last two entries.
    buttons_ = new QWidget(this);
    auto *buttonRow = new QHBoxLayout(buttons_);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    items_ = new QPushButton(QStringLiteral("Przygotuj dokument"), buttons_);
    items_->setObjectName(QStringLiteral("Przygotuj"));
    new_ = new QPushButton(QStringLiteral("Nowy dokument"), buttons_);
    new_->setObjectName(QStringLiteral("Nowy"));
    delete_ = new QPushButton(QStringLiteral("Usuń dokument"), buttons_);
    delete_->setObjectName(QStringLiteral("Usun"));
    save_ = new QPushButton(QStringLiteral("Zapisz dokument"), buttons_);
    save_->setObjectName(QStringLiteral("Zapisz"));
    print_ = new QPushButton(QStringLiteral("Drukuj dokument"), buttons_);
    print_->setObjectName(QStringLiteral("BitBtn7"));
    end_ = new QPushButton(QStringLiteral("Koniec"), buttons_);
    end_->setObjectName(QStringLiteral("Koniec"));
    for (QPushButton *b : {items_, new_, delete_, save_, print_})
        buttonRow->addWidget(b);
    buttonRow->addStretch();
    buttonRow->addWidget(end_);
    layout->addWidget(buttons_);
}

QPushButton *InvoiceForm::dateButton(const QString &name)
{
    auto *button = new QPushButton(QStringLiteral("?"), this);
    button->setObjectName(name);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("??")) + 16);
    button->setToolTip(QStringLiteral("Wstaw datę"));
    return button;
}

QWidget *InvoiceForm::buildHead()
{
    auto *head = new QWidget(this);
    auto *grid = new QGridLayout(head);
    grid->setContentsMargins(0, 0, 0, 0);

    auto *title = new QHBoxLayout;
    heading1_ = new QLabel(head);
    heading1_->setObjectName(QStringLiteral("Label1"));
    heading2_ = new QLabel(head);
    heading2_->setObjectName(QStringLiteral("Label28"));
    // Both headings are 6 points larger than the default; only the first is bold.
    for (QLabel *l : {heading1_, heading2_}) {
        QFont font = l->font();
        font.setPointSize(font.pointSize() + 6);
        font.setBold(l == heading1_);
        l->setFont(font);
    }
    indicator_ = new QLabel(head);
    indicator_->setObjectName(QStringLiteral("Panel15"));
    indicator_->setToolTip(QStringLiteral("Wskaźnik faktur krajowych lub unijnych"));
    indicator_->setFrameShape(QFrame::Panel);
    indicator_->setFrameShadow(QFrame::Sunken);
    indicator_->setAlignment(Qt::AlignCenter);
    indicator_->setFixedSize(36, 24);
    picture_ = new QLabel(head);
    picture_->setObjectName(QStringLiteral("Image1"));
    picture_->setFixedSize(36, 36);
    picture_->setScaledContents(true);
    title->addWidget(heading1_);
    title->addWidget(heading2_);
    title->addStretch();
    title->addWidget(indicator_);
    title->addWidget(picture_);
    // The title row spans all seven columns of the number and date row below it.
    grid->addLayout(title, 0, 0, 1, 7);

    auto *slash = new QLabel(QStringLiteral("/"), head);
    auto *dataToday = dateButton(QStringLiteral("data_dzis"));
    grid->addWidget(namedBuddyLabel(QStringLiteral("&Numer"), edit(numer), head), 1, 0);
    grid->addWidget(edit(numer), 1, 1);
    grid->addWidget(slash, 1, 2);
    grid->addWidget(edit(rozszerzenie), 1, 3);
    grid->addWidget(namedBuddyLabel(QStringLiteral("&Data wystawienia"), edit(invoice::data), head), 1, 4);
    grid->addWidget(edit(invoice::data), 1, 5);
    grid->addWidget(dataToday, 1, 6);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);
    edit(rozszerzenie)->setAccessibleName(QStringLiteral("Rozszerzenie numeru"));
    dateAids_->addStartDateButton(dataToday, edit(invoice::data));
    return head;
}

QWidget *InvoiceForm::buildBuyer()
{
    auto *box = new QGroupBox(QStringLiteral("Nabywca"), this);
    auto *grid = new QGridLayout(box);
    // The grid is kept so `addBuyerButton` can place a button under the "Nazwa" label later.
    buyerGrid_ = grid;
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    grid->addWidget(namedBuddyLabel(QStringLiteral("N&azwa"), edit(nazwa1), box), 0, 0);
    int row = 0;
    // The five name and information lines take rows 0 to 4 across columns 1 to 3, so NIP and Konto
    // land in row 5.
    for (const Field &line : {nazwa1, nazwa2, nazwa3, info1, info2})
        grid->addWidget(edit(line), row++, 1, 1, 3);
    edit(nazwa2)->setAccessibleName(QStringLiteral("Nazwa, druga linia"));
    edit(nazwa3)->setAccessibleName(QStringLiteral("Nazwa, trzecia linia"));
    edit(info1)->setAccessibleName(QStringLiteral("Dodatkowa informacja o nabywcy"));
    edit(info2)->setAccessibleName(QStringLiteral("Dodatkowa informacja o nabywcy, druga linia"));
    grid->addWidget(namedBuddyLabel(QStringLiteral("NI&P"), edit(nip), box), row, 0);
    grid->addWidget(edit(nip), row, 1);
    grid->addWidget(namedBuddyLabel(QStringLiteral("&Konto"), edit(konto), box), row, 2);
    grid->addWidget(edit(konto), row, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 2);
    return box;
}

QWidget *InvoiceForm::buildTerms()
{
    auto *box = new QGroupBox(QStringLiteral("Warunki"), this);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(10);
    auto *saleDate = dateButton(QStringLiteral("datauslugi_kalendarz"));
    auto *termDate = dateButton(QStringLiteral("terminzaplaty_kalendarz"));
    auto *paidDate = dateButton(QStringLiteral("datazaplacenia_kalendarz"));
    grid->addWidget(namedBuddyLabel(QStringLiteral("&Miejscowość"), edit(miejscowosc), box), 0, 0);
    grid->addWidget(edit(miejscowosc), 0, 1, 1, 2);
    grid->addWidget(namedBuddyLabel(QStringLiteral("Data &sprzedaży"), edit(datauslugi), box), 0, 3);
    grid->addWidget(edit(datauslugi), 0, 4);
    grid->addWidget(saleDate, 0, 5);
    grid->addWidget(namedBuddyLabel(QStringLiteral("&Forma zapłaty"), paymentForm_, box), 1, 0);
    grid->addWidget(paymentForm_, 1, 1, 1, 2);
    grid->addWidget(namedBuddyLabel(QStringLiteral("&Termin płatności"), edit(terminzaplaty), box), 1, 3);
    grid->addWidget(edit(terminzaplaty), 1, 4);
    grid->addWidget(termDate, 1, 5);
    grid->addWidget(namedBuddyLabel(QStringLiteral("&Wystawił"), edit(wystawca), box), 2, 0);
    grid->addWidget(edit(wystawca), 2, 1, 1, 2);
    grid->addWidget(namedBuddyLabel(QStringLiteral("&Odebrał"), edit(odbiorca), box), 2, 3);
    grid->addWidget(edit(odbiorca), 2, 4, 1, 2);

    // "nie uregulowana" is the default. `read` stores `paid` only from `pl2_`.
    pl1_ = new QRadioButton(QStringLiteral("nie uregulowana"), box);
    pl1_->setObjectName(QStringLiteral("pl1"));
    pl2_ = new QRadioButton(QStringLiteral("uregulowana"), box);
    pl2_->setObjectName(QStringLiteral("pl2"));
    auto *paymentGroup = new QButtonGroup(box);
    paymentGroup->addButton(pl1_);
    paymentGroup->addButton(pl2_);
    pl1_->setChecked(true);
    auto *payment = new QHBoxLayout;
    payment->addWidget(pl1_);
    payment->addWidget(pl2_);
    payment->addStretch();
    grid->addLayout(payment, 3, 0, 1, 3);
    grid->addWidget(namedBuddyLabel(QStringLiteral("Data &zapłaty"), edit(datazaplacenia), box), 3, 3);
    grid->addWidget(edit(datazaplacenia), 3, 4);
    grid->addWidget(paidDate, 3, 5);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);

    dateAids_->addCalendarButton(saleDate, edit(datauslugi));
    dateAids_->addCalendarButton(termDate, edit(terminzaplaty));
    dateAids_->addCalendarButton(paidDate, edit(datazaplacenia));
    return box;
}

QWidget *InvoiceForm::buildTotals()
{
    auto *panel = new QWidget(this);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    auto *totals = new QHBoxLayout;
    const Field fields[] = {netto, vat, brutto};
    const char *const captions[] = {"Netto", "Vat", "Brutto"};
    // Each total gets a currency label named "waluta_" plus the field name. Its "PLN" text is
    // replaced by `refreshDocument`.
    for (int i = 0; i < 3; ++i) {
        totals->addWidget(namedBuddyLabel(QString::fromUtf8(captions[i]), edit(fields[i]), panel));
        totals->addWidget(edit(fields[i]), 1);
        currencyLabels_[std::size_t(i)] = new QLabel(QStringLiteral("PLN"), panel);
        currencyLabels_[std::size_t(i)]->setObjectName(QStringLiteral("waluta_") + QString::fromLatin1(fields[i].name));
        totals->addWidget(currencyLabels_[std::size_t(i)]);
    }
    column->addLayout(totals);

    auto *wordsRow = new QHBoxLayout;
    words_ = new QLineEdit(panel);
    words_->setObjectName(QStringLiteral("zapis"));
    wordsToggle_ = new QPushButton(QStringLiteral("A"), panel);
    wordsToggle_->setObjectName(QStringLiteral("zapis_automat"));
    wordsToggle_->setCheckable(true);
    wordsToggle_->setChecked(true);
    wordsToggle_->setToolTip(QStringLiteral("Włącz/ wyłącz automatyczny zapis słowny kwoty"));
    wordsToggle_->setFixedWidth(wordsToggle_->fontMetrics().horizontalAdvance(QStringLiteral("AA")) + 16);
    wordsState_ = new QLabel(panel);
    wordsState_->setObjectName(QStringLiteral("Label78"));
    wordsRow->addWidget(namedBuddyLabel(QStringLiteral("S&łownie"), words_, panel));
    wordsRow->addWidget(words_, 1);
    wordsRow->addWidget(wordsToggle_);
    wordsRow->addWidget(wordsState_);
    column->addLayout(wordsRow);
    // The toggle is connected before `setAutomaticWords(true)` is called, so the read-only state
    // and the label start out consistent.
    connect(wordsToggle_, &QPushButton::toggled, this, &InvoiceForm::setAutomaticWords);
    setAutomaticWords(true);

    auto *lower = new QGridLayout;
    lower->setVerticalSpacing(2);
    lower->addWidget(namedBuddyLabel(QStringLiteral("Dotyczy korygowanego dokumentu &nr....."), edit(nrkorekty), panel), 0, 0);
    lower->addWidget(edit(nrkorekty), 0, 1);
    lower->addWidget(namedBuddyLabel(QStringLiteral("St&opka"), edit(stopka1), panel), 1, 0);
    lower->addWidget(edit(stopka1), 1, 1);
    lower->addWidget(edit(stopka2), 2, 1);
    saveFooters_ = new QPushButton(QStringLiteral("Zapisz wzór"), panel);
    saveFooters_->setObjectName(QStringLiteral("zapis_stopek"));
    saveFooters_->setToolTip(QStringLiteral("Zapis wzoru stopek"));
    saveFooters_->setAccessibleName(QStringLiteral("Zapis wzoru stopek"));
    loadFooters_ = new QPushButton(QStringLiteral("Wczytaj wzór"), panel);
    loadFooters_->setObjectName(QStringLiteral("odczyt_stopek"));
    loadFooters_->setToolTip(QStringLiteral("Odczyt przygotowanych stopek"));
    loadFooters_->setAccessibleName(QStringLiteral("Odczyt przygotowanych stopek"));
    lower->addWidget(saveFooters_, 1, 2);
    lower->addWidget(loadFooters_, 2, 2);
    edit(stopka2)->setAccessibleName(QStringLiteral("Stopka, druga linia"));
    lower->setColumnStretch(1, 1);
    column->addLayout(lower);
    return panel;
}

void InvoiceForm::addBuyerButton(QPushButton *button)
{
    // The button goes in column 0, spanning rows 1 and 2 under the "Nazwa" label.
    buyerGrid_->addWidget(button, 1, 0, 2, 1, Qt::AlignTop);
}

void InvoiceForm::addButton(QPushButton *button)
{
    // The button is inserted before the stretch and "Koniec". With the starting 7 entries it goes
    // to position 5, and later buttons follow earlier ones.
    auto *row = static_cast<QHBoxLayout *>(buttons_->layout());
    button->setParent(buttons_);
    row->insertWidget(row->count() - 2, button);
}

QLineEdit *InvoiceForm::edit(const Field &field) const
{
    // `cardIndex` maps the field to its position in `edits_`.
    return edits_[cardIndex(field)];
}

void InvoiceForm::setAutomaticWords(bool on)
{
    automaticWords_ = on;
    // `setChecked` emits `toggled`, which calls this method again. The check stops that second
    // call from going further.
    if (wordsToggle_->isChecked() != on)
        wordsToggle_->setChecked(on);
    words_->setReadOnly(on);
    wordsState_->setText(on ? QStringLiteral("Automat włączony") : QStringLiteral("Automat wyłączony"));
}

void InvoiceForm::showHeading(int type)
{
    const DocumentType &t = documentType(type);
    showHeading(QString::fromUtf8(t.heading1), QString::fromUtf8(t.heading2));
}

void InvoiceForm::showHeading(const QString &line1, const QString &line2)
{
    heading1_->setText(line1);
    heading2_->setText(line2);
}

void InvoiceForm::showNewDocumentHint(int type)
{
    const DocumentType &t = documentType(type);
    new_->setToolTip(QString::fromUtf8(t.hint1) + QLatin1Char('\n') + QString::fromUtf8(t.hint2));
}

void InvoiceForm::setPaymentForms(const std::vector<std::string> &forms)
{
    // The shown text is saved and restored, so refilling the list keeps what the field already
    // showed.
    const QString shown = paymentForm_->currentText();
    paymentForm_->clear();
    for (const std::string &form : forms)
        paymentForm_->addItem(qs(form));
    paymentForm_->setEditText(shown);
}

InvoiceCard InvoiceForm::read() const
{
    // Starting from the holder's card keeps everything not on the widgets, such as the type; the
    // widget values are then laid over it.
    InvoiceCard card = holder_.card;
    for (std::size_t i = 0; i < kCardTextCount; ++i)
        card.texts[i] = us(edits_[i]->text());
    card.paid = pl2_->isChecked();
    card.euro = currency_->euro();
    card.eu = itemPanel_->euTick()->isChecked();
    card.indicator = us(indicator_->text());
    card.items = itemPanel_->cells();
    return card;
}

void InvoiceForm::write(const InvoiceCard &card)
{
    for (std::size_t i = 0; i < kCardTextCount; ++i) {
        edits_[i]->setText(qs(card.texts[i]));
        // Cursor at 0 so a long text is read from its beginning.
        edits_[i]->setCursorPosition(0);
    }
    (card.paid ? pl2_ : pl1_)->setChecked(true);
    currency_->setEuro(card.euro);
    itemPanel_->euTick()->setChecked(card.eu);
    indicator_->setText(qs(card.indicator));
    itemPanel_->setCells(card.items);
}

void InvoiceForm::showRecord(const Record &buffer)
{
    // After the base shows the record, the VAT table is cleared and the heading follows the
    // record's type.
    HolderCard::showRecord(buffer);
    itemPanel_->clearVatTable();
    showHeading(holder_.card.type);
    // The picture is reloaded only when the record names an icon other than the one shown. With no
    // icon the previous picture stays.
    if (holder_.icon && *holder_.icon != pictureFile_)
        showPicture(*holder_.icon);
}

void InvoiceForm::clearFields()
{
    HolderCard::clearFields();
    itemPanel_->clearVatTable();
    dateAids_->hideCalendar();
}

bool InvoiceForm::beginNewRecord()
{
    // When the holder refuses a new record, nothing on the card changes.
    if (!taken([&] { return holder_.beginNewRecord(); }))
        return false;
    // The fresh card from the holder is written to the widgets, and the heading follows its type.
    write(holder_.card);
    itemPanel_->clearVatTable();
    showHeading(holder_.card.type);
    return true;
}

QLineEdit *InvoiceForm::identifierEdit() const
{
    return edit(id);
}

std::vector<RecordCard::Text> InvoiceForm::texts() const
{
    std::vector<Text> texts = HolderCard::texts();
    // The grid's cells as typed: a row not yet computed still holds what the
    // user typed, not what the file would keep of it. A cell holds more than
    // the register keeps of it (a name taken from a warehouse): saving says so.
    const QTableWidget *grid = itemPanel_->grid();
    // Adds `kRows` × `kStoredColumns` entries, each labelled with the column's header and the
    // 1-based row, so row index 2 gives "<header>, wiersz 3". Each entry has capacity
    // `kItemCapacity`.
    for (int r = 0; r < int(kRows); ++r)
        for (int c = 0; c < int(kStoredColumns); ++c)
            texts.push_back({us(grid->horizontalHeaderItem(c)->text()) + ", wiersz " + std::to_string(r + 1),
                             us(itemPanel_->cell(r, c)), kItemCapacity});
    return texts;
}

void InvoiceForm::showPicture(const std::string &file)
{
    // The picture folder is asked for at each call.
    const std::string path = joinPath(environment_.pictureFolder(), file);
    QPixmap pixmap;
    if (!fileExists(path) || !pixmap.load(qs(path))) {
        // A picture missing from the installation leaves the place empty: it says
        // nothing about the document, and a notice at every document would stop the work.
        picture_->clear();
        picture_->setToolTip(QStringLiteral("Brak obrazka ") + qs(path));
        // Clearing `pictureFile_` on failure means a later record with the same non-empty icon
        // tries to load it again.
        pictureFile_.clear();
        return;
    }
    picture_->setToolTip(QString());
    picture_->setPixmap(pixmap);
    // `pictureFile_` is set only after a successful load, so it always names the picture actually
    // shown.
    pictureFile_ = file;
}

} // namespace office
