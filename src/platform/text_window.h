#pragma once

#include "common/text_window_logic.h"

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace office {

// Tlogowania_f, labelled "Notatnik": one text file of the data directory in an
// editable box, printed with "Drukuj" and, in edit mode, saved on "Powrót".
// It does not block the main window.
class TextWindow : public QWidget {
    Q_OBJECT
public:
    TextWindow(Dialogs &dialogs, CurrentFonts &fonts, const std::string &startDirectory,
               QWidget *parent = nullptr);

    // The preparation when the window is created: no file, only the caption and
    // the network check. False when the program must end.
    bool prepareAtStart();
    // An opener: prepares the window for the request and shows it. False (and
    // programMustEnd emitted) when the network check ends the program.
    bool open(const TextWindowRequest &request);

    TextWindowLogic &logic() { return logic_; }
    QPlainTextEdit *memo() const { return memo_; }

signals:
    // The network data directory is gone and the question was answered.
    void programMustEnd();

private:
    bool prepare(const TextWindowRequest &request);
    void printBox();
    void back();
    void showLines();

    TextWindowLogic logic_;
    QPlainTextEdit *memo_;
    QPushButton *print_;
    QPushButton *back_;
};

} // namespace office
