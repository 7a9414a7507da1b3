/*
 * Builds the stock information filter's criteria in the frame's criteria layout and turns them
 * into StockFilterValues. Each choice is a group of three radio buttons, which chosen() reads into
 * an enum whose values 0, 1 and 2 follow the order of the buttons. The text criteria and the four
 * number comparisons are plain edits. makeFilter and problem both start from values(), so the
 * filter and its check always see the same criteria. reset() puts every choice back on its first
 * button, except the kind, which goes to its third.
 */
#include "stock/ui/stock_filter_panel.h"

#include "platform/main_frame.h"
#include "platform/qt_text.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace office {

namespace {

// Maps the checked button to E: the second gives E(1), the third E(2), and the first or none
// checked gives E(0). The order of each enum's values must match the order of its labels.
template <typename E>
E chosen(QRadioButton *const buttons[3])
{
    return buttons[1]->isChecked() ? E(1) : buttons[2]->isChecked() ? E(2) : E(0);
}

} // namespace

StockFilterPanel::StockFilterPanel(MainFrame &frame) : InformationFilterPanel(frame)
{
    QVBoxLayout *layout = criteriaLayout();
    auto *states = new QHBoxLayout;
    // The labels' order gives the Quantity values: all entries, stock above zero, stock equal to
    // zero.
    states->addWidget(choiceGroup(QStringLiteral("Stan ilościowy"), "stan",
                                  {"pokaż wszystkie wpisy", "pokaż wpisy gdy stan ilościowy jest większy od zera",
                                   "pokaż wpisy dla których stan ilościowy wynosi zero"},
                                  quantityState_));
    states->addWidget(choiceGroup(QStringLiteral("Stan krytyczny"), "krytyczny",
                                  {"pokaż wszystkie wpisy", "pokaż wpisy gdy stan ilościowy jest większy od krytycznego",
                                   "pokaż wpisy gdy stan ilościowy jest mniejszy od krytycznego"},
                                  criticalState_));
    // "towary" reads as Kind 0, "usługi" as 1 and "dowolna" as 2. reset() checks the last.
    states->addWidget(
        choiceGroup(QStringLiteral("Kategoria wpisu"), "ros", {"towary", "usługi", "dowolna"}, kind_));
    layout->addLayout(states);
    layout->addWidget(categoryBoxes(10));
    // The second name and producer edits have no label of their own and sit next to the first
    // ones' criteria.
    addTextCriteria({{&code_, "kod_s", "&Kod"},
                     {&name1_, "nazwa1_s", "&Nazwa"},
                     {&name2_, "nazwa2_s", ""},
                     {&pkwiu_, "pkwiu_s", "&PKWiU"},
                     {&producer1_, "producent1_s", "P&roducent"},
                     {&producer2_, "producent2_s", ""},
                     {&description_, "opis_s", "Szukaj w &opisie"}},
                    3);

    auto *numbers = new QHBoxLayout;
    const struct {
        QLineEdit **edit;
        QRadioButton **compare;
        const char *name;
        const char *label;
        const char *group;
        const char *prefix;
    } comparisons[] = {{&price_, priceCompare_, "cena_s", "&Cena", "Jaka cena zakupu", "c"},
                       {&quantity_, quantityCompare_, "stan_s", "&Stan ilościowy", "Jaki stan ilościowy", "st"},
                       {&value_, valueCompare_, "wartosc_s", "Stan &wartość.", "Jaki stan wartościowy", "wa"},
                       {&critical_, criticalCompare_, "stankrytyczny_s", "Stan kr&ytyczny", "Jaki stan krytyczny",
                        "kr"}};
    // Each comparison gets an edit, a label whose mnemonic moves focus to that edit, and an "=, >,
    // <" group whose order gives Compare 0, 1 and 2.
    for (const auto &c : comparisons) {
        auto *column = new QVBoxLayout;
        *c.edit = criterionEdit(this, c.name);
        auto *label = new QLabel(QString::fromUtf8(c.label), this);
        label->setBuddy(*c.edit);
        column->addWidget(label);
        column->addWidget(*c.edit);
        column->addWidget(choiceGroup(QString::fromUtf8(c.group), c.prefix, {"=", ">", "<"}, c.compare));
        numbers->addLayout(column);
    }
    layout->addLayout(numbers);
    // Starting with reset() gives a new panel the same state as a reset after each choice of a
    // warehouse.
    reset();
}

void StockFilterPanel::reset()
{
    clearCategoryBoxes();
    for (QLineEdit *edit : {code_, name1_, name2_, pkwiu_, producer1_, producer2_, description_, price_, quantity_,
                            value_, critical_})
        edit->clear();
    for (QRadioButton **first : {quantityState_, criticalState_, priceCompare_, quantityCompare_, valueCompare_,
                                 criticalCompare_})
        first[0]->setChecked(true);
    // The kind starts at "dowolna", so by default neither goods nor services are filtered out.
    kind_[2]->setChecked(true);
}

StockFilterValues StockFilterPanel::values() const
{
    StockFilterValues v;
    v.quantityState = chosen<StockFilterValues::Quantity>(quantityState_);
    v.criticalState = chosen<StockFilterValues::Critical>(criticalState_);
    v.kind = chosen<StockFilterValues::Kind>(kind_);
    v.categories = checkedCategories();
    v.groups = checkedGroups();
    v.code = us(code_->text());
    v.name1 = us(name1_->text());
    v.name2 = us(name2_->text());
    v.pkwiu = us(pkwiu_->text());
    v.producer1 = us(producer1_->text());
    v.producer2 = us(producer2_->text());
    v.description = us(description_->text());
    v.price = us(price_->text());
    v.priceCompare = chosen<StockFilterValues::Compare>(priceCompare_);
    v.quantity = us(quantity_->text());
    v.quantityCompare = chosen<StockFilterValues::Compare>(quantityCompare_);
    v.value = us(value_->text());
    v.valueCompare = chosen<StockFilterValues::Compare>(valueCompare_);
    v.critical = us(critical_->text());
    v.criticalCompare = chosen<StockFilterValues::Compare>(criticalCompare_);
    return v;
}

RecordFilter StockFilterPanel::makeFilter() const
{
    const MainSession &session = frame().session();
    // The filter also needs the data directory and the description prefix to search the item
    // descriptions.
    return makeStockFilter(values(), session.dataDirectory().path, session.files().descriptionPrefix);
}

std::optional<std::string> StockFilterPanel::problem() const
{
    // Any problem comes from the stock core's check of the same values the filter would use.
    return stockFilterProblem(values());
}

QWidget *StockFilterPanel::firstCriterion() const
{
    return code_;
}

} // namespace office
