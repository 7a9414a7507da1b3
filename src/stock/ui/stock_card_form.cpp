/*
 * Builds and drives the stock card editor: one line edit per card text field, radio groups for
 * entry kind and price direction, category boxes, a movement box and a row of buttons. read and
 * write move data between these widgets and a StockCard. Calculations are lambdas over holder_
 * handed to edited. showRecord extends the base display with the item photo, a stock-level picture
 * and kind colouring. The data directory and warehouse number are fetched through callbacks each
 * time they are needed, so the form follows changes without being rebuilt.
 */
#include "stock/ui/stock_card_form.h"

#include "common/files.h"
#include "common/io_error.h"
#include "platform/amount_key_filter.h"
#include "platform/qt_text.h"
#include "platform/widget_kit.h"
#include "stock/stock_numbers.h"
#include "stock/stock_photo.h"
#include "stock/ui/movement_box.h"
#include "stock/ui/photo_picture.h"
#include "stock/stock_prices.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace office {

using namespace stock;

StockCardForm::StockCardForm(std::function<std::string()> dataDirectory, std::function<int()> warehouse,
                             QWidget *parent)
    : QWidget(parent), dataDirectory_(std::move(dataDirectory)), warehouse_(std::move(warehouse))
{
    setObjectName(QStringLiteral("karta_towaru"));
    // edits_ follows the order of kCardFields. Each edit takes its field's name as object name and
    // its capacity as the most characters it accepts.
    for (std::size_t i = 0; i < kCardTextCount; ++i) {
        edits_[i] = new QLineEdit(this);
        edits_[i]->setObjectName(QString::fromLatin1(kCardFields[i].name));
        edits_[i]->setMaxLength(int(kCardFields[i].capacity));
    }
    // The identifier is handed out by the counter: kept on the card, never shown.
    edit(id)->setVisible(false);
    // Quantity and value on stock are shown but not typed into.
    edit(stanilosciowy)->setReadOnly(true);
    edit(stanwartosciowy)->setReadOnly(true);
    // Prices, purchase margin and stock amounts take unsigned amounts only. The three sales
    // margins, labelled "Marża/Rabat", also take a sign.
    for (const Field *f : {&cena, &cena_zakupu, &marza_zakupu, &netto1, &netto2, &netto3, &brutto1, &brutto2,
                           &brutto3, &stankrytyczny, &stanilosciowy, &stanwartosciowy})
        AmountKeyFilter::install(edit(*f), AmountKeys::Unsigned);
    for (const Field *f : {&marza1, &marza2, &marza3})
        AmountKeyFilter::install(edit(*f), AmountKeys::Signed);
    // The VAT may hold any text (an exemption mark), but a rate typed with a
    // comma would read as its whole part: the comma becomes a point.
    AmountKeyFilter::install(edit(vat), AmountKeys::AnyText);
    edit(stock::data)->setToolTip(QStringLiteral("Data ostatnich zmian w magazynie"));
    // Room for a number in its width, as the card writes it.
    const auto fitNumbers = [this](QLineEdit *e, int characters) {
        // Minimum width is the width of that many zeros plus 14 px for frame and padding. With 10
        // characters and a 7 px zero this gives 84 px.
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(characters, QLatin1Char('0'))) + 14);
    };
    for (const Field *f : {&cena, &vat, &netto1, &netto2, &netto3, &brutto1, &brutto2, &brutto3, &cena_zakupu,
                           &marza_zakupu, &marza1, &marza2, &marza3})
        fitNumbers(edit(*f), kPriceWidth);
    for (const Field *f : {&stankrytyczny, &stanilosciowy, &stanwartosciowy})
        fitNumbers(edit(*f), kStockWidth);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    auto *top = new QHBoxLayout;
    auto *heading = new QLabel(QStringLiteral("Karta magazynowa"), this);
    heading->setObjectName(QStringLiteral("naglowek"));
    QFont font = heading->font();
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    heading->setFont(font);
    warehouseName_ = new QLabel(this);
    warehouseName_->setObjectName(QStringLiteral("nazwa_magazynu"));
    QFont nameFont = warehouseName_->font();
    nameFont.setBold(true);
    warehouseName_->setFont(nameFont);
    warehousePicture_ = new QLabel(this);
    warehousePicture_->setObjectName(QStringLiteral("Image_magazyn"));
    // The warehouse icon is scaled into 36×36 whatever the size of the file.
    warehousePicture_->setFixedSize(36, 36);
    warehousePicture_->setScaledContents(true);
    top->addWidget(heading);
    top->addStretch();
    top->addWidget(warehouseName_);
    top->addWidget(warehousePicture_);
    layout->addLayout(top);

    auto *first = new QHBoxLayout;
    first->addWidget(buildItem(), 1);
    first->addWidget(buildKindAndPhoto());
    layout->addLayout(first);
    auto *middle = new QHBoxLayout;
    middle->addWidget(buildPrices(), 3);
    auto *right = new QVBoxLayout;
    right->addWidget(buildStock());
    movements_ = new MovementBox(this);
    // stockControls_ gathers every widget that showKind disables for services; the movement box
    // adds its own.
    stockControls_ << movements_->stockControls();
    right->addWidget(movements_);
    right->addStretch();
    middle->addLayout(right, 2);
    layout->addLayout(middle, 1);
    layout->addWidget(buildBoxes());

    buttonRow_ = new QWidget(this);
    auto *buttons = new QHBoxLayout(buttonRow_);
    buttons->setContentsMargins(0, 0, 0, 0);
    producer_ = namedButton(QStringLiteral("Producent/Dostawca"), QStringLiteral("Producent"), buttonRow_);
    add_ = namedButton(QStringLiteral("Dodaj towar"), QStringLiteral("Dodaj"), buttonRow_);
    delete_ = namedButton(QStringLiteral("Usuń towar"), QStringLiteral("Usun"), buttonRow_);
    save_ = namedButton(QStringLiteral("Zapisz dane"), QStringLiteral("Zapisz"), buttonRow_);
    buttons->addWidget(producer_);
    buttons->addStretch();
    buttons->addWidget(add_);
    buttons->addWidget(delete_);
    buttons->addWidget(save_);
    layout->addWidget(buttonRow_);
}

