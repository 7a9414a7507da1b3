/*
 * Provides the two whole-warehouse tools of the base menu: the VAT rate change, whose panel
 * collects the old and new rates, and the warehouse clean-up. Both run the same sequence.
 * `othersAgree` checks the record locks of other workstations, `rewrite` runs the file work inside
 * the session's guard behind a modal progress dialog, and `afterRewrite` rebuilds the list and
 * reopens the selected entry. The panel does not act on its own: its "Wykonaj" button calls the
 * callback it was built with, and `WarehouseMaintenanceUi` supplies its own `changeVat` there.
 */
#include "stock/ui/warehouse_maintenance_ui.h"

#include "common/dialogs.h"
#include "platform/main_frame.h"
#include "platform/qt_text.h"
#include "stock/cleanup.h"
#include "stock/ui/panel_note.h"
#include "stock/vat_change.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace office::stock {

VatChangePanel::VatChangePanel(MainFrame &frame, std::function<void()> execute) : QFrame(&frame), frame_(frame)
{
    setObjectName(QStringLiteral("Panel_vat"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("Automatyczna zamiana stawek podatku Vat"), this);
    heading->setAlignment(Qt::AlignCenter);
    heading->setFrameShape(QFrame::Panel);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 3);
    heading->setFont(bold);
    layout->addWidget(heading);

    auto *form = new QFormLayout;
    old_ = new QLineEdit(this);
    old_->setObjectName(QStringLiteral("stary_vat"));
    new_ = new QLineEdit(this);
    new_->setObjectName(QStringLiteral("nowy_vat"));
    for (QLineEdit *edit : {old_, new_})
        edit->setMaximumWidth(120);
    form->addRow(QStringLiteral("&Stary Vat"), old_);
    form->addRow(QStringLiteral("&Nowy Vat"), new_);
    layout->addLayout(form);
    layout->addStretch(1);

    addPanelNote(this, layout, QStringLiteral("opis_vat"),
                 {QStringLiteral("Operacja odczytuje wszystkie wpisy wybranego magazynu i w każdym z nich"),
                  QStringLiteral("zamienia starą stawkę podatku Vat na nową."),
                  QStringLiteral("Przed jej wykonaniem zalecane jest wykonanie kopii zapasowej danych.")});

    auto *buttons = new QHBoxLayout;
    auto *run = new QPushButton(QStringLiteral("Wykonaj"), this);
    run->setObjectName(QStringLiteral("Wykonaj_vat"));
    auto *cancel = new QPushButton(QStringLiteral("Rezygnuj"), this);
    cancel->setObjectName(QStringLiteral("Rezygnuj_vat"));
    buttons->addStretch(1);
    buttons->addWidget(run);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // The callback is moved into the connection, so the panel holds no other copy of it.
    connect(run, &QPushButton::clicked, this, std::move(execute));
    connect(cancel, &QPushButton::clicked, this, &VatChangePanel::close);
    // Enter in the new-rate edit acts like pressing "Wykonaj"; Enter in the old-rate edit does
    // nothing.
    connect(new_, &QLineEdit::returnPressed, run, &QPushButton::click);
    hide();
}

void VatChangePanel::open()
{
    old_->clear();
    new_->clear();
    const QSize size(560, 300);
    // The centred rectangle is clipped to the frame: in a 500×400 frame, (−30, 50, 560×300)
    // becomes (0, 50, 500×300).
    setGeometry(QRect(QPoint((frame_.width() - size.width()) / 2, (frame_.height() - size.height()) / 2), size)
                    .intersected(QRect(QPoint(0, 0), frame_.size())));
    frame_.openPanel(this);
    old_->setFocus();
}

void VatChangePanel::close()
{
    frame_.closePanel(this);
}

