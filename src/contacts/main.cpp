/*
 * Starts the producers base when built with CONTACTS_VARIANT_PRODUCERS defined, and the clients
 * base otherwise.
 */
#include "contacts/ui/contact_window.h"

int main(int argc, char **argv)
{
#if defined(CONTACTS_VARIANT_PRODUCERS)
    return office::runContacts(argc, argv, office::Program::Producers);
#else
    return office::runContacts(argc, argv, office::Program::Clients);
#endif
}