QWidget *StockCardForm::buildItem()
{
    auto *box = new QWidget(this);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(3);
    for (const Field *f : {&numer, &stock::data, &nazwa1, &nazwa2, &pkwiu})
        edit(*f)->setParent(box);
    today_ = namedButton(QStringLiteral("?"), QStringLiteral("dzis"), box, QStringLiteral("Wstaw dzisiejszą datę"));
    today_->setMaximumWidth(28);
    edit(numer)->setMaximumWidth(200);
    edit(stock::data)->setMaximumWidth(110);
    grid->addWidget(namedBuddyLabel(QStringLiteral("&Kod"), edit(numer)), 0, 0);
    grid->addWidget(edit(numer), 0, 1);
    grid->addWidget(namedBuddyLabel(QStringLiteral("&Data"), edit(stock::data)), 0, 2);
    grid->addWidget(edit(stock::data), 0, 3);
    grid->addWidget(today_, 0, 4);
    grid->addWidget(namedBuddyLabel(QStringLiteral("&Nazwa"), edit(nazwa1)), 1, 0);
    grid->addWidget(edit(nazwa1), 1, 1, 1, 4);
    grid->addWidget(namedBuddyLabel(QStringLiteral("&J.miary"), edit(nazwa2)), 2, 0);
    grid->addWidget(edit(nazwa2), 2, 1);
    grid->addWidget(namedBuddyLabel(QStringLiteral("Symbol PKWi&U"), edit(pkwiu)), 2, 2);
    grid->addWidget(edit(pkwiu), 2, 3, 1, 2);

    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // This is an assignment, and buildPrices appends to the list later. buildItem must therefore
    // run before buildPrices, as the constructor does.
    colouredEdits_ = {edit(numer), edit(stock::data), edit(nazwa1), edit(nazwa2), edit(pkwiu)};
    return box;
}

