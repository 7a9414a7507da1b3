#pragma once

#include <QObject>

namespace office {

class DefinablePrintPanel;
class FilterPanel;
class MainFrame;
class SortMenu;

// The record browser's tools in a contact base: the information filter and its
// button "Szukaj", sorting in "&Edycja", and the list printouts in "Wyd&ruki".
class ContactBrowserTools : public QObject {
    Q_OBJECT
public:
    explicit ContactBrowserTools(MainFrame &frame);

    FilterPanel *filter() const { return filter_; }
    SortMenu *sort() const { return sort_; }
    DefinablePrintPanel *definable() const { return definable_; }

    void printDetailed();

private:
    MainFrame &frame_;
    FilterPanel *filter_;
    SortMenu *sort_ = nullptr;
    DefinablePrintPanel *definable_;
};

} // namespace office
