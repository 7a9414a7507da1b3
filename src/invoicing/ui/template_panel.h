#pragma once

#include <QFrame>

class QPushButton;

namespace office {

// Panel17 "Szablony dokumentów": saving the document on the card as a template
// and filling a new document from one.
class TemplatePanel : public QFrame {
    Q_OBJECT
public:
    explicit TemplatePanel(QWidget *parent = nullptr);

    QPushButton *saveButton() const { return save_; }
    QPushButton *loadButton() const { return load_; }
    QPushButton *closeButton() const { return close_; }

    // Refreshed every 100 ms: a template is loaded into a new document only, and
    // saved from a stored one only.
    void refresh(bool newDocument);

private:
    QPushButton *save_;
    QPushButton *load_;
    QPushButton *close_;
};

} // namespace office
