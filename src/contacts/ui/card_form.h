#pragma once

#include "browser/record_lifecycle.h"
#include "common/categories.h"
#include "contacts/contact_card_holder.h"
#include "contacts/contact_variant.h"
#include "platform/holder_card.h"
#include "platform/widget_kit.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace office {

class Dialogs;

// The card of a contact base: heading and contract picture, the 25 edits in
// their sections, the contract box, the category and group boxes and the
// buttons of the record lifecycle. It moves texts between its widgets and the
// contact card; the card's rules live in the core.
class CardForm : public QWidget, public HolderCard<contact::ContactCardHolder> {
    Q_OBJECT
public:
    // pictureFolder: where the contract pictures are (OBRAZKI of the data directory).
    CardForm(const contact::Variant &variant, Dialogs &dialogs, std::function<std::string()> pictureFolder,
             QWidget *parent = nullptr);

    contact::ContactCard read() const override;
    void write(const contact::ContactCard &card) override;

    // The names of the categories and groups become the boxes' captions.
    void setCategoryNames(const CategoryNames &names);

    QLineEdit *edit(const contact::Field &field) const;
    QCheckBox *contractBox() const { return umowa_; }
    QCheckBox *categoryBox(int i) const { return boxes_->category(i); }
    QCheckBox *groupBox(int i) const { return boxes_->group(i); }
    QLabel *picture() const { return picture_; }
    // The file shown in the picture, empty before the first record.
    const std::string &pictureFile() const { return pictureFile_; }
    QPushButton *addButton() const { return add_; }
    QPushButton *deleteButton() const { return delete_; }
    QPushButton *saveButton() const { return save_; }
    // "Kp" and "Kw" at the top of the sections: the cash documents for this firm.
    QPushButton *receiptButton() const { return receipt_; }
    QPushButton *paymentButton() const { return payment_; }

    void toBuffer(Record &buffer, bool newRecord) override;
    void showRecord(const Record &buffer) override;

private:
    QLineEdit *identifierEdit() const override;
    QWidget *buildSections();
    QWidget *buildBoxes();
    void showPicture(const std::string &file);

    Dialogs &dialogs_;
    std::function<std::string()> pictureFolder_;
    std::array<QLineEdit *, contact::kCardTextCount> edits_{};
    QCheckBox *umowa_;
    std::unique_ptr<CategoryBoxes> boxes_;
    QLabel *picture_;
    std::string pictureFile_;
    QPushButton *add_;
    QPushButton *delete_;
    QPushButton *save_;
    QPushButton *receipt_;
    QPushButton *payment_;
};

} // namespace office
