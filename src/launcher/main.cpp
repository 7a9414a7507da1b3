/*
 * Hands the command line to runLauncher and returns its exit status.
 */
#include "launcher/ui/launcher_main.h"

int main(int argc, char **argv)
{
    return office::runLauncher(argc, argv);
}
