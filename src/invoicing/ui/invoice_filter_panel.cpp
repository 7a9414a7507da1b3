/*
 * Adds the invoice criteria to the information filter panel: a payment choice, issue and payment
 * date ranges, and text fields for number, buyer lines, NIP and description. `values` reads the
 * widgets into an `InvoiceFilterValues`. `makeFilter` and `problem` both work from that snapshot,
 * so they see the same criteria.
 */
#include "invoicing/ui/invoice_filter_panel.h"

#include "platform/main_frame.h"
#include "platform/qt_text.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <tuple>

namespace office {
InvoiceFilterPanel::InvoiceFilterPanel(MainFrame &frame) : InformationFilterPanel(frame)
{
    QVBoxLayout *layout = criteriaLayout();
    auto *top = new QHBoxLayout;
    // `choiceGroup` fills `payment_` in caption order: index 0 is all documents, 1 is unpaid, 2 is
    // paid. `values` relies on this order.
    auto *payments = choiceGroup(QStringLiteral("Płatności"), "zap",
                                 {"pokaż wszystkie dokumenty", "pokaż nie zapłacone", "pokaż zapłacone"}, payment_);
    top->addWidget(payments);
    // Each range assigns the two edit members passed by reference.
    top->addWidget(dateRange(QStringLiteral("Data wystawienia"), issuedFrom_, "oddaty", issuedTo_, "dodaty"));
    top->addWidget(dateRange(QStringLiteral("Data zapłaty"), paidFrom_, "oddatyp", paidTo_, "dodatyp"));
    layout->addLayout(top);

    // Each entry names the member pointer, the object name and the caption. The second buyer line
    // has no caption of its own.
    addTextCriteria({{&number_, "kod_s", "&Numer"},
                     {&name1_, "nazwa1_s", "&Dla"},
                     {&name2_, "nazwa2_s", ""},
                     {&nip_, "nip_s", "N&IP"},
                     {&description_, "opis_s", "Szukaj w &opisie"}},
                    1);
    // Resetting here gives the panel its starting state: "all" payments and empty fields.
    reset();
}

QGroupBox *InvoiceFilterPanel::dateRange(const QString &title, QLineEdit *&from, const char *fromName,
                                         QLineEdit *&to, const char *toName)
{
    auto *group = new QGroupBox(title, this);
    auto *grid = new QGridLayout(group);
    int row = 0;
    // `edit` is a pointer to the caller's member pointer, so `*edit =` fills `issuedFrom_` or the
    // other member in place.
    for (auto [edit, name, caption] : {std::tuple{&from, fromName, "Od daty"}, std::tuple{&to, toName, "Do daty"}}) {
        *edit = criterionEdit(group, name);
        (*edit)->setPlaceholderText(QStringLiteral("RRRR-MM-DD"));
        auto *label = new QLabel(QString::fromUtf8(caption), group);
        label->setBuddy(*edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(*edit, row, 1);
        ++row;
    }
    return group;
}

void InvoiceFilterPanel::reset()
{
    // Only the first radio button is checked; being in one group, the others uncheck.
    payment_[0]->setChecked(true);
    for (auto *edit : {number_, name1_, name2_, nip_, issuedFrom_, issuedTo_, paidFrom_, paidTo_, description_})
        edit->clear();
}

InvoiceFilterValues InvoiceFilterPanel::values() const
{
    using Payment = InvoiceFilterValues::Payment;
    InvoiceFilterValues v;
    // When neither the unpaid nor the paid button is checked, the payment criterion is All.
    v.payment = payment_[1]->isChecked() ? Payment::Unpaid : payment_[2]->isChecked() ? Payment::Paid : Payment::All;
    v.number = us(number_->text());
    v.name1 = us(name1_->text());
    v.name2 = us(name2_->text());
    v.nip = us(nip_->text());
    v.issuedFrom = us(issuedFrom_->text());
    v.issuedTo = us(issuedTo_->text());
    v.paidFrom = us(paidFrom_->text());
    v.paidTo = us(paidTo_->text());
    v.description = us(description_->text());
    return v;
}

RecordFilter InvoiceFilterPanel::makeFilter() const
{
    const MainSession &session = frame().session();
    // The filter also gets the data directory and the description prefix from the session.
    return makeInvoiceFilter(values(), session.dataDirectory().path, session.files().descriptionPrefix);
}

QWidget *InvoiceFilterPanel::firstCriterion() const
{
    // The number field is the first criterion.
    return number_;
}

std::optional<std::string> InvoiceFilterPanel::problem() const
{
    // Whatever `invoiceFilterProblem` reports about the current values is passed on to the base
    // panel.
    return invoiceFilterProblem(values());
}

} // namespace office
