#pragma once

#include "browser/record_lifecycle.h"
#include "common/categories.h"
#include "contacts/contact_card_holder.h"
#include "contacts/contact_variant.h"

#include <QWidget>

#include <array>
#include <functional>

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
class CardForm : public QWidget, public RecordCard {
    Q_OBJECT
public:
    // pictureFolder: where the contract pictures are (OBRAZKI of the data directory).
    CardForm(const contact::Variant &variant, Dialogs &dialogs, std::function<std::string()> pictureFolder,
             QWidget *parent = nullptr);

    contact::ContactCard read() const;
    void write(const contact::ContactCard &card);

    // The names of the categories and groups become the boxes' captions.
    void setCategoryNames(const CategoryNames &names);

    QLineEdit *edit(const contact::Field &field) const;
    QCheckBox *contractBox() const { return umowa_; }
    QCheckBox *categoryBox(int i) const { return categories_[std::size_t(i)]; }
    QCheckBox *groupBox(int i) const { return groups_[std::size_t(i)]; }
    QLabel *picture() const { return picture_; }
    // The file shown in the picture, empty before the first record.
    const std::string &pictureFile() const { return pictureFile_; }
    QPushButton *addButton() const { return add_; }
    QPushButton *deleteButton() const { return delete_; }
    QPushButton *saveButton() const { return save_; }

    void toBuffer(Record &buffer, bool newRecord) override;
    void showRecord(const Record &buffer) override;
    void clearFields() override;
    std::string identifier() const override;
    void setIdentifier(const std::string &id) override;
    std::vector<Text> texts() const override;

private:
    QWidget *buildSections();
    QWidget *buildBoxes();
    void showPicture(const std::string &file);

    Dialogs &dialogs_;
    std::function<std::string()> pictureFolder_;
    contact::ContactCardHolder holder_;
    std::array<QLineEdit *, contact::kCardTextCount> edits_{};
    QCheckBox *umowa_;
    std::array<QCheckBox *, 20> categories_{};
    std::array<QCheckBox *, 20> groups_{};
    QLabel *picture_;
    std::string pictureFile_;
    QPushButton *add_;
    QPushButton *delete_;
    QPushButton *save_;
};

} // namespace office
