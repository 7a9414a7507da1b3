#include "invoicing/einvoice_schema.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

namespace office::invoice {

struct EmbeddedFile {
    const char *name;
    const unsigned char *data;
    std::size_t size;
};
// Generated from data/ksef: the invoice schema first, then its base schemas.
extern const EmbeddedFile kSchemaFiles[4];
// Generated from data/ksef/upo: the receipt schema.
extern const EmbeddedFile kUpoSchemaFiles[1];

namespace {

// The address the invoice schema imports its base schemas from; the base
// schemas include each other relative to it.
constexpr const char *kSchemaAddress = "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2022/01/05/eD/DefinicjeTypy/";
constexpr const char *kInvoiceSchemaName = "schemat_FA(3)_v1-0E.xsd";

const EmbeddedFile *embeddedFile(const char *url)
{
    if (url == nullptr)
        return nullptr;
    const std::string address = url;
    std::string name;
    if (address.rfind(kSchemaAddress, 0) == 0)
        name = "bazowe/" + address.substr(std::strlen(kSchemaAddress));
    else if (address == kInvoiceSchemaName)
        name = address;
    for (const EmbeddedFile &file : kSchemaFiles)
        if (name == file.name)
            return &file;
    return nullptr;
}

// Every document the schema parser asks for comes from the built-in copies;
// anything else is refused, so that no address is ever fetched.
xmlParserInputPtr builtInOnly(const char *url, const char *, xmlParserCtxtPtr context)
{
    const EmbeddedFile *file = embeddedFile(url);
    if (file == nullptr)
        return nullptr;
    xmlParserInputBufferPtr buffer = xmlParserInputBufferCreateMem(
        reinterpret_cast<const char *>(file->data), int(file->size), XML_CHAR_ENCODING_NONE);
    if (buffer == nullptr)
        return nullptr;
    xmlParserInputPtr input = xmlNewIOInputStream(context, buffer, XML_CHAR_ENCODING_NONE);
    if (input == nullptr) {
        xmlFreeParserInputBuffer(buffer);
        return nullptr;
    }
    // The name is the base the includes of this file are resolved against.
    input->filename = reinterpret_cast<const char *>(xmlStrdup(reinterpret_cast<const xmlChar *>(url)));
    return input;
}

void collectFirst(void *into, xmlErrorPtr error)
{
    auto *text = static_cast<std::string *>(into);
    if (!text->empty() || error == nullptr || error->message == nullptr)
        return;
    *text = error->message;
    while (!text->empty() && (text->back() == '\n' || text->back() == ' '))
        text->pop_back();
}

// Messages name elements with their namespace: "Element '{http://…}P_2': …".
std::string withoutNamespaces(std::string text)
{
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open)) {
        const std::size_t close = text.find('}', open);
        if (close == std::string::npos)
            break;
        text.erase(open, close - open + 1);
    }
    return text;
}

// Sets the global handlers of libxml2 for one piece of work and puts the old ones back.
class Handlers {
public:
    explicit Handlers(std::string *errors)
        : loader_(xmlGetExternalEntityLoader()), errorContext_(xmlStructuredErrorContext),
          errorHandler_(xmlStructuredError)
    {
        xmlSetExternalEntityLoader(builtInOnly);
        xmlSetStructuredErrorFunc(errors, collectFirst);
    }
    ~Handlers()
    {
        xmlSetExternalEntityLoader(loader_);
        xmlSetStructuredErrorFunc(errorContext_, errorHandler_);
    }
    Handlers(const Handlers &) = delete;
    Handlers &operator=(const Handlers &) = delete;

private:
    xmlExternalEntityLoader loader_;
    void *errorContext_;
    xmlStructuredErrorFunc errorHandler_;
};

struct SchemaDeleter {
    void operator()(xmlSchemaPtr schema) const { xmlSchemaFree(schema); }
};

// A schema built into the program, parsed once; a failure is kept as its text.
struct BuiltInSchema {
    std::unique_ptr<xmlSchema, SchemaDeleter> schema;
    std::string failure;
};

// `newParser` is called once the handlers are in place, so that the schema's
// imports are read through the loader of the built-in files.
template <typename NewParser>
xmlSchemaPtr parsedOnce(BuiltInSchema &built, const char *what, NewParser newParser, std::string &problem)
{
    if (!built.schema && built.failure.empty()) {
        std::string errors;
        Handlers handlers(&errors);
        xmlSchemaParserCtxtPtr parser = newParser();
        if (parser != nullptr) {
            built.schema.reset(xmlSchemaParse(parser));
            xmlSchemaFreeParserCtxt(parser);
        }
        if (!built.schema)
            built.failure = std::string("schemat ") + what + " wbudowany w program nie daje się odczytać: " +
                            (errors.empty() ? std::string("brak pamięci") : errors);
    }
    problem = built.failure;
    return built.schema.get();
}

xmlSchemaPtr invoiceSchema(std::string &problem)
{
    static BuiltInSchema built;
    return parsedOnce(built, "FA(3)", [] { return xmlSchemaNewParserCtxt(kInvoiceSchemaName); }, problem);
}

xmlSchemaPtr receiptSchema(std::string &problem)
{
    static BuiltInSchema built;
    return parsedOnce(
        built, "UPO",
        [] {
            const EmbeddedFile &file = kUpoSchemaFiles[0];
            return xmlSchemaNewMemParserCtxt(reinterpret_cast<const char *>(file.data), int(file.size));
        },
        problem);
}

// The first problem of a document against a schema; empty when valid.
std::string validated(xmlSchemaPtr schema, xmlDocPtr document, const char *fallback)
{
    std::string errors;
    Handlers handlers(&errors);
    xmlSchemaValidCtxtPtr validation = xmlSchemaNewValidCtxt(schema);
    int result = -1;
    if (validation != nullptr) {
        xmlSchemaSetValidStructuredErrors(validation, collectFirst, &errors);
        result = xmlSchemaValidateDoc(validation, document);
        xmlSchemaFreeValidCtxt(validation);
    }
    if (result == 0)
        return {};
    return errors.empty() ? std::string(fallback) : withoutNamespaces(errors);
}

} // namespace

std::string receiptSchemaProblem(_xmlDoc *receipt)
{
    std::string problem;
    xmlSchemaPtr schema = receiptSchema(problem);
    if (schema == nullptr)
        return problem;
    return validated(schema, receipt, "plik nie przechodzi kontroli schematu UPO");
}

std::string schemaProblem(std::string_view xml)
{
    std::string problem;
    xmlSchemaPtr schema = invoiceSchema(problem);
    if (schema == nullptr)
        return problem;
    std::string errors;
    Handlers handlers(&errors);
    xmlDocPtr document = xmlReadMemory(xml.data(), int(xml.size()), "faktura.xml", "UTF-8",
                                       XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    if (document == nullptr)
        return "plik nie jest poprawnym XML: " + errors;
    problem = validated(schema, document, "plik nie przechodzi kontroli schematu FA(3)");
    xmlFreeDoc(document);
    return problem;
}

} // namespace office::invoice