QWidget *StockCardForm::buildKindAndPhoto()
{
    auto *box = new QWidget(this);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto *kind = new QGroupBox(QStringLiteral("Kategoria wpisu"), box);
    auto *kindLayout = new QVBoxLayout(kind);
    ro1_ = new QRadioButton(QStringLiteral("towar"), kind);
    ro1_->setObjectName(QStringLiteral("ro1"));
    ro2_ = new QRadioButton(QStringLiteral("usługa"), kind);
    ro2_->setObjectName(QStringLiteral("ro2"));
    kindLayout->addWidget(ro1_);
    kindLayout->addWidget(ro2_);
    // With "towar" checked by default, read of a fresh card gives kGoods.
    ro1_->setChecked(true);
    row->addWidget(kind);

    auto *photoBox = new QGroupBox(QStringLiteral("Foto"), box);
    auto *photoLayout = new QHBoxLayout(photoBox);
    photo_ = new QLabel(photoBox);
    photo_->setObjectName(QStringLiteral("zdjecie"));
    photo_->setToolTip(QStringLiteral("Zdjęcie towaru"));
    photo_->setFixedSize(80, 60);
    photo_->setScaledContents(true);
    // The photo stays hidden until refreshPhoto finds a loadable picture.
    photo_->hide();
    attachPhoto_ = namedButton(QStringLiteral("+"), QStringLiteral("dolacz_zdjecie"), photoBox, QStringLiteral("Dołącz zdjęcie"));
    detachPhoto_ = namedButton(QStringLiteral("−"), QStringLiteral("odlacz_zdjecie"), photoBox, QStringLiteral("Odłącz zdjęcie"));
    for (QPushButton *b : {attachPhoto_, detachPhoto_})
        b->setMaximumWidth(28);
    auto *photoButtons = new QVBoxLayout;
    photoButtons->addWidget(attachPhoto_);
    photoButtons->addWidget(detachPhoto_);
    photoLayout->addLayout(photoButtons);
    photoLayout->addWidget(photo_);
    row->addWidget(photoBox);
    return box;
}

QWidget *StockCardForm::buildPrices()
{
    auto *box = new QGroupBox(QStringLiteral("Ceny"), this);
    auto *grid = new QGridLayout(box);
    grid->setVerticalSpacing(3);
    for (const Field *f : {&cena_zakupu, &marza_zakupu, &cena, &vat, &marza1, &marza2, &marza3, &netto1, &netto2,
                           &netto3, &brutto1, &brutto2, &brutto3}) {
        edit(*f)->setParent(box);
        edit(*f)->setAlignment(Qt::AlignRight);
    }
    purchase_ = namedButton(QStringLiteral("="), QStringLiteral("wylicz_cene"), box, QStringLiteral("Wylicz cenę towaru w magazynie"));
    purchase_->setMaximumWidth(28);
    // Column 4 of row 0 holds the "=" button, so the gross labels and edits below sit in columns 5
    // and 6.
    grid->addWidget(namedBuddyLabel(QStringLiteral("Cana &zakupu"), edit(cena_zakupu)), 0, 0);
    grid->addWidget(edit(cena_zakupu), 0, 1);
    grid->addWidget(namedBuddyLabel(QStringLiteral("Marża [%]"), edit(marza_zakupu)), 0, 2);
    grid->addWidget(edit(marza_zakupu), 0, 3);
    grid->addWidget(purchase_, 0, 4);
    grid->addWidget(namedBuddyLabel(QStringLiteral("&Cena w magazynie"), edit(cena)), 1, 0);
    grid->addWidget(edit(cena), 1, 1);
    grid->addWidget(namedBuddyLabel(QStringLiteral("&Vat"), edit(vat)), 1, 2);
    grid->addWidget(edit(vat), 1, 3);

    const Field *margins[] = {&marza1, &marza2, &marza3};
    const Field *nets[] = {&netto1, &netto2, &netto3};
    const Field *grosses[] = {&brutto1, &brutto2, &brutto3};
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        grid->addWidget(namedBuddyLabel(QStringLiteral("Marża/Rabat ") + n, edit(*margins[i])), 2 + i, 0);
        grid->addWidget(edit(*margins[i]), 2 + i, 1);
        grid->addWidget(namedBuddyLabel(QStringLiteral("Netto ") + n, edit(*nets[i])), 2 + i, 2);
        grid->addWidget(edit(*nets[i]), 2 + i, 3);
        grid->addWidget(namedBuddyLabel(QStringLiteral("Brutto ") + n, edit(*grosses[i])), 2 + i, 5);
        grid->addWidget(edit(*grosses[i]), 2 + i, 6);
    }

    auto *direction = new QGroupBox(QStringLiteral("Kierunek liczenia"), box);
    auto *directionLayout = new QGridLayout(direction);
    directionLayout->setVerticalSpacing(0);
    const char *captions[3] = {"od netto do brutto", "od brutto do netto", "wyłącz liczenie"};
    for (int i = 0; i < 3; ++i) {
        kie_[i] = new QRadioButton(QString::fromUtf8(captions[i]), direction);
        kie_[i]->setObjectName(QStringLiteral("kie%1").arg(i + 1));
        directionLayout->addWidget(kie_[i], i, 0);
    }
    // Net to gross is the default direction.
    kie_[0]->setChecked(true);
    simulate_ = namedButton(QStringLiteral("Symulacja obliczeń"), QStringLiteral("symulacja"), direction);
    directionLayout->setColumnStretch(1, 1);
    directionLayout->addWidget(simulate_, 1, 2);
    // The direction group spans all seven columns on row 5; row 6 stretches to absorb extra
    // height.
    grid->addWidget(direction, 5, 0, 1, 7);
    grid->setRowStretch(6, 1);
    for (int column : {1, 3, 6})
        grid->setColumnStretch(column, 1);
    colouredEdits_ << edit(cena_zakupu) << edit(marza_zakupu) << edit(cena) << edit(vat);
    return box;
}

