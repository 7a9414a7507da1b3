#pragma once

#include "contacts/envelope_work.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QCloseEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace office {

class MainSession;

// Tkoperta_f, "Wydruk kopert": one envelope at a time with the sender's block,
// the addressee's block and a logo, from the default settings or a profile.
// A window of its own beside the main window; its logic is EnvelopeWork.
class EnvelopeWindow : public QWidget {
    Q_OBJECT
public:
    EnvelopeWindow(MainSession &session, QWidget *parent = nullptr);

    // From the card: the sender and address lines, then the preparation, then shown.
    void open(const std::array<std::string, 4> &sender, const std::array<std::string, 4> &addressee);

    EnvelopeWork &work() { return work_; }
    QLineEdit *edit(const char *name) const;
    QRadioButton *sizeButton(int size) const { return sizes_[std::size_t(size - 1)]; }
    QCheckBox *logoBox() const { return logo_; }
    QCheckBox *landscapeBox() const { return landscape_; }
    QLabel *sizeLabel() const { return sizeLabel_; }
    QLabel *preview() const { return preview_; }
    QFrame *helpPanel() const { return help_; }
    QPushButton *button(const QString &caption) const;

    // The buttons.
    void saveDefaults();
    void readDefaults();
    void chooseFont();
    void saveProfile();
    void readProfile();
    void attachPicture();
    void detachPicture();
    void print();
    void finish();

protected:
    // The title bar's close button ends the work as "Koniec" does: the question,
    // and on Yes the form of address stored before the window closes.
    void closeEvent(QCloseEvent *event) override;

private:
    void toWork();
    void fromWork();
    void showSizeLabel();
    QPushButton *addButton(const QString &caption, void (EnvelopeWindow::*slot)());

    MainSession &session_;
    EnvelopeWork work_;
    std::array<QLineEdit *, 4> sender_{};
    QLineEdit *form_;
    std::array<QLineEdit *, 4> addressee_{};
    std::array<QRadioButton *, 4> sizes_{};
    std::array<QLineEdit *, 4> left_{};
    std::array<QLineEdit *, 4> top_{};
    QLineEdit *spacing_;
    QLineEdit *senderLeft_;
    QLineEdit *senderTop_;
    QCheckBox *landscape_;
    QLineEdit *logoLeft_;
    QLineEdit *logoTop_;
    QLineEdit *logoPath_;
    QCheckBox *logo_;
    QLabel *preview_;
    QLabel *sizeLabel_;
    QLabel *clock_;
    QFrame *help_;
    QWidget *buttons_;
};

} // namespace office
