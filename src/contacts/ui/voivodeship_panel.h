#pragma once

#include <QFrame>

#include <functional>
#include <memory>

class QListWidget;
class QPushButton;

namespace office {

class Collation;
class MainFrame;

// Panel17, "Lista województw": the sixteen voivodeships in sorted order over
// the list side of the window. A double-click puts the name into the edit that
// asked for the list and closes it; "Zaniechaj wyboru" closes it. The card stays
// usable while it is open.
class VoivodeshipPanel : public QFrame {
    Q_OBJECT
public:
    // take: gets the edit that asked (1 seat, 2 correspondence, 3 contact
    // person) and the chosen name.
    using Take = std::function<void(int asker, const QString &name)>;
    VoivodeshipPanel(MainFrame &frame, Take take);
    ~VoivodeshipPanel() override;

    // Opens (or retargets) the list for an edit.
    void open(int asker);
    int asker() const { return asker_; }
    QListWidget *list() const { return list_; }
    QPushButton *cancelButton() const { return cancel_; }

private:
    void takeSelected();

    MainFrame &frame_;
    Take take_;
    int asker_ = 0;
    QListWidget *list_;
    QPushButton *cancel_;
    std::unique_ptr<Collation> collation_;
};

} // namespace office
