/*
 * Builds a font chooser with face, point size, a colour from a fixed list and four style boxes,
 * plus a sample label that previews the choice. setSetting loads a FontSetting into the widgets,
 * and setting() reads them back into one. Every widget change is wired to updateSample, which
 * rebuilds the setting and applies it to the sample, so the preview always shows what setting()
 * would return.
 */
#include "platform/font_dialog.h"

#include "platform/qt_font.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace office {
namespace {

// The basic colours the standard font dialog offers, as 0x00BBGGRR values.
const struct {
    const char *name;
    std::int32_t value;
} kColours[] = {
    {"Czarny", 0x000000},      {"Bordowy", 0x000080},   {"Zielony", 0x008000},
    {"Oliwkowy", 0x008080},    {"Granatowy", 0x800000}, {"Fioletowy", 0x800080},
    {"Morski", 0x808000},      {"Szary", 0x808080},     {"Srebrny", 0xC0C0C0},
    {"Czerwony", 0x0000FF},    {"Limonkowy", 0x00FF00}, {"Żółty", 0x00FFFF},
    {"Niebieski", 0xFF0000},   {"Fuksja", 0xFF00FF},    {"Turkusowy", 0xFFFF00},
    {"Biały", 0xFFFFFF},
};

// A 16 by 12 pixmap filled with the colour, shown as the icon beside each colour item; toQColor
// turns the stored integer into a QColor.
QIcon swatch(std::int32_t colour)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(toQColor(colour));
    return QIcon(pixmap);
}

} // namespace

FontDialog::FontDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Czcionka"));
    setObjectName(QStringLiteral("FontDialog"));

    face_ = new QFontComboBox(this);
    face_->setObjectName(QStringLiteral("czcionka"));
    size_ = new QSpinBox(this);
    size_->setObjectName(QStringLiteral("rozmiar"));
    // QSpinBox clamps any size it is given into 1 to 200, including a size read from a file.
    size_->setRange(1, 200);
    colour_ = new QComboBox(this);
    colour_->setObjectName(QStringLiteral("kolor"));
    // Each item keeps its colour value as user data, which selectColour finds with findData and
    // setting() reads with currentData.
    for (const auto &c : kColours)
        colour_->addItem(swatch(c.value), QString::fromUtf8(c.name), c.value);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Czcionka:"), face_);
    form->addRow(QStringLiteral("&Rozmiar:"), size_);
    form->addRow(QStringLiteral("&Kolor:"), colour_);

    bold_ = new QCheckBox(QStringLiteral("&Pogrubienie"), this);
    bold_->setObjectName(QStringLiteral("pogrubienie"));
    italic_ = new QCheckBox(QStringLiteral("K&ursywa"), this);
    italic_->setObjectName(QStringLiteral("kursywa"));
    underline_ = new QCheckBox(QStringLiteral("Po&dkreślenie"), this);
    underline_->setObjectName(QStringLiteral("podkreslenie"));
    strikeOut_ = new QCheckBox(QStringLiteral("Prz&ekreślenie"), this);
    strikeOut_->setObjectName(QStringLiteral("przekreslenie"));
    auto *styles = new QGroupBox(QStringLiteral("Styl i efekty"), this);
    auto *stylesLayout = new QHBoxLayout(styles);
    for (QCheckBox *box : {bold_, italic_, underline_, strikeOut_})
        stylesLayout->addWidget(box);

    sample_ = new QLabel(QStringLiteral("AaBbĄąĆćĘęŁłŻż 123"), this);
    sample_->setObjectName(QStringLiteral("przyklad"));
    sample_->setAlignment(Qt::AlignCenter);
    sample_->setMinimumHeight(60);
    sample_->setFrameShape(QFrame::StyledPanel);
    auto *sampleBox = new QGroupBox(QStringLiteral("Przykład"), this);
    auto *sampleLayout = new QVBoxLayout(sampleBox);
    sampleLayout->addWidget(sample_);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(styles);
    layout->addWidget(sampleBox, 1);
    layout->addWidget(buttons);

    // updateSample reads every widget through setting(), so a change to any one of them refreshes
    // the whole preview.
    connect(face_, &QFontComboBox::currentFontChanged, this, &FontDialog::updateSample);
    connect(size_, &QSpinBox::valueChanged, this, &FontDialog::updateSample);
    connect(colour_, &QComboBox::currentIndexChanged, this, &FontDialog::updateSample);
    for (QCheckBox *box : {bold_, italic_, underline_, strikeOut_})
        connect(box, &QCheckBox::toggled, this, &FontDialog::updateSample);
}

void FontDialog::setSetting(const FontSetting &setting)
{
    const QFont font = toQFont(setting);
    face_->setCurrentFont(font);
    // When toQFont gives no positive point size, the box shows 9.
    size_->setValue(font.pointSize() > 0 ? font.pointSize() : 9);
    // The styles are a bit set, and each box tests its own flag.
    bold_->setChecked(setting.styles & FontSetting::Bold);
    italic_->setChecked(setting.styles & FontSetting::Italic);
    underline_->setChecked(setting.styles & FontSetting::Underline);
    strikeOut_->setChecked(setting.styles & FontSetting::StrikeOut);
    // A value that is not in the list gets its own item instead of falling back to a listed
    // colour.
    selectColour(setting.colour);
    // A setter whose value is already current emits no signal, so the preview is refreshed
    // explicitly here.
    updateSample();
}

void FontDialog::selectColour(std::int32_t colour)
{
    // Matching is on the exact integer, so the same colour with any other bits set counts as
    // unknown.
    int index = colour_->findData(colour);
    // A repeated call with the same unknown colour finds the "Inny" item added before, but each
    // different unknown colour adds another one.
    if (index < 0) {
        // A colour of a file written elsewhere is kept as it is.
        colour_->addItem(swatch(colour), QStringLiteral("Inny"), colour);
        index = colour_->count() - 1;
    }
    colour_->setCurrentIndex(index);
}

FontSetting FontDialog::setting() const
{
    FontSetting s;
    // Only the family name is kept from the chosen font, and the size comes from the spin box.
    s.face = face_->currentFont().family().toStdString();
    s.size = size_->value();
    s.colour = colour_->currentData().toInt();
    // The checked boxes are OR-ed into the style bit set, the reverse of setSetting.
    s.styles = (bold_->isChecked() ? FontSetting::Bold : 0) | (italic_->isChecked() ? FontSetting::Italic : 0) |
               (underline_->isChecked() ? FontSetting::Underline : 0) |
               (strikeOut_->isChecked() ? FontSetting::StrikeOut : 0);
    return s;
}

void FontDialog::updateSample()
{
    const FontSetting s = setting();
    sample_->setFont(toQFont(s));
    // The label's palette is copied and only its WindowText colour is changed, so the other roles
    // stay as they were.
    QPalette palette = sample_->palette();
    palette.setColor(QPalette::WindowText, toQColor(s.colour));
    sample_->setPalette(palette);
}

} // namespace office
