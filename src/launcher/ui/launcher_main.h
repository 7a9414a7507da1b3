#pragma once

namespace office {

// The launcher "Biuro":
//   biuro                 the window (on the first start it asks for the data folder)
//   biuro PROGRAM         starts invoicing, producers, clients or stock in the chosen
//                         folder as an ordinary user (the window only when no folder is chosen yet)
//   biuro --przygotuj DIR lays out DIR as a data folder from the installed files
int runLauncher(int argc, char **argv);

} // namespace office
