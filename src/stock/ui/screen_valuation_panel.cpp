/*
 * Shows a stock valuation inside the main window as a list of fixed-pitch text lines, with column
 * headings above and totals below. ValuationLinesModel holds the raw Windows-1250 lines and
 * converts a line to Unicode only when the view asks for its display text. ScreenValuationPanel
 * builds its widgets once and starts hidden. open fills the heading, totals and model, sizes the
 * panel and asks MainFrame to show it. close hands the panel back to the frame and empties the
 * model.
 */
#include "stock/ui/screen_valuation_panel.h"

#include "common/codepage.h"
#include "platform/main_frame.h"
#include "platform/qt_text.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace office::stock {

void ValuationLinesModel::setLines(std::vector<std::string> lines)
{
    // Wrapping the swap in a model reset makes the view drop every row and ask for the count
    // again, so no index can point into the replaced vector.
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

int ValuationLinesModel::rowCount(const QModelIndex &parent) const
{
    // A flat list has no children: only the invisible root reports rows.
    return parent.isValid() ? 0 : int(lines_.size());
}

QVariant ValuationLinesModel::data(const QModelIndex &index, int role) const
{
    // Rows past the end and any role other than display give an empty QVariant, so the view draws
    // nothing extra for them.
    if (!index.isValid() || index.row() >= int(lines_.size()) || role != Qt::DisplayRole)
        return {};
    const std::string &line = lines_[std::size_t(index.row())];
    QString text;
    text.reserve(int(line.size()));
    // Each byte becomes one UTF-16 unit. The cast to unsigned char keeps bytes above 127 from
    // going negative before the lookup.
    for (const char c : line)
        text += QChar(char16_t(cp1250ToUnicode(static_cast<unsigned char>(c))));
    return text;
}

namespace {

QFont courier(const QWidget *like)
{
    // The point size is taken from the given widget so the fixed-pitch text matches its
    // surroundings. The TypeWriter hint lets Qt fall back to another fixed-pitch font if Courier
    // New is absent.
    QFont font(QStringLiteral("Courier New"), like->font().pointSize());
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

// A total: its caption, then its value in "Courier New".
QLabel *addTotal(QWidget *panel, QGridLayout *grid, int row, const QString &caption, const QString &name,
                 QLabel **captionLabel = nullptr)
{
    auto *label = new QLabel(caption, panel);
    auto *value = new QLabel(panel);
    value->setObjectName(name);
    value->setFont(courier(panel));
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setBuddy(value);
    grid->addWidget(label, row, 0);
    grid->addWidget(value, row, 1);
    if (captionLabel)
        *captionLabel = label;
    return value;
}

} // namespace

ScreenValuationPanel::ScreenValuationPanel(MainFrame &frame) : QFrame(&frame), frame_(frame)
{
    setObjectName(QStringLiteral("Panel_wydruk_ekran"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);

    heading_ = new QLabel(this);
    QFont bold = heading_->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    heading_->setFont(bold);
    layout->addWidget(heading_);

    // The column headings over the columns of the lines, which the fixed
    // pitch of the font lines up.
    list_ = new QListView(this);
    list_->setObjectName(QStringLiteral("lista_wydruk"));
    list_->setFont(courier(this));
    list_->setUniformItemSizes(true);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    model_ = new ValuationLinesModel(this);
    list_->setModel(model_);
    auto *headings = new QWidget(this);
    const QFontMetrics metrics(list_->font());
    const struct {
        int column;
        const char *text;
    } columns[] = {{6, "Nazwa towaru"}, {51, "J.miary"}, {62, "Ilość"}, {69, "Cena netto"}, {86, "Vat"},
                   {93, "Razem netto"}};
    // Each heading is placed at frame width + 2 + column × width of '0'. With a 1 px frame and an
    // 8 px '0', "Ilość" at column 62 lands at 3 + 496 = 499 px, over the 63rd character of every
    // line.
    const int indent = list_->frameWidth() + 2;
    for (const auto &c : columns) {
        auto *label = new QLabel(QString::fromUtf8(c.text), headings);
        label->setFont(list_->font());
        label->move(indent + metrics.horizontalAdvance(QLatin1Char('0')) * c.column, 0);
    }
    // The headings widget has no layout of its own, so its height is fixed to one text line plus 4
    // px.
    headings->setFixedHeight(metrics.height() + 4);
    layout->addWidget(headings);
    layout->addWidget(list_, 1);

    auto *totals = new QGridLayout;
    quantity_ = addTotal(this, totals, 0, QStringLiteral("Razem stan ilościowy"), QStringLiteral("razem_ilosc"));
    value_ = addTotal(this, totals, 1, QStringLiteral("Razem stan wartościowy"), QStringLiteral("razem_wartosc"));
    // The purchase total is created without a caption; open fills caption and value only for
    // purchase prices.
    purchase_ = addTotal(this, totals, 2, QString(), QStringLiteral("razem_zakup"), &purchaseCaption_);
    purchaseCaption_->setObjectName(QStringLiteral("opis_razem_zakup"));
    // The empty stretching column keeps caption and value at their natural widths and takes the
    // spare space.
    totals->setColumnStretch(2, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addLayout(totals, 1);
    auto *back = new QPushButton(QStringLiteral("Powrót"), this);
    back->setObjectName(QStringLiteral("Powrot_wydruk_ekran"));
    bottom->addWidget(back, 0, Qt::AlignBottom);
    layout->addLayout(bottom);
    connect(back, &QPushButton::clicked, this, &ScreenValuationPanel::close);
    hide();
}

void ScreenValuationPanel::open(ScreenValuation valuation, PriceKind kind)
{
    const bool purchase = kind == PriceKind::Purchase;
    heading_->setText(purchase ? QStringLiteral("Wydruk magazynu na ekranie w/g cen zakupu")
                               : QStringLiteral("Wydruk magazynu na ekranie w/g cen netto"));
    quantity_->setText(qs(screenTotal(valuation.totals.quantity())));
    value_->setText(qs(screenTotal(valuation.totals.value())));
    // For net prices the caption and value are blanked, so a purchase total from an earlier
    // opening does not linger.
    purchaseCaption_->setText(purchase ? QString::fromUtf8(kPurchaseTotalCaption) : QString());
    purchase_->setText(purchase ? qs(screenTotal(valuation.totals.purchase())) : QString());
    // The valuation arrives by value, so its lines are moved into the model rather than copied
    // again.
    model_->setLines(std::move(valuation.lines));
    // The panel is sized before the frame shows it.
    place();
    frame_.openPanel(this);
    list_->setFocus();
}

void ScreenValuationPanel::close()
{
    frame_.closePanel(this);
    // Emptying the model frees the lines until the next open.
    model_->setLines({});
}

void ScreenValuationPanel::place()
{
    // The fixed 994×648 rectangle at (4,4) is clipped to the frame. In an 800×600 frame the panel
    // becomes 796×596, still starting at (4,4).
    setGeometry(QRect(4, 4, 994, 648).intersected(QRect(QPoint(0, 0), frame_.size())));
}

} // namespace office::stock
