// The invoicing and goods windows offscreen on a real database: the invoice editor's QR payment
// code (read back by zbarimg), the formula settings, the quick invoice frame and the goods
// receiving frame.
#include "business/goods/widgets/framevystavenifaktury.h"
#include "business/goods/widgets/framezbnaskladneni.h"
#include "business/invoicing/widgets/formnastavenivypoctu.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "framework/widgets/formedit.h"
#include "framework/widgets/mkcombobox.h"
#include "framework/widgets/mklistbox.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/schemadatabase.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

class TestInvoiceWidgets : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    // initTestCase installs db as the global SQLDATA, through which the windows under test reach
    // the database.
    TSQLDATA db;

    // With ZORVA_DEMO_SHOT set to a folder, the window as shown is saved there to be looked at.
    static void shot(QWidget &w, const char *name) {
        // Without the variable nothing is saved. The file name is name plus .png.
        if (qEnvironmentVariableIsSet("ZORVA_DEMO_SHOT"))
            w.grab().save(qEnvironmentVariable("ZORVA_DEMO_SHOT") + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
    }

    // QVERIFY2 returns only from this helper, so a failed statement records the failure with its
    // SQL and error text while the calling test goes on.
    void exec(const QString &sql) {
        const QString e = db.ExecSQL(sql);
        QVERIFY2(e.isEmpty(), qPrintable(sql + QStringLiteral(": ") + e));
    }

private Q_SLOTS:
    // Runs before each test slot, so every test starts without invoices or goods.
    void init() {
        exec(QStringLiteral("delete from JF"));
        exec(QStringLiteral("delete from ZB_ZBOZI"));
    }

    void initTestCase() {
        QVERIFY(CreateSchemaDatabase(tdb).isEmpty());
        QVERIFY(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()));
        SQLDATA = &db;
        Session::setCurrentUserId(1);
        Session::setGroups({1});
        Session::setDefaultGroupId(1);
        // Supplier 21 carries the account and bank code used in the payment code. JF_CONF makes it
        // the default supplier, turns on the offered number, turns off texts and clears the stored
        // formulas.
        exec(QStringLiteral("insert into ADRESAR_ZAKL(ADRESAR_ZAKL_ID,NAZEV,BU_UCET,BU_BANKA) values(21,\"Dodavatel s.r.o.\",\"19-2000145399\",\"0800\")"));
        exec(QStringLiteral("insert into ADRESAR_ZAKL(ADRESAR_ZAKL_ID,NAZEV) values(22,\"Odběratel\")"));
        exec(QStringLiteral("update JF_CONF set DODAVATEL_ID=21,NABIZET_CISLO=1,NABIZET_TEXTY=0,VYPOCET=NULL"));
    }

    // A new issued invoice shows the code of its supplier's account, the total and the number;
    // recomputing changes the amount in it.
    void editorShowsThePaymentCode() {
        FakePrompt fp;
        // The stored invoice 2024014 makes the editor offer 2024015, which appears as the variable
        // symbol.
        exec(QStringLiteral("insert into JF(JF_ID,CISLO,TYP_DOKLADU) values(%1,\"2024014\",0)").arg(db.GenId(QStringLiteral("GEN_JF_ID"))));
        TFormEdit w(db);
        EditOpening o;
        // Definition 27 is the one the invoicing tests pair with the JF formulas. chooseText
        // answers any offered text list with -1.
        o.number = 27;
        o.chooseText = [](const QStringList &) { return -1; };
        QVERIFY(w.OpenDefinition(o));
        w.show();
        auto *code = w.findChild<QLabel *>(QStringLiteral("Image_QrPlatba"));
        QVERIFY(code);
        QVERIFY(!code->pixmap().isNull());
        // The tooltip holds the text encoded in the picture. AM is 0.00 because the new invoice
        // has no amounts yet.
        QCOMPARE(code->toolTip(), QStringLiteral("SPD*1.0*ACC:CZ6508000000192000145399*AM:0.00*CC:CZK*X-VS:2024015*MSG:Faktura 2024015"));
        auto *base = qobject_cast<QLineEdit *>(w.control(w.core().fieldIndex(QStringLiteral("ZAKLAD_0"))));
        QVERIFY(base);
        // ZAKLAD_0 is the 0 % base, so 100 adds no VAT, and Compute makes the amount 100.00.
        base->setText(QStringLiteral("100"));
        w.Compute();
        QCOMPARE(code->toolTip(), QStringLiteral("SPD*1.0*ACC:CZ6508000000192000145399*AM:100.00*CC:CZK*X-VS:2024015*MSG:Faktura 2024015"));
        shot(w, "invoice_editor");
        // The picture holds the same text.
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("editor.png"));
        QVERIFY(code->pixmap().scaled(code->pixmap().size() * 2).save(png));
        // Only /usr/bin is searched; without zbarimg the test fails with the hint below.
        QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"), {QStringLiteral("/usr/bin")});
        QVERIFY2(!zbar.isEmpty(), "zbarimg (zbar-tools) is needed");
        QProcess p;
        p.start(zbar, {QStringLiteral("--raw"), QStringLiteral("-q"), png});
        QVERIFY(p.waitForFinished(60000));
        // --raw prints just the decoded text and -q hides the status lines, so the trimmed output
        // must equal the tooltip.
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), code->toolTip());
        // "ISDOC" writes the saved invoice; unsaved it asks to save first.
        auto *isdoc = w.findChild<QToolButton *>(QStringLiteral("SB_ISDOC"));
        QVERIFY(isdoc && isdoc->isVisible());
        QString suggested;
        // isdocPath stands in for the save dialog: it records the suggested name and returns a
        // path in the temporary folder.
        w.isdocPath = [&](const QString &name) {
            suggested = name;
            return dir.filePath(name);
        };
        isdoc->click();
        // value() gives an empty string when no message was recorded, so the comparison fails
        // instead of reading out of range.
        QCOMPARE(fp.messages.value(fp.messages.size() - 1), QStringLiteral("Fakturu nejprve uložte."));
        QVERIFY(w.Save(false));
        isdoc->click();
        // The suggested name is the invoice number plus .isdoc, and the written file carries the
        // 100.00 computed before saving.
        QCOMPARE(suggested, QStringLiteral("2024015.isdoc"));
        QFile written(dir.filePath(suggested));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.readAll().contains("<PayableAmount>100.00</PayableAmount>"));
        w.Release();
        exec(QStringLiteral("delete from JF"));
    }

    // A mode button replaces the memo's lines with its built-in set; OK writes both memos.
    void formulaSettings() {
        TFormNastaveniVypoctu w(db);
        // Mode 2 puts its seven lines in Memo_JF, six newlines between them. Button_JF_FADO_4
        // fills the memo for received invoices.
        w.findChild<QPushButton *>(QStringLiteral("Button_JF_2"))->click();
        w.findChild<QPushButton *>(QStringLiteral("Button_JF_FADO_4"))->click();
        QCOMPARE(w.Memo_JF->toPlainText().count(QLatin1Char('\n')), 6);
        shot(w, "formula_settings");
        QVERIFY(w.Save());
        const QString stored = db.SelectStr(QStringLiteral("select VYPOCET from JF_CONF"));
        // Save joins the memo lines with CRLF. The received-invoice memo's three lines give two
        // separators.
        QVERIFY(stored.startsWith(QLatin1String("P[DPH_1]=roundn1(P[ZAKLAD_1]*(P[PROCENTO_1]/100))\r\nP[DPH_2]=")));
        QCOMPARE(db.SelectStr(QStringLiteral("select VYPOCET_FADO from JF_CONF")).count(QLatin1String("\r\n")), 2);
        // A freshly opened form loads the stored text back into the memo.
        TFormNastaveniVypoctu again(db);
        QCOMPARE(again.Memo_JF->toPlainText(), w.Memo_JF->toPlainText());
        // Both columns are cleared so later tests start from empty stored formulas.
        exec(QStringLiteral("update JF_CONF set VYPOCET=NULL,VYPOCET_FADO=NULL"));
    }

    // Items added and removed (after the question), the invoice created, and the number field
    // showing the next number at once.
    void quickInvoiceFrame() {
        exec(QStringLiteral("insert into ZB_ZBOZI(ZB_ZBOZI_ID,CISLO,NAZEV,P_CENA,N_CENA) values(31,\"K1\",\"Kolo\",1000,700)"));
        exec(QStringLiteral("insert into ZB_ZBOZI(ZB_ZBOZI_ID,CISLO,NAZEV,P_CENA,N_CENA) values(32,\"K2\",\"Koloběžka\",500,0)"));
        // The frame opens on proformas: the last proforma, ZF09, makes it offer ZF10.
        exec(QStringLiteral("insert into JF(JF_ID,CISLO,TYP_DOKLADU) values(%1,\"ZF09\",1)").arg(db.GenId(QStringLiteral("GEN_JF_ID"))));
        TFrameVystaveniFaktury f(db);
        QStringList asked;
        // confirm and tell stand in for message boxes. confirm answers yes to every question and
        // records it; tell records messages so an unexpected one fails the test.
        f.confirm = [&](const QString &q) {
            asked << q;
            return true;
        };
        QStringList told;
        f.tell = [&](const QString &t) { told << t; };
        f.Refresh();
        QCOMPARE(f.Edit_CisloFA->text(), QStringLiteral("ZF10"));
        f.MKCB_ZB_CISLO->ZvolIDInteger(31);
        f.Pridat();
        f.MKCB_ZB_CISLO->ZvolIDInteger(32);
        f.Pridat();
        // Sale 1000 + 500 = 1500, cost 700 + 0 = 700, and the profit of 800 is 114.29 % of the
        // cost.
        QCOMPARE(f.Edit_P_CENA->text(), QStringLiteral("1500.00"));
        QCOMPARE(f.Edit_ZISK_PROC->text(), QStringLiteral("114.29"));
        QCOMPARE(f.MKListBox_ZBOZI->count(), 2);
        f.resize(700, 640);
        shot(f, "quick_invoice");
        // Removing row 0 asks about K1 once. The remaining Koloběžka sells for 500 at cost 0 and
        // is shown as 100.00 %.
        f.RemoveRow(0);
        QCOMPARE(asked, QStringList{QStringLiteral("Opravdu chcete vymazat položku K1 - Kolo ?")});
        QCOMPARE(f.Edit_P_CENA->text(), QStringLiteral("500.00"));
        QCOMPARE(f.Edit_ZISK_PROC->text(), QStringLiteral("100.00"));
        f.MKCB_ODBERATEL->ZvolIDInteger(22);
        // Vytvorit stores a proforma ZF10 for customer 22, with supplier 21 from JF_CONF. It then
        // offers ZF11 and clears the items, the total and the memo.
        f.Vytvorit();
        QVERIFY2(told.isEmpty(), qPrintable(told.join(QLatin1Char('\n'))));
        QCOMPARE(db.SelectInt(QStringLiteral("select count(*) from JF where CISLO='ZF10' and TYP_DOKLADU=1 and ODBERATEL_ID=22 and DODAVATEL_ID=21")), 1);
        QCOMPARE(f.Edit_CisloFA->text(), QStringLiteral("ZF11"));
        QCOMPARE(f.MKListBox_ZBOZI->count(), 0);
        QCOMPARE(f.Edit_P_CENA->text(), QStringLiteral("0.00"));
        QVERIFY(f.Memo1->toPlainText().isEmpty());
        f.RadioFaktura->setChecked(true);
        // With only a proforma in JF, switching to issued invoices leaves the number field empty.
        QCOMPARE(f.Edit_CisloFA->text(), QString());
        exec(QStringLiteral("delete from JF"));
    }

    // The weight sets the purchase price; a kind with a blank description keeps the typed one;
    // a received piece writes its shop file under the trimmed number; a duplicate is refused.
    void receivingFrame() {
        // Kind 41 has an empty POPIS_ZBOZI, the case in which a typed description must stay.
        exec(QStringLiteral("insert into ZB_DRUH(ZB_DRUH_ID,POPIS,NAZEV,POPIS_ZBOZI,POZNAMKA) values(41,\"Židle\",\"Jídelní židle\",\"\",\"7\")"));
        QTemporaryDir dir;
        TFrameZB_naskladneni f(db);
        QStringList told;
        f.tell = [&](const QString &t, bool) { told << t; };
        // File names are appended to xmlFolder directly, so it needs the trailing slash.
        f.xmlFolder = dir.path() + QLatin1Char('/');
        f.Refresh();
        f.Edit_Cena_Za_Kg->setText(QStringLiteral("100"));
        // The weight uses a decimal comma: 100 per kg × 2.5 gives a purchase price of 250.00.
        f.Edit_Hmotnost->setText(QStringLiteral("2,5"));
        f.WeightChanged();
        QCOMPARE(f.Edit_NakupniCena->text(), QStringLiteral("250.00"));
        f.Edit_Popis->setText(QStringLiteral("typed"));
        f.MKCB_Druh->ZvolIDInteger(41);
        f.KindChosen();
        QCOMPARE(f.Edit_Nazev->text(), QStringLiteral("Jídelní židle"));
        QCOMPARE(f.Edit_Popis->text(), QStringLiteral("typed"));
        // The leading blanks are trimmed, so both the row and the file are named N-1.
        f.Edit_CISLO->setText(QStringLiteral("  N-1"));
        f.Edit_P_CENA->setText(QStringLiteral("400"));
        f.resize(760, 420);
        shot(f, "goods_receipt");
        f.Naskladnit();
        QVERIFY2(told.isEmpty(), qPrintable(told.join(QLatin1Char('\n'))));
        // SelectRow joins the columns with |. The final empty field is JF_FADO_ID, which receiving
        // leaves unset.
        QCOMPARE(db.SelectRow(QStringLiteral("select CISLO,N_CENA,P_CENA,ZB_DRUH_ID,JF_FADO_ID from ZB_ZBOZI where CISLO='N-1'"), QStringLiteral("|")),
                 QStringLiteral("N-1|250|400|41|"));
        QVERIFY(QFile::exists(f.xmlFolder + QStringLiteral("N-1.xml")));
        // Removing the file lets the check below show whether the refused second attempt writes
        // one again.
        QFile::remove(f.xmlFolder + QStringLiteral("N-1.xml"));
        f.Naskladnit();
        // The same number again is refused through tell; the frame's bool argument is ignored
        // here.
        QCOMPARE(told, QStringList{QStringLiteral("Zboží s tímto číslem již existuje !\r\nZboží nelze vložit !")});
        // Refused: no new shop file either.
        QVERIFY(!QFile::exists(f.xmlFolder + QStringLiteral("N-1.xml")));
        // The file written on request reads back into the frame.
        f.VytvoritXml();
        // The name and kind are cleared so NacistXml has to restore both from the file VytvoritXml
        // has just written.
        f.Edit_Nazev->clear();
        f.MKCB_Druh->setCurrentIndex(-1);
        f.NacistXml();
        QCOMPARE(f.Edit_Nazev->text(), QStringLiteral("Jídelní židle"));
        QCOMPARE(f.MKCB_Druh->VratZvoleneID(), 41);
    }
};

QTEST_MAIN(TestInvoiceWidgets)
#include "tst_invoicewidgets.moc"
