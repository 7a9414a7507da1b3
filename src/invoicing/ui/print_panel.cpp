/*
 * The print preparation panel, Panel9, holding three marking checkboxes, three copy-count radios,
 * three row and feed options and the print, preview and cancel buttons. choices() reads every
 * control into one PrintChoices value when printing is asked for. Print and preview both emit
 * printRequested, differing only in its flag. refresh is meant to be called repeatedly to keep the
 * two row options from being ticked together.
 */
#include "invoicing/ui/print_panel.h"

#include "platform/panel_frame.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace office {

namespace {

// Builds a captioned control and gives it its object name; captions are UTF-8 text with Polish
// letters, names are plain ASCII.
template <typename Control>
Control *named(const char *caption, const char *name, QWidget *parent)
{
    auto *control = new Control(QString::fromUtf8(caption), parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

} // namespace

PrintPanel::PrintPanel(QWidget *parent) : QFrame(parent)
{
    // layOutPanel names the panel and gives it its title, and returns the vertical layout the
    // controls are added to.
    QVBoxLayout *layout = layOutPanel(this, QStringLiteral("Panel9"), QStringLiteral("Przygotowanie wydruku dokumentu"));

    auto *columns = new QHBoxLayout;
    auto *markings = new QGroupBox(QStringLiteral("Nadruk"), this);
    auto *markingColumn = new QVBoxLayout(markings);
    const char *const markingNames[][2] = {{"oryginał", "nadruk1"}, {"kopia", "nadruk2"}, {"duplikat", "nadruk3"}};
    for (std::size_t i = 0; i < 3; ++i) {
        marking_[i] = named<QCheckBox>(markingNames[i][0], markingNames[i][1], markings);
        // Every marking starts ticked.
        marking_[i]->setChecked(true);
        markingColumn->addWidget(marking_[i]);
    }
    auto *copiesBox = new QGroupBox(QStringLiteral("Ilość egzemplarzy"), this);
    auto *copiesColumn = new QVBoxLayout(copiesBox);
    // The copy radios get their own exclusive group so only one count can be ticked.
    auto *copiesGroup = new QButtonGroup(this);
    const char *const copiesNames[][2] = {
        {"drukuj jeden raz", "ile1"}, {"drukuj dwa razy", "ile2"}, {"drukuj trzy razy", "ile3"}};
    for (std::size_t i = 0; i < 3; ++i) {
        copies_[i] = named<QRadioButton>(copiesNames[i][0], copiesNames[i][1], copiesBox);
        copiesGroup->addButton(copies_[i]);
        copiesColumn->addWidget(copies_[i]);
    }
    // One copy is the default.
    copies_[0]->setChecked(true);
    columns->addWidget(markings);
    columns->addWidget(copiesBox);
    layout->addLayout(columns);

    withoutGrid_ = named<QCheckBox>("bez siatki", "s", this);
    withoutEmptyRows_ = named<QCheckBox>("bez pustych wierszy", "w", this);
    feeder_ = named<QCheckBox>("podajnik automatyczny", "podajnik", this);
    for (QCheckBox *option : {withoutGrid_, withoutEmptyRows_, feeder_})
        layout->addWidget(option);
    layout->addStretch();

    print_ = named<QPushButton>("Drukuj dokument", "drukuj_dokument", this);
    preview_ = named<QPushButton>("Podgląd wydruku", "podglad_wydruku", this);
    cancel_ = named<QPushButton>("Zaniechaj druku", "zaniechaj_druku", this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(print_);
    buttons->addWidget(preview_);
    buttons->addStretch();
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    // Enter on the panel presses "Drukuj dokument".
    print_->setDefault(true);
    connect(print_, &QPushButton::clicked, this, [this] { emit printRequested(false); });
    connect(preview_, &QPushButton::clicked, this, [this] { emit printRequested(true); });
}

invoice::PrintChoices PrintPanel::choices() const
{
    invoice::PrintChoices c;
    c.original = marking_[0]->isChecked();
    c.copy = marking_[1]->isChecked();
    c.duplicate = marking_[2]->isChecked();
    // The highest ticked count wins: with ile3 ticked the result is 3, with ile2 it is 2,
    // otherwise 1.
    c.copies = copies_[2]->isChecked() ? 3 : copies_[1]->isChecked() ? 2 : 1;
    c.withoutGrid = withoutGrid_->isChecked();
    c.withoutEmptyRows = withoutEmptyRows_->isChecked();
    c.automaticFeeder = feeder_->isChecked();
    return c;
}

void PrintPanel::refresh()
{
    // When both are ticked, "bez siatki" is cleared and "bez pustych wierszy" stays.
    if (withoutEmptyRows_->isChecked() && withoutGrid_->isChecked())
        withoutGrid_->setChecked(false);
}

} // namespace office