WarehouseMaintenanceUi::WarehouseMaintenanceUi(MainFrame &frame)
    : QObject(&frame), frame_(frame), vat_(new VatChangePanel(frame, [this] { changeVat(); }))
{
    QMenu *base = frame.baseMenu();
    // Before the end of the program, which stays the last item.
    QAction *exit = base->findChild<QAction *>(QStringLiteral("Wyjscie"));
    const auto add = [&](const QString &caption, const QString &name) {
        auto *item = new QAction(caption, base);
        item->setObjectName(name);
        // `insertAction` with a null `before` appends, so when "Wyjscie" is missing the items go
        // to the end of the menu and no separator is added.
        base->insertAction(exit, item);
        return item;
    };
    connect(add(QStringLiteral("Zarządzanie stawkami Vat"), QStringLiteral("Zarzadzanie_vat")), &QAction::triggered,
            vat_, &VatChangePanel::open);
    connect(add(QStringLiteral("Czyszczenie magazynu"), QStringLiteral("Czyszczenie_magazynu")), &QAction::triggered,
            this, &WarehouseMaintenanceUi::cleanUp);
    if (exit)
        base->insertSeparator(exit);
}

bool WarehouseMaintenanceUi::othersAgree()
{
    MainSession &s = frame_.session();
    std::vector<std::string> locks;
    // When the lock read fails, the guard reports the error and the operation stops here, without
    // asking.
    if (!s.guarded([&] { locks = recordLocksOfOthers(s.dataDirectory().path, s.warehouse(), s.lock().held()); }))
        return false;
    // With no foreign locks the answer is yes without a question; otherwise the question states
    // how many locks there are.
    return locks.empty() || s.dialogs().ask(lockedRecordsQuestion(locks.size()), "Pytanie");
}

bool WarehouseMaintenanceUi::rewrite(const QString &label, const std::function<void(const RewriteHook &)> &work)
{
    // A null cancel text means the dialog has no cancel button, so a rewrite cannot be
    // interrupted. The range 0..4 is filled as stage + 1, so a stage with value 0 shows 1 of 4.
    QProgressDialog progress(label, QString(), 0, 4, &frame_);
    progress.setObjectName(QStringLiteral("postep_magazynu"));
    progress.setWindowModality(Qt::WindowModal);
    // The dialog only appears if the work lasts longer than half a second.
    progress.setMinimumDuration(500);
    progress.setValue(0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool done = frame_.session().guarded([&] {
        work([&progress](RewriteStage stage) { progress.setValue(int(stage) + 1); });
    });
    // The cursor is restored after the guard returns, whether or not the work succeeded.
    QApplication::restoreOverrideCursor();
    return done;
}

void WarehouseMaintenanceUi::afterRewrite()
{
    frame_.rebuildList();
    frame_.openSelected();
}

void WarehouseMaintenanceUi::changeVat()
{
    MainSession &s = frame_.session();
    const VatChangeRequest request = vatChangeRequest(us(vat_->oldRate()->text()), us(vat_->newRate()->text()));
    // An unparsable or unstorable rate shows the refusal text and leaves the panel open with what
    // was typed.
    if (!request.change) {
        s.dialogs().inform(request.refusal, "Informacja");
        return;
    }
    if (!othersAgree())
        return;
    const bool done = rewrite(QStringLiteral("Zmiana stawki podatku Vat…"), [&](const RewriteHook &hook) {
        changeVatRate(s.dataDirectory().path, s.warehouse(), *request.change, hook);
    });
    // When the rewrite fails, the panel stays open and the list is not rebuilt.
    if (!done)
        return;
    // Any record entry in progress is ended before the list is rebuilt from the rewritten file.
    s.setAdding(false);
    afterRewrite();
    s.dialogs().inform(kVatChangedNotice, "Informacja");
    vat_->close();
}

void WarehouseMaintenanceUi::cleanUp()
{
    MainSession &s = frame_.session();
    // Only a boss session may clean up; others are refused before anything changes.
    if (!s.boss()) {
        s.dialogs().denyToOrdinaryUser();
        return;
    }
    // Adding is switched off before the question, so the list is rebuilt and reopened even when
    // the user declines, another workstation's locks stop the work, or the rewrite fails.
    s.setAdding(false);
    if (s.dialogs().ask(kCleanupQuestion, "Pytanie") && othersAgree()) {
        const bool done = rewrite(QStringLiteral("Czyszczenie magazynu…"), [&](const RewriteHook &hook) {
            cleanWarehouse(s.dataDirectory().path, s.warehouse(), hook);
        });
        if (done)
            s.dialogs().inform(kCleanupDoneNotice, "Informacja");
    }
    afterRewrite();
}

} // namespace office::stock
