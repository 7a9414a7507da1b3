#include "invoicing/ui/faktura_window.h"

int main(int argc, char **argv)
{
    return office::runInvoicing(argc, argv);
}
