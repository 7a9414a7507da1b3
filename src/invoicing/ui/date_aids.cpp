/*
 * Attaches date helpers to a card widget. Start-date buttons write the startDate callback's text
 * into their field, and calendar buttons open or close one shared QCalendarWidget laid over the
 * card. field_ records which edit the open calendar belongs to; pick writes the chosen day there
 * as yyyy-MM-dd. Every hide clears field_, so a pick after hiding writes nothing.
 */
#include "invoicing/ui/date_aids.h"

#include "platform/qt_text.h"

#include <QCalendarWidget>
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace office {

DateAids::DateAids(QWidget *card, std::function<std::string()> startDate)
    : QObject(card), card_(card), startDate_(std::move(startDate)), calendar_(new QCalendarWidget(card))
{
    calendar_->setObjectName(QStringLiteral("MonthCalendar1"));
    calendar_->setGridVisible(true);
    // Month and day names in Polish, weeks from Monday, whatever the system's language.
    calendar_->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    calendar_->setAutoFillBackground(true);
    calendar_->hide();
    calendar_->installEventFilter(this);
    // A double click (or Enter) on a day.
    connect(calendar_, &QCalendarWidget::activated, this, &DateAids::pick);
}

void DateAids::addStartDateButton(QPushButton *button, QLineEdit *field)
{
    // startDate_ is called at each click, so the text written is whatever it returns at that
    // moment.
    connect(button, &QPushButton::clicked, this, [this, field] { field->setText(qs(startDate_())); });
}

void DateAids::addCalendarButton(QPushButton *button, QLineEdit *field)
{
    connect(button, &QPushButton::clicked, this, [this, field] { toggleCalendar(field); });
}

void DateAids::toggleCalendar(QLineEdit *field)
{
    if (calendar_->isVisible()) {
        hideCalendar();
        return;
    }
    field_ = field;
    // Each opening starts on today's date, not on the field's current text.
    calendar_->setSelectedDate(QDate::currentDate());
    // The calendar is at least 285×153 and is placed under the field in card coordinates. x is
    // clamped to keep it inside the card: a card 400 wide, a calendar 285 wide and a field at x
    // 200 give x 115. If it would run past the bottom, it goes above the field, but never above y
    // 0.
    const QSize size = calendar_->sizeHint().expandedTo(QSize(285, 153));
    QPoint at = field->mapTo(card_, QPoint(0, field->height()));
    at.setX(std::clamp(at.x(), 0, std::max(0, card_->width() - size.width())));
    if (at.y() + size.height() > card_->height())
        at.setY(std::max(0, field->mapTo(card_, QPoint(0, 0)).y() - size.height()));
    calendar_->setGeometry(QRect(at, size));
    calendar_->show();
    calendar_->raise();
    calendar_->setFocus();
}

void DateAids::hideCalendar()
{
    calendar_->hide();
    field_ = nullptr;
}

void DateAids::pick()
{
    if (field_)
        field_->setText(calendar_->selectedDate().toString(QStringLiteral("yyyy-MM-dd")));
    hideCalendar();
}

bool DateAids::eventFilter(QObject *watched, QEvent *event)
{
    // Only Esc pressed on the calendar itself is consumed; other keys and other objects pass on
    // unchanged.
    if (watched == calendar_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        hideCalendar();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace office
