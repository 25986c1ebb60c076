// The statement and settings every browse definition gives, for a fixed user and context,
// against the text kept in browsestatements.txt. The file was written from the definitions as
// they stood before they became a table, so any change of what a list shows or selects shows
// up here as a difference. ZORVA_WRITE_BROWSE_STATEMENTS=1 writes the file anew.
#include "framework/browsedefinitions.h"
#include "framework/stringgridcore.h"

#include "data/session.h"
#include "data/usersettings.h"
#include "localisation/langtext.h"

#include <QtTest>

namespace {

// The source directory comes from ZORVA_TEST_SOURCE_DIR; the expected text sits beside this test
// in tests/framework.
QString fixturePath() {
    return qEnvironmentVariable("ZORVA_TEST_SOURCE_DIR") + QStringLiteral("/tests/framework/browsestatements.txt");
}

// One context the statements are captured in. label heads each block and groups picks the session
// groups {2,5} or none. categories picks the address and calendar category lists, and extra is the
// condition passed to the definition.
struct Variant {
    const char *label;
    bool groups;
    bool allCategories;
    bool networkMode;
    const char *periodType;
    const char *extra;
    bool categories;
};

// One block per definition and context: what the grid would run, and every setting the
// definition made.
QString describe(const QString &name, const Variant &v, UserSettings &settings) {
    // The fixed user, alarm date and time and car range keep the text the same on every run. The
    // chooser always answers car 4 for the first half of 2024.
    Session::setCurrentUserId(7);
    Session::setGroups(v.groups ? QList<int>{2, 5} : QList<int>{});
    BrowseContext ctx;
    ctx.networkMode = v.networkMode;
    ctx.allCategories = v.allCategories;
    ctx.addressCategories = v.categories ? QStringLiteral("3,4") : QString();
    ctx.calendarCategories = v.categories ? QStringLiteral("1,9") : QString();
    ctx.lastAlarmDate = QStringLiteral("5.3.2024");
    ctx.lastAlarmTime = QStringLiteral("8:15:00");
    ctx.periodType = QLatin1String(v.periodType);
    ctx.chooseCar = [](int *car, QDate *from, QDate *to) {
        *car = 4;
        *from = QDate(2024, 1, 1);
        *to = QDate(2024, 6, 30);
        return true;
    };
    StringGridCore g;
    g.SetSettings(&settings);
    int sort = 0;
    bool oddEven = false;
    QString out = QStringLiteral("== ") + name + QStringLiteral(" [") + QLatin1String(v.label) + QStringLiteral("]\n");
    // The sort column and odd/even flag come back through the pointers. A definition that is not
    // applied gives a block of two lines.
    if (!ApplyBrowseDefinition(g, name, QString::fromUtf8(v.extra), ctx, &sort, &oddEven))
        return out + QStringLiteral("not applied\n");
    // PrepareSelect is given the sort column the definition returned.
    out += QStringLiteral("sql: ") + g.PrepareSelect(sort) + QLatin1Char('\n');
    out += QStringLiteral("grid: table=%1 key=%2 keyWithoutTable=%3 extra=%4 distinct=%5 fixedOrder=%6 layout=%7\n")
               .arg(g.TableName, g.KeyField, QString::number(g.KeyWithoutTable), g.ExtraTables, QString::number(g.Distinct), g.FixedOrder,
                    g.LayoutName);
    out += QStringLiteral("notify: message=%1 param=%2 delete=%3 print=%4 new=%5 sort=%6 oddEven=%7\n")
               .arg(g.NotifyMessage)
               .arg(g.NotifyParam)
               .arg(int(g.DeleteAllowed))
               .arg(int(g.PrintAllowed))
               .arg(int(g.NewAllowed))
               .arg(sort)
               .arg(int(oddEven));
    // Colours are written in lower-case hexadecimal, so 0xDBDBDB appears as "dbdbdb".
    out += QStringLiteral("colours: text=%1 back=%2 defaultText=%3 defaultBack=%4 condition=%5/%6/%7/%8 strike=%9/%10\n")
               .arg(g.TextColourField, g.BackColourField, QString::number(g.DefaultTextColour, 16), QString::number(g.DefaultBackColour, 16),
                    g.ColourField, g.ColourText, QString::number(g.ColourTextColour, 16), QString::number(g.ColourBackColour, 16), g.StrikeField)
               .arg(g.StrikeText);
    out += QStringLiteral("default visible: %1 of %2\n").arg(g.DefaultVisibleCount()).arg(g.Columns().size());
    // Writes one line per defined column, shown or not, with field, caption, type, width and
    // whether it is summable.
    for (const GridColumn &c : g.Columns())
        out += QStringLiteral("  col: ") + c.field + QStringLiteral(" | ") + c.caption + QStringLiteral(" | ") + c.type + QStringLiteral(" | ")
               + QString::number(c.width) + QStringLiteral(" | ") + QString::number(int(c.summable)) + QLatin1Char('\n');
    return out;
}

QString describeAll() {
    // The three contexts differ in groups, categories, network mode, period type and extra
    // condition. The third passes a complete where clause for 2024.
    static const Variant variants[] = {
        {"groups", true, false, false, "M", "", true},
        {"no groups, all categories, network, years", false, true, true, "R", "", false},
        {"groups, all categories, period", true, true, false, "M", " where (DATUM_VYSTAVENI>=\"1.1.2024\") and (DATUM_VYSTAVENI<=\"31.12.2024\")",
         true},
    };
    UserSettings settings;
    QString out;
    for (const Variant &v : variants) {
        for (const QString &name : BrowseDefinitionNames())
            out += describe(name, v, settings);
    }
    // Which captions the language table translates.
    SetLanguageIndex(2);
    for (const QString &name : BrowseDefinitionNames())
        out += describe(name, variants[0], settings);
    SetLanguageIndex(0);
    Session::clear();
    return out;
}

} // namespace

class TestBrowseStatements : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sameAsCaptured() {
        const QString got = describeAll();
        QFile f(fixturePath());
        // With the variable set to 1, the current text replaces the file and the comparison is
        // skipped.
        if (qEnvironmentVariableIntValue("ZORVA_WRITE_BROWSE_STATEMENTS") == 1) {
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(got.toUtf8());
            return;
        }
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(fixturePath()));
        const QStringList want = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        const QStringList have = got.split(QLatin1Char('\n'));
        // The first differing line with its block names the definition at fault.
        QString block;
        // Compares lines up to the shorter list while tracking the last "== " header of the
        // expected text. A result with more or fewer lines is caught by the size comparison after
        // the loop.
        for (int i = 0; i < std::min(want.size(), have.size()); ++i) {
            if (want[i].startsWith(QLatin1String("== ")))
                block = want[i];
            if (want[i] != have[i])
                QFAIL(qPrintable(block + QStringLiteral("\nwant: ") + want[i] + QStringLiteral("\nhave: ") + have[i]));
        }
        QCOMPARE(have.size(), want.size());
    }

    // The captured file holds a block for this many definitions in each context.
    void fortyEightDefinitions() { QCOMPARE(BrowseDefinitionNames().size(), 48); }
};

QTEST_GUILESS_MAIN(TestBrowseStatements)
#include "tst_browsestatements.moc"
