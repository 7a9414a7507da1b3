#include "platform/amount_key_filter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace office {

AmountKeyFilter::AmountKeyFilter(AmountKeys keys, QObject *parent) : QObject(parent), keys_(keys) {}

AmountKeyFilter *AmountKeyFilter::install(QWidget *edit, AmountKeys keys) {
    auto *filter = new AmountKeyFilter(keys, edit);
    edit->installEventFilter(filter);
    return filter;
}

bool AmountKeyFilter::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const QString typed = key->text();
    if (typed.isEmpty())
        return false;
    // Shortcuts such as Ctrl+A or Ctrl+V are not typed text on every platform's
    // key events; Ctrl+Alt is AltGr, which types characters.
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    if ((modifiers & (Qt::ControlModifier | Qt::MetaModifier)) && !(modifiers & Qt::AltModifier))
        return false;

    QString entered;
    for (const char32_t c : typed.toUcs4()) {
        if (const auto kept = amountKey(c, keys_))
            entered += QString::fromUcs4(&*kept, 1);
    }
    if (entered == typed)
        return false;
    if (entered.isEmpty())
        return true; // dropped

    // The key in a new form: "," typed becomes the point key.
    const int code = entered == QStringLiteral(".") ? int(Qt::Key_Period) : key->key();
    QKeyEvent replacement(QEvent::KeyPress, code, key->modifiers(), entered, key->isAutoRepeat(),
                          static_cast<ushort>(entered.size()));
    QCoreApplication::sendEvent(watched, &replacement);
    return true;
}

} // namespace office
