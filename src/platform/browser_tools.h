#pragma once

#include "browser/list_printouts.h"

#include <QObject>
#include <QString>

namespace office {

class DefinablePrintPanel;
class InformationFilterPanel;
class MainFrame;
class SortMenu;

// What differs between the programs' record browser tools.
struct BrowserToolsSetup {
    QString searchButton;     // "Szukaj" under the list: SpeedButton19, SpeedButton38 …
    QString detailedCaption;  // "Wydruk szczegółowy listy" …
    const DetailedListLayout *detailed = nullptr;
    QString definableCaption; // "Wydruk definiowalny" …; none without a layout
    const DefinableListLayout *definable = nullptr;
    QString simplifiedCaption; // stock: "Wydruk uproszczony listy"; none without a layout
    const DetailedListLayout *simplified = nullptr;
    // Asked ("Przypomnienie") before a fixed list printout, when given.
    std::string reminder;
};

// The record browser's tools in a main window: the information filter and its
// button "Szukaj" under the list, sorting in "&Edycja", and the list printouts
// of this workstation's list in "Wyd&ruki".
class BrowserTools : public QObject {
    Q_OBJECT
public:
    // The frame takes the filter panel; its menus "Edycja" and "Wydruki" exist already.
    BrowserTools(MainFrame &frame, InformationFilterPanel *filter, const BrowserToolsSetup &setup);

    InformationFilterPanel *filter() const { return filter_; }
    SortMenu *sort() const { return sort_; }
    DefinablePrintPanel *definable() const { return definable_; }

    // The detailed printout; nothing when the list is empty.
    void printDetailed();
    void printSimplified();

private:
    std::vector<Record> listed() const;
    void printFixed(const DetailedListLayout &layout);

    MainFrame &frame_;
    BrowserToolsSetup setup_;
    InformationFilterPanel *filter_;
    SortMenu *sort_ = nullptr;
    DefinablePrintPanel *definable_ = nullptr;
};

} // namespace office
