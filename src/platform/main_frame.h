#pragma once

#include "browser/main_session.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QActionGroup;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace office {

class CategoryWindow;
class CompanyWindow;
class DescriptionPanel;
class Launcher;
class RecordListModel;
class TextWindow;
struct TextWindowRequest;

// The frame every main window shares: the menu bar, the record list on the left
// with its count, navigation buttons and clock, the card area on the right.
// A program's window adds its menus and its card and overrides the card hooks.
class MainFrame : public QMainWindow {
    Q_OBJECT
public:
    MainFrame(MainSession &session, QWidget *parent = nullptr);
    ~MainFrame() override;

    MainSession &session() { return session_; }
    QListView *list() const { return list_; }
    QWidget *cardArea() const { return card_; }
    QVBoxLayout *cardLayout() const { return cardLayout_; }
    QLabel *clockLabel() const { return clock_; }
    QLabel *countLabel() const { return count_; }
    QLabel *listCaption() const { return listCaption_; }
    QMenu *baseMenu() const { return baseMenu_; }
    QMenu *viewMenu() const { return viewMenu_; }
    QMenu *extrasMenu() const { return extrasMenu_; }

    // FormCreate, then (except where a program waits for a choice) Inicjacja.
    virtual void startUp();
    // Inicjacja: everything the initialisation shows on the window.
    bool initialise();
    // The end: "Koniec pracy ?" and, on Yes, the lock released and the window faded.
    void requestExit();
    // The end the system asks for (log-out, shutdown, a kill): no question, the
    // record lock given up, the window gone at once. Unsaved edits are lost as
    // with any end the user did not choose.
    void endWithoutQuestion();
    // Asked after the Yes to "Koniec pracy ?" (work that the end would lose);
    // false keeps the program running.
    void setEndCheck(std::function<bool()> check) { endCheck_ = std::move(check); }
    bool exiting() const { return exiting_; }

    // Rebuilds the list and shows it; the first line selected.
    bool rebuildList();
    // Shows the list the session built last (after a build outside the frame) and
    // its selected line.
    void showList();
    // listaClick for the selected line.
    void openSelected();
    // CzyscPola, and the end of the adding state, for a panel laid over the card.
    void emptyCard()
    {
        session_.setAdding(false);
        clearCard();
    }
    // The quick search: Enter in `coszukac` or its button "Enter".
    void quickSearch();
    QLineEdit *searchEdit() const { return search_; }
    // The row of buttons under the list ("Szukaj" and the program's own).
    QHBoxLayout *listButtons() const { return listButtons_; }
    void selectLine(int line);

    // Panels laid over the window in place of dialogs: the filter, the printout
    // definition, the counter, the description, pickers and the like.
    // - While any panel is open, the main menus, the list side (the list, the
    //   navigation, the quick search, the buttons under the list) and the
    //   new-record button are disabled; so is the card unless the panel is opened
    //   with PanelCover::ListOnly (a panel that works together with the card).
    // - Only the newest panel takes input: one opened while another is open
    //   disables the one under it (unless it lies inside it) for as long as it is
    //   open, so panels never work on top of each other.
    // - Closing a panel gives back exactly what opening it took: after the last
    //   one the window is as it was before the first; after one opened from
    //   another, the other is usable again and everything else stays disabled.
    // A panel is a child of the frame (or of a panel), never of the list side or
    // the card. openPanel shows and raises it; closePanel hides it. Opening a
    // panel that is open only raises it; closing one that is not open only hides it.
    enum class PanelCover { ListAndCard, ListOnly };
    void openPanel(QWidget *panel, PanelCover cover = PanelCover::ListAndCard);
    void closePanel(QWidget *panel);
    bool panelOpen() const { return !panels_.empty(); }
    // The button that starts a new record ("Dodaj wpis", "Nowy dokument",
    // "Dodaj towar"). The frame keeps it enabled only while the program is
    // initialised (in stock: a warehouse chosen), the list shows all records and
    // no panel is open.
    void setNewRecordButton(QWidget *button);

