#pragma once

#include <QString>

namespace office::testing {

// Expected texts of amounts in words are written with "·" for each blank, so
// that double blanks show.
inline QString blanks(QString text) {
    return text.replace(QChar(0x00B7), QChar(' '));
}

} // namespace office::testing
