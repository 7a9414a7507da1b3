#pragma once

#include "common/fonts.h"
#include "contacts/envelope_printout.h"
#include "contacts/envelope_settings.h"

#include <functional>
#include <optional>
#include <string>

namespace office {

class Dialogs;

// Tkoperta_f without widgets: the window's edits as texts, its caption, the
// logo picture and what its buttons do. The window copies its edits into
// `settings` and `address` before a step and back after it. File errors are
// reported through the dialogs and end the step.
class EnvelopeWork {
public:
    struct PictureSize {
        int width = 0;
        int height = 0;
    };
    // Loads a picture file; nothing when it is missing or no picture.
    using PictureProbe = std::function<std::optional<PictureSize>(const std::string &path)>;

    EnvelopeWork(Dialogs &dialogs, std::string dataDirectory, CurrentFonts &fonts, PictureProbe probe);

    EnvelopeSettings settings;
    EnvelopeAddress address;

    // The preparation at every opening: the stored positions, logo, form of
    // address and size; the sender and address lines stay as handed over.
    void prepare();
    // "Zapisz ustalenia jako domyślne".
    void saveDefaults();
    // "Czytaj ustalenia domyślne", after its question.
    void readDefaults();
    // "Zapisz profil" and "Czytaj profil".
    void saveProfile();
    void readProfile();
    // "Dołącz obrazek" and "Odłącz obrazek".
    void attachPicture();
    void detachPicture();
    // "Drukuj kopertę".
    void print();
    // "Koniec": true when the window may close (the form of address is stored).
    bool finish();

    const std::string &caption() const { return caption_; }
    // "drukuj obrazek" can be ticked only while the picture is loaded.
    bool logoEnabled() const { return picture_.has_value(); }
    // The loaded picture, for the preview.
    const std::optional<LogoPicture> &picture() const { return picture_; }
    // "Rozmiar " with the chosen size's left and top positions.
    std::string sizeLabel() const;
    std::string profileFolder() const;

private:
    void loadPicture();
    bool guarded(const std::function<void()> &step);

    Dialogs &dialogs_;
    std::string dataDirectory_;
    CurrentFonts &fonts_;
    PictureProbe probe_;
    std::string caption_;
    std::optional<LogoPicture> picture_;
};

// The help panel's text, line by line.
inline constexpr const char *kEnvelopeHelp[] = {
    "1.Określ położenie napisów odbiorcy od lewej i górnej krawędzi koperty.",
    "2.Wpisz swoje dane jako nadawca korespondencji.",
    "3.Przyciskiem Zapisz ustalenia zapamiętaj dane.",
    "4.Wybierz czcionkę druku.",
    "5.Wpisz formę Pan/Pani oraz dane odbiorcy.",
    "6.Jeżeli na kopercia chcesz wydrukować logo, odszukaj właściwy obrazek.",
    "7.Podaj położenie obrazka na kopercie ( w pixelach).",
    "8.Zaznacz opcję drukowania obrazka.",
    "9.W zależności od typu podajnika włącz lub wyłącz opcję drukowania poziomego.",
    "10.Po ustaleniu nadawcy, jego parametrów oraz parametrów odbiorcy i definicji dotyczących logo, możesz ",
    "stworzyć włąsny profil podając jego przyjazną nazwę.",
    "11.Możesz przygotować dowolną ilość profili.",
    "12.W każdej chwili możesz wczytać profil i drukować koperty na jego podstawie.",
    "",
    "Pamiętaj! Dla różnych czcionek może zachodzić potrzeba zmiany odstępów między ",
    "wierszami.",
};

// The note under the addressee.
inline constexpr const char *kEnvelopeNote[] = {
    "Po zdefiniowanu parametrów nadawcy, odbiorcy oraz logo zapisz definicje ",
    "w postaci profilu któremu nadaj przyjazną nazwę. W każdej chwili możesz ",
    "taki profil wczytać i drukować koperty na jego podstawie.",
};

constexpr const char *kDefaultProfileCaption = "Adresowanie kopert - profil domyślny";
constexpr const char *kProfileCaption = "Adresowanie kopert ";
constexpr const char *kProfileFilter = "Pliki profilów|*.pro";
constexpr const char *kPictureFilter = "Pliki graficzne|*.jpg;*.jpeg;*.JPG;*.JPEG";
constexpr const char *kReadDefaultsQuestion = "Wczytać ustawienia domyślne ?";
constexpr const char *kEndQuestion = "Koniec pracy ?";

} // namespace office
