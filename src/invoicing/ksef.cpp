/*
 * Builds and checks KSeF identifiers: SHA-256 digests in Base64 through libsodium, the
 * verification link made from the seller NIP, issue date and document hash, the environment names,
 * and the check of a KSeF number. The link path turns a padded standard Base64 hash into unpadded
 * URL-safe Base64 and returns an empty string when any part is malformed. checkKsefNumber tests
 * its input in a fixed order and stops at the first failure with a Polish refusal, so each later
 * test only sees input that passed the earlier ones.
 */
#include "invoicing/ksef.h"

#include "common/calendar.h"

#include <sodium.h>

#include <cctype>
#include <cstdio>

namespace office::invoice {
namespace {

std::string base64(const unsigned char *data, std::size_t size, int variant)
{
    // The encoded length from libsodium counts a terminating NUL, and the resize below trims the
    // string back to the text before it.
    std::string text(sodium_base64_encoded_len(size, variant), '\0');
    sodium_bin2base64(text.data(), text.size(), data, size, variant);
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

void sha256(std::string_view bytes, unsigned char (&digest)[crypto_hash_sha256_BYTES])
{
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size());
}

// Lowercase a–f is rejected, so the hex parts of a KSeF number must be uppercase.
bool isUpperHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// An empty text is not all digits. The cast to unsigned char keeps isdigit defined for bytes above
// 127.
bool allDigits(std::string_view text)
{
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return !text.empty();
}

} // namespace

std::string sha256Base64(std::string_view bytes)
{
    unsigned char digest[crypto_hash_sha256_BYTES];
    sha256(bytes, digest);
    // A 32-byte digest gives 44 characters, padding included.
    return base64(digest, sizeof digest, sodium_base64_VARIANT_ORIGINAL);
}

std::string sha256Base64Url(std::string_view bytes)
{
    unsigned char digest[crypto_hash_sha256_BYTES];
    sha256(bytes, digest);
    // The same digest gives 43 characters here, with no padding and with '-' and '_' in place of
    // '+' and '/'.
    return base64(digest, sizeof digest, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
}

std::string base64ToBase64Url(std::string_view text)
{
    unsigned char digest[crypto_hash_sha256_BYTES];
    std::size_t length = 0;
    const char *end = nullptr;
    // Accepts only 44 characters that decode to exactly 32 bytes with nothing left over. No
    // characters are ignored, so spaces or a line break cause a refusal.
    if (text.size() != 44 ||
        sodium_base642bin(digest, sizeof digest, text.data(), text.size(), nullptr, &length, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        length != sizeof digest || end != text.data() + text.size())
        return {};
    return base64(digest, sizeof digest, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
}

const char *verificationBase(KsefEnvironment environment)
{
    switch (environment) {
    case KsefEnvironment::Demo:
        return "https://qr-demo.ksef.mf.gov.pl";
    case KsefEnvironment::Test:
        return "https://qr-test.ksef.mf.gov.pl";
    case KsefEnvironment::Production:
        // Production, and any value outside the three named ones, falls through to the production
        // host.
        break;
    }
    return "https://qr.ksef.mf.gov.pl";
}

const char *environmentName(KsefEnvironment environment)
{
    switch (environment) {
    case KsefEnvironment::Demo:
        return "demo";
    case KsefEnvironment::Test:
        return "test";
    case KsefEnvironment::Production:
        break;
    }
    return "produkcja";
}

std::optional<KsefEnvironment> environmentNamed(std::string_view name)
{
    std::string lower;
    // Only spaces are dropped before lowercasing, so " Prod " becomes "prod" and means Production,
    // while a tab stays and makes the name unknown.
    for (char c : name)
        if (c != ' ')
            lower += char(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "produkcja" || lower == "produkcyjne" || lower == "prod")
        return KsefEnvironment::Production;
    if (lower == "demo" || lower == "przedprodukcja")
        return KsefEnvironment::Demo;
    if (lower == "test" || lower == "testowe")
        return KsefEnvironment::Test;
    return std::nullopt;
}

std::string verificationLink(KsefEnvironment environment, const std::string &sellerNip,
                             const std::string &issueDate, const std::string &hashBase64)
{
    const std::string hash = base64ToBase64Url(hashBase64);
    // An empty hash is how base64ToBase64Url reports a bad input, so it refuses the link here too.
    if (sellerNip.size() != 10 || !allDigits(sellerNip) || !isCalendarDate(issueDate) || hash.empty())
        return {};
    // Reorders an issue date of the form YYYY-MM-DD into DD-MM-YYYY, so "2025-08-26" becomes
    // "26-08-2025".
    const std::string date = issueDate.substr(8, 2) + "-" + issueDate.substr(5, 2) + "-" + issueDate.substr(0, 4);
    return std::string(verificationBase(environment)) + "/invoice/" + sellerNip + "/" + date + "/" + hash;
}

unsigned char crc8(std::string_view text)
{
    // Processes bits most significant first, starting from 0, with no reflection and no final XOR.
    unsigned char crc = 0;
    for (char c : text) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80) ? static_cast<unsigned char>((crc << 1) ^ 0x07) : static_cast<unsigned char>(crc << 1);
    }
    return crc;
}

KsefNumberCheck checkKsefNumber(std::string_view text, const std::string &sellerNip)
{
    KsefNumberCheck check;
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    // The trimmed text is kept even on refusal, so the messages quote what was actually checked.
    check.number = std::string(text);
    const std::string &n = check.number;
    const std::string form = "Numer KSeF ma postać NIP-RRRRMMDD-XXXXXXXXXXXX-KK (35 znaków, np. "
                             "5265877635-20250826-0100001AF629-AF).";
    if (n.size() != 35) {
        check.refusal = "Numer KSeF „" + n + "” ma " + std::to_string(n.size()) + " znaków zamiast 35. " + form;
        return check;
    }
    // Dashes must sit at 10, 19 and 32, the NIP (0–9) and the date (11–18) must be digits, and
    // 20–31 and 33–34 must be uppercase hex.
    bool shape = n[10] == '-' && n[19] == '-' && n[32] == '-' && allDigits(n.substr(0, 10)) &&
                 allDigits(n.substr(11, 8));
    for (std::size_t i : {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 33, 34})
        shape = shape && isUpperHex(n[i]);
    if (!shape) {
        check.refusal = "Numer KSeF „" + n + "” nie ma właściwej postaci. " + form;
        return check;
    }
    // The NIP is compared exactly, so an empty seller NIP always fails here and is shown as
    // "(brak)".
    if (n.substr(0, 10) != sellerNip) {
        check.refusal = "Numer KSeF „" + n + "” zaczyna się od NIP " + n.substr(0, 10) +
                        ", a NIP sprzedawcy w danych firmy to " + (sellerNip.empty() ? "(brak)" : sellerNip) + ".";
        return check;
    }
    // The digits at 11–18, such as "20250826", become "2025-08-26".
    check.date = n.substr(11, 4) + "-" + n.substr(15, 2) + "-" + n.substr(17, 2);
    if (!isCalendarDate(check.date)) {
        check.refusal = "Numer KSeF „" + n + "” podaje datę " + check.date + ", której nie ma w kalendarzu.";
        check.date.clear();
        return check;
    }
    char expected[3];
    // The checksum covers the first 32 characters and is written as two uppercase hex digits plus
    // a NUL, so 0x0A gives "0A". It must equal characters 33–34.
    std::snprintf(expected, sizeof expected, "%02X", crc8(std::string_view(n).substr(0, 32)));
    if (n.compare(33, 2, expected) != 0) {
        check.refusal = "Numer KSeF „" + n + "” ma złą sumę kontrolną (ostatnie dwa znaki): przepisz go jeszcze raz.";
        check.date.clear();
        // A number that passes every test returns with its trimmed text and date set.
        return check;
    }
    return check;
}

} // namespace office::invoice