QWidget *StockCardForm::buildStock()
{
    auto *box = new QGroupBox(QStringLiteral("Stan magazynu"), this);
    auto *grid = new QGridLayout(box);
    grid->setVerticalSpacing(3);
    for (const Field *f : {&stankrytyczny, &stanilosciowy, &stanwartosciowy}) {
        edit(*f)->setParent(box);
        edit(*f)->setAlignment(Qt::AlignRight);
    }
    stockPicture_ = new QLabel(box);
    stockPicture_->setObjectName(QStringLiteral("Image_stan"));
    stockPicture_->setFixedSize(24, 24);
    stockPicture_->setScaledContents(true);
    QLabel *critical = namedBuddyLabel(QStringLiteral("Stan &krytyczny"), edit(stankrytyczny));
    QLabel *quantity = namedBuddyLabel(QStringLiteral("Ilość"), edit(stanilosciowy));
    QLabel *value = namedBuddyLabel(QStringLiteral("Wartość netto"), edit(stanwartosciowy));
    grid->addWidget(critical, 0, 0);
    grid->addWidget(edit(stankrytyczny), 0, 1);
    grid->addWidget(stockPicture_, 0, 2);
    grid->addWidget(quantity, 1, 0);
    grid->addWidget(edit(stanilosciowy), 1, 1);
    grid->addWidget(value, 2, 0);
    grid->addWidget(edit(stanwartosciowy), 2, 1);
    // For services showKind disables these six widgets together with the movement box's controls.
    stockControls_ << critical << quantity << value << edit(stankrytyczny) << edit(stanilosciowy)
                   << edit(stanwartosciowy);
    return box;
}

QWidget *StockCardForm::buildBoxes()
{
    auto *panel = new QWidget(this);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    boxes_ = std::make_unique<CategoryBoxes>(row, panel, BoxGrid{5, QMargins(6, 2, 6, 2), 0});
    return panel;
}

void StockCardForm::setCategoryNames(const CategoryNames &names)
{
    boxes_->setNames(names);
}

void StockCardForm::showWarehouse(const std::string &name, int warehouse)
{
    warehouseName_->setText(qs(name));
    // The icon path is the data directory plus "OBRAZKI/<n>.ico", so warehouse 2 gives
    // OBRAZKI/2.ico. A missing file leaves the label empty.
    showPicture(warehousePicture_, joinPath(dataDirectory_(), "OBRAZKI/" + std::to_string(warehouse) + ".ico"));
}

QLineEdit *StockCardForm::edit(const Field &field) const
{
    // cardIndex gives the field's position, which is its index in edits_.
    return edits_[cardIndex(field)];
}

QRadioButton *StockCardForm::kindButton(unsigned char kind) const
{
    // Any kind other than kService shows as goods.
    return kind == kService ? ro2_ : ro1_;
}

QRadioButton *StockCardForm::directionButton(unsigned char direction) const
{
    // Values 1 to 3 pick buttons 0 to 2. Out-of-range values are clamped: 0 picks the first button
    // and 7 the third.
    return kie_[std::clamp<int>(direction, 1, 3) - 1];
}

StockCard StockCardForm::read() const
{
    StockCard card;
    for (std::size_t i = 0; i < kCardTextCount; ++i)
        card.texts[i] = us(edits_[i]->text());
    card.kind = ro2_->isChecked() ? kService : kGoods;
    // When neither of the last two direction buttons is checked, the card gets kNetToGross.
    card.direction = kie_[1]->isChecked() ? kGrossToNet : kie_[2]->isChecked() ? kNoComputation : kNetToGross;
    boxes_->read(card.categories, card.groups);
    return card;
}

