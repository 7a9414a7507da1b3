#pragma once

#include "common/record.h"
#include "common/system_programs.h"

#include <optional>
#include <string>

namespace office::contact {

// The programs that keep further material about a firm, outside this suite.
enum class Companion {
    Comments,  // "Komentarze": notebook.exe
    Documents, // "Rejestr dokumentów": docbook.exe
    Tasks,     // "Rejestr zadań": taskbook.exe
    TaskReader // "Czytnik zadań": taskreader.exe
};

// What the card is when a companion is asked for.
struct CardState {
    std::string cardIdentifier;   // the text of the card's `id` edit
    std::string openedIdentifier; // the record opened with its lock; empty when refused
    bool adding = false;          // a new record is being entered
};

// Why a companion cannot be started for the firm on the card: the buffer must
// hold a stored record (identifier of digits only) that is the one the card
// shows and the one opened with its lock, and no new record may be in the
// making. Nothing when it may be started. The task reader names no firm and is
// never refused.
std::optional<std::string> companionRefusal(Companion companion, const Record &buffer, const CardState &card);

// The companion's command: the firm's file (id + suffix, ".dos" or ".kli") and
// its texts from the record buffer, each one argument as it is (quotes,
// backslashes and blanks included); the task reader gets "*" + suffix.
Command companionCommand(Companion companion, const Record &buffer, const std::string &suffix);

// The e-mail button: mailer.exe with the address as its one argument (cut so
// that the command line stays within 200 characters, which the companion
// programs read at most); nothing for an empty address.
std::optional<Command> mailCommand(const std::string &address);

// Told when nothing could be started for a program.
std::string missingProgramNotice(const std::string &program);

constexpr const char *kCompanionNewRecordNotice =
    "Nowy wpis nie jest jeszcze zapisany.\rZapisz go, a następnie ponów operację.";
constexpr const char *kCompanionNoRecordNotice =
    "Na karcie nie ma zapisanego wpisu otwartego z listy.\rWybierz wpis z listy i ponów operację.";

} // namespace office::contact
