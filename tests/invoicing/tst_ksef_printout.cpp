/*
 * Checks that a printed invoice carries a verification code only when an e-invoice file has been
 * kept for it. Office builds a temporary data directory with three invoice records and exports
 * only the first one, so only invoice 1 gets a kept XML file and a KSeF register entry.
 * codeOnlyWithAKeptFile prints through ScriptedDialogs and inspects the recorded fills and texts.
 * codeReadBackFromThePdf draws a real PDF, rasterises it with pdftoppm and decodes it with
 * zbarimg, then compares the result with a link built separately from the kept file's SHA-256
 * hash.
 */
#include "common/files.h"
#include "common/record_file.h"
#include "invoicing/document_printing.h"
#include "invoicing/einvoice_export.h"
#include "invoicing/ksef_register.h"
#include "platform/qt_print_canvas.h"
#include "platform/scripted_dialogs.h"
#include "support/einvoice_documents.h"
#include "support/pdf_text.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace office;
using namespace office::invoice;
using office::testing::document;
using office::testing::recordOf;
using office::testing::seller;

namespace {

// Stored as invoice 1's KSeF number near the end of codeOnlyWithAKeptFile; after that, the size-6
// caption of that invoice must read exactly this text.
const std::string kNumber = "7251000001-20260306-0100001AF629-A3";

// All cards get the same two item rows and the extension "2026", so the three Office cards differ
// only in number and type.
InvoiceCard numbered(int type, const std::string &number)
{
    InvoiceCard card = document(type, {{"Papier", "10", "10", "23"}, {"Koperty", "100", "0.5", "23"}});
    card.text(numer) = number;
    card.text(rozszerzenie) = "2026";
    return card;
}

// A data directory whose invoice 1 (identifier "1") has a kept e-invoice;
// invoice 2 has none, 3 is a pro forma.
struct Office {
    QTemporaryDir dir;
    std::vector<InvoiceCard> cards;
    Office()
    {
        for (const char *folder : {"DANE", "Admini", "DOKUMENTY"})
            QDir(dir.path()).mkpath(QString::fromLatin1(folder));
        // Identifiers are set after the cards are built and match their 1-based place, so the
        // identifier "1" used by the export and by verificationCodeOf means cards[0].
        cards = {numbered(1, "1"), numbered(1, "2"), numbered(3, "3")};
        std::vector<Record> records;
        for (std::size_t i = 0; i < cards.size(); ++i) {
            cards[i].text(id) = std::to_string(i + 1);
            records.push_back(recordOf(cards[i], cards[i].text(id)));
        }
        writeAllRecords(path("DANE/spis_fa.dat"), records);
        writeCompanyData(root(), seller());
        // The register is read back from the file just written, and only identifier "1" is
        // exported. The out folder and its files vanish when the constructor ends, so the tests
        // depend only on what the export and KsefRegister leave under the data directory root.
        const EInvoiceRegister documents = EInvoiceRegister::read(path("DANE/spis_fa.dat"));
        KsefRegister ksef(root());
        QTemporaryDir out;
        FolderDestination destination(out.path().toStdString());
        exportEInvoices(documents.withIdentifiers({"1"}), documents, seller(), "2026-03-06T08:00:00Z", destination,
                        {}, &ksef);
    }
    std::string root() const { return dir.path().toStdString(); }
    std::string path(const char *relative) const { return joinPath(root(), relative); }
    PrintSources sources() const { return {root(), path("DANE/spis_fa.dat"), path("FONT/font.dat")}; }
};

// The link computed here from the kept file, as a reader of the printout would.
QString expectedLink(const Office &office, const char *base)
{
    // A missing kept file gives an empty link, so the comparison in codeReadBackFromThePdf fails
    // instead of throwing. The hash is SHA-256 in URL-safe Base64 without padding, appended to the
    // base and a fixed path segment.
    QFile kept(QString::fromStdString(office.path("DOKUMENTY/1/FV_1_2026.xml")));
    if (!kept.open(QIODevice::ReadOnly))
        return {};
    const QByteArray hash = QCryptographicHash::hash(kept.readAll(), QCryptographicHash::Sha256)
                                .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    return QString::fromLatin1(base) + QStringLiteral("/invoice/7251000001/05-03-2026/") + QString::fromLatin1(hash);
}

// Waits at most 60 s and returns only standard output. A tool that fails or times out just yields
// less text, and the callers' checks catch that.
QString run(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestKsefPrintout : public QObject {
    Q_OBJECT
private slots:
    void codeOnlyWithAKeptFile();
    void codeReadBackFromThePdf();
};

void TestKsefPrintout::codeOnlyWithAKeptFile()
{
    Office office;
    // Queues one yes for the print dialog and returns the first recorded printout; at(0) throws if
    // nothing was printed.
    const auto printed = [&](const InvoiceCard &card) {
        ScriptedDialogs dialogs;
        dialogs.prints.push_back(true);
        CurrentFonts fonts;
        printDocument(dialogs, fonts, office.sources(), card, "", {}, false);
        return dialogs.printouts.at(0);
    };
    // The caption is the first text set in font size 6; an empty string means no such text was
    // drawn.
    const auto caption = [](const PrintLog &log) {
        for (const PrintLog::Text &t : log.texts)
            if (t.font.size == 6)
                return t.text;
        return std::string();
    };
    std::shared_ptr<PrintLog> log = printed(office.cards[0]);
    QVERIFY(log->fills.size() > 20);
    QCOMPARE(caption(*log), std::string("OFFLINE"));
    // The modules meet: every fill is a whole number of modules of one size.
    const int module = log->fills.front().bottom - log->fills.front().top;
    QVERIFY(module >= 10);
    for (const PrintLog::Fill &f : log->fills)
        QVERIFY(f.bottom - f.top == module && (f.right - f.left) % module == 0);

    QVERIFY(printed(office.cards[1])->fills.empty());
    QVERIFY(printed(office.cards[2])->fills.empty());

    KsefRegister ksef(office.root());
    // storeKsefNumber reports success with an empty string. After it, the same invoice's caption
    // changes from OFFLINE to the stored number.
    QVERIFY(ksef.storeKsefNumber(office.cards[0], "7251000001", kNumber, "2026-03-06").empty());
    QCOMPARE(caption(*printed(office.cards[0])), kNumber);
}

void TestKsefPrintout::codeReadBackFromThePdf()
{
    const QString rasteriser = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    const QString reader = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (rasteriser.isEmpty() || reader.isEmpty())
        QSKIP("pdftoppm (poppler-utils) and zbarimg (zbar-tools) are needed");
    Office office;
    // The environment chosen here decides the base of the link built by verificationCodeOf, and
    // the same base is passed to expectedLink below.
    writeKsefEnvironment(office.root(), KsefEnvironment::Test);
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("faktura.pdf"));
    PrintedDocument printed{office.cards[0], "", seller(), {}, {}};
    printed.verification = verificationCodeOf(KsefRegister(office.root()), "1", readKsefEnvironment(office.root()));
    QVERIFY(printed.verification);
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        setUpPdfPrinter(*printer);
        printer->setOutputFileName(pdf);
        QtPrintCanvas canvas(std::move(printer));
        canvas.setPortrait();
        canvas.beginJob();
        CurrentFonts fonts;
        drawDocument(canvas, fonts, printed, {});
        canvas.endJob();
    }
    // Rasterised as an office scanner would, at 150 dpi.
    run(rasteriser, {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"), pdf,
                     out.filePath(QStringLiteral("strona"))});
    const QStringList pages = QDir(out.path()).entryList({QStringLiteral("strona*.png")}, QDir::Files, QDir::Name);
    QVERIFY(!pages.isEmpty());
    QStringList read;
    // Collecting the decoded lines of all pages and comparing them with a one-element list
    // requires exactly one readable code in the whole document.
    for (const QString &page : pages)
        read += run(reader, {QStringLiteral("--raw"), QStringLiteral("-q"), out.filePath(page)})
                    .split('\n', Qt::SkipEmptyParts);
    QCOMPARE(read, QStringList{expectedLink(office, "https://qr-test.ksef.mf.gov.pl")});
    // No KSeF number was stored in this test, so the PDF text must still hold the OFFLINE caption.
    QVERIFY(office::testing::pdfText(pdf).contains(QStringLiteral("OFFLINE")));
}

QTEST_MAIN(TestKsefPrintout)
#include "tst_ksef_printout.moc"
