#pragma once

#include <QWidget>

#include <functional>
#include <string>

class QTableWidget;

namespace office {

class Dialogs;

// Tkat_f: the names of the twenty categories and twenty groups of the program's
// record file, edited in a grid. It does not block the main window; the new
// names reach the check boxes at the next initialisation.
class CategoryWindow : public QWidget {
    Q_OBJECT
public:
    // namesFile: the current names file relative to the data directory (it
    // changes with the warehouse in stock); startDirectory: where siec.dat is.
    CategoryWindow(Dialogs &dialogs, std::function<std::string()> namesFile,
                   std::function<std::string()> startDirectory, QWidget *parent = nullptr);

    // Reads the names file (created with the defaults when missing) into the
    // grid and shows the window. A file error is reported and nothing shown.
    bool open();
    // "Powrót": writes the grid into the names file it was read from (even when
    // the stock program has changed warehouse since) and hides the window; after
    // a file error the window stays with what was typed.
    bool save();

    QTableWidget *table() const { return table_; }

private:
    std::string namesPath() const;

    Dialogs &dialogs_;
    std::function<std::string()> namesFile_;
    std::function<std::string()> startDirectory_;
    QTableWidget *table_;
    std::string path_;
};

} // namespace office
