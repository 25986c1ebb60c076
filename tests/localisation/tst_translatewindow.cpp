/*
 * Builds small windows on TFormLokalizace and checks how they are translated. LocalisationClassKey
 * names each object's table class, and TranslateWindow, CreateLocalised or a first show fill
 * captions and hints from the window table for the current language index. InstallQtTranslations
 * switches Qt's own texts, and the TForm_Jazyk dialog reads and writes UserSettings and applies
 * the chosen language. Widgets are found by object name, so named sets the names the table keys
 * use. Language index and Qt translations are shared state, and cleanup returns both to Czech
 * after each test.
 */
#include "localisation/langtext.h"
#include "data/usersettings.h"
#include "localisation/widgets/classkeys.h"
#include "localisation/widgets/formjazyk.h"
#include "localisation/widgets/qttranslations.h"
#include "localisation/widgets/formlokalizace.h"
#include "localisation/widgets/translatewindow.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QDialogButtonBox>
#include <QTest>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Gives an object the name that forms the last part of its owner.class.name key and returns it, so
// creating, naming and adding fit in one expression.
template <class T>
T *named(QObject *, const char *name, T *object) {
    object->setObjectName(QLatin1String(name));
    return object;
}
}

// The rights frame of the editors, as a frame class of the program would be declared.
class TFrame_Prava : public QWidget {
    Q_OBJECT
public:
    // The frame's instance name, Frame_Prava1, becomes the owner part of the key for this label,
    // instead of the window's name.
    explicit TFrame_Prava(QWidget *parent) : QWidget(parent) {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(named(this, "Label_CIST", new QLabel(QStringLiteral("Číst"))));
    }
};

// A main window built the way the program builds its own: menus, tool bar, actions,
// navigation bar, a frame.
class Tmainform : public TFormLokalizace<QMainWindow> {
    Q_OBJECT
public:
    // Each object gets the Czech design text that the tests expect to remain where the table has
    // no field for the chosen language.
    Tmainform() {
        setObjectName(QStringLiteral("mainform"));
        setWindowTitle(QStringLiteral("ZORVA"));
        // Menus are found by name and translated through their title and the status tip of their
        // menu action.
        QMenu *tools = named(this, "Menu_Tools", menuBar()->addMenu(QStringLiteral("Ná&stroje")));
        QMenu *import = named(this, "Menu_ImportToAddress", tools->addMenu(QStringLiteral("Import do adresáře")));
        named(this, "Menu_FromFileTypeCSVWindows1", import->addAction(QStringLiteral("ze souboru typu CSV v kódování Windows")));
        named(this, "Menu_ZobrazovatKnihuJizd", tools->addAction(QStringLiteral("&Zobrazovat/Nezobrazovat knihu jízd v levém panelu")));
        named(this, "Menu_RunStartup", tools->addAction(QStringLiteral("Automaticky spustit po startu")));
        QToolBar *bar = addToolBar(QStringLiteral("bar"));
        // A tool-bar action takes the TAction key, unlike actions in menus, and receives a hint
        // only.
        month = named(this, "Month", new QAction(QStringLiteral("Měsíc"), this));
        bar->addAction(month);
        // A tool button in the tool bar takes the TSpeedButton key; its hint exists only in Czech.
        panel = named(this, "SB_Panel", new QToolButton);
        bar->addWidget(panel);

        auto *central = new QWidget;
        auto *layout = new QVBoxLayout(central);
        // The tool box stands for the navigation bar. Its pages and the buttons on them have their
        // own class keys, and a page's item text is translated.
        navigation = new QToolBox;
        auto *page = named(this, "LOP_Calendar", new QWidget);
        auto *pageLayout = new QVBoxLayout(page);
        pageLayout->addWidget(named(this, "LOB_Month", new QPushButton(QStringLiteral("Měsíc"))));
        pageLayout->addWidget(named(this, "LOB_ListCalendarAlarm", new QToolButton));
        navigation->addItem(page, QStringLiteral("Kalendář"));
        layout->addWidget(navigation);
        layout->addWidget(named(this, "Frame_Prava1", new TFrame_Prava(central)));
        // A label of the window with the frame's label name: owners keep them apart.
        layout->addWidget(named(this, "Label_CIST", new QLabel(QStringLiteral("design"))));
        setCentralWidget(central);
    }
    // Public so the tests can reach these objects without a search by name.
    QAction *month;
    QToolButton *panel;
    QToolBox *navigation;
};

