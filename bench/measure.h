#pragma once

// What the benchmarks share: a folder of their own, and the measure of a piece
// of work against copying a file (file_copy.h) in the same run.
#include "file_copy.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

#include <unistd.h>

namespace bench {

// A new folder under the temporary folder, removed with everything in it at the end.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string &prefix)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + ".XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a folder under " + pattern);
        path_ = pattern;
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder &) = delete;
    TemporaryFolder &operator=(const TemporaryFolder &) = delete;

    std::string file(const std::string &name) const { return (path_ / name).string(); }
    std::string path() const { return path_.string(); }
    // The folders of a data directory in it.
    void makeDataFolders() const
    {
        for (const char *folder : {"Admini", "DANE", "KOSZ", "OPISY", "FONT"})
            std::filesystem::create_directory(path_ / folder);
    }

private:
    std::filesystem::path path_;
};

// The best time of `work` over the best time of copying `file` (to `copy`).
// Both read the whole file and write one of the same size over the file the
// round before left; the rounds alternate, so both meet the same state of the
// machine.
inline double ratioToCopy(const std::string &file, const std::string &copy, int rounds,
                          const std::function<void()> &work)
{
    double copying = 1e9;
    double working = 1e9;
    for (int round = 0; round < rounds; ++round) {
        copying = std::min(copying, seconds([&] { copyFile(file, copy); }));
        working = std::min(working, seconds(work));
    }
    return working / copying;
}

// Made-up words of Polish syllables to fill records with, the same in every run.
class Words {
public:
    explicit Words(unsigned seed) : random_(seed) {}
    std::string operator()(int syllables)
    {
        static const char *const parts[] = {"ko", "wal", "ski", "ną", "sz", "łó", "dź", "że", "ra", "ba",
                                            "mi", "ćw", "Ań", "Zo", "ly", "pe", "ter", "śl", "ąk", "ma"};
        std::string word;
        for (int i = 0; i < syllables; ++i)
            word += parts[random_() % 20];
        return word;
    }

private:
    std::mt19937 random_;
};

} // namespace bench
