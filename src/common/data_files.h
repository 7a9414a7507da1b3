#pragma once

#include <string>

namespace office {

// The names of the files of the data directory, relative to it, each in this
// one place. A base is known by its suffix: "fa" the documents, "pr" the
// producers, "kl" the clients, "1" … "5" the warehouses (named by
// stock/warehouse_files.h).

// DANE: the bases, their list copies and the scratch files of their rewrites.
std::string mainFileNameOf(const std::string &suffix); // "spis_<suffix>.dat"
std::string mainFileOf(const std::string &suffix);     // "DANE/spis_<suffix>.dat"
std::string listCopyOf(const std::string &suffix); // "DANE/sp_<suffix>.dat"
inline constexpr const char *kDocumentFile = "DANE/spis_fa.dat";
inline constexpr const char *kProducerFile = "DANE/spis_pr.dat";
inline constexpr const char *kClientFile = "DANE/spis_kl.dat";
// Written by every sort and deletion for the record, never read back by name.
inline constexpr const char *kScratchFile = "DANE/spis.bak";
inline constexpr const char *kWarehouseNamesFile = "DANE/produkty.dat";
inline constexpr const char *kKsefRegisterFile = "DANE/ksef.dat";

// Admini: settings and counters.
std::string categoriesFileOf(const std::string &suffix); // "Admini/kategorie_<suffix>.dat"
std::string counterFileOf(const std::string &suffix);    // "Admini/id_<suffix>.dat"
inline constexpr const char *kPlaceholderCategoriesFile = "Admini/dowolna.dat";
inline constexpr const char *kNetworkFile = "Admini/siec.dat";
inline constexpr const char *kCompanyFile = "Admini/firma.dat";
inline constexpr const char *kBossPasswordFile = "Admini/haslo_szefa.dat";
inline constexpr const char *kPaymentCheckingFile = "Admini/kontrola.dat";
inline constexpr const char *kDocumentSettingsFile = "Admini/ustalenia_1.dat";
inline constexpr const char *kPaymentSettingsFile = "Admini/platnosc.dat";
inline constexpr const char *kDocumentTypeFile = "Admini/dokument.dat";
inline constexpr const char *kPaymentFormsFile = "Admini/formyplatnosci.dat";
inline constexpr const char *kSalesRegisterSettingsFile = "Admini/salesbook.dat";
inline constexpr const char *kKsefSettingsFile = "Admini/ksef.dat";
inline constexpr const char *kInventorySheetFile = "Admini/druk_mag.dat";
inline constexpr const char *kEnvelopeSettingsFile = "Admini/dane_kop_1.dat";
inline constexpr const char *kEnvelopeLogoFile = "Admini/dane_kop_log_1.dat";
inline constexpr const char *kEnvelopeAddressFormFile = "Admini/dane_kop_for.dat";
inline constexpr const char *kEnvelopeOrientationFile = "Admini/dane_kop_ori_1.dat";

// KOSZ: the record buffers and the mark of a data folder in use.
inline constexpr const char *kTrashFolder = "KOSZ";
inline constexpr const char *kLastBufferFile = "KOSZ/wpis.dat";
inline constexpr const char *kRememberedDocumentFile = "KOSZ/wpis_fa.dat";
inline constexpr const char *kRememberedContactFile = "KOSZ/wpis_pr.dat"; // both contact bases
inline constexpr const char *kRememberedStockFile = "KOSZ/wpis_ma.dat";
inline constexpr const char *kDataFolderUseFile = "KOSZ/w_uzyciu.dat";

// OPISY: the description of a record, "<prefix>_<identifier>.dat".
std::string descriptionPrefixOf(const std::string &suffix); // "OPISY/opis_<suffix>"
std::string descriptionFileOf(const std::string &prefix, const std::string &identifier);

// POMOC: the help texts.
inline constexpr const char *kInvoicingHelpFile = "POMOC/faktura.dat";
inline constexpr const char *kContactHelpFile = "POMOC/bazaadresowa.dat";
inline constexpr const char *kStockHelpFile = "POMOC/magazyn.dat";
inline constexpr const char *kStockDocumentsHelpFile = "POMOC/infopzwz.dat";

// DOKUMENTY: the cash documents' counters and texts.
inline constexpr const char *kReceiptCounterFile = "DOKUMENTY/nrkp.dat";
inline constexpr const char *kReceiptTextFile = "DOKUMENTY/kptresc.dat";
inline constexpr const char *kPaymentCounterFile = "DOKUMENTY/nrkw.dat";
inline constexpr const char *kPaymentTextFile = "DOKUMENTY/kwtresc.dat";

} // namespace office
