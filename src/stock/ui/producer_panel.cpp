/*
 * Builds the panel where the stock card's producer fields are edited and filled from the list of
 * producers. The constructor moves six of StockCardForm's edits into this panel, so typing here
 * changes the card's own fields. fill() reads the producers file into the list; a double click
 * calls pick(), which passes the line's index and text with the card read from the form to
 * pickProducer and writes the card back only on Picked. A Changed outcome shows a notice and
 * reloads the list, search() moves to the next matching line, and the event filter re-centres the
 * panel when the window is resized.
 */
#include "stock/ui/producer_panel.h"

#include "browser/quick_search.h"
#include "common/codepage.h"
#include "common/dialogs.h"
#include "platform/main_frame.h"
#include "platform/qt_text.h"
#include "stock/producer_picker.h"
#include "stock/ui/stock_card_form.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace office {

using namespace stock;

ProducerPanel::ProducerPanel(MainFrame &window, StockCardForm &form) : QFrame(&window), window_(window), form_(form)
{
    setObjectName(QStringLiteral("Panel_producent"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("Producent / Dostawca"), this);
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 2);
    heading->setFont(font);
    layout->addWidget(heading);

    auto *fields = new QGridLayout;
    const struct {
        const Field *field;
        const char *caption;
    } rows[] = {{&producent1, "&Nazwa"}, {&producent2, ""},       {&kodproducenta, "&Kod producenta"},
                {&adres1, "&Adres"},     {&adres2, ""},            {&adres3, ""}};
    int row = 0;
    for (const auto &r : rows) {
        QLineEdit *edit = form.edit(*r.field);
        // The edit moves into this panel but stays the one the form reads and writes.
        edit->setParent(this);
        auto *label = new QLabel(QString::fromUtf8(r.caption), this);
        label->setBuddy(edit);
        fields->addWidget(label, row, 0);
        fields->addWidget(edit, row, 1);
        ++row;
    }
    layout->addLayout(fields);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("listaproducentow"));
    list_->setUniformItemSizes(true);
    layout->addWidget(list_, 1);
    auto *bottom = new QHBoxLayout;
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("szukajproducenta"));
    auto *searchLabel = new QLabel(QStringLiteral("wpisz szukane słowo i naciśnij Enter"), this);
    searchLabel->setBuddy(search_);
    auto *hint = new QLabel(QStringLiteral("Kliknij dwa razy myszką na wskazanym\nproducencia w celu wstawienia danych"), this);
    auto *back = new QPushButton(QStringLiteral("Powrót"), this);
    back->setObjectName(QStringLiteral("Powrot_producent"));
    bottom->addWidget(searchLabel);
    bottom->addWidget(search_, 1);
    bottom->addWidget(hint);
    bottom->addWidget(back);
    layout->addLayout(bottom);

    // The clicked item is turned into its row index for pick().
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) { pick(list_->row(item)); });
    connect(search_, &QLineEdit::returnPressed, this, &ProducerPanel::search);
    connect(back, &QPushButton::clicked, this, &ProducerPanel::close);
    // The panel watches the main window's resizes to keep itself centred.
    window.installEventFilter(this);
    hide();
}

void ProducerPanel::fill()
{
    MainSession &session = window_.session();
    // Cleared before the read, so a read that fails inside guarded leaves the list empty.
    list_->clear();
    session.guarded([&] {
        const std::string folder = session.dataDirectory().path;
        // The producers file is created when missing before its lines are read.
        ensureProducersFile(folder);
        QStringList lines;
        for (const std::string &line : producerLines(folder))
            lines << qs(line);
        list_->addItems(lines);
    });
    // On an empty list no row becomes current.
    list_->setCurrentRow(0);
}

void ProducerPanel::open()
{
    fill();
    place();
    // The card stays in view: what is picked goes into its fields.
    window_.openPanel(this);
    list_->setFocus();
}

void ProducerPanel::close()
{
    window_.closePanel(this);
}

void ProducerPanel::pick(int line)
{
    MainSession &session = window_.session();
    // Rejects an index outside the list, such as -1.
    if (line < 0 || line >= list_->count())
        return;
    // Starts as Picked so that only an explicit Changed answer brings the notice and the reload.
    ProducerPick outcome = ProducerPick::Picked;
    session.guarded([&] {
        StockCard card = form_.read();
        // pickProducer gets both the index and the line's text, and may fill the card it is given.
        outcome = pickProducer(session.dataDirectory().path, line, us(list_->item(line)->text()), card);
        if (outcome == ProducerPick::Picked)
            form_.write(card);
    });
    if (outcome == ProducerPick::Changed) {
        session.dialogs().inform(kProducersChangedNotice, "Informacja");
        // The list is reloaded from the file after the notice.
        fill();
    }
}

void ProducerPanel::search()
{
    RecordList lines;
    for (int i = 0; i < list_->count(); ++i)
        lines.lines.push_back(utf8ToCp1250(us(list_->item(i)->text())));
    // The search starts from the current row.
    const auto found = findNextLine(lines, list_->currentRow(), us(search_->text()));
    if (!found) {
        window_.session().dialogs().inform(kSearchNotFound, "Informacja");
        // When nothing is found the search text is cleared and the selection stays.
        search_->clear();
        return;
    }
    list_->setCurrentRow(*found);
}

void ProducerPanel::place()
{
    const QRect area = window_.centralWidget()->geometry();
    // The panel is at most 705×420 and 16 pixels smaller than the central area: in a 600×400 area
    // it is 584×384, centred on that area.
    const QSize size(std::min(705, area.width() - 16), std::min(420, area.height() - 16));
    setGeometry(QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size));
}

bool ProducerPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Only while visible; a hidden panel is placed again by open().
    if (watched == &window_ && event->type() == QEvent::Resize && isVisible())
        place();
    return QFrame::eventFilter(watched, event);
}

} // namespace office
