/*
 * Builds the envelope window's widgets and moves values between them and an EnvelopeWork, which
 * holds the settings and does the work. Most button slots follow one pattern: toWork copies the
 * widgets into work_, the work step runs, and fromWork copies the result back; print and finish
 * skip the copy back, and chooseFont touches neither. open takes the sender and addressee lines
 * from the caller before the preparation. A help panel is laid over the window by Pomoc, and a
 * timer keeps a clock label running.
 */
#include "contacts/ui/envelope_window.h"

#include "browser/main_session.h"
#include "common/dialogs.h"
#include "common/printout.h"
#include "platform/qt_text.h"
#include "platform/widget_kit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace office {
namespace {

// Reads the whole image just to learn its size; a missing or unreadable file gives nullopt.
// EnvelopeWork gets this function as its way to measure pictures.
std::optional<EnvelopeWork::PictureSize> probePicture(const std::string &path)
{
    QImageReader reader(qs(path));
    const QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return EnvelopeWork::PictureSize{image.width(), image.height()};
}

// A capacity of zero or less keeps Qt's default maximum length; the addressee lines and the
// picture path use that.
QLineEdit *newEdit(QWidget *parent, const QString &name, int capacity)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (capacity > 0)
        edit->setMaxLength(capacity);
    return edit;
}

} // namespace

