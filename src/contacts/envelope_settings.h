#pragma once

#include "common/record.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace office {

// The envelope window's default settings files in Admini.
constexpr std::size_t kEnvelopeSettingsSize = 480;  // dane_kop_1.dat
constexpr std::size_t kEnvelopeLogoSize = 243;      // dane_kop_log_1.dat
constexpr std::size_t kEnvelopeOrientationSize = 3; // dane_kop_ori_1.dat
constexpr std::size_t kEnvelopeAddressFormSize = 21; // dane_kop_for.dat
// A profile (*.pro) is the three records one after the other; the form of
// address is not part of it.
constexpr std::size_t kEnvelopeProfileSize = kEnvelopeSettingsSize + kEnvelopeLogoSize + kEnvelopeOrientationSize;

constexpr std::size_t kSenderLineCapacity = 80;
constexpr std::size_t kPositionCapacity = 5;        // l1..l4, g1..g4, od, l_log, g_log
constexpr std::size_t kSenderPositionCapacity = 50; // l_n, g_n
constexpr std::size_t kLogoPathCapacity = 230;
constexpr std::size_t kAddressFormCapacity = 20;

// What the default files and a profile hold, as the window's edits show it.
struct EnvelopeSettings {
    std::array<std::string, 4> sender;  // n1..n4
    std::array<std::string, 4> left;    // l1..l4: the addressee from the left, per size
    std::array<std::string, 4> top;     // g1..g4: from the top
    std::string spacing;                // od
    std::string senderLeft;             // l_n
    std::string senderTop;              // g_n
    std::string logoPath;               // nazwa
    std::string logoLeft;               // l_log
    std::string logoTop;                // g_log
    int size = 1;                       // the ticked size, 1..4
    bool logo = false;                  // "drukuj obrazek"
    bool landscape = false;             // "drukuj poziomo"

    bool operator==(const EnvelopeSettings &) const = default;
};

// dane_kop_1.dat as created: positions 50/50 … 200/200, spacing 5, sender at 5/5.
Record defaultEnvelopeSettings();

// Creates the four files when missing, in the order the window prepares them.
void ensureEnvelopeSettings(const std::string &dataDirectory);

// The three records and the way back. Reading the positions record takes the
// sender lines only when asked (the card hands them over otherwise). A size
// byte other than 1..4 (0: no choice stored) gives size 1; the logo and landscape flags
// are set only by a byte 1.
Record positionsRecord(const EnvelopeSettings &settings);
Record logoRecord(const EnvelopeSettings &settings);
Record orientationRecord(const EnvelopeSettings &settings);
void readPositionsRecord(const Record &record, EnvelopeSettings &settings, bool senderLines);
void readLogoRecord(const Record &record, EnvelopeSettings &settings);
void readOrientationRecord(const Record &record, EnvelopeSettings &settings);

// The 726 bytes of a profile.
std::string profileBytes(const EnvelopeSettings &settings);
// Why the bytes are no profile (the wrong size, a length byte beyond its
// field); nothing when they are one.
std::optional<std::string> profileDefect(std::string_view bytes);
std::optional<std::string> profileSizeDefect(std::size_t size);
// The profile into the settings; the bytes must have passed profileDefect.
void readProfileBytes(std::string_view bytes, EnvelopeSettings &settings);

// The default files under the data directory. Throw IoError.
void readEnvelopeDefaults(const std::string &dataDirectory, EnvelopeSettings &settings, bool senderLines);
void writeEnvelopeDefaults(const std::string &dataDirectory, const EnvelopeSettings &settings);
std::string readAddressForm(const std::string &dataDirectory);
void writeAddressForm(const std::string &dataDirectory, const std::string &form);

// A position typed into the window as a whole number: the digits before the
// first other character (an empty text, a sign or a blank first reads as 0),
// held at kLargestPosition so that sums of positions never overflow.
int envelopePosition(const std::string &text);
constexpr int kLargestPosition = 99999;

} // namespace office
