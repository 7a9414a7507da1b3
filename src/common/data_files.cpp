/*
 * Builds the relative file names of a base from its suffix by plain string concatenation, with no
 * check on the suffix. For example, "kl" gives "DANE/spis_kl.dat" and the description prefix
 * "OPISY/opis_kl", and identifier 42 then gives "OPISY/opis_kl_42.dat".
 */
#include "common/data_files.h"

namespace office {

std::string mainFileNameOf(const std::string &suffix)
{
    return "spis_" + suffix + ".dat";
}

std::string mainFileOf(const std::string &suffix)
{
    return "DANE/" + mainFileNameOf(suffix);
}

std::string listCopyOf(const std::string &suffix)
{
    return "DANE/sp_" + suffix + ".dat";
}

std::string categoriesFileOf(const std::string &suffix)
{
    return "Admini/kategorie_" + suffix + ".dat";
}

std::string counterFileOf(const std::string &suffix)
{
    return "Admini/id_" + suffix + ".dat";
}

std::string descriptionPrefixOf(const std::string &suffix)
{
    return "OPISY/opis_" + suffix;
}

std::string descriptionFileOf(const std::string &prefix, const std::string &identifier)
{
    return prefix + "_" + identifier + ".dat";
}

} // namespace office
