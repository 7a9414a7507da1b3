/*
 * Hands the command line to the invoicing program's runner and exits with its result.
 */
#include "invoicing/ui/invoicing_window.h"

int main(int argc, char **argv)
{
    return office::runInvoicing(argc, argv);
}
