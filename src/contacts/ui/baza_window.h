#pragma once

#include "platform/main_frame.h"

class QLabel;

namespace office {

// Tbaza_f: the main window of a contact base (producers or clients).
class BazaWindow : public MainFrame {
    Q_OBJECT
public:
    BazaWindow(MainSession &session, QWidget *parent = nullptr);

protected:
    void showBuffer() override;
    void clearCard() override;

private:
    QLabel *heading_;
    QLabel *summary_;
};

// The shared start of both contact programs.
int runContacts(int argc, char **argv, Program program);

} // namespace office
