/*
 * Builds the contact card out of one line edit per card field, a contract check box, the category
 * and group boxes, a picture and the add, delete and save buttons, and converts between those
 * widgets and ContactCard. read and write go through edits_ in kCardFields order, so edits_[i]
 * always pairs with texts[i]. toBuffer and showRecord pass the record buffer work to HolderCard
 * and holder_. showRecord also swaps the picture when the record names a different icon file. The
 * constructor creates every edit before buildSections and buildBoxes place them, and those two
 * must run before the Tab order uses boxes_.
 */
#include "contacts/ui/card_form.h"

#include "common/files.h"
#include "common/io_error.h"
#include "common/dialogs.h"
#include "platform/qt_text.h"
#include "platform/widget_kit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace office {

using namespace contact;

namespace {

// Adds "caption  [edit]" to a form, the label being the edit's buddy.
void addRow(QFormLayout *form, const QString &caption, QLineEdit *edit)
{
    form->addRow(namedBuddyLabel(caption, edit, form->parentWidget()), edit);
}

QFormLayout *newForm(QWidget *parent)
{
    auto *form = new QFormLayout(parent);
    // Fields widen with the form, while the small margins and spacing keep the long sections
    // compact.
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setContentsMargins(6, 4, 6, 4);
    form->setVerticalSpacing(3);
    return form;
}

} // namespace

