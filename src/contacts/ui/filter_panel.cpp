/*
 * Adds the contact base's criteria to an InformationFilterPanel: registration dates, the contract
 * state, category and group boxes and nine text fields. values gathers the widgets into a
 * ContactFilterValues, which problem checks and makeFilter turns into a RecordFilter with the
 * session's data path and description prefix. reset returns every criterion to its neutral state,
 * and the date edits and their labels are shown only while dates are used.
 */
#include "contacts/ui/filter_panel.h"

#include "platform/main_frame.h"
#include "platform/qt_text.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace office {

FilterPanel::FilterPanel(MainFrame &frame) : InformationFilterPanel(frame)
{
    QVBoxLayout *layout = criteriaLayout();
    auto *top = new QHBoxLayout;
    auto *dates = new QGroupBox(QStringLiteral("Uwzględnij datę zarejestrowania wpisu"), this);
    auto *datesLayout = new QGridLayout(dates);
    useDates_ = new QRadioButton(QStringLiteral("uwzględniaj daty"), dates);
    useDates_->setObjectName(QStringLiteral("da1"));
    noDates_ = new QRadioButton(QStringLiteral("nie uwzględniaj dat"), dates);
    noDates_->setObjectName(QStringLiteral("da2"));
    fromDate_ = criterionEdit(dates, "oddaty_k");
    toDate_ = criterionEdit(dates, "dodaty_k");
    fromLabel_ = new QLabel(QStringLiteral("od daty"), dates);
    toLabel_ = new QLabel(QStringLiteral("do daty"), dates);
    fromLabel_->setBuddy(fromDate_);
    toLabel_->setBuddy(toDate_);
    datesLayout->addWidget(useDates_, 0, 0, 1, 2);
    datesLayout->addWidget(noDates_, 1, 0, 1, 2);
    datesLayout->addWidget(fromLabel_, 2, 0);
    datesLayout->addWidget(fromDate_, 2, 1);
    datesLayout->addWidget(toLabel_, 3, 0);
    datesLayout->addWidget(toDate_, 3, 1);
    // Only useDates_ is connected: the two buttons share a box and exclude each other, so checking
    // noDates_ turns useDates_ off, which fires this too.
    connect(useDates_, &QRadioButton::toggled, this, &FilterPanel::showDateEdits);
    top->addWidget(dates);

    // contract_ gets one button per caption in this order; values relies on index 1 meaning signed
    // and index 2 terminated.
    auto *contract = choiceGroup(QStringLiteral("Rozwiązanie umowy"), "um",
                                 {"pokaż wszystkie wpisy", "pokaż wpisy z podpisaną umową o współpracy",
                                  "pokaż wpisy z rozwiązana umową o współpracy"},
                                 contract_);
    top->addWidget(contract);
    layout->addLayout(top);

    layout->addWidget(categoryBoxes(10));

    addTextCriteria({{&code_, "kod_s", "&Kod"},
                     {&name1_, "nazwa1_s", "&Nazwa"},
                     {&name2_, "nazwa2_s", ""},
                     {&town_, "miejscowosc_s", "&Miejscowość"},
                     {&address_, "adres_s", "&Adres"},
                     {&voivodeship_, "wojewodztwo_s", "&Województwo"},
                     {&phone_, "telefon_s", "&Telefon"},
                     {&mail_, "mail_s", "&E-mail"},
                     {&description_, "opis_s", "Szukaj w &opisie"}},
                    3);

    // Runs once at the end of construction so the panel starts in its neutral state with the date
    // edits hidden.
    reset();
}

void FilterPanel::reset()
{
    noDates_->setChecked(true);
    fromDate_->clear();
    toDate_->clear();
    contract_[0]->setChecked(true);
    clearCategoryBoxes();
    for (auto *edit : {code_, name1_, name2_, town_, address_, voivodeship_, phone_, mail_, description_})
        edit->clear();
    // Called directly because checking noDates_ fires no toggle when it is already checked, as on
    // a second reset.
    showDateEdits();
}

void FilterPanel::showDateEdits()
{
    const bool visible = useDates_->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{fromDate_, toDate_, fromLabel_, toLabel_})
        w->setVisible(visible);
}

ContactFilterValues FilterPanel::values() const
{
    ContactFilterValues v;
    // Both dates are read even when dates are not used; useDates tells the filter whether they
    // count.
    v.useDates = useDates_->isChecked();
    v.fromDate = us(fromDate_->text());
    v.toDate = us(toDate_->text());
    // Signed for the second button, Terminated for the third, All otherwise, including when none
    // is checked.
    v.contract = contract_[1]->isChecked()   ? ContactFilterValues::Contract::Signed
                 : contract_[2]->isChecked() ? ContactFilterValues::Contract::Terminated
                                             : ContactFilterValues::Contract::All;
    v.categories = checkedCategories();
    v.groups = checkedGroups();
    v.code = us(code_->text());
    v.name1 = us(name1_->text());
    v.name2 = us(name2_->text());
    v.town = us(town_->text());
    v.address = us(address_->text());
    v.voivodeship = us(voivodeship_->text());
    v.phone = us(phone_->text());
    v.mail = us(mail_->text());
    v.description = us(description_->text());
    return v;
}

QWidget *FilterPanel::firstCriterion() const
{
    return code_;
}

RecordFilter FilterPanel::makeFilter() const
{
    const MainSession &session = frame().session();
    // The filter is built from the values as they are now, with the session's data directory and
    // description prefix.
    return makeContactFilter(values(), session.dataDirectory().path, session.files().descriptionPrefix);
}

std::optional<std::string> FilterPanel::problem() const
{
    // Checks the same values the filter would be built from.
    return contactFilterProblem(values());
}

} // namespace office
