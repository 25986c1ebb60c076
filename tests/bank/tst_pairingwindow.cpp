/*
 * Tests the bank page's statement-pairing windows offscreen against a real schema database: the
 * window that shows one pairing offer, the desktop prompt that wraps it, the automatic pairing
 * pass with balance recalculation, and the statement overview dialog's choices. initTestCase must
 * run first, because it builds the database, connects db, points the global SQLDATA at it and sets
 * the current user. The later slots share that database in declaration order, so account 1, which
 * automaticPassAndBalancesFromTheWindow inserts, is the single account overviewChoices expects.
 */
#include "app/core/shelltables.h"
#include "business/bank/balances.h"
#include "business/bank/widgets/bankactions.h"
#include "business/bank/widgets/formparovanivypisu.h"
#include "business/bank/widgets/statementoverviewdialog.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "framework/widgets/mkcombobox.h"
#include "framework/widgets/mkeditdc.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/schemadatabase.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

// The windows of the bank page's pairing entries, offscreen on a real database.
class TestPairingWindow : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    TSQLDATA db;

    // Builds an offer for invoice 12345. With canPair false the info reports two matching invoices
    // and invoiceId is 0; with true it names the invoice and carries id 101.
    GpcPairingOffer offer(bool canPair) {
        GpcPairingOffer o;
        o.show = true;
        o.datum = "15.5.2026";
        o.castka = "1210.00";
        o.ucet = "0000000000111111/0300";
        o.variabilni = "0000012345";
        o.info = canPair ? "Údaje odpovídají faktuře:\r\nČíslo: 12345" : "Údaje odpovídají 2 fakturám. Párování nelze provést !";
        o.canPair = canPair;
        o.invoiceId = canPair ? 101 : 0;
        return o;
    }

