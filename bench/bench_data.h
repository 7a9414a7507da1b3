#pragma once

// What the benchmarks share besides the yardstick: a data directory of their
// own and made-up names to fill records with.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace bench {

// A fresh folder under the system's temporary folder, with the folders of a
// data directory; removed with everything in it at the end.
class Directory {
public:
    explicit Directory(const std::string &name)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (name + ".XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a folder for " + name);
        path_ = pattern;
        for (const char *folder : {"Admini", "DANE", "KOSZ", "OPISY", "FONT"})
            std::filesystem::create_directory(path_ / folder);
    }
    ~Directory()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    Directory(const Directory &) = delete;
    Directory &operator=(const Directory &) = delete;

    const std::filesystem::path &path() const { return path_; }
    std::string file(const std::string &relative) const { return (path_ / relative).string(); }

private:
    std::filesystem::path path_;
};

// Words of Polish syllables, the same sequence in every run.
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
