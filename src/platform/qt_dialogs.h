#pragma once

#include "common/dialogs.h"

class QWidget;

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
    std::optional<std::string> openFile(const FileDialogRequest &request) override;
    std::optional<std::string> saveFile(const FileDialogRequest &request) override;
    std::optional<FontSetting> chooseFont(const FontSetting &preset) override;
    void reportIoError(const IoError &error) override;
    // Defined in qt_print_dialog.cpp.
    std::unique_ptr<PrintCanvas> beginPrint(const std::string &jobName) override;
    // Qt's preview of the pages on an A4 sheet, with "Drukuj…" and "Zamknij".
    bool preview(const std::string &jobName, const std::function<void(PrintCanvas &)> &draw) override;

private:
    QWidget *parent_;
};

} // namespace office