EnvelopeWindow::EnvelopeWindow(MainSession &session, QWidget *parent)
    : QWidget(parent, Qt::Window), session_(session),
      work_(session.dialogs(), session.dataDirectory().path, session.fonts(), probePicture)
{
    setObjectName(QStringLiteral("Tkoperta_f"));
    setWindowTitle(QStringLiteral("Wydruk kopert"));
    auto *layout = new QVBoxLayout(this);

    auto *people = new QHBoxLayout;
    auto *sender = new QGroupBox(QStringLiteral("Nadawca"), this);
    auto *senderForm = new QVBoxLayout(sender);
    // Sender lines are named n1 to n4; only the first gets an accessible name, after the loop.
    for (std::size_t i = 0; i < 4; ++i) {
        sender_[i] = newEdit(sender, QStringLiteral("n%1").arg(i + 1), int(kSenderLineCapacity));
        senderForm->addWidget(sender_[i]);
    }
    sender_[0]->setAccessibleName(QStringLiteral("Nadawca"));
    senderForm->addStretch();
    people->addWidget(sender, 1);

    auto *addressee = new QGroupBox(QStringLiteral("Odbiorca"), this);
    auto *addresseeForm = new QFormLayout(addressee);
    form_ = newEdit(addressee, QStringLiteral("o1"), int(kAddressFormCapacity));
    addresseeForm->addRow(buddyLabel(QStringLiteral("&Forma"), form_), form_);
    // The form of address is o1, so the four addressee lines become o2 to o5, with no length cap.
    for (std::size_t i = 0; i < 4; ++i) {
        addressee_[i] = newEdit(addressee, QStringLiteral("o%1").arg(i + 2), 0);
        addresseeForm->addRow(QString(), addressee_[i]);
    }
    QStringList note;
    for (const char *line : kEnvelopeNote)
        note << QString::fromUtf8(line);
    auto *noteLabel = new QLabel(note.join(QLatin1Char('\n')), addressee);
    addresseeForm->addRow(noteLabel);
    people->addWidget(addressee, 1);
    layout->addLayout(people);

    auto *parameters = new QHBoxLayout;
    auto *envelope = new QGroupBox(QStringLiteral("Parametry koperty"), this);
    auto *grid = new QGridLayout(envelope);
    grid->addWidget(new QLabel(QStringLiteral("od lewej (mm)"), envelope), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("od góry (mm)"), envelope), 0, 2);
    // Row i+1 holds size i+1: its radio button and its left and top edits, named l1–l4 and g1–g4.
    // Turning a size on or editing any of these edits refreshes the size label.
    for (std::size_t i = 0; i < 4; ++i) {
        sizes_[i] = new QRadioButton(QStringLiteral("rozmiar &%1").arg(i + 1), envelope);
        sizes_[i]->setObjectName(QStringLiteral("rozmiar%1").arg(i + 1));
        left_[i] = newEdit(envelope, QStringLiteral("l%1").arg(i + 1), int(kPositionCapacity));
        top_[i] = newEdit(envelope, QStringLiteral("g%1").arg(i + 1), int(kPositionCapacity));
        left_[i]->setAccessibleName(QStringLiteral("rozmiar %1 od lewej (mm)").arg(i + 1));
        top_[i]->setAccessibleName(QStringLiteral("rozmiar %1 od góry (mm)").arg(i + 1));
        grid->addWidget(sizes_[i], int(i) + 1, 0);
        grid->addWidget(left_[i], int(i) + 1, 1);
        grid->addWidget(top_[i], int(i) + 1, 2);
        connect(sizes_[i], &QRadioButton::toggled, this, [this](bool on) {
            // toggled also fires for the button being turned off; only the one turned on
            // refreshes, so a switch refreshes once.
            if (on)
                showSizeLabel();
        });
        connect(left_[i], &QLineEdit::textChanged, this, &EnvelopeWindow::showSizeLabel);
        connect(top_[i], &QLineEdit::textChanged, this, &EnvelopeWindow::showSizeLabel);
    }
    senderLeft_ = newEdit(envelope, QStringLiteral("l_n"), int(kSenderPositionCapacity));
    senderTop_ = newEdit(envelope, QStringLiteral("g_n"), int(kSenderPositionCapacity));
    spacing_ = newEdit(envelope, QStringLiteral("od"), int(kPositionCapacity));
    grid->addWidget(new QLabel(QStringLiteral("Nadawca:"), envelope), 5, 0);
    grid->addWidget(senderLeft_, 5, 1);
    grid->addWidget(senderTop_, 5, 2);
    senderLeft_->setAccessibleName(QStringLiteral("nadawca od lewej (mm)"));
    senderTop_->setAccessibleName(QStringLiteral("nadawca od góry (mm)"));
    grid->addWidget(buddyLabel(QStringLiteral("o&dstęp (mm)"), spacing_), 6, 0);
    grid->addWidget(spacing_, 6, 1);
    landscape_ = new QCheckBox(QStringLiteral("drukuj &poziomo"), envelope);
    landscape_->setObjectName(QStringLiteral("poziomo"));
    grid->addWidget(landscape_, 7, 0, 1, 3);
    sizeLabel_ = new QLabel(envelope);
    sizeLabel_->setObjectName(QStringLiteral("rozmiar"));
    grid->addWidget(sizeLabel_, 8, 0, 1, 3);
    parameters->addWidget(envelope, 1);

    auto *logoGroup = new QGroupBox(QStringLiteral("Parametry Logo"), this);
    auto *logoGrid = new QGridLayout(logoGroup);
    logoLeft_ = newEdit(logoGroup, QStringLiteral("l_log"), int(kPositionCapacity));
    logoTop_ = newEdit(logoGroup, QStringLiteral("g_log"), int(kPositionCapacity));
    logoGrid->addWidget(buddyLabel(QStringLiteral("od lewej (pix)"), logoLeft_), 0, 0);
    logoGrid->addWidget(logoLeft_, 0, 1);
    logoGrid->addWidget(buddyLabel(QStringLiteral("od góry (pix)"), logoTop_), 1, 0);
    logoGrid->addWidget(logoTop_, 1, 1);
    auto *attach = new QPushButton(QStringLiteral("Dołącz obrazek"), logoGroup);
    auto *detach = new QPushButton(QStringLiteral("Odłącz obrazek"), logoGroup);
    connect(attach, &QPushButton::clicked, this, &EnvelopeWindow::attachPicture);
    connect(detach, &QPushButton::clicked, this, &EnvelopeWindow::detachPicture);
    logoGrid->addWidget(attach, 2, 0);
    logoGrid->addWidget(detach, 2, 1);
    preview_ = new QLabel(logoGroup);
    preview_->setObjectName(QStringLiteral("Image1"));
    preview_->setFixedSize(120, 90);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setFrameShape(QFrame::StyledPanel);
    logoGrid->addWidget(preview_, 0, 2, 4, 1);
    logo_ = new QCheckBox(QStringLiteral("drukuj &obrazek"), logoGroup);
    logo_->setObjectName(QStringLiteral("logo"));
    logoGrid->addWidget(logo_, 3, 0, 1, 2);
    logoPath_ = newEdit(logoGroup, QStringLiteral("nazwa"), 0);
    logoPath_->setReadOnly(true);
    logoGrid->addWidget(buddyLabel(QStringLiteral("lokalizacja obrazka"), logoPath_), 4, 0, 1, 3);
    logoGrid->addWidget(logoPath_, 5, 0, 1, 3);
    logoGrid->setRowStretch(6, 1);
    parameters->addWidget(logoGroup, 1);
    layout->addLayout(parameters);

    buttons_ = new QWidget(this);
    auto *row = new QGridLayout(buttons_);
    row->setContentsMargins(0, 0, 0, 0);
    // Eight buttons in a grid four wide: index i goes to row i/4, column i%4, so Drukuj kopertę at
    // i = 6 lands at row 1, column 2. Pomoc has no slot here and is connected below by its
    // caption.
    const std::pair<const char *, void (EnvelopeWindow::*)()> actions[] = {
        {"Zapisz ustalenia jako domyślne", &EnvelopeWindow::saveDefaults},
        {"Czytaj ustalenia domyślne", &EnvelopeWindow::readDefaults},
        {"Czcionka druku", &EnvelopeWindow::chooseFont},
        {"Zapisz profil", &EnvelopeWindow::saveProfile},
        {"Czytaj profil", &EnvelopeWindow::readProfile},
        {"Pomoc", nullptr},
        {"Drukuj kopertę", &EnvelopeWindow::print},
        {"Koniec", &EnvelopeWindow::finish},
    };
    int i = 0;
    for (const auto &[caption, slot] : actions) {
        auto *b = new QPushButton(QString::fromUtf8(caption), buttons_);
        if (slot)
            connect(b, &QPushButton::clicked, this, slot);
        row->addWidget(b, i / 4, i % 4);
        ++i;
    }
    layout->addWidget(buttons_);
    clock_ = new QLabel(this);
    clock_->setObjectName(QStringLiteral("zegar"));
    layout->addWidget(clock_, 0, Qt::AlignRight);

    help_ = new QFrame(this);
    help_->setObjectName(QStringLiteral("pomoc"));
    help_->setFrameShape(QFrame::Panel);
    help_->setFrameShadow(QFrame::Raised);
    help_->setAutoFillBackground(true);
    auto *helpLayout = new QVBoxLayout(help_);
    QStringList helpText;
    for (const char *line : kEnvelopeHelp)
        helpText << QString::fromUtf8(line);
    auto *helpLabel = new QLabel(helpText.join(QLatin1Char('\n')), help_);
    helpLabel->setObjectName(QStringLiteral("tekst_pomocy"));
    helpLayout->addWidget(helpLabel);
    auto *back = new QPushButton(QStringLiteral("Powrót"), help_);
    helpLayout->addWidget(back, 0, Qt::AlignRight);
    connect(back, &QPushButton::clicked, help_, &QWidget::hide);
    // button finds Pomoc by its caption, so this text must match the table's entry exactly.
    connect(button(QStringLiteral("Pomoc")), &QPushButton::clicked, this, [this] {
        help_->adjustSize();
        // Centred across and a third of the way down the window, as the counter panel is placed
        // over the main frame.
        help_->move((width() - help_->width()) / 2, (height() - help_->height()) / 3);
        help_->show();
        help_->raise();
    });
    help_->hide();

    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this,
            [this] { clock_->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))); });
    // Every 100 ms, so a new second reaches the clock within a tenth of a second.
    timer->start(100);
}

