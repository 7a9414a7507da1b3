#pragma once

#include "browser/list_builder.h"

#include <QFrame>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

namespace office {

class Dialogs;
class PickListModel;

// A picker laid over the window: a title, the list of a file's records, the
// forward search and a button that closes it. The customer picker Panel6
// ("Lista firm", list `listafirm`, search `szukajfirmy`) and the warehouse
// picker Panel4 ("Magazyn", list `listatowarow`, search `szukanie`) are two
// of it. The lines keep their records' positions and identifiers beside them.
class PickerPanel : public QFrame {
    Q_OBJECT
public:
    struct Names {
        QString panel, title, list, search, close, closeCaption;
        QStringList hints;
        bool fixedPitch = false; // the stock list's columns line up
    };
    PickerPanel(const Names &names, Dialogs &dialogs, QWidget *parent = nullptr);

    // The lines to show; the first one selected.
    void setList(RecordList list);
    const RecordList &list() const { return list_; }
    int currentLine() const;
    void setCurrentLine(int line);
    void setTitle(const QString &title);

    QLabel *titleLabel() const { return title_; }
    QListView *view() const { return view_; }
    QLineEdit *searchEdit() const { return search_; }
    QPushButton *closeButton() const { return close_; }

    // Enter in the search edit: the next line holding the text, or the notice
    // "Na liście nie ma wpisu zawierającego podany ciąg znaków." and an empty edit.
    void search();

signals:
    // A double click or Enter on a line.
    void picked(int line);

private:
    Dialogs &dialogs_;
    RecordList list_;
    PickListModel *model_;
    QLabel *title_;
    QListView *view_;
    QLineEdit *search_;
    QPushButton *close_;
};

} // namespace office