    // The shared tools a program puts in its menus:
    // "&Definiowanie nazw kategorii oraz grup" (boss only) opens Tkat_f;
    void addCategoryNamesItem(QMenu *menu);
    // "Dopasuj c&zcionkę listy" (boss only) chooses and stores the list font;
    void addListFontItem(QMenu *menu);
    // "Dane &firmy" (boss only) edits the company data of the printouts.
    void addCompanyDataItem(QMenu *menu);

    void openCategoryNames();
    void chooseListFont();
    void openCompanyData();

    // "Pomoc" (the program's help in the text window) and "&Notatnik" (the
    // system's text editor) in the menu "&Dodatki"; every program calls it.
    void addSharedExtras(QMenu *extras);
    // The text window Tlogowania_f, created at start-up; its creation makes the
    // network check. False when the program must end.
    bool createTextWindow();
    TextWindow *textWindow();
    // An opener of the text window ("Pomoc", the program's own texts).
    void openTextWindow(const TextWindowRequest &request);
    // The description panel laid over the window; open() shows a record's description.
    DescriptionPanel *descriptionPanel();
    // Starts other programs; a test puts a recording launcher in.
    Launcher &launcher() { return *launcher_; }
    void setLauncher(Launcher &launcher) { launcher_ = &launcher; }

signals:
    // The window has faded out after the Yes to "Koniec pracy ?": the process ends.
    void ended();

protected:
    // PodstawDoFormatki and Wyswietl: the buffer onto the card.
    virtual void showBuffer() {}
    // CzyscPola.
    virtual void clearCard() {}
    // The program's own part of the 100 ms timer.
    virtual void tick() {}
    // Enables or disables the main menus (disabled until the initialisation ends).
    virtual void setMainMenusEnabled(bool enabled);

    void closeEvent(QCloseEvent *event) override;
    // The list's tooltip while a mouse button is held over it.
    bool eventFilter(QObject *watched, QEvent *event) override;

    QMenu *addMainMenu(const QString &title, const QString &objectName);
    void buildViewMenu();
    void setListCaption(const QString &text);
    // The current font values onto the record list.
    void applyListFont();

private:
    void onTimer();
    void setMode(int mode);
    void fadeStep();
    void navigate(int delta, bool toEnd);
    void endAfterNetworkQuestion();
    void applyPanels();
    void enableNewRecordButton();

    MainSession &session_;
    RecordListModel *model_;
    QListView *list_;
    QWidget *listSide_;
    QLabel *listCaption_;
    QLabel *count_;
    QLabel *clock_;
    QLineEdit *search_;
    QHBoxLayout *listButtons_;
    QWidget *card_;
    QVBoxLayout *cardLayout_;
    QMenu *baseMenu_;
    QMenu *viewMenu_ = nullptr;
    QMenu *extrasMenu_ = nullptr;
    CategoryWindow *categoryWindow_ = nullptr;
    CompanyWindow *companyWindow_ = nullptr;
    QList<QAction *> modeActions_;
    QAction *showDate_ = nullptr;
    QAction *showTime_ = nullptr;
    QTimer *timer_;
    QTimer *fade_;
    int shownListGeneration_ = -1;
    bool selecting_ = false; // the frame moves the selection, not the user
    int opacity_ = 255;
    bool exiting_ = false;
    bool mouseHeld_ = false;
    int clockMode_ = 2; // 1 date, 2 time
    std::function<bool()> endCheck_;
    std::unique_ptr<Launcher> ownLauncher_;
    Launcher *launcher_;
    TextWindow *textWindow_ = nullptr;
    DescriptionPanel *descriptionPanel_ = nullptr;
    QPointer<QWidget> newRecordButton_;
    struct OpenPanel {
        QPointer<QWidget> panel;
        PanelCover cover;
    };
    std::vector<OpenPanel> panels_;
    // What the panels disabled, as it was before the first one opened.
    struct {
        bool menus = true;
        bool listSide = true;
        bool card = true;
    } beforePanels_;
};

} // namespace office
