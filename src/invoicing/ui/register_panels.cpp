/*
 * Three panels laid over the invoicing window: the unpaid-payments notice Panel8, the list summary
 * panel10 and the sales register entry Panel3. Each is built framed, raised and hidden by
 * framePanel, with its buttons pushed to the right by buttonRow. The notice and the summary only
 * show texts handed in from outside and can give them back as one string; the register panel is
 * filled by open and read through its accessors.
 */
#include "invoicing/ui/register_panels.h"

#include "platform/qt_text.h"
#include "platform/widget_kit.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace office {
namespace {

// Every panel here starts hidden; the owner shows it when needed.
void framePanel(QFrame *panel, const QString &name)
{
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setAutoFillBackground(true);
    panel->hide();
}

QLabel *boldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// The leading stretch pushes the buttons to the right edge in the order given.
QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *b : buttons)
        row->addWidget(b);
    return row;
}

} // namespace

PaymentNoticePanel::PaymentNoticePanel(QWidget *parent) : QFrame(parent)
{
    framePanel(this, QStringLiteral("Panel8"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(boldLabel(QStringLiteral("Odbiorca tego dokumentu"), this));
    layout->addWidget(new QLabel(QStringLiteral("ma zaległości płatnicze. Sprawdź płatności"), this));
    layout->addWidget(new QLabel(QStringLiteral("w odszukanym dokumencie."), this));
    // Four lines named zaleglosc1..zaleglosc4; only the first one is bold.
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        lines_[i] = i == 0 ? boldLabel({}, this) : new QLabel(this);
        lines_[i]->setObjectName(QStringLiteral("zaleglosc%1").arg(i + 1));
        layout->addWidget(lines_[i]);
    }
    close_ = namedButton(QStringLiteral("Zamknij okno"), QStringLiteral("Zamknij_okno"), this);
    layout->addLayout(buttonRow({close_}));
}

void PaymentNoticePanel::setLines(const std::array<std::string, 4> &lines)
{
    // Writes the four strings in order, converting each with qs.
    for (std::size_t i = 0; i < lines_.size(); ++i)
        lines_[i]->setText(qs(lines[i]));
}

QString PaymentNoticePanel::text() const
{
    QStringList all;
    // Takes every label the panel owns, the fixed captions as well as the four lines, so the
    // result holds the whole notice.
    for (QLabel *label : findChildren<QLabel *>())
        all << label->text();
    return all.join(QLatin1Char('\n'));
}

SummaryPanel::SummaryPanel(QWidget *parent) : QFrame(parent)
{
    framePanel(this, QStringLiteral("panel10"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(boldLabel(QStringLiteral("Podsumowanie dokumentów znajdujących się na liście"), this));
    auto *grid = new QGridLayout;
    // Each sum row puts its caption in column 0 and its value right-aligned in column 1, in a
    // fixed-pitch font so the digits line up, selectable with the mouse.
    const auto row = [&](int r, const QString &caption, QLabel *&value, const QString &name) {
        value = new QLabel(this);
        value->setObjectName(name);
        value->setFont(QFont(QStringLiteral("Courier New")));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(new QLabel(caption, this), r, 0);
        grid->addWidget(value, r, 1, Qt::AlignRight);
    };
    row(0, QStringLiteral("Netto"), netto_, QStringLiteral("suma_netto"));
    row(1, QStringLiteral("Vat"), vat_, QStringLiteral("suma_vat"));
    row(2, QStringLiteral("Brutto"), brutto_, QStringLiteral("suma_brutto"));
    layout->addLayout(grid);
    checked_ = new QLabel(this);
    checked_->setObjectName(QStringLiteral("sprawdzono"));
    layout->addWidget(checked_);
    remarks_ = new QLabel(this);
    remarks_->setObjectName(QStringLiteral("uwagi"));
    remarks_->setWordWrap(true);
    layout->addWidget(remarks_);
    back_ = namedButton(QStringLiteral("Powrót"), QStringLiteral("Powrot_podsumowanie"), this);
    layout->addLayout(buttonRow({back_}));
}

void SummaryPanel::setSums(const std::string &netto, const std::string &vat, const std::string &brutto,
                        const std::string &checked, const std::vector<std::string> &remarks)
{
    netto_->setText(qs(netto));
    vat_->setText(qs(vat));
    brutto_->setText(qs(brutto));
    checked_->setText(qs(checked));
    QStringList lines;
    for (const auto &remark : remarks)
        lines << qs(remark);
    remarks_->setText(lines.join(QLatin1Char('\n')));
    // With no remarks the label is hidden rather than left as an empty gap.
    remarks_->setVisible(!lines.isEmpty());
}

QString SummaryPanel::text() const
{
    // Always five lines in the order net, VAT, gross, checked, remarks; with no remarks the string
    // ends in a newline, e.g. "10,00\n2,30\n12,30\nok\n".
    return QStringList{netto_->text(), vat_->text(), brutto_->text(), checked_->text(), remarks_->text()}.join(
        QLatin1Char('\n'));
}

SalesRegisterPanel::SalesRegisterPanel(QWidget *parent) : QFrame(parent)
{
    framePanel(this, QStringLiteral("Panel3"));
    auto *layout = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    head->addWidget(boldLabel(QStringLiteral("Wstawienie kwoty brutto do Ewidencji sprzedaży"), this), 1);
    document_ = new QLabel(this);
    document_->setObjectName(QStringLiteral("numer_dokumentu"));
    head->addWidget(document_);
    layout->addLayout(head);

    ro1_ = new QRadioButton(QStringLiteral("Firma *F*"), this);
    ro1_->setObjectName(QStringLiteral("ro1"));
    ro2_ = new QRadioButton(QStringLiteral("Indywidualny *I*"), this);
    ro2_->setObjectName(QStringLiteral("ro2"));
    // The group makes the two kind radios exclusive.
    auto *kinds = new QButtonGroup(this);
    kinds->addButton(ro1_);
    kinds->addButton(ro2_);
    auto *kindRow = new QHBoxLayout;
    kindRow->addWidget(ro1_);
    kindRow->addWidget(ro2_);
    kindRow->addStretch();
    layout->addLayout(kindRow);

    folder_ = new QLineEdit(this);
    folder_->setObjectName(QStringLiteral("folder"));
    // The folder path is held to 250 characters.
    folder_->setMaxLength(250);
    auto *folderLabel = new QLabel(QStringLiteral("1. Podaj &folder w którym zainstalowano Ewidencję sprzedaży :"), this);
    folderLabel->setBuddy(folder_);
    layout->addWidget(folderLabel);
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(folder_, 1);
    browse_ = namedButton(QStringLiteral("?"), QStringLiteral("szukaj_folderu"), this);
    // The "?" button stands for pointing at salesbook.exe to find the folder.
    browse_->setToolTip(QStringLiteral("Wskaż program salesbook.exe"));
    folderRow->addWidget(browse_);
    layout->addLayout(folderRow);

    gross_ = new QLineEdit(this);
    gross_->setObjectName(QStringLiteral("kwota_brutto"));
    auto *grossLabel = new QLabel(QStringLiteral("2. Do zaksięgowania &kwota brutto :"), this);
    grossLabel->setBuddy(gross_);
    layout->addWidget(grossLabel);
    layout->addWidget(gross_);

    run_ = namedButton(QStringLiteral("Wykonaj"), QStringLiteral("Wykonaj"), this);
    cancel_ = namedButton(QStringLiteral("Zaniechaj"), QStringLiteral("Zaniechaj_ewidencja"), this);
    layout->addStretch();
    layout->addLayout(buttonRow({run_, cancel_}));
}

void SalesRegisterPanel::open(const QString &folder, const QString &gross, const QString &document)
{
    // Every opening starts with "Firma *F*" ticked, whatever was chosen before.
    ro1_->setChecked(true);
    folder_->setText(folder);
    gross_->setText(gross);
    document_->setText(document);
}

} // namespace office