// Looks in the button row first, then among all descendant buttons, and returns the first with
// exactly this caption, or null when none matches.
QPushButton *EnvelopeWindow::button(const QString &caption) const
{
    for (auto *b : buttons_->findChildren<QPushButton *>())
        if (b->text() == caption)
            return b;
    for (auto *b : findChildren<QPushButton *>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

// Finds an edit by its object name, such as l1 or g_n; null when no edit has that name.
QLineEdit *EnvelopeWindow::edit(const char *name) const
{
    return findChild<QLineEdit *>(QString::fromLatin1(name));
}

// The size is the number of the checked radio button; when none is checked, s.size keeps whatever
// value it had.
void EnvelopeWindow::toWork()
{
    EnvelopeSettings &s = work_.settings;
    for (std::size_t i = 0; i < 4; ++i) {
        s.sender[i] = us(sender_[i]->text());
        work_.address.lines[i] = us(addressee_[i]->text());
        s.left[i] = us(left_[i]->text());
        s.top[i] = us(top_[i]->text());
        if (sizes_[i]->isChecked())
            s.size = int(i) + 1;
    }
    work_.address.form = us(form_->text());
    s.spacing = us(spacing_->text());
    s.senderLeft = us(senderLeft_->text());
    s.senderTop = us(senderTop_->text());
    s.logoLeft = us(logoLeft_->text());
    s.logoTop = us(logoTop_->text());
    s.logoPath = us(logoPath_->text());
    s.logo = logo_->isChecked();
    s.landscape = landscape_->isChecked();
}

void EnvelopeWindow::fromWork()
{
    const EnvelopeSettings &s = work_.settings;
    for (std::size_t i = 0; i < 4; ++i) {
        sender_[i]->setText(qs(s.sender[i]));
        addressee_[i]->setText(qs(work_.address.lines[i]));
        left_[i]->setText(qs(s.left[i]));
        top_[i]->setText(qs(s.top[i]));
    }
    // A stored size outside 1 to 4 falls back to size 1: size 0 or 7 checks rozmiar1, size 3
    // checks rozmiar3.
    sizes_[std::size_t(s.size >= 1 && s.size <= 4 ? s.size : 1) - 1]->setChecked(true);
    form_->setText(qs(work_.address.form));
    spacing_->setText(qs(s.spacing));
    senderLeft_->setText(qs(s.senderLeft));
    senderTop_->setText(qs(s.senderTop));
    logoLeft_->setText(qs(s.logoLeft));
    logoTop_->setText(qs(s.logoTop));
    logoPath_->setText(qs(s.logoPath));
    // Puts the cursor at the start so a long path shows its beginning in the read-only edit.
    logoPath_->setCursorPosition(0);
    logo_->setChecked(s.logo);
    // The logo box can be changed only when the work allows a logo.
    logo_->setEnabled(work_.logoEnabled());
    landscape_->setChecked(s.landscape);
    if (const auto &picture = work_.picture())
        preview_->setPixmap(QPixmap(qs(picture->path)).scaled(preview_->size() - QSize(4, 4), Qt::KeepAspectRatio,
                                                              Qt::SmoothTransformation));
    else
        preview_->clear();
    setWindowTitle(qs(work_.caption()));
    showSizeLabel();
}

// Shows, for left 110 and top 220 of the checked size, "Rozmiar 110X220"; with no size checked the
// label keeps its old text.
void EnvelopeWindow::showSizeLabel()
{
    for (std::size_t i = 0; i < 4; ++i)
        if (sizes_[i]->isChecked())
            sizeLabel_->setText(QStringLiteral("Rozmiar ") + left_[i]->text() + QStringLiteral("X") +
                                top_[i]->text());
}

// toWork first so the other settings keep what the window shows; then the caller's lines replace
// sender and addressee before prepare, the help panel is closed and the window is enabled and
// brought to the front.
void EnvelopeWindow::open(const std::array<std::string, 4> &sender, const std::array<std::string, 4> &addressee)
{
    toWork();
    work_.settings.sender = sender;
    work_.address.lines = addressee;
    help_->hide();
    work_.prepare();
    fromWork();
    setEnabled(true);
    show();
    raise();
    activateWindow();
}

void EnvelopeWindow::saveDefaults()
{
    toWork();
    work_.saveDefaults();
    fromWork();
}

void EnvelopeWindow::readDefaults()
{
    toWork();
    work_.readDefaults();
    fromWork();
}

// Works on the session's fonts only, so the widgets are neither read nor refreshed; ZapiszFonty
// runs inside guarded with the session's font chooser.
void EnvelopeWindow::chooseFont()
{
    session_.guarded([&] {
        ZapiszFonty(printFontPath(), session_.fonts(),
                    [this](const FontSetting &preset) { return session_.dialogs().chooseFont(preset); });
    });
}

void EnvelopeWindow::saveProfile()
{
    toWork();
    work_.saveProfile();
    fromWork();
}

void EnvelopeWindow::readProfile()
{
    toWork();
    work_.readProfile();
    fromWork();
}

void EnvelopeWindow::attachPicture()
{
    toWork();
    work_.attachPicture();
    fromWork();
}

void EnvelopeWindow::detachPicture()
{
    toWork();
    work_.detachPicture();
    fromWork();
}

void EnvelopeWindow::print()
{
    toWork();
    // The settings are only read for printing, so the widgets are not refreshed afterwards.
    work_.print();
}

void EnvelopeWindow::finish()
{
    toWork();
    // The window hides only when the work agrees to finish; otherwise it stays as it is.
    if (work_.finish())
        hide();
}

void EnvelopeWindow::closeEvent(QCloseEvent *event)
{
    // The close is always refused here; the window is hidden only through finish, so a refused
    // finish leaves it open.
    event->ignore();
    finish();
}

} // namespace office
