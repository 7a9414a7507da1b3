/*
 * Backs a window that shows or edits one text file of the data directory. prepare resolves the
 * directory, checks the network, creates the file if missing and loads its lines. close saves the
 * box back only for an edit request whose file was loaded, and print sends the box to the printer.
 * Requests come from the three request builders, and prepare runs before close or print because it
 * sets the request and path they use.
 */
#include "common/text_window_logic.h"

#include "common/data_files.h"
#include "common/files.h"
#include "common/io_error.h"
#include "common/network_check.h"
#include "common/printout.h"
#include "common/startup.h"
#include "common/text_file.h"
#include "common/dialogs.h"

namespace office {

TextWindowRequest helpRequest(Program program)
{
    switch (program) {
    case Program::Invoicing:
        return {helpFileName(program), TextWindowRequest::View, "Przewodnik po module fakturowania."};
    case Program::Producers:
    case Program::Clients:
        return {helpFileName(program), TextWindowRequest::View, "Przewodnik po bazie adresowej."};
    case Program::Stock:
        // Stock breaks out to the final return, which also serves any value outside the listed
        // cases.
        break;
    }
    return {helpFileName(program), TextWindowRequest::View, "Przewodnik po module magazynowym."};
}

TextWindowRequest documentsInfoRequest()
{
    return {kStockDocumentsHelpFile, TextWindowRequest::View, "Informacja o dokumentach."};
}

TextWindowRequest paymentFormsRequest()
{
    return {kPaymentFormsFile, TextWindowRequest::Edit, "Edytor form płatności"};
}

TextWindowLogic::TextWindowLogic(Dialogs &dialogs, CurrentFonts &fonts, std::string startDirectory)
    : dialogs_(dialogs), fonts_(fonts), startDirectory_(std::move(startDirectory))
{
}

TextWindowLogic::Prepared TextWindowLogic::prepare(const TextWindowRequest &request)
{
    // Reset first, so a failed prepare leaves no path or loaded flag of an earlier request for
    // close to save to.
    request_ = request;
    path_.clear();
    lines_.clear();
    loaded_ = false;

    DataDirectory dir;
    try {
        dir = resolveDataDirectory(startDirectory_);
    } catch (const IoError &error) {
        dialogs_.reportIoError(error);
        return Prepared::Empty;
    }
    // Checked before the empty-file case, so even a request without a file ends the program when
    // the network check fails.
    if (!checkNetworkAvailability(startDirectory_, dialogs_))
        return Prepared::EndProgram;
    if (request.file.empty())
        return Prepared::Empty;

    path_ = joinPath(dir.path, request.file);
    try {
        CzytajFonty(printFontPath(fontDirectory_), fonts_);
        // A missing file is created empty first, so the load finds it and an edit can save to it.
        createIfMissing(path_, "");
        lines_ = loadLines(path_);
        loaded_ = true;
    } catch (const IoError &error) {
        dialogs_.reportIoError(error);
        lines_.clear();
        return Prepared::Empty;
    }
    return Prepared::Shown;
}

bool TextWindowLogic::close(const std::vector<std::string> &boxLines)
{
    // A file that could not be read is never overwritten by the empty box shown in its place.
    if (request_.mode != TextWindowRequest::Edit || !loaded_)
        return true;
    try {
        saveLines(path_, boxLines);
    } catch (const IoError &error) {
        dialogs_.reportIoError(error);
        return false;
    }
    // Updated only after a successful save; on failure, false tells the caller the text was not
    // written.
    lines_ = boxLines;
    return true;
}

void TextWindowLogic::print(const std::vector<std::string> &boxLines)
{
    auto canvas = dialogs_.beginPrint(caption());
    if (!canvas)
        return;
    try {
        startPrintout(*canvas, fonts_, printFontPath(fontDirectory_), &dialogs_);
        printTextPages(*canvas, fonts_, caption(), boxLines);
        // The job is ended only when every page printed; an IoError is reported instead.
        canvas->endJob();
    } catch (const IoError &error) {
        dialogs_.reportIoError(error);
    }
}

} // namespace office