private Q_SLOTS:
    void initTestCase() {
        const QString e = CreateSchemaDatabase(tdb);
        QVERIFY2(e.isEmpty(), qPrintable(e));
        QVERIFY(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()));
        // Code that reads the global SQLDATA now sees this test connection, which lives as long as
        // the test object.
        SQLDATA = &db;
        Session::setCurrentUserId(1);
    }

    void entriesOfTheBankPage() {
        // Each pairing, recalculation and overview entry must resolve to a shell entry that is
        // available.
        for (const char *name : {"LookOutButton_BU_PAROVANI_GPC", "LookOutButton_BU_PAROVANI", "LookOutButton_BU_PREPOCET", "LookOutButton_BU_PREHLED"}) {
            const ShellEntry *e = FindShellEntry(name);
            QVERIFY2(e && e->command != ShellCommand::NotAvailable, name);
        }
    }

    void pairingWindow() {
        TformParovaniVypisu w(db);
        QCOMPARE(w.windowTitle(), QStringLiteral("ZORVA - párování výpisů"));
        // The methods the window writes into the invoice: C_ZPUSOB_PLATBY.
        QCOMPARE(w.MKCB_FORMA_UHRADY->count(), 2);
        QCOMPARE(w.MKCB_FORMA_UHRADY->itemText(0), QStringLiteral("Hotově"));
        const int transfer = db.SelectInt("select C_ZPUSOB_PLATBY_ID from C_ZPUSOB_PLATBY where POPIS='Převodem'");

        // An offer that cannot pair disables both the button and the method combo, and shows the
        // info text as given.
        w.ShowOffer(offer(false), transfer);
        QVERIFY(!w.BitBtn_Zparovat->isEnabled());
        QVERIFY(!w.MKCB_FORMA_UHRADY->isEnabled());
        QCOMPARE(w.Label_INFO->text(), QStringLiteral("Údaje odpovídají 2 fakturám. Párování nelze provést !"));

        w.ShowOffer(offer(true), transfer);
        QVERIFY(w.BitBtn_Zparovat->isEnabled() && w.MKCB_FORMA_UHRADY->isEnabled());
        QCOMPARE(w.Label_Castka->text(), QStringLiteral("1210.00"));
        QCOMPARE(w.Label_Ucet->text(), QStringLiteral("0000000000111111/0300"));
        // The \r\n in the offer's info appears in the label as a plain \n.
        QCOMPARE(w.Label_INFO->text(), QStringLiteral("Údaje odpovídají faktuře:\nČíslo: 12345"));
        // The method passed to ShowOffer is preselected in the combo. Passing 0 below selects
        // nothing, so ChosenMethod reports 0.
        QCOMPARE(w.ChosenMethod(), transfer);
        // With ZORVA_DEMO_SHOT=<folder>: a picture of the window as it offers an invoice.
        if (qEnvironmentVariableIsSet("ZORVA_DEMO_SHOT")) {
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QVERIFY(w.grab().save(QDir(qEnvironmentVariable("ZORVA_DEMO_SHOT")).filePath("parovani_vypisu.png")));
            w.hide();
        }
        w.ShowOffer(offer(true), 0);
        QCOMPARE(w.ChosenMethod(), 0);

        // The desktop answers: "Párovat" returns the chosen method, "Storno" nothing.
        QWidget parent;
        DesktopGpcPairingUi ui(db, &parent);
        // singleShot(0) runs the lambda only once confirm's modal loop is spinning. It finds the
        // pairing window created under parent, picks the method when it is above 0, and clicks the
        // named button.
        auto click = [&](const char *name, int method) {
            QTimer::singleShot(0, [&parent, name, method] {
                auto *win = parent.findChild<TformParovaniVypisu *>();
                if (method > 0)
                    win->MKCB_FORMA_UHRADY->ZvolIDInteger(method);
                win->findChild<QPushButton *>(QLatin1String(name))->click();
            });
        };
        click("BitBtn_Zparovat", transfer);
        // confirm was given 0 as the preselected method, so the returned transfer id can only come
        // from the click's own choice.
        QCOMPARE(ui.confirm(offer(true), 0), std::optional<int>(transfer));
        click("BitBtn_Storno", 0);
        // Storno yields an empty optional even though transfer was preselected.
        QCOMPARE(ui.confirm(offer(true), transfer), std::optional<int>());
    }

    void automaticPassAndBalancesFromTheWindow() {
        const int kind0 = db.SelectInt("select BU_DRUH_PLATBY_ID from BU_DRUH_PLATBY where DRUH=0");
        QCOMPARE(db.ExecSQLList({QStringLiteral("insert into BU(BU_ID,BU_UCET,POPIS,PAROVAT,POCATECNI_STAV) values(1,'1','Běžný',1,1000)"),
                                 "insert into JF(JF_ID,CISLO,S_DPH_CELKEM,TYP_DOKLADU) values(1,'12345',1210,0)",
                                 QStringLiteral("insert into BU_VYPIS(BU_VYPIS_ID,BU_ID,DATUM,VARIABILNI,CASTKA,CASTKA_KREDIT,BU_DRUH_PLATBY_ID,PORADOVE_CISLO) "
                                                "values(1,1,'2.6.2026','0000012345',1210,1210,%1,1)")
                                     .arg(kind0),
                                 QStringLiteral("insert into BU_VYPIS(BU_VYPIS_ID,BU_ID,DATUM,VARIABILNI,CASTKA,CASTKA_KREDIT,BU_DRUH_PLATBY_ID,PORADOVE_CISLO) "
                                                "values(2,1,'3.6.2026','7',20,20,%1,1)")
                                     .arg(kind0)}),
                 QString());
        FakePrompt prompt;
        QWidget window;
        window.setWindowTitle("ZORVA");
        QCOMPARE(RunStatementPairing(&window, db), 1);
        QCOMPARE(window.windowTitle(), QStringLiteral("ZORVA"));
        QCOMPARE(prompt.messages, QStringList{"Spárováno řádků výpisů: 1 z 2."});
        // The paired invoice takes the statement line's date as its payment date and links to that
        // line.
        QCOMPARE(db.SelectInt("select count(*) from JF where DATUM_ZAPLACENI='2.6.2026' and BU_VYPIS_ID=1"), 1);

        prompt.messages.clear();
        QVERIFY(RunBalanceRecalculation(&window, db));
        QCOMPARE(prompt.messages, QStringList{"Všechny zůstatky v účtech byly přepočteny."});
        // Both statement credits count toward the balance: 1000 + 1210 + 20 = 2230.
        QCOMPARE(db.SelectFloat("select AKTUALNI_STAV from BU where BU_ID=1"), 2230.0);
    }

    void overviewChoices() {
        TFormPrehledVypisu d(db, QDate(2026, 1, 1));
        QCOMPARE(d.ListBox_Ucty->count(), 1);
        QCOMPARE(d.Accounts(), QList<int>{1});
        QCOMPARE(d.From(), QDate(2026, 1, 1));
        // Without a given end date, To stays invalid.
        QVERIFY(!d.To().isValid());
        QCOMPARE(d.Kind(), StatementOverviewKind::Both);
        d.RB_DleData->setChecked(true);
        QCOMPARE(d.Kind(), StatementOverviewKind::ByDate);
        // Deselecting the only listed account leaves Accounts empty.
        d.ListBox_Ucty->item(0)->setSelected(false);
        QVERIFY(d.Accounts().isEmpty());
    }
};

QTEST_MAIN(TestPairingWindow)
#include "tst_pairingwindow.moc"
