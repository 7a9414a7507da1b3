#pragma once

#include <QObject>

#include <memory>
#include <string>

class QAction;
class QMenu;

namespace office {

class Collation;
class MainFrame;

// "Sortowanie wpisów": the field submenu "W/g jakiego pola sortować" and the
// commands "Sortowanie rosnące" / "Sortowanie malejące" (boss only), which
// rewrite the main file in the new order. The submenu is enabled only while
// the list shows all records.
class SortMenu : public QObject {
    Q_OBJECT
public:
    SortMenu(MainFrame &frame, QMenu *parent);
    ~SortMenu() override;

    QMenu *menu() const { return menu_; }
    int field() const { return field_; }
    void chooseField(int field);
    void sort(bool descending);

private:
    MainFrame &frame_;
    QMenu *menu_;
    QList<QAction *> fieldActions_;
    int field_ = 1;
    std::string displayName_;
    std::unique_ptr<Collation> collation_;
};

} // namespace office
