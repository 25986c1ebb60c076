/*
 * Drives the task editor window offscreen on a temporary database that holds one category, opening
 * it through Tmainform's OpenTask and OpenEvent the way the user does. Editors are found
 * afterwards among the visible top-level widgets. FakePrompt collects the messages a save would
 * show, so each save can be checked to have shown none. Each test builds its own Tmainform, and
 * the saved rows are read back with direct SQL.
 */
#include "app/mainform.h"
#include "calendar/taskstore.h"
#include "calendar/widgets/categorylistbox.h"
#include "calendar/widgets/editudalost.h"
#include "calendar/widgets/editukol.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "framework/widgets/mkeditdc.h"
#include "localisation/langtext.h"
#include "records/widgets/frame_richedit.h"
#include "tests/support/fakeprompt.h"
#include "tests/support/schemadatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

// The task editor window offscreen on a real database, opened through the main window's
// switchboard as the user opens it.
class TestTaskWindow : public QObject {
    Q_OBJECT
    TempDatabase tdb;
    TSQLDATA db;

    // Only visible editors are counted, so an editor hidden after its save drops out.
    static QList<Teditukol *> shownEditors() {
        QList<Teditukol *> found;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<Teditukol *>(w); e && e->isVisible())
                found << e;
        return found;
    }

    // With ZORVA_DEMO_SHOT naming a folder, what the window shows.
    static void shoot(QWidget *w, const QString &name) {
        const QString folder = qEnvironmentVariable("ZORVA_DEMO_SHOT");
        // Without the variable nothing is grabbed or written.
        if (folder.isEmpty())
            return;
        // Pending events are processed first, so the grab shows the latest state of the window.
        QApplication::processEvents();
        w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(CreateSchemaDatabase(tdb).isEmpty(), "schema");
        QVERIFY2(db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()), qPrintable(db.LastConnectError()));
        SQLDATA = &db;
        Session::setCurrentUserId(1);
        Session::setGroups({1});
        Session::setDefaultGroupId(1);
        // The only category, so it is entry 0 in each category list box.
        QVERIFY(db.ExecSQL("insert into ku_c_kat(ku_c_kat_id,ku_c_kat_nazev,ku_c_kat_barva,ku_c_kat_poradi) values(3,\"Práce\",255,1)").isEmpty());
    }
    void cleanupTestCase() {
        SQLDATA = nullptr;
        Session::clear();
    }

    // A new task starts empty and inactive, and says that its alarm will not ring; ticking
    // "Aktivní" takes the notice away. Saved and opened again, it shows what was saved.
    void newTaskSavedAndReopened() {
        FakePrompt prompt;
        Tmainform main;
        main.OpenTask(0);
        QCOMPARE(shownEditors().size(), 1);
        Teditukol *t = shownEditors().first();
        QCOMPARE(t->windowTitle(), LangText(1071) + " (1)");
        QVERIFY(!t->ChB_Aktivni->isChecked());
        // The date editor shows a mask, so it counts as empty once dots and blanks are removed.
        QVERIFY(t->MKEDITDC_DATUM->text().trimmed().remove('.').isEmpty());
        QCOMPARE(t->Label_Neaktivni->text(), QString("Úkol není aktivní."));

        t->MKEDITDC_DATUM->setText("08.03.2024");
        t->MKEDITDC_CAS_DO->setText("10:00");
        t->Edit_NAZEV->setText("Odevzdat výkaz");
        // Toggling entry 0 marks the only category; the reopened task shows it as ">Práce".
        t->ListBox_Kategorie->ToggleEntry(0);
        t->ChB_Alarm->click();
        // Ticking the alarm fills the alarm date and time from the due date and time.
        QCOMPARE(t->MKEDITDC_AlarmDatum->text(), QString("08.03.2024"));
        QCOMPARE(t->MKEDITDC_AlarmCas->text(), QString("10:00"));
        QCOMPARE(t->Label_Neaktivni->text(), QString("Úkol není aktivní: jeho alarm nezazvoní."));
        QVERIFY(t->Label_Neaktivni->styleSheet().contains("color"));
        shoot(t, "editukol-new");
        t->SB_Save->click();
        // Any message FakePrompt collected means the save was refused, and the messages are
        // printed.
        QVERIFY2(prompt.messages.isEmpty(), qPrintable(prompt.messages.join('\n')));
        QVERIFY(!t->isVisible());
        // The new key is taken as the largest ukoly_id, which assumes the newest row has the
        // highest key.
        const int key = db.SelectInt("select max(ukoly_id) from ukoly");
        QCOMPARE(db.SelectStr(QString("select aktivni||\" \"||alarm||\" \"||nazev from ukoly where ukoly_id=%1").arg(key)),
                 QString("0 1 Odevzdat výkaz"));

        main.OpenTask(key);
        QCOMPARE(shownEditors().size(), 1);
        t = shownEditors().first();
        QCOMPARE(t->Edit_NAZEV->text(), QString("Odevzdat výkaz"));
        QCOMPARE(t->MKEDITDC_CAS_DO->text(), QString("10:00"));
        QCOMPARE(t->ListBox_Kategorie->item(0)->text(), QString(">Práce"));
        QVERIFY(t->SB_Delete->isEnabled());
        // Ticking Aktivní clears the notice, and the save writes aktivni 1.
        t->ChB_Aktivni->click();
        QVERIFY(t->Label_Neaktivni->text().isEmpty());
        t->SB_Save->click();
        QCOMPARE(db.SelectInt(QString("select aktivni from ukoly where ukoly_id=%1").arg(key)), 1);
    }

    // Returns the first visible event editor, or null when none is shown.
    static Teditudalost *shownEventEditor() {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<Teditudalost *>(w); e && e->isVisible())
                return e;
        return nullptr;
    }

    // "Do kalendáře": the task opens as a new event (the due date as its date, the due time as its
    // end, no start) with its title, category, note and alarm; the task is saved and closes. The
    // event's "Do úkolů" brings it back as a new task the same way.
    void copyToEventAndBack() {
        FakePrompt prompt;
        Tmainform main;
        main.OpenTask(0);
        Teditukol *t = shownEditors().value(0);
        QVERIFY(t);
        t->MKEDITDC_DATUM->setText("12.04.2024");
        t->MKEDITDC_CAS_DO->setText("14:30");
        t->Edit_NAZEV->setText("Zavolat dodavateli");
        t->ChB_Aktivni->click();
        t->ListBox_Kategorie->ToggleEntry(0);
        t->Frame_Richedit1->LoadRtf("{\\rtf1\\ansi\\ansicpg1250 Číslo objednávky 17}");
        // Copying saves the task, hides its window and opens a new event editor filled from the
        // task.
        t->SB_CopyTo->click();
        QVERIFY2(prompt.messages.isEmpty(), qPrintable(prompt.messages.join('\n')));
        QVERIFY(!t->isVisible());
        const int taskKey = db.SelectInt("select max(ukoly_id) from ukoly");
        QCOMPARE(db.SelectStr(QString("select nazev from ukoly where ukoly_id=%1").arg(taskKey)), QString("Zavolat dodavateli"));

        Teditudalost *e = shownEventEditor();
        QVERIFY(e);
        QCOMPARE(e->MKEDITDC_DATUM->text(), QString("12.04.2024"));
        // No start time: the field is empty once the mask's colon and blanks are removed.
        QVERIFY(e->MKEDITDC_OD->text().remove(':').trimmed().isEmpty());
        QCOMPARE(e->MKEDITDC_DO->text(), QString("14:30"));
        QCOMPARE(e->Edit_NAZEV->text(), QString("Zavolat dodavateli"));
        QCOMPARE(e->ListBox_Kategorie->item(0)->text(), QString(">Práce"));
        // The copied event counts as modified before any edit.
        QVERIFY(e->Modified());
        e->SB_Save->click();
        QVERIFY2(prompt.messages.isEmpty(), qPrintable(prompt.messages.join('\n')));
        const int eventKey = db.SelectInt("select max(ku_id) from ku");
        // The event keeps the task's title and the active flag ticked above.
        QCOMPARE(db.SelectStr(QString("select nazev||\"|\"||aktivni from ku where ku_id=%1").arg(eventKey)), QString("Zavolat dodavateli|1"));
        QCOMPARE(db.SelectInt(QString("select count(*) from ku_kat where ku_id=%1 and hlavni=1").arg(eventKey)), 1);
        // Only an unaccented piece of the note is searched for, so the check does not depend on
        // how the Czech letters are stored.
        QVERIFY(db.LoadBlob(QString("select poznamka from ku where ku_id=%1").arg(eventKey), "POZNAMKA").contains("objedn"));

        main.OpenEvent(eventKey);
        e = shownEventEditor();
        QVERIFY(e);
        QVERIFY(e->MKEDITDC_OD->text().remove(':').trimmed().isEmpty());
        QCOMPARE(e->MKEDITDC_DO->text(), QString("14:30"));
        // Copying back opens a new task editor, and the first task stays in ukoly, so two tasks
        // with that title exist after the save.
        e->SB_CopyTo->click();
        QVERIFY2(prompt.messages.isEmpty(), qPrintable(prompt.messages.join('\n')));
        t = shownEditors().value(0);
        QVERIFY(t);
        QCOMPARE(t->MKEDITDC_DATUM->text(), QString("12.04.2024"));
        QCOMPARE(t->MKEDITDC_CAS_DO->text(), QString("14:30"));
        QCOMPARE(t->Edit_NAZEV->text(), QString("Zavolat dodavateli"));
        QVERIFY(t->ChB_Aktivni->isChecked());
        t->SB_Save->click();
        QCOMPARE(db.SelectInt("select count(*) from ukoly where nazev='Zavolat dodavateli'"), 2);
    }
};

QTEST_MAIN(TestTaskWindow)
#include "tst_taskwindow.moc"
