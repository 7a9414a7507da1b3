/*
 * Tests AmountKeyFilter, which is installed on an editor widget and decides, for each AmountKeys
 * mode, which typed characters reach it and turns a comma into a point. filtersTyping types
 * data-driven strings into a plain QLineEdit and compares the text shown. keepsEditingKeys checks
 * that cursor, deletion, select-all and Return keys still work. filtersGridCellEditor installs the
 * filter through a delegate on one table column and checks that only that column's editor is
 * filtered.
 */
#include "platform/amount_key_filter.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QtTest>

using namespace office;

// Lets AmountKeys be the type of a QTest data column, which addColumn and QFETCH require.
Q_DECLARE_METATYPE(office::AmountKeys)

namespace {

// A grid whose amount column edits through the filter, as the cash document does.
class AmountColumnDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override {
        // The base delegate builds the usual editor first. The filter can only be installed once
        // that widget exists, so every editor this column opens is filtered from its first key.
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        AmountKeyFilter::install(editor, AmountKeys::Unsigned);
        return editor;
    }
};

// Types a text key by key; QTest::keyClicks knows only ASCII.
void type(QWidget *widget, const QString &text) {
    for (const QChar c : text) {
        // ASCII goes through keyClick, which maps the character to a key code. Anything else, such
        // as "ą", is sent with Qt::Key_unknown and the character as the event text.
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace

class TestAmountKeyFilter : public QObject {
    Q_OBJECT
private slots:
    void filtersTyping_data();
    void filtersTyping();
    void keepsEditingKeys();
    void filtersGridCellEditor();
};

void TestAmountKeyFilter::filtersTyping_data() {
    QTest::addColumn<AmountKeys>("keys");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("price with comma") << AmountKeys::Unsigned << "12,50"
                                      << "12.50";
    // Unsigned keeps only digits and the point. The "e" is dropped too, so "a1 2-+x3e5" leaves
    // "1235".
    QTest::newRow("letters, blanks and signs dropped") << AmountKeys::Unsigned << "a1 2-+x3e5"
                                                       << "1235";
    QTest::newRow("Polish letter dropped") << AmountKeys::Unsigned << "1ą2"
                                           << "12";
    // Signed also lets the minus through, but not the percent sign.
    QTest::newRow("margin takes minus") << AmountKeys::Signed << "-10,5%"
                                        << "-10.5";
    // AnyText passes letters, blanks and Polish letters untouched; only the comma is still turned
    // into a point.
    QTest::newRow("any text, comma still a point") << AmountKeys::AnyText << "zw, 1,5 ą"
                                                   << "zw. 1.5 ą";
}

void TestAmountKeyFilter::filtersTyping() {
    QFETCH(AmountKeys, keys);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    QLineEdit edit;
    AmountKeyFilter::install(&edit, keys);
    type(&edit, typed);
    QCOMPARE(edit.text(), shown);
}

void TestAmountKeyFilter::keepsEditingKeys() {
    QLineEdit edit;
    AmountKeyFilter::install(&edit, AmountKeys::Unsigned);
    QSignalSpy returnPressed(&edit, &QLineEdit::returnPressed);

    QTest::keyClicks(&edit, "123,4");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.text(), QStringLiteral("123."));
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Delete);
    QCOMPARE(edit.text(), QStringLiteral("23."));
    // Ctrl+A selects everything, so the 7 replaces the whole text.
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&edit, "7");
    QCOMPARE(edit.text(), QStringLiteral("7"));
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(returnPressed.count(), 1);
}

void TestAmountKeyFilter::filtersGridCellEditor() {
    QTableWidget grid(2, 2);
    grid.setItemDelegateForColumn(1, new AmountColumnDelegate(&grid));
    grid.setEditTriggers(QAbstractItemView::AnyKeyPressed);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    // The first key opens the editor and is handed on to it.
    grid.setCurrentCell(0, 1);
    QTest::keyClicks(&grid, ",");
    auto *editor = grid.findChild<QLineEdit *>();
    QVERIFY(editor);
    QTest::keyClicks(editor, "5x,");
    // The leading comma was forwarded to the new editor and converted. A second point is not
    // refused.
    QCOMPARE(editor->text(), QStringLiteral(".5."));
    QTest::keyClick(editor, Qt::Key_Return);
    // QTRY_VERIFY waits, because the cell's item exists only once the committed text has been
    // written back.
    QTRY_VERIFY(grid.item(0, 1));
    QCOMPARE(grid.item(0, 1)->text(), QStringLiteral(".5."));

    // Another column keeps the plain editor.
    grid.setCurrentCell(1, 0);
    QTest::keyClicks(&grid, "a");
    // Only a visible editor is taken, since the column-1 editor can still be among the grid's
    // children after it has closed.
    QLineEdit *plain = nullptr;
    for (QLineEdit *candidate : grid.findChildren<QLineEdit *>())
        if (candidate->isVisible())
            plain = candidate;
    QVERIFY(plain);
    QTest::keyClicks(plain, ",b");
    QCOMPARE(plain->text(), QStringLiteral("a,b"));
}

QTEST_MAIN(TestAmountKeyFilter)
#include "tst_amount_key_filter.moc"
