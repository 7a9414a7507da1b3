#include "common/company.h"
#include "contacts/contact_card.h"
#include "contacts/ui/baza_window.h"
#include "contacts/ui/card_form.h"
#include "contacts/ui/cash_window.h"
#include "platform/qt_text.h"

#include <QLineEdit>

namespace office {

void BazaWindow::openCashDocument(contact::CashKind kind)
{
    if (!session().prepared())
        return;
    contact::CashOpening opening;
    opening.kind = kind;
    opening.boss = session().boss();
    // The company data as the file holds it now: the boss may have changed it
    // since the start.
    CompanyData company = session().company();
    if (!session().guarded([&] { company = readCompanyData(session().dataDirectory().path); }))
        return;
    for (std::size_t i = 0; i < opening.issuer.size(); ++i)
        opening.issuer[i] = company.texts[i];
    // The card's edits as they are now, saved or not.
    const contact::Field *sides[] = {&contact::nazwa1, &contact::miejscowosc, &contact::adres, &contact::wojewodztwo};
    for (std::size_t i = 0; i < opening.party.size(); ++i)
        opening.party[i] = us(form_->edit(*sides[i])->text());

    if (!cash_) {
        cash_ = new CashWindow({session().dialogs(), session().fonts(), launcher(),
                                [this](const TextWindowRequest &request) { openTextWindow(request); }},
                               session().dataDirectory().path, this);
    }
    cash_->open(opening, session().today());
}

} // namespace office
