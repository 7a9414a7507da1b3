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

namespace office {
namespace {

QLineEdit *criterion(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

// "Od daty" and "Do daty" in a group of their own.
QGroupBox *dateRange(QWidget *parent, const QString &title, QLineEdit *&from, const char *fromName,
                     QLineEdit *&to, const char *toName)
{
    auto *group = new QGroupBox(title, parent);
    auto *grid = new QGridLayout(group);
    from = criterion(group, fromName);
    to = criterion(group, toName);
    from->setPlaceholderText(QStringLiteral("RRRR-MM-DD"));
    to->setPlaceholderText(QStringLiteral("RRRR-MM-DD"));
    auto *fromLabel = new QLabel(QStringLiteral("Od daty"), group);
    auto *toLabel = new QLabel(QStringLiteral("Do daty"), group);
    fromLabel->setBuddy(from);
    toLabel->setBuddy(to);
    grid->addWidget(fromLabel, 0, 0);
    grid->addWidget(from, 0, 1);
    grid->addWidget(toLabel, 1, 0);
    grid->addWidget(to, 1, 1);
    return group;
}

} // namespace

InvoiceFilterPanel::InvoiceFilterPanel(MainFrame &frame) : InformationFilterPanel(frame)
{
    QVBoxLayout *layout = criteriaLayout();
    auto *top = new QHBoxLayout;
    auto *payments = new QGroupBox(QStringLiteral("Płatności"), this);
    auto *paymentsLayout = new QVBoxLayout(payments);
    const char *paymentTexts[3] = {"pokaż wszystkie dokumenty", "pokaż nie zapłacone", "pokaż zapłacone"};
    for (int i = 0; i < 3; ++i) {
        payment_[i] = new QRadioButton(QString::fromUtf8(paymentTexts[i]), payments);
        payment_[i]->setObjectName(QStringLiteral("zap%1").arg(i + 1));
        paymentsLayout->addWidget(payment_[i]);
    }
    top->addWidget(payments);
    top->addWidget(dateRange(this, QStringLiteral("Data wystawienia"), issuedFrom_, "oddaty", issuedTo_, "dodaty"));
    top->addWidget(dateRange(this, QStringLiteral("Data zapłaty"), paidFrom_, "oddatyp", paidTo_, "dodatyp"));
    layout->addLayout(top);

    auto *texts = new QGridLayout;
    struct Row {
        QLineEdit **edit;
        const char *name;
        const char *label;
    } rows[] = {{&number_, "kod_s", "&Numer"},
                {&name1_, "nazwa1_s", "&Dla"},
                {&name2_, "nazwa2_s", ""},
                {&nip_, "nip_s", "N&IP"},
                {&description_, "opis_s", "Szukaj w &opisie"}};
    int r = 0;
    for (const auto &row : rows) {
        *row.edit = criterion(this, row.name);
        auto *label = new QLabel(QString::fromUtf8(row.label), this);
        label->setBuddy(*row.edit);
        texts->addWidget(label, r, 0);
        texts->addWidget(*row.edit, r, 1);
        ++r;
    }
    layout->addLayout(texts);
    reset();
}

void InvoiceFilterPanel::reset()
{
    payment_[0]->setChecked(true);
    for (auto *edit : {number_, name1_, name2_, nip_, issuedFrom_, issuedTo_, paidFrom_, paidTo_, description_})
        edit->clear();
}

InvoiceFilterValues InvoiceFilterPanel::values() const
{
    using Payment = InvoiceFilterValues::Payment;
    InvoiceFilterValues v;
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
    return makeInvoiceFilter(values(), session.dataDirectory().path, session.files().descriptionPrefix);
}

QWidget *InvoiceFilterPanel::firstCriterion() const
{
    return number_;
}

} // namespace office
