#pragma once

#include <QObject>

#include <functional>
#include <string>

class QCalendarWidget;
class QLineEdit;
class QPushButton;
class QWidget;

namespace office {

// The date aids of the document card: the "?" beside the issue date writes the
// date the program started; the other "?" buttons show the month calendar
// MonthCalendar1 under their field (or hide it when it is shown), a double
// click in it writes the picked date into that field, Esc hides it.
class DateAids : public QObject {
    Q_OBJECT
public:
    // `card`: the widget the calendar is laid over; `startDate`: YYYY-MM-DD.
    DateAids(QWidget *card, std::function<std::string()> startDate);

    void addStartDateButton(QPushButton *button, QLineEdit *field);
    void addCalendarButton(QPushButton *button, QLineEdit *field);

    QCalendarWidget *calendar() const { return calendar_; }
    // The field the calendar was opened for; nullptr while it is hidden.
    QLineEdit *calendarField() const { return field_; }
    void toggleCalendar(QLineEdit *field);
    void hideCalendar();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pick();

    QWidget *card_;
    std::function<std::string()> startDate_;
    QCalendarWidget *calendar_;
    QLineEdit *field_ = nullptr;
};

} // namespace office