void StockCardForm::write(const StockCard &card)
{
    for (std::size_t i = 0; i < kCardTextCount; ++i) {
        // Only edits whose text differs are rewritten. The cursor goes to the start so the
        // beginning of long text is visible.
        if (edits_[i]->text() != qs(card.texts[i])) {
            edits_[i]->setText(qs(card.texts[i]));
            edits_[i]->setCursorPosition(0);
        }
    }
    kindButton(card.kind)->setChecked(true);
    directionButton(card.direction)->setChecked(true);
    boxes_->write(card.categories, card.groups);
}

void StockCardForm::enableForDirection()
{
    // Net to gross leaves only the margins editable. Gross to net leaves only the gross prices
    // editable. With computation off, margins, nets and grosses are all editable.
    const bool margins = !kie_[1]->isChecked();
    const bool nets = kie_[2]->isChecked();
    const bool grosses = !kie_[0]->isChecked();
    for (const Field *f : {&marza1, &marza2, &marza3})
        edit(*f)->setEnabled(margins);
    for (const Field *f : {&netto1, &netto2, &netto3})
        edit(*f)->setEnabled(nets);
    for (const Field *f : {&brutto1, &brutto2, &brutto3})
        edit(*f)->setEnabled(grosses);
}

std::string StockCardForm::simulate()
{
    // Each calculation is a lambda over holder_ passed to edited, and edited's string result is
    // returned unchanged.
    return edited([&] { return PrzeliczMagazyn(holder_.card); });
}

std::string StockCardForm::computePriceFromPurchase()
{
    return edited([&] { return priceFromPurchase(holder_.card); });
}

std::string StockCardForm::move(Amount difference, const std::string &today)
{
    return edited([&] { return holder_.move(difference, today); });
}

void StockCardForm::showKind(unsigned char kind)
{
    // Services disable the stock controls. Coloured edits turn dark red for goods and dark blue
    // for services.
    const bool goods = kind != kService;
    for (QWidget *w : stockControls_)
        w->setEnabled(goods);
    for (QLineEdit *e : colouredEdits_) {
        QPalette palette = e->palette();
        palette.setColor(QPalette::Text, goods ? QColor(0x80, 0, 0) : QColor(0, 0, 0x80));
        e->setPalette(palette);
    }
}

void StockCardForm::showPicture(QLabel *label, const std::string &path)
{
    QPixmap pixmap;
    if (!fileExists(path) || !pixmap.load(qs(path))) {
        // A picture missing from the installation leaves its place empty: a
        // notice at every record would stop the work.
        label->clear();
        // The tooltip names the path that could not be shown.
        label->setToolTip(QStringLiteral("Brak obrazka ") + qs(path));
        return;
    }
    label->setPixmap(pixmap);
}

void StockCardForm::refreshPhoto()
{
    std::optional<std::string> picture;
    try {
        picture = itemPhoto(dataDirectory_(), warehouse_(), identifier());
    } catch (const IoError &) {
        // A damaged link shows no photo, as a missing picture does.
    }
    // A picture that fails to load is treated like no photo. photoFile_ holds a path only while a
    // photo is shown and is empty otherwise.
    const QImage image = picture ? loadPhoto(*picture) : QImage();
    if (!image.isNull()) {
        photo_->setPixmap(QPixmap::fromImage(image));
        photo_->show();
        photoFile_ = *picture;
    } else {
        photo_->clear();
        photo_->hide();
        photoFile_.clear();
    }
}

void StockCardForm::showRecord(const Record &buffer)
{
    // The base display runs first. The photo, stock picture and colouring below are then derived
    // from holder_.card and identifier().
    HolderCard::showRecord(buffer);
    refreshPhoto();
    // The stock picture's file name is kept relative to the OBRAZKI directory.
    stockPictureFile_ = stockLevelPicture(holder_.card);
    showPicture(stockPicture_, joinPath(dataDirectory_(), "OBRAZKI/" + stockPictureFile_));
    showKind(holder_.card.kind);
}

void StockCardForm::clearFields()
{
    HolderCard::clearFields();
    // The movement quantity is not among the card text edits, so it is cleared here as well.
    movements_->quantity()->clear();
}

// The prices are computed on the card: the edits show them.
std::string StockCardForm::storeRefusal()
{
    return edited([&] { return holder_.storeRefusal(); });
}

QLineEdit *StockCardForm::identifierEdit() const
{
    // This exposes the hidden identifier edit, which the constructor never shows.
    return edit(id);
}

} // namespace office
