#include "contacts/envelope_settings.h"

#include "common/files.h"
#include "common/record_file.h"

namespace office {

Record defaultEnvelopeSettings()
{
    Record r(kEnvelopeSettingsSize);
    const char *sizes[4] = {"50", "100", "150", "200"};
    for (int i = 0; i < 4; ++i) {
        r.setText(324 + 6 * i, 5, sizes[i]); // l1..l4
        r.setText(348 + 6 * i, 5, sizes[i]); // g1..g4
    }
    r.setText(372, 5, "5");  // od
    r.setText(378, 50, "5"); // l_n
    r.setText(429, 50, "5"); // g_n
    return r;
}

void ensureEnvelopeSettings(const std::string &dataDirectory)
{
    auto path = [&](const char *name) { return joinPath(dataDirectory, std::string("Admini/") + name); };
    createIfMissing(path("dane_kop_log_1.dat"), std::string(kEnvelopeLogoSize, '\0'));
    if (!fileExists(path("dane_kop_1.dat")))
        writeAllRecords(path("dane_kop_1.dat"), {defaultEnvelopeSettings()});
    createIfMissing(path("dane_kop_for.dat"), std::string(kEnvelopeAddressFormSize, '\0'));
    createIfMissing(path("dane_kop_ori_1.dat"), std::string(kEnvelopeOrientationSize, '\0'));
}

} // namespace office
