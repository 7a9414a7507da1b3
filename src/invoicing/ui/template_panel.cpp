/*
 * Panel17, the templates panel, with two explanatory texts and the save, load and close buttons.
 * refresh enables either loading or saving, depending on whether the card holds a new document.
 */
#include "invoicing/ui/template_panel.h"

#include "platform/panel_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace office {

TemplatePanel::TemplatePanel(QWidget *parent) : QFrame(parent)
{
    QVBoxLayout *layout = layOutPanel(this, QStringLiteral("Panel17"), QStringLiteral("Szablony dokumentów"));
    // The forced line break splits this short text into two lines, since this label does not wrap
    // by itself.
    auto *shortText = new QLabel(QStringLiteral("Szablony to zbiór gotowych dokumentów które możesz \n"
                                                "użyć podczas przygotowywania nowego dokumentu."),
                                 this);
    shortText->setObjectName(QStringLiteral("Label_szablony"));
    layout->addWidget(shortText);
    auto *longText = new QLabel(
        QStringLiteral("Aby zapisać szablon, otwórz na karcie gotowy dokument i naciśnij „Zapisz szablon”. "
                       "Aby go użyć, naciśnij „Nowy dokument”, a następnie „Wczytaj szablon”: nowy dokument "
                       "otrzyma nabywcę, pozycje, kwoty i stopki z szablonu, a zachowa własny numer i daty. "
                       "Termin płatności trzeba wpisać na nowo."),
        this);
    longText->setObjectName(QStringLiteral("Label_szablony_opis"));
    // The long text is left to wrap to the panel's width.
    longText->setWordWrap(true);
    layout->addWidget(longText);
    layout->addStretch();

    save_ = new QPushButton(QStringLiteral("Zapisz szablon"), this);
    save_->setObjectName(QStringLiteral("zapisz_szablon"));
    load_ = new QPushButton(QStringLiteral("Wczytaj szablon"), this);
    load_->setObjectName(QStringLiteral("wczytaj_szablon"));
    close_ = new QPushButton(QStringLiteral("Zamknij kreatora szablonów"), this);
    close_->setObjectName(QStringLiteral("zamknij_szablony"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(save_);
    buttons->addWidget(load_);
    buttons->addStretch();
    buttons->addWidget(close_);
    layout->addLayout(buttons);
}

void TemplatePanel::refresh(bool newDocument)
{
    // Exactly one of the two is enabled at a time: load for a new document, save for a stored one.
    load_->setEnabled(newDocument);
    save_->setEnabled(!newDocument);
}

} // namespace office