// A settings form whose tab widget has a table record for the first page only, so the second page
// keeps its design text.
class TForm_Nastaveni : public TFormLokalizace<QWidget> {
    Q_OBJECT
public:
    TForm_Nastaveni() {
        setObjectName(QStringLiteral("Form_Nastaveni"));
        auto *layout = new QVBoxLayout(this);
        tabs = named(this, "TabbedNotebook1", new QTabWidget);
        tabs->addTab(new QWidget, QStringLiteral("Kalendář - Barvy"));
        tabs->addTab(new QWidget, QStringLiteral("Přehledy"));
        layout->addWidget(tabs);
    }
    QTabWidget *tabs;
};

class TestTranslateWindow : public QObject {
    Q_OBJECT
    static QString menuText(QMainWindow *w, const char *name) {
        if (auto *m = w->findChild<QMenu *>(QLatin1String(name)))
            return m->title();
        return w->findChild<QAction *>(QLatin1String(name))->text();
    }
    // Searches direct children only, so the frame's label and the central widget's label of the
    // same name stay apart.
    static QString labelText(QObject *o, const char *name) {
        return o->findChild<QLabel *>(QLatin1String(name), Qt::FindDirectChildrenOnly)->text();
    }

private Q_SLOTS:
    // Returns both the text language and Qt's own translations to Czech after each test.
    void cleanup() {
        SetLanguageIndex(0);
        InstallQtTranslations(0);
    }

    // The class key depends on where an object sits. Actions inside menus count as TMenuItem, a
    // tool-bar action as TAction, a tool-bar button as TSpeedButton, and buttons on a tool-box
    // page as TJvLookOutButton.
    void classKeys() {
        Tmainform w;
        auto key = [&](const char *name) { return LocalisationClassKey(w.findChild<QObject *>(QLatin1String(name))); };
        QCOMPARE(key("Menu_Tools"), QStringLiteral("TMenuItem"));
        QCOMPARE(key("Menu_RunStartup"), QStringLiteral("TMenuItem"));
        QCOMPARE(key("Month"), QStringLiteral("TAction"));
        QCOMPARE(key("SB_Panel"), QStringLiteral("TSpeedButton"));
        QCOMPARE(key("LOP_Calendar"), QStringLiteral("TJvLookOutPage"));
        QCOMPARE(key("LOB_Month"), QStringLiteral("TJvLookOutButton"));
        QCOMPARE(key("LOB_ListCalendarAlarm"), QStringLiteral("TJvLookOutButton"));
        QCOMPARE(key("Frame_Prava1"), QStringLiteral("TFrame"));
        QCOMPARE(key("Label_CIST"), QStringLiteral("TLabel"));

        QWidget form;
        auto *radio = new QGroupBox(QStringLiteral("Jazyk"), &form);
        new QRadioButton(QStringLiteral("Česky"), radio);
        auto *box = new QGroupBox(QStringLiteral("Box"), &form);
        new QLabel(box);
        // A group box holding radio buttons gets an empty key, while one holding other widgets is
        // TGroupBox.
        QCOMPARE(LocalisationClassKey(radio), QString());
        QCOMPARE(LocalisationClassKey(box), QStringLiteral("TGroupBox"));
        QCOMPARE(LocalisationClassKey(new QLineEdit(&form)), QStringLiteral("TCustomEdit"));
        QCOMPARE(LocalisationClassKey(new QPushButton(&form)), QStringLiteral("TButton"));
        QCOMPARE(LocalisationClassKey(new QTabWidget(&form)), QStringLiteral("TTabbedNotebook"));
    }

