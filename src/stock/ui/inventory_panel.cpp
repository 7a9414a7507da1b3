/*
 * Builds the panel that sets up and prints an inventory sheet for one price kind. open() loads the
 * stored settings, the price kind and a date into the widgets, and sheet() reads them back into an
 * InventorySheet. print() hands that sheet to the callback given at construction, while back()
 * writes only its settings, without the date, to the data directory and then closes the panel.
 * kind_ keeps the price kind of the last open() for every later sheet().
 */
#include "stock/ui/inventory_panel.h"

#include "platform/main_frame.h"
#include "platform/qt_text.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace office::stock {

// The print callback is kept and called on each click of "Drukuj".
InventoryPanel::InventoryPanel(MainFrame &frame, std::function<void(const InventorySheet &)> print)
    : QFrame(&frame), frame_(frame), print_(std::move(print))
{
    setObjectName(QStringLiteral("Panel_spis"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);

    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("naglowek_spis"));
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setFrameShape(QFrame::Panel);
    QFont bold = caption_->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 3);
    caption_->setFont(bold);
    layout->addWidget(caption_);

    auto *form = new QFormLayout;
    heading_ = new QCheckBox(QStringLiteral("&nagłówek firmowy"), this);
    heading_->setObjectName(QStringLiteral("nag"));
    titled_ = new QCheckBox(QStringLiteral("t&ytuł"), this);
    titled_->setObjectName(QStringLiteral("tyt"));
    title_ = new QLineEdit(this);
    title_->setObjectName(QStringLiteral("tytul"));
    // Both edits are limited to the InventorySettings capacities; the rows value stays text and is
    // not checked here.
    title_->setMaxLength(int(InventorySettings::kTitleCapacity));
    rows_ = new QLineEdit(this);
    rows_->setObjectName(QStringLiteral("wiersze"));
    rows_->setMaxLength(int(InventorySettings::kRowsCapacity));
    rows_->setMaximumWidth(80);
    date_ = new QLineEdit(this);
    date_->setObjectName(QStringLiteral("data_wydruku"));
    date_->setMaximumWidth(140);
    form->addRow(heading_);
    // The checkbox serves as the row's label, with the title edit as its field.
    form->addRow(titled_, title_);
    form->addRow(QStringLiteral("&Ile wierszy na stronie"), rows_);
    form->addRow(QStringLiteral("&Data wydruku"), date_);
    layout->addLayout(form);
    layout->addStretch(1);

    auto *buttons = new QHBoxLayout;
    auto *printButton = new QPushButton(QStringLiteral("Drukuj"), this);
    printButton->setObjectName(QStringLiteral("Drukuj_spis"));
    auto *backButton = new QPushButton(QStringLiteral("Powrót"), this);
    backButton->setObjectName(QStringLiteral("Powrot_spis"));
    buttons->addStretch(1);
    buttons->addWidget(printButton);
    buttons->addWidget(backButton);
    layout->addLayout(buttons);

    // The title is typed only while it is printed.
    connect(titled_, &QCheckBox::toggled, title_, &QLineEdit::setEnabled);
    connect(printButton, &QPushButton::clicked, this, &InventoryPanel::print);
    connect(backButton, &QPushButton::clicked, this, &InventoryPanel::back);
    hide();
}

void InventoryPanel::open(PriceKind kind, const InventorySettings &settings, const std::string &date)
{
    // Remembered for sheet(), since the caption shows the kind only as text.
    kind_ = kind;
    caption_->setText(qs(inventoryPanelHeading(kind)));
    heading_->setChecked(settings.companyHeading);
    titled_->setChecked(settings.titleLine);
    // Set directly because setChecked emits toggled only when the state changes, so the connection
    // alone would not sync the edit when the box already had the stored state.
    title_->setEnabled(settings.titleLine);
    title_->setText(qs(settings.title));
    rows_->setText(qs(settings.rows));
    date_->setText(qs(date));
    place();
    frame_.openPanel(this);
    // The cursor starts in the rows-per-page edit.
    rows_->setFocus();
}

InventorySheet InventoryPanel::sheet() const
{
    InventorySheet s;
    s.kind = kind_;
    s.settings.companyHeading = heading_->isChecked();
    s.settings.titleLine = titled_->isChecked();
    s.settings.title = us(title_->text());
    s.settings.rows = us(rows_->text());
    // The date belongs to the sheet, not to the settings that back() stores.
    s.date = us(date_->text());
    return s;
}

void InventoryPanel::print()
{
    // Printing leaves the stored settings untouched.
    print_(sheet());
}

void InventoryPanel::back()
{
    MainSession &session = frame_.session();
    // The date typed on the panel is not stored.
    const InventorySettings settings = sheet().settings;
    // The write goes through session.guarded with the data directory's path; the panel is closed
    // after it returns.
    session.guarded([&] { writeInventorySettings(session.dataDirectory().path, settings); });
    frame_.closePanel(this);
}

void InventoryPanel::place()
{
    // In a 700×400 frame the rectangle is clipped to x 144 to 699 and y 161 to 399, a 556×239
    // panel.
    setGeometry(QRect(144, 161, 671, 280).intersected(QRect(QPoint(0, 0), frame_.size())));
}

} // namespace office::stock
