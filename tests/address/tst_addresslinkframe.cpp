/*
 * Runs the address-link frame TFrameAdresar against a freshly created schema database.
 * initTestCase connects, points the global SQLDATA at the connection, makes user 1 a member of
 * group 1 only, and inserts three addresses plus note 7 linked to address 11. The two slots share
 * these rows and run in declaration order, so the second one finds note 7 linked to address 10, as
 * the first saved it. Buttons are clicked in code, and the pick dialog and the address editor are
 * routed to a lambda and an AddressEditorOpener subclass that only record what they receive. Link
 * rows change only when the test itself runs the frame's LinkStatements batch.
 */
#include "records/address/widgets/addresseditoropener.h"
#include "records/address/widgets/frameadresar.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/schemadatabase.h"

#include "data/mkdataset.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "localisation/langtext.h"

#include <QListWidget>
#include <QToolButton>
#include <QtTest>

// The address-link frame offscreen: what its buttons do and what its owner writes.
class TestAddressLinkFrame : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    TSQLDATA db;

    void exec(const QString &sql) {
        const QString e = db.ExecSQL(sql);
        QVERIFY2(e.isEmpty(), qPrintable(sql + "\n" + e));
    }
    QList<int> linkedTo(int note) {
        TMKDATASET rows;
        // Reads the link table directly, ordered by address key, so the result shows what is
        // stored whatever order the frame keeps.
        db.FillDataset(QString("select adresar_zakl_id from spoj_adresar_zakl_poznamky where poznamky_id=%1 order by adresar_zakl_id").arg(note), rows);
        QList<int> ids;
        // Dataset rows and columns are both counted from 1.
        for (int r = 1; r <= rows.RecordCount(); ++r)
            ids << rows.Value(r, 1).toInt();
        return ids;
    }

    // Records each key a double-click opens; NewAddressModal hands back newKey, and the frame
    // takes 0 as no new address.
    struct Opener : AddressEditorOpener {
        QList<int> opened;
        int newKey = 0;
        void OpenAddressFromLink(int key) override { opened << key; }
        int NewAddressModal(QWidget *) override { return newKey; }
    };

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(CreateSchemaDatabase(tdb).isEmpty(), "schema");
        QVERIFY2(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()), qPrintable(db.LastConnectError()));
        SQLDATA = &db;
        Session::setCurrentUserId(1);
        Session::setGroups({1});
        Session::setDefaultGroupId(1);
        // 10 and 11 readable by everybody, 12 only by group 9, which the user is not in.
        exec("insert into adresar_zakl(adresar_zakl_id,nazev_zkraceny,nazev,jmeno,prijmeni,psc,mesto,ico,f_cist) "
             "values(10,\"ALFA\",\"Alfa \"\"Nová\"\" s.r.o.\",null,null,\"110 00\",\"Praha\",\"12345679\",0)");
        // Address 11 has no full name, so its list text is built from the short name, the title,
        // the first name and the last name.
        exec("insert into adresar_zakl(adresar_zakl_id,nazev_zkraceny,nazev,titul,jmeno,prijmeni,f_cist) values(11,\"NOV\",null,\"Ing.\",\"Jan\",\"Novák\",0)");
        exec("insert into adresar_zakl(adresar_zakl_id,nazev_zkraceny,nazev,f_cist) values(12,\"TAJ\",\"Tajná\",9)");
        exec("insert into poznamky(poznamky_id,nadriz_id,nazev) values(7,0,\"Porada\")");
        exec("insert into spoj_adresar_zakl_poznamky(adresar_zakl_id,poznamky_id) values(11,7)");
    }
    void cleanupTestCase() {
        SQLDATA = nullptr;
        Session::clear();
    }

    void addRemoveAndTheOwnersSave() {
        FakePrompt prompt;
        TFrameAdresar frame(db);
        frame.Load("poznamky", 7);
        QCOMPARE(frame.AddressIds(), QList<int>{11});
        QCOMPARE(frame.ListBox1->item(0)->text(), QString("NOV, Ing. Jan Novák"));
        QVERIFY(!frame.Modified());

        // The pick dialog gets the read-filtered list: the user cannot pick what he cannot read.
        QString pickSql;
        // Captures the SQL the frame offers for picking and answers as if the user had chosen key
        // 10.
        frame.pickAddress = [&](const QString &sql) {
            pickSql = sql;
            return 10;
        };
        QSignalSpy changed(&frame, &TFrameAdresar::changed);
        frame.SB_Vyber1->click();
        TMKDATASET offered;
        db.FillDataset(pickSql, offered);
        QStringList ids;
        for (int r = 1; r <= offered.RecordCount(); ++r)
            ids << offered.ValueByName(r, "ID");
        // Address 12 is absent because its read group 9 is not among the user's groups.
        QCOMPARE(ids, QStringList({"10", "11"}));
        // A picked key is appended after the existing ones, not sorted in.
        QCOMPARE(frame.AddressIds(), QList<int>({11, 10}));
        QCOMPARE(frame.ListBox1->item(1)->text(), QString("ALFA, Alfa \"Nová\" s.r.o., 110 00 Praha, IČO 12345679"));
        QVERIFY(frame.Modified());
        QCOMPARE(changed.count(), 1);

        // The same again is refused with 1100, a key that is not there with 1050.
        frame.SB_Vyber1->click();
        frame.pickAddress = [](const QString &) { return 99; };
        frame.SB_Vyber1->click();
        QCOMPARE(prompt.messages, QStringList({LangText(1100), LangText(1050)}));
        QCOMPARE(frame.AddressIds(), QList<int>({11, 10}));

        frame.ListBox1->setCurrentRow(0);
        frame.SBDelete->click();
        QCOMPARE(frame.AddressIds(), QList<int>{10});
        // Neither refused pick emitted changed, so the delete is only the second signal.
        QCOMPARE(changed.count(), 2);

        // Nothing is written until the owner runs its batch.
        QCOMPARE(linkedTo(7), QList<int>{11});
        // An empty string from ExecSQLList means every statement ran; Saved then clears the
        // modified state.
        QCOMPARE(db.ExecSQLList(frame.LinkStatements(7)), QString());
        frame.Saved(7);
        QCOMPARE(linkedTo(7), QList<int>{10});
        QVERIFY(!frame.Modified());

        // A new owner: no delete first; once saved, the next save replaces its links.
        TFrameAdresar fresh(db);
        // Key 0 loads an owner that does not exist yet, so there are no links; the table name
        // keeps the case it is given, as the statement below shows.
        fresh.Load("POZNAMKY", 0);
        QVERIFY(fresh.AddressIds().isEmpty());
        QVERIFY(fresh.LinkStatements(8).isEmpty());
        QCOMPARE(fresh.Add(11), QString());
        // Only an insert: an owner that was never saved has no old links to delete.
        QCOMPARE(fresh.LinkStatements(8), QStringList{"insert into spoj_adresar_zakl_POZNAMKY(adresar_zakl_id,POZNAMKY_id) values(11,8);"});
        exec("insert into poznamky(poznamky_id,nadriz_id,nazev) values(8,0,\"Nová\")");
        QCOMPARE(db.ExecSQLList(fresh.LinkStatements(8)), QString());
        // After Saved, the batch starts with a delete of owner 8's links. Running it therefore
        // stores 10 and 11 once each, instead of adding a second row for 11.
        fresh.Saved(8);
        QCOMPARE(fresh.Add(10), QString());
        QCOMPARE(db.ExecSQLList(fresh.LinkStatements(8)), QString());
        QCOMPARE(linkedTo(8), QList<int>({10, 11}));
    }

    void openNewAndReadOnly() {
        FakePrompt prompt;
        Opener opener;
        // The frame opens addresses through this global opener; it is cleared again before the
        // slot ends.
        setAddressEditorOpener(&opener);
        TFrameAdresar frame(db);
        frame.Load("POZNAMKY", 7);
        frame.show();
        // The frame must be on screen before visualItemRect gives a point the mouse events can
        // hit.
        QVERIFY(QTest::qWaitForWindowExposed(&frame));

        // A double-click opens the address for viewing.
        frame.ListBox1->setCurrentRow(0);
        const QRect r = frame.ListBox1->visualItemRect(frame.ListBox1->item(0));
        QTest::mouseClick(frame.ListBox1->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(frame.ListBox1->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(opener.opened, QList<int>{10});

        // "Vytvoří a přidá adresu": the saved new address is added; a cancelled one is not.
        opener.newKey = 0;
        frame.SB_VyberNew->click();
        QCOMPARE(frame.AddressIds().size(), 1);
        opener.newKey = 11;
        frame.SB_VyberNew->click();
        QCOMPARE(frame.AddressIds(), QList<int>({10, 11}));

        frame.SetReadOnly(true);
        for (QWidget *w : std::initializer_list<QWidget *>{frame.SB_Vyber1, frame.SB_VyberNew, frame.SBDelete, frame.ListBox1})
            QVERIFY(!w->isEnabled());
        // Called directly, deletion is still ignored while read-only, so both keys remain.
        frame.DeleteSelected();
        QCOMPARE(frame.AddressIds().size(), 2);
        setAddressEditorOpener(nullptr);
        QVERIFY(prompt.messages.isEmpty());
    }
};

QTEST_MAIN(TestAddressLinkFrame)
#include "tst_addresslinkframe.moc"