// pictureFolder is called at each picture load, so the folder is looked up at that moment rather
// than fixed when the card is built.
CardForm::CardForm(const Variant &variant, Dialogs &dialogs, std::function<std::string()> pictureFolder,
                   QWidget *parent)
    : QWidget(parent), dialogs_(dialogs), pictureFolder_(std::move(pictureFolder))
{
    setObjectName(QStringLiteral("karta_firmy"));
    for (std::size_t i = 0; i < kCardTextCount; ++i) {
        edits_[i] = new QLineEdit(this);
        // Each edit's object name is its field's name, so an edit can be found by the field it
        // holds.
        edits_[i]->setObjectName(QString::fromLatin1(kCardFields[i].name));
        // No more than the field holds: nothing is cut silently when saved.
        edits_[i]->setMaxLength(int(kCardFields[i].capacity));
    }
    // The identifier is handed out by the counter, never typed.
    edit(id)->setReadOnly(true);
    // The identifier edit is read-only in every variant; the variant only decides whether it is
    // also greyed out.
    edit(id)->setEnabled(!variant.idGreyed);
    // The modification date can be typed only in variants that allow it.
    edit(datamodyfikacji)->setEnabled(variant.modificationDateEditable);
    edit(id)->setMaximumWidth(110);
    edit(contact::data)->setMaximumWidth(110);
    edit(numer)->setMaximumWidth(200);
    edit(nazwa2)->setAccessibleName(QStringLiteral("Nazwa, druga linia"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *top = new QHBoxLayout;
    auto *heading = new QLabel(qs(variant.heading), this);
    heading->setObjectName(QStringLiteral("naglowek"));
    QFont font = heading->font();
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    heading->setFont(font);
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("Image1"));
    // The picture has a fixed 36 by 36 place, and setScaledContents stretches any picture to fit
    // it.
    picture_->setFixedSize(36, 36);
    picture_->setScaledContents(true);
    top->addWidget(heading);
    top->addStretch();
    top->addWidget(picture_);
    layout->addLayout(top);

    auto *head = new QGridLayout;
    head->setVerticalSpacing(3);
    const auto label = [this](const QString &caption, QLineEdit *buddy) {
        return namedBuddyLabel(caption, buddy, this);
    };
    head->addWidget(label(QStringLiteral("ID"), edit(id)), 0, 0);
    head->addWidget(edit(id), 0, 1);
    head->addWidget(label(QStringLiteral("Kod"), edit(numer)), 0, 2);
    head->addWidget(edit(numer), 0, 3);
    head->addWidget(label(QStringLiteral("Data"), edit(contact::data)), 0, 4);
    head->addWidget(edit(contact::data), 0, 5);
    head->addWidget(label(QStringLiteral("Nazwa"), edit(nazwa1)), 1, 0);
    // Both name lines span columns 1 to 6, under the whole top row. Column 6 takes the spare width
    // through setColumnStretch below.
    head->addWidget(edit(nazwa1), 1, 1, 1, 6);
    head->addWidget(edit(nazwa2), 2, 1, 1, 6);
    umowa_ = new QCheckBox(QStringLiteral("umowa rozwiązana"), this);
    umowa_->setObjectName(QStringLiteral("umowa"));
    head->addWidget(umowa_, 3, 1, 1, 6);
    head->setColumnStretch(6, 1);
    layout->addLayout(head);

    auto *middle = new QHBoxLayout;
    // The sections and the boxes share the width in the ratio 3 to 2.
    middle->addWidget(buildSections(), 3);
    middle->addWidget(buildBoxes(), 2);
    layout->addLayout(middle, 1);

    auto *buttons = new QHBoxLayout;
    add_ = new QPushButton(QStringLiteral("Dodaj wpis"), this);
    add_->setObjectName(QStringLiteral("Dodaj"));
    delete_ = new QPushButton(QStringLiteral("Usuń wpis"), this);
    delete_->setObjectName(QStringLiteral("Usun"));
    save_ = new QPushButton(QStringLiteral("Zapisz dane"), this);
    save_->setObjectName(QStringLiteral("Zapisz"));
    buttons->addWidget(add_);
    buttons->addWidget(delete_);
    buttons->addStretch();
    buttons->addWidget(save_);
    layout->addLayout(buttons);

    // Tab goes as the eye reads the card: the names, the contract box under them,
    // the sections, the category and group boxes, the buttons.
    std::vector<QWidget *> order;
    for (const Field &field : {id, numer, contact::data, nazwa1, nazwa2})
        order.push_back(edit(field));
    order.push_back(umowa_);
    // This loop relies on kCardFields listing, from miejscowosc onward, the fields in the order
    // Tab should visit them.
    for (std::size_t i = cardIndex(miejscowosc); i < kCardTextCount; ++i)
        order.push_back(edits_[i]);
    // boxes_ already exists here because buildBoxes ran above, while the middle row was being
    // built.
    order.insert(order.end(), boxes_->categories().begin(), boxes_->categories().end());
    order.insert(order.end(), boxes_->groups().begin(), boxes_->groups().end());
    order.insert(order.end(), {add_, delete_, save_});
    // Each widget is chained after the one before it, which makes the whole card a single Tab
    // sequence.
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

QWidget *CardForm::buildSections()
{
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollBox1"));
    // The sections scroll when the window is too short for all of them. setWidgetResizable lets
    // the inner column follow the scroll area's width.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget(scroll);
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 4, 0);

    auto *cash = new QHBoxLayout;
    receipt_ = new QPushButton(QStringLiteral("Kp"), inner);
    receipt_->setObjectName(QStringLiteral("SpeedButton24"));
    receipt_->setToolTip(QStringLiteral("Dowód wpłaty KP od tej firmy"));
    payment_ = new QPushButton(QStringLiteral("Kw"), inner);
    payment_->setObjectName(QStringLiteral("SpeedButton25"));
    payment_->setToolTip(QStringLiteral("Dowód wypłaty KW dla tej firmy"));
    cash->addWidget(receipt_);
    cash->addWidget(payment_);
    cash->addStretch();
    column->addLayout(cash);

    // Each section is a titled group box with its own form, and addRow makes each caption the
    // buddy of its edit. CardAids::placeUnder relies on this form when it climbs from an edit to
    // its section.
    const auto section = [&](const QString &title, std::initializer_list<std::pair<const char *, Field>> rows) {
        auto *box = new QGroupBox(title, inner);
        auto *form = newForm(box);
        for (const auto &[caption, field] : rows)
            addRow(form, QString::fromUtf8(caption), edit(field));
        column->addWidget(box);
    };
    section(QStringLiteral("Siedziba firmy"), {{"Miejscowość", miejscowosc},
                                               {"Adres", adres},
                                               {"Województwo", wojewodztwo},
                                               {"Telefon", telefon},
                                               {"E-mail", mail}});
    section(QStringLiteral("Dane do korespondencji"),
            {{"Miejscowość", miejscowosck}, {"Adres", adresk}, {"Województwo", wojewodztwok}});
    section(QStringLiteral("Osoba odpowiedzialna za kontakt"), {{"Personalia", personaliao},
                                                                {"Miejscowość", miejscowosco},
                                                                {"Adres", adreso},
                                                                {"Województwo", wojewodztwoo},
                                                                {"Telefon", telefono},
                                                                {"E-mail", mailo}});
    section(QStringLiteral("Bank i konto"), {{"Bank", bank}, {"Konto", konto}});
    section(QStringLiteral("Dokumenty"), {{"NIP", nip}, {"PESEL", pesel}, {"REGON", regon}});
    // The modification date gets a form of its own, with no box, added to the column below the
    // group boxes.
    auto *last = newForm(nullptr);
    column->addLayout(last);
    addRow(last, QStringLiteral("Data ostatniej modyfikacji"), edit(datamodyfikacji));
    column->addStretch();
    scroll->setWidget(inner);
    return scroll;
}

QWidget *CardForm::buildBoxes()
{
    auto *panel = new QWidget(this);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    boxes_ = std::make_unique<CategoryBoxes>(column, panel, BoxGrid{10, QMargins(6, 4, 6, 4), 1});
    column->addStretch();
    return panel;
}

void CardForm::setCategoryNames(const CategoryNames &names)
{
    // The names go straight to the boxes; the card keeps no copy of them.
    boxes_->setNames(names);
}

QLineEdit *CardForm::edit(const Field &field) const
{
    // cardIndex gives the field's slot in edits_, which follows the order of kCardFields.
    return edits_[cardIndex(field)];
}

ContactCard CardForm::read() const
{
    ContactCard card;
    // Every edit is read, including the read-only identifier and the modification date.
    for (std::size_t i = 0; i < kCardTextCount; ++i)
        card.texts[i] = us(edits_[i]->text());
    card.umowa = umowa_->isChecked();
    // boxes_ fills the card's categories and groups directly.
    boxes_->read(card.categories, card.groups);
    return card;
}

void CardForm::write(const ContactCard &card)
{
    for (std::size_t i = 0; i < kCardTextCount; ++i) {
        edits_[i]->setText(qs(card.texts[i]));
        // The cursor goes back to the start so long values show their beginning rather than their
        // end.
        edits_[i]->setCursorPosition(0);
    }
    umowa_->setChecked(card.umowa);
    boxes_->write(card.categories, card.groups);
}

void CardForm::toBuffer(Record &buffer, bool newRecord)
{
    // Going into the buffer leaves the contact card as it is: the edits keep
    // their cursors.
    taken([&] { holder_.toBuffer(buffer, newRecord); });
}

void CardForm::showRecord(const Record &buffer)
{
    // The icon is compared before and after the record is shown, so the picture is reloaded only
    // when the record names a different file. A record with no icon leaves the previous picture on
    // screen.
    const auto before = holder_.icon;
    HolderCard::showRecord(buffer);
    if (holder_.icon && holder_.icon != before)
        showPicture(*holder_.icon);
}

QLineEdit *CardForm::identifierEdit() const
{
    return edit(id);
}

void CardForm::showPicture(const std::string &file)
{
    // The folder is fetched now and joined with the file name taken from the record.
    const std::string path = joinPath(pictureFolder_(), file);
    QPixmap pixmap;
    // A file that is missing and a file QPixmap cannot load both empty the picture.
    if (!fileExists(path) || !pixmap.load(qs(path))) {
        // A picture missing from the installation leaves the place empty: it says
        // nothing about the record, and a notice at every record would stop the work.
        holder_.icon.reset();
        // Resetting the icon also means the next record naming the same file will try to load it
        // again, since before will then be empty.
        picture_->clear();
        // The tooltip names the path that was looked for.
        picture_->setToolTip(QStringLiteral("Brak obrazka ") + qs(path));
        return;
    }
    picture_->setToolTip(QString());
    picture_->setPixmap(pixmap);
    // pictureFile_ keeps the last file that was actually shown.
    pictureFile_ = file;
}

} // namespace office