    // English and Slovak keep the Czech text where their record has none, as the Slovak menu and
    // frame label show. The panel button has no design hint, so outside Czech it stays empty.
    void mainWindowInEachLanguage_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("tools");
        QTest::addColumn<QString>("toolsHint");
        QTest::addColumn<QString>("csv");
        QTest::addColumn<QString>("runStartup");
        QTest::addColumn<QString>("monthHint");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("alarmButtonHint");
        QTest::addColumn<QString>("frameLabel");
        QTest::addColumn<QString>("panelHint"); // Czech only: no fallback in the window table
        QTest::newRow("English") << 2 << "&Tools" << "Tools" << "From File Type CSV In Code Windows" << "Run Startup"
                                 << "Calendar - Month" << "Calendar" << "Month" << "Calendar List Alarm" << "Read" << "";
        QTest::newRow("Slovak") << 3 << "Ná&stroje" << "Nástroje" << "ze súbora typu CSV v kódovani Windows"
                                << "A&utomaticky spustit po startu" << "Kalendár - mesiac" << "Kalendár" << "Mesiac"
                                << "Kalendár prehľad alarmu" << "Číst" << "";
        // In Czech the table still replaces design texts, here adding a mnemonic to the start-up
        // item.
        QTest::newRow("Czech") << 0 << "Ná&stroje" << "Nástroje" << "ze souboru typu CSV v kódování Windows"
                               << "A&utomaticky spustit po startu" << "Kalendář - Měsíc" << "Kalendář" << "Měsíc"
                               << "Kalendář přehled alarmů" << "Číst"
                               << "Zapíná / vypíná zobrazení levého panelu";
    }
    // QTEST compares each value with the column of that name for the current row.
    void mainWindowInEachLanguage() {
        QFETCH(int, index);
        SetLanguageIndex(index);
        Tmainform w;
        w.TranslateWindow();
        QTEST(menuText(&w, "Menu_Tools"), "tools");
        QTEST(w.findChild<QMenu *>(QStringLiteral("Menu_Tools"))->menuAction()->statusTip(), "toolsHint");
        QTEST(menuText(&w, "Menu_FromFileTypeCSVWindows1"), "csv");
        QTEST(menuText(&w, "Menu_RunStartup"), "runStartup");
        QTEST(w.month->toolTip(), "monthHint");
        QCOMPARE(w.month->text(), QStringLiteral("Měsíc")); // actions get hints only
        QTEST(w.panel->toolTip(), "panelHint");
        QTEST(w.navigation->itemText(0), "page");
        QTEST(w.findChild<QPushButton *>(QStringLiteral("LOB_Month"))->text(), "button");
        QTEST(w.findChild<QToolButton *>(QStringLiteral("LOB_ListCalendarAlarm"))->toolTip(), "alarmButtonHint");
        QTEST(labelText(w.findChild<QWidget *>(QStringLiteral("Frame_Prava1")), "Label_CIST"), "frameLabel");
        // The window caption comes out as the same ZORVA in every language.
        QCOMPARE(w.windowTitle(), QStringLiteral("ZORVA"));
        // The window's own label of the same name is not the frame's.
        QCOMPARE(labelText(w.centralWidget(), "Label_CIST"), QStringLiteral("design"));
        // Czech only: the English and Slovak windows keep the design caption.
        QCOMPARE(menuText(&w, "Menu_ZobrazovatKnihuJizd"), QStringLiteral("&Zobrazovat/Nezobrazovat knihu jízd v levém panelu"));
    }

    // Translating a second time in Czech puts back the Czech texts from the table instead of
    // keeping the English ones from the first pass.
    void backToCzechRestoresCzechPairs() {
        SetLanguageIndex(2);
        Tmainform w;
        w.TranslateWindow();
        QCOMPARE(menuText(&w, "Menu_Tools"), QStringLiteral("&Tools"));
        SetLanguageIndex(0);
        w.TranslateWindow();
        QCOMPARE(menuText(&w, "Menu_Tools"), QStringLiteral("Ná&stroje"));
        QCOMPARE(menuText(&w, "Menu_RunStartup"), QStringLiteral("A&utomaticky spustit po startu"));
        QCOMPARE(w.navigation->itemText(0), QStringLiteral("Kalendář"));
    }

    void notebookPages_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("first");
        QTest::newRow("English") << 2 << "Calendar - Color";
        QTest::newRow("Slovak") << 3 << "Kalendár - Barvy";
    }
    // CreateLocalised returns the translated form to the caller, who deletes it. The second tab
    // has no record and stays Czech.
    void notebookPages() {
        QFETCH(int, index);
        SetLanguageIndex(index);
        TForm_Nastaveni *form = CreateLocalised<TForm_Nastaveni>();
        QTEST(form->tabs->tabText(0), "first");
        QCOMPARE(form->tabs->tabText(1), QStringLiteral("Přehledy"));
        delete form;
    }

    // Translated once the window is whole, not while its base class is being built; in Czech the
    // design texts stay until someone asks.
    void translatedAfterConstruction() {
        SetLanguageIndex(2);
        // CreateLocalised translates before returning.
        std::unique_ptr<Tmainform> created(CreateLocalised<Tmainform>());
        QCOMPARE(menuText(created.get(), "Menu_Tools"), QStringLiteral("&Tools"));

        // A window built directly keeps its design texts until its first show translates it.
        Tmainform direct;
        QCOMPARE(menuText(&direct, "Menu_Tools"), QStringLiteral("Ná&stroje"));
        direct.show();
        QCOMPARE(menuText(&direct, "Menu_Tools"), QStringLiteral("&Tools"));
        // Shown again after a change of language: not translated a second time by itself.
        SetLanguageIndex(3);
        direct.hide();
        direct.show();
        QCOMPARE(menuText(&direct, "Menu_Tools"), QStringLiteral("&Tools"));

        SetLanguageIndex(0);
        // In Czech, CreateLocalised leaves the design text as it is, without the mnemonic that
        // TranslateWindow adds in the Czech pass.
        std::unique_ptr<Tmainform> czech(CreateLocalised<Tmainform>());
        QCOMPARE(menuText(czech.get(), "Menu_RunStartup"), QStringLiteral("Automaticky spustit po startu"));
        // The creation calls must leave no override cursor set.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // Qt's own buttons and file dialogs speak the interface language. (Debian's Slovak file
    // translates the file dialog, not yet the standard buttons.)
    void qtOwnTexts_data() {
        // English keeps Qt's texts in their source form, yet InstallQtTranslations still reports
        // success for it.
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("translated");
        QTest::newRow("Czech") << 0 << true;
        QTest::newRow("English") << 2 << false;
        QTest::newRow("Slovak") << 3 << true;
    }
    void qtOwnTexts() {
        QFETCH(int, language);
        QFETCH(bool, translated);
        QVERIFY(InstallQtTranslations(language));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:") != QLatin1String("Look in:"), translated);
        if (language == 0)
            QCOMPARE(QDialogButtonBox(QDialogButtonBox::Cancel).buttons().first()->text(), QStringLiteral("Zrušit"));
        InstallQtTranslations(0);
    }

    // The dialog reads the settings each time it is shown. On OK it writes them back, switches the
    // language index, retranslates its parent window and installs Qt's translations.
    void languageDialog() {
        Tmainform main;
        TForm_Jazyk dialog(&main);
        UserSettings &s = CurrentUserSettings();
        // Letter A selects the English button, firstDayOfWeek 1 the Sunday one, and holidays "sk"
        // the Slovak holiday button.
        s.language = QStringLiteral("A");
        s.firstDayOfWeek = 1;
        s.holidays = QStringLiteral("sk");
        dialog.show();
        QVERIFY(dialog.RB_Anglicky->isChecked());
        QVERIFY(dialog.RB_Nedele->isChecked());
        QVERIFY(dialog.RB_Slovenske->isChecked());
        dialog.hide();

        s.holidays = QStringLiteral("cz"); // compared upper-cased
        s.firstDayOfWeek = 0;
        dialog.show();
        QVERIFY(dialog.RB_Ceske->isChecked());
        QVERIFY(dialog.RB_Pondeli->isChecked());

        dialog.RB_Slovensky->setChecked(true);
        dialog.RB_Nedele->setChecked(true);
        dialog.RB_Slovenske->setChecked(true);
        // OK stores the letter S, index 3, day 1 and the holidays upper-cased as SK.
        dialog.findChild<QPushButton *>(QStringLiteral("BB_OK"))->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(s.language, QStringLiteral("S"));
        QCOMPARE(LanguageIndex(), 3);
        QCOMPARE(s.firstDayOfWeek, 1);
        QCOMPARE(s.holidays, QStringLiteral("SK"));
        // The parent window is retranslated: Slovak keeps the Czech menu text but has its own
        // navigation page name.
        QCOMPARE(menuText(&main, "Menu_Tools"), QStringLiteral("Ná&stroje"));
        QCOMPARE(main.navigation->itemText(0), QStringLiteral("Kalendár"));
        // The captured text differs from both the English source and the Czech translation, so the
        // dialog must have installed the Slovak one; index 3 is then restored.
        const QString lookIn = QCoreApplication::translate("QFileDialog", "Look in:");  // Slovak now
        InstallQtTranslations(0);
        QVERIFY(lookIn != QLatin1String("Look in:") && lookIn != QCoreApplication::translate("QFileDialog", "Look in:"));
        InstallQtTranslations(3);

        // Cancel changes nothing.
        dialog.show();
        // Cancel hides the dialog without writing the English choice or changing the index.
        dialog.RB_Anglicky->setChecked(true);
        dialog.findChild<QPushButton *>(QStringLiteral("BB_Cancel"))->click();
        QCOMPARE(s.language, QStringLiteral("S"));
        QCOMPARE(LanguageIndex(), 3);
    }
};

// The widget tests need a full QApplication, unlike the lookup tests.
QTEST_MAIN(TestTranslateWindow)
#include "tst_translatewindow.moc"
