#include "contacts/ui/card_form.h"

#include "common/files.h"
#include "common/io_error.h"
#include "common/dialogs.h"
#include "platform/qt_text.h"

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
    auto *label = new QLabel(caption, form->parentWidget());
    label->setObjectName(QStringLiteral("Label_") + edit->objectName());
    label->setBuddy(edit);
    form->addRow(label, edit);
}

QFormLayout *newForm(QWidget *parent)
{
    auto *form = new QFormLayout(parent);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setContentsMargins(6, 4, 6, 4);
    form->setVerticalSpacing(3);
    return form;
}

} // namespace

CardForm::CardForm(const Variant &variant, Dialogs &dialogs, std::function<std::string()> pictureFolder,
                   QWidget *parent)
    : QWidget(parent), dialogs_(dialogs), pictureFolder_(std::move(pictureFolder))
{
    setObjectName(QStringLiteral("karta_firmy"));
    for (std::size_t i = 0; i < kCardTextCount; ++i) {
        edits_[i] = new QLineEdit(this);
        edits_[i]->setObjectName(QString::fromLatin1(kCardFields[i].name));
        // No more than the field holds: nothing is cut silently when saved.
        edits_[i]->setMaxLength(int(kCardFields[i].capacity));
    }
    // The identifier is handed out by the counter, never typed.
    edit(id)->setReadOnly(true);
    edit(id)->setEnabled(!variant.idGreyed);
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
    picture_->setFixedSize(36, 36);
    picture_->setScaledContents(true);
    top->addWidget(heading);
    top->addStretch();
    top->addWidget(picture_);
    layout->addLayout(top);

    auto *head = new QGridLayout;
    head->setVerticalSpacing(3);
    const auto label = [this](const QString &caption, QLineEdit *buddy) {
        auto *l = new QLabel(caption, this);
        l->setObjectName(QStringLiteral("Label_") + buddy->objectName());
        l->setBuddy(buddy);
        return l;
    };
    head->addWidget(label(QStringLiteral("ID"), edit(id)), 0, 0);
    head->addWidget(edit(id), 0, 1);
    head->addWidget(label(QStringLiteral("Kod"), edit(numer)), 0, 2);
    head->addWidget(edit(numer), 0, 3);
    head->addWidget(label(QStringLiteral("Data"), edit(contact::data)), 0, 4);
    head->addWidget(edit(contact::data), 0, 5);
    head->addWidget(label(QStringLiteral("Nazwa"), edit(nazwa1)), 1, 0);
    head->addWidget(edit(nazwa1), 1, 1, 1, 6);
    head->addWidget(edit(nazwa2), 2, 1, 1, 6);
    umowa_ = new QCheckBox(QStringLiteral("umowa rozwiązana"), this);
    umowa_->setObjectName(QStringLiteral("umowa"));
    head->addWidget(umowa_, 3, 1, 1, 6);
    head->setColumnStretch(6, 1);
    layout->addLayout(head);

    auto *middle = new QHBoxLayout;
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
    for (std::size_t i = cardIndex(miejscowosc); i < kCardTextCount; ++i)
        order.push_back(edits_[i]);
    order.insert(order.end(), categories_.begin(), categories_.end());
    order.insert(order.end(), groups_.begin(), groups_.end());
    order.insert(order.end(), {add_, delete_, save_});
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

QWidget *CardForm::buildSections()
{
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollBox1"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget(scroll);
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 4, 0);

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
    const auto boxes = [&](const QString &title, const char *prefix, std::array<QCheckBox *, 20> &into) {
        auto *group = new QGroupBox(title, panel);
        auto *grid = new QGridLayout(group);
        grid->setContentsMargins(6, 4, 6, 4);
        grid->setVerticalSpacing(1);
        for (int i = 0; i < 20; ++i) {
            auto *box = new QCheckBox(group);
            box->setObjectName(QString::fromLatin1(prefix) + QString::number(i + 1));
            grid->addWidget(box, i % 10, i / 10);
            into[std::size_t(i)] = box;
        }
        column->addWidget(group);
    };
    boxes(QStringLiteral("Kategoria"), "k", categories_);
    boxes(QStringLiteral("Grupa"), "z", groups_);
    // Group 20 keeps its flag through every edit but is never shown.
    groups_[19]->setVisible(false);
    column->addStretch();
    return panel;
}

void CardForm::setCategoryNames(const CategoryNames &names)
{
    for (std::size_t i = 0; i < 20; ++i) {
        categories_[i]->setText(qs(names.categories[i]));
        groups_[i]->setText(qs(names.groups[i]));
    }
}

QLineEdit *CardForm::edit(const Field &field) const
{
    return edits_[cardIndex(field)];
}

ContactCard CardForm::read() const
{
    ContactCard card;
    for (std::size_t i = 0; i < kCardTextCount; ++i)
        card.texts[i] = us(edits_[i]->text());
    card.umowa = umowa_->isChecked();
    for (std::size_t i = 0; i < 20; ++i) {
        card.categories[i] = categories_[i]->isChecked();
        card.groups[i] = groups_[i]->isChecked();
    }
    return card;
}

void CardForm::write(const ContactCard &card)
{
    for (std::size_t i = 0; i < kCardTextCount; ++i) {
        edits_[i]->setText(qs(card.texts[i]));
        edits_[i]->setCursorPosition(0);
    }
    umowa_->setChecked(card.umowa);
    for (std::size_t i = 0; i < 20; ++i) {
        categories_[i]->setChecked(card.categories[i]);
        groups_[i]->setChecked(card.groups[i]);
    }
}

void CardForm::toBuffer(Record &buffer, bool newRecord)
{
    holder_.card = read();
    holder_.toBuffer(buffer, newRecord);
}

void CardForm::showRecord(const Record &buffer)
{
    holder_.card = read();
    const auto before = holder_.icon;
    holder_.showRecord(buffer);
    write(holder_.card);
    if (holder_.icon && holder_.icon != before)
        showPicture(*holder_.icon);
}

void CardForm::clearFields()
{
    holder_.card = read();
    holder_.clearFields();
    write(holder_.card);
}

std::string CardForm::identifier() const
{
    return us(edit(id)->text());
}

std::vector<RecordCard::Text> CardForm::texts() const
{
    contact::ContactCardHolder shown;
    shown.card = read();
    return shown.texts();
}

void CardForm::setIdentifier(const std::string &value)
{
    edit(id)->setText(qs(value));
}

void CardForm::showPicture(const std::string &file)
{
    const std::string path = joinPath(pictureFolder_(), file);
    QPixmap pixmap;
    if (!fileExists(path) || !pixmap.load(qs(path))) {
        // A picture missing from the installation leaves the place empty: it says
        // nothing about the record, and a notice at every record would stop the work.
        holder_.icon.reset();
        picture_->clear();
        picture_->setToolTip(QStringLiteral("Brak obrazka ") + qs(path));
        return;
    }
    picture_->setToolTip(QString());
    picture_->setPixmap(pixmap);
    pictureFile_ = file;
}

} // namespace office
