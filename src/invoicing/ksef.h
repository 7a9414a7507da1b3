#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace office::invoice {

// What the national e-invoice system (KSeF) derives from a sent file: its
// hash, the verification link of the printed code, the KSeF number's form.
// Plain functions, no file, no window.

// The SHA-256 of the bytes, in standard Base64 (44 characters, as a receipt
// gives it) and in Base64URL without padding (43 characters, as the link does).
std::string sha256Base64(std::string_view bytes);
std::string sha256Base64Url(std::string_view bytes);
// A standard Base64 hash (44 characters) as Base64URL without padding; empty
// when the text is no Base64 SHA-256.
std::string base64ToBase64Url(std::string_view base64);

// Where the verification codes of printouts lead.
enum class KsefEnvironment { Production = 0, Demo = 1, Test = 2 };
const char *verificationBase(KsefEnvironment environment); // "https://qr.ksef.mf.gov.pl"
const char *environmentName(KsefEnvironment environment);  // "produkcja", "demo", "test"
std::optional<KsefEnvironment> environmentNamed(std::string_view name);

// KOD I: <base>/invoice/<seller NIP>/<issue date DD-MM-YYYY>/<hash Base64URL>.
// `issueDate` as YYYY-MM-DD (P_1); `hashBase64` standard Base64. Empty when a
// part is unfit (no ten-digit NIP, no date, no hash).
std::string verificationLink(KsefEnvironment environment, const std::string &sellerNip,
                             const std::string &issueDate, const std::string &hashBase64);

// What the printout of a document with a kept file carries: the verification
// link and the text under its code (the KSeF number, or "OFFLINE").
struct VerificationCode {
    std::string link;
    std::string caption;
};

// The CRC-8 of the KSeF number's check (polynomial 0x07, start 0, no
// reflection, no final XOR).
unsigned char crc8(std::string_view text);

// A KSeF number checked: 35 characters "NIP-YYYYMMDD-XXXXXXXXXXXX-CC", the
// seller's NIP, a real date, upper-case hex and the CRC-8 of the first 32
// characters. The refusal says what is wrong; the date is YYYY-MM-DD.
struct KsefNumberCheck {
    std::string number;  // the number as stored, blanks around it gone
    std::string date;    // the date of acceptance it holds, "2026-02-03"
    std::string refusal; // empty when the number is right
    bool valid() const { return refusal.empty(); }
};
KsefNumberCheck checkKsefNumber(std::string_view text, const std::string &sellerNip);

} // namespace office::invoice
