#pragma once

#include "common/dialogs.h"

#include <QPointer>
#include <QWidget>

namespace office {

// The dialogs of the programs, shown as Qt message boxes and standard dialogs.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget *parent = nullptr) : parent_(parent) {}
    void setParent(QWidget *parent) { parent_ = parent; }

    bool ask(const std::string &text, const std::string &title) override;
    void inform(const std::string &text, const std::string &title) override;
    std::optional<std::string> input(const std::string &title, const std::string &prompt,
                                     const std::string &value) override;
    // A list to pick from, wide enough for its lines; Enter or a double click picks.
    std::optional<std::size_t> choose(const std::string &title, const std::string &prompt,
                                      const std::vector<std::string> &lines) override;
    std::optional<std::string> openFile(const FileDialogRequest &request) override;
    std::optional<std::string> saveFile(const FileDialogRequest &request) override;
    std::optional<FontSetting> chooseFont(const FontSetting &preset) override;
    void reportIoError(const IoError &error) override;
    // Defined in qt_print_dialog.cpp.
    std::unique_ptr<PrintCanvas> beginPrint(const std::string &jobName) override;
    // Qt's preview of the pages on an A4 sheet, with "Drukuj…" and "Zamknij".
    bool preview(const std::string &jobName, const std::function<void(PrintCanvas &)> &draw) override;
    std::optional<std::string> chooseFolder(const std::string &title, const std::string &startFolder) override;
    std::unique_ptr<Progress> showProgress(const std::string &title, const std::string &text) override;

private:
    // The parent of a dialog: the active window of the program, else the main window.
    QWidget *owner() const;

    QWidget *parent_;
    mutable QPointer<QWidget> lastOwner_;
};

} // namespace office
