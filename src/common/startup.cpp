/*
 * Reads Admini/siec.dat in the start-up directory, creating it with defaults when missing, and
 * turns its mode into the data directory path. networkReachable and switchToLocalMode both work
 * from the DataDirectory that resolveDataDirectory returns, so it is called first. The rest are
 * small start-up helpers for the boss role and the date text.
 */
#include "common/startup.h"

#include "common/codepage.h"
#include "common/data_files.h"
#include "common/files.h"
#include "common/record_file.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace office {
namespace {
constexpr std::size_t kModeOffset = 0;
constexpr std::size_t kLocalOffset = 1;
// Record layout: mode byte at 0, local path at 1 for 200 bytes, network path at 202 for 200 bytes,
// ending at 402, inside the 403 bytes of kSize.
constexpr std::size_t kNetworkOffset = 202;
constexpr std::size_t kPathCapacity = 200;
} // namespace

NetworkConfig NetworkConfig::fromRecord(const Record &record)
{
    NetworkConfig c;
    c.mode = record.byte(kModeOffset);
    c.localDirectory = record.text(kLocalOffset, kPathCapacity);
    c.networkDirectory = record.text(kNetworkOffset, kPathCapacity);
    return c;
}

Record NetworkConfig::toRecord() const
{
    Record r(kSize);
    r.setByte(kModeOffset, mode);
    r.setText(kLocalOffset, kPathCapacity, localDirectory);
    r.setText(kNetworkOffset, kPathCapacity, networkDirectory);
    return r;
}

NetworkConfig NetworkConfig::defaults(const std::string &startDirectory)
{
    NetworkConfig c;
    c.mode = 1;
    c.localDirectory = startDirectory; // cut to 200 characters when stored
    return c;
}

std::string networkConfigPath(const std::string &startDirectory)
{
    return joinPath(startDirectory, kNetworkFile);
}

DataDirectory resolveDataDirectory(const std::string &startDirectory)
{
    const std::string path = networkConfigPath(startDirectory);
    // Written before the read so that the read below always finds a record; a failing write or
    // read throws IoError to the caller.
    if (!fileExists(path))
        writeAllRecords(path, {NetworkConfig::defaults(startDirectory).toRecord()});
    DataDirectory dir;
    dir.startDirectory = startDirectory;
    dir.config = NetworkConfig::fromRecord(readRecordAt(path, NetworkConfig::kSize, 0));
    switch (dir.config.mode) {
    case 1: dir.path = dir.config.localDirectory; break;
    case 2: dir.path = dir.config.networkDirectory; break;
    default: dir.path = startDirectory; break;
    }
    return dir;
}

bool networkReachable(const DataDirectory &dir)
{
    if (dir.config.mode != 2)
        return true;
    // The probe is the config file inside the network directory; opening it read-only is enough,
    // since nothing is read.
    const std::string probe = networkConfigPath(dir.config.networkDirectory);
    const int fd = ::open(probe.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

void switchToLocalMode(const DataDirectory &dir)
{
    NetworkConfig c = dir.config;
    c.mode = 1;
    writeAllRecords(networkConfigPath(dir.startDirectory), {c.toRecord()});
}

bool isBoss(Program, const std::vector<std::string> &arguments)
{
    // Every program, the stock program too, reads the role the launcher passed:
    // its boss-only work (the clean-up among it) is not open to everybody.
    if (arguments.size() < 3)
        return false;
    const std::string &role = arguments[2];
    // utf8Length counts characters, not bytes, so a role with multibyte letters can still count
    // ten.
    return utf8Length(role) == 10 && !role.empty() && role.back() == 's';
}

std::string todayText(int year, int month, int day)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d-%02d-%02d", year, month, day);
    return text;
}

std::string todayText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so both are shifted before formatting.
    return todayText(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

} // namespace office
