#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <string>

class QLineEdit;

namespace office {

class Dialogs;

// "Dane firmy": the six texts of the user's own company in Admini/firma.dat,
// which the printouts show as the issuer or sender.
class CompanyWindow : public QDialog {
    Q_OBJECT
public:
    // startDirectory: where siec.dat is, to find the data directory.
    CompanyWindow(Dialogs &dialogs, std::function<std::string()> startDirectory,
                  QWidget *parent = nullptr);

    // Reads the company file (created empty when missing) into the edits and shows
    // the window. A file error is reported and nothing shown.
    bool openData();
    // "Zapisz": writes the six texts and closes; after a file error the window
    // stays with what was typed.
    bool save();

    QLineEdit *edit(int text) const { return edits_[std::size_t(text - 1)]; }

private:
    Dialogs &dialogs_;
    std::function<std::string()> startDirectory_;
    std::array<QLineEdit *, 6> edits_{};
    std::string dataDirectory_;
};

} // namespace office
