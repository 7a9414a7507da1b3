/*
 * Holds the fixed descriptions of the eight document types, indexed by type number minus one.
 * documentType falls back to the entry for type 1 for any number outside 1..8, so callers always
 * get a valid entry. Callers that must reject unknown types test isDocumentType first, or use
 * unknownTypeNotice to get the message for a register record.
 */
#include "invoicing/document_types.h"

namespace office::invoice {
namespace {

constexpr DocumentType kTypes[] = {
    {1, "dok1", "Faktura Vat", "Faktura", "Vat", "Przygotowanie nowej", "faktury Vat", "Faktura Vat nr : "},
    {2, "dok2", "Faktura Vat korygująca", "Faktura Vat", "korygująca", "Przygotowanie nowej",
     "faktury Vat korygującej", "Faktura Vat korygująca nr : "},
    {3, "dok3", "Faktura Pro Forma", "Faktura", "Pro Forma", "Przygotowanie nowej", "faktury Vat Pro Forma",
     "Faktura Vat Pro Forma nr : "},
    {4, "dok4", "Rachunek", "Rachunek", "", "Przygotowanie nowego", "rachunku", "Rachunek nr : "},
    {5, "dok5", "Rachunek korygujący", "Rachunek", "korygujący", "Przygotowanie nowego", "rachunku korygującego",
     "Rachunek korygujący nr : "},
    {6, "dok6", "Rachunek Pro Forma", "Rachunek", "Pro Forma", "Przygotowanie nowego", "rachunku Pro Forma",
     "Rachunek Pro Forma nr : "},
    {7, "dok7", "WZ - wydanie towaru", "WZ", "wydanie towaru", "Przygotowanie nowego", "dokumentu WZ", "WZ nr : "},
    {8, "dok8", "Oferta cenowa", "Oferta", "cenowa", "Przygotowanie nowej", "oferty cenowej", "Oferta cenowa : "},
};

} // namespace

bool isDocumentType(int type)
{
    return type >= 1 && type <= 8;
}

const DocumentType &documentType(int type)
{
    // Type 5 maps to kTypes[4], while 0 or 9 map to kTypes[0], the VAT invoice.
    return kTypes[isDocumentType(type) ? type - 1 : 0];
}

std::string startUpHeading2(int type)
{
    // The start-up path has always written this line with a letter missing; any
    // later setting of the heading writes it right.
    return type == 7 ? "wydnie towaru" : documentType(type).heading2;
}

std::string unknownTypeNotice(int type, int recordNumber)
{
    if (isDocumentType(type))
        return {};
    // The notice names the record position, so the user can find the damaged document in the
    // register.
    return "Dokument zapisany w rejestrze na pozycji " + std::to_string(recordNumber) + " ma nieznany typ " +
           std::to_string(type) + " (znane są typy od 1 do 8).\rDokumentu nie można otworzyć.";
}

} // namespace office::invoice
