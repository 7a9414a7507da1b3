#pragma once

#include "common/record.h"

#include <string>

namespace office {

// The envelope window's default settings files in Admini.
constexpr std::size_t kEnvelopeSettingsSize = 480;  // dane_kop_1.dat
constexpr std::size_t kEnvelopeLogoSize = 243;      // dane_kop_log_1.dat
constexpr std::size_t kEnvelopeOrientationSize = 3; // dane_kop_ori_1.dat
constexpr std::size_t kEnvelopeAddressFormSize = 21; // dane_kop_for.dat

// dane_kop_1.dat as created: positions 50/50 … 200/200, spacing 5, sender at 5/5.
Record defaultEnvelopeSettings();

// Creates the four files when missing, in the order the window prepares them.
void ensureEnvelopeSettings(const std::string &dataDirectory);

} // namespace office
