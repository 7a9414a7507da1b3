/*
 * Starts the stock program and returns runStock's exit status.
 */
#include "stock/ui/stock_window.h"

int main(int argc, char **argv)
{
    return office::runStock(argc, argv);
}
