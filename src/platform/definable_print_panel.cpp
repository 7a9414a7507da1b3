/*
 * Builds and runs the definable printout panel over the main frame. It offers six editable field
 * lists arranged as two areas of three lines, a title and the row kind. open() resets the choices
 * from the layout's entries and shows the panel; startPrint() passes the choice, title and row
 * kind to the print callback and leaves the panel open. cancel() closes it. An event filter on the
 * frame keeps the panel placed inside the central area while it is visible.
 */
#include "platform/definable_print_panel.h"

#include "platform/main_frame.h"
#include "platform/qt_text.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace office {

// The panel is a child of the frame and stays hidden until open().
DefinablePrintPanel::DefinablePrintPanel(MainFrame &frame, const DefinableListLayout &layout, Print print)
    : QFrame(&frame), frame_(frame), layout_(layout), print_(std::move(print))
{
    setObjectName(QStringLiteral("Panel22"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto *box = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("Definiowanie wydruków"), this);
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 3);
    heading->setFont(font);
    box->addWidget(heading);

    // The schematic line: Lp, the name, two areas of three lines, Uwagi.
    auto *scheme = new QGridLayout;
    // Makes the boxed, centred labels that stand for the fixed areas.
    auto area = [this](const QString &text) {
        auto *label = new QLabel(text, this);
        label->setFrameShape(QFrame::Box);
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    // Lp and the name each span three rows, in columns 0 and 1.
    scheme->addWidget(area(QStringLiteral("Lp")), 0, 0, 3, 1);
    scheme->addWidget(area(QStringLiteral("Nazwa firmy")), 0, 1, 3, 1);
    for (int i = 0; i < 6; ++i) {
        fields_[i] = new QComboBox(this);
        fields_[i]->setObjectName(QStringLiteral("pole%1").arg(i + 1));
        fields_[i]->setEditable(true);
        fields_[i]->setMinimumWidth(160);
        // Row i%3, column 2+i/3: indices 0–2 fill the first area in column 2, and 3–5 the second
        // in column 3. For example, index 4 goes to row 1, column 3, the middle of the second
        // area.
        scheme->addWidget(fields_[i], i % 3, 2 + i / 3);
    }
    scheme->addWidget(area(QStringLiteral("Uwagi")), 0, 4, 3, 1);
    box->addLayout(scheme);

    auto *titleRow = new QHBoxLayout;
    title_ = new QLineEdit(this);
    title_->setObjectName(QStringLiteral("tytul"));
    // The title is capped at 100 characters.
    title_->setMaxLength(100);
    auto *titleLabel = new QLabel(QStringLiteral("&Tytuł"), this);
    titleLabel->setBuddy(title_);
    titleRow->addWidget(titleLabel);
    titleRow->addWidget(title_, 1);
    box->addLayout(titleRow);

    auto *kind = new QHBoxLayout;
    kind->addWidget(new QLabel(QStringLiteral("Jaki wydruk"), this));
    threeLines_ = new QRadioButton(QStringLiteral("wiersz 3-linijkowy"), this);
    threeLines_->setObjectName(QStringLiteral("dr1"));
    oneLine_ = new QRadioButton(QStringLiteral("wiersz 1-linijkowy"), this);
    oneLine_->setObjectName(QStringLiteral("dr2"));
    // Both buttons share a parent, so they are auto-exclusive; checking oneLine_ unchecks
    // threeLines_ and so also fires this signal.
    connect(threeLines_, &QRadioButton::toggled, this, &DefinablePrintPanel::enableFields);
    kind->addWidget(threeLines_);
    kind->addWidget(oneLine_);
    kind->addStretch();
    box->addLayout(kind);

    for (const char *line :
         {"1. Widzisz schematyczny obraz pojedynczej linijki wydruku definiowalnego.",
          "2. Linijka ta składa się z pięciu obszarów.",
          "3. Pierwszym obszarem jest liczba porządkowa której nie możesz zmienić.",
          "4. Drugim obszarem jest nazwa firmy i też nie możesz jej zmienić.",
          "5. Trzeci i czwarty obszar mogą zawierać po trzy linijki informacji. Rozwijając listę wybierz "
          "nazwę pola które ma zostać wydrukowane.",
          "6. Piąty obszar pozostanie pusty i służy do późniejszego wpisania ewentualnych uwag.",
          "7. Każdy wydruk może zawierać definiowalny tytuł. Wpisz go aby pojawił się na wydruku.",
          "8. Wybierz teraz nazwy pól do druku oraz ich położenie w obszarze ( góra, środek lub dół) i "
          "naciśnij przycisk drukowania."}) {
        auto *label = new QLabel(QString::fromUtf8(line), this);
        label->setWordWrap(true);
        box->addWidget(label);
    }

    auto *buttons = new QHBoxLayout;
    auto *start = new QPushButton(QStringLiteral("Rozpocznij wydruk"), this);
    start->setObjectName(QStringLiteral("SpeedButton13"));
    auto *stop = new QPushButton(QStringLiteral("Zaniechaj wydruku"), this);
    stop->setObjectName(QStringLiteral("SpeedButton14"));
    connect(start, &QPushButton::clicked, this, &DefinablePrintPanel::startPrint);
    connect(stop, &QPushButton::clicked, this, &DefinablePrintPanel::cancel);
    buttons->addStretch();
    buttons->addWidget(start);
    buttons->addWidget(stop);
    box->addLayout(buttons);

    // The filter on the frame lets resizes move the panel.
    hide();
    frame.installEventFilter(this);
}

void DefinablePrintPanel::open()
{
    // With an empty list the panel is not shown.
    if (frame_.session().list().lines.empty())
        return;
    // Each open starts again from three-line rows, an empty title and the first entry in each
    // list.
    threeLines_->setChecked(true);
    title_->clear();
    for (auto *field : fields_) {
        field->clear();
        for (const auto &entry : layout_.entries)
            field->addItem(qs(entry.caption));
        field->setCurrentIndex(0);
    }
    // Called directly because setChecked(true) emits toggled only when the state changes.
    enableFields();
    place();
    frame_.openPanel(this);
}

void DefinablePrintPanel::enableFields()
{
    const bool all = threeLines_->isChecked();
    for (int i = 0; i < 6; ++i)
        fields_[i]->setEnabled(all || i == 1 || i == 4);
}

DefinableChoice DefinablePrintPanel::choice() const
{
    std::array<std::string, 6> texts;
    for (int i = 0; i < 6; ++i)
        texts[std::size_t(i)] = us(fields_[i]->currentText());
    return definableChoice(layout_, texts);
}

void DefinablePrintPanel::startPrint()
{
    // The panel stays open after printing so that another printout can follow.
    print_(choice(), us(title_->text()), oneLine_->isChecked());
}

void DefinablePrintPanel::cancel()
{
    frame_.closePanel(this);
}

void DefinablePrintPanel::place()
{
    const QRect area = frame_.centralWidget()->geometry();
    // Sits 20 pixels inside the central widget on every side.
    setGeometry(area.adjusted(20, 20, -20, -20));
}

bool DefinablePrintPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Only resizes of the frame while the panel is visible re-place it; the event is not consumed.
    if (watched == &frame_ && event->type() == QEvent::Resize && isVisible())
        place();
    return QFrame::eventFilter(watched, event);
}

} // namespace office
