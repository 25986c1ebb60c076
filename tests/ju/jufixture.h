#pragma once
#include "data/sqldata.h"
#include "records/ju/judelivery.h"
#include "tests/support/fakeclock.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QtTest>

#include <functional>

// What the JU tests share: users 2 ("eva") and 3 ("jan") beside the administrator, groups 2
// (users 1, 2, 3) and 3 (user 1 alone), and a trigger that refuses writes of JUs whose text says
// so: "chyba" on insert and update, "nelze odložit" on being made pending again, "nelze
// potvrdit" on being resolved.
inline QString PrepareJuDatabase(TSQLDATA &db) {
    const QStringList statements = {
        "insert into uzivatel(uzivatel_id,login,popis,administrator,pravo_prihlaseni,prihlasen) values(2,\"eva\",\"Eva\",\"0\",\"1\",0)",
        "insert into uzivatel(uzivatel_id,login,popis,administrator,pravo_prihlaseni,prihlasen) values(3,\"jan\",\"Jan\",\"0\",\"1\",0)",
        "insert into uzivskupina(uzivskupina_id,popis) values(2,\"Kancelář\")",
        "insert into uzivskupina(uzivskupina_id,popis) values(3,\"Jen správce\")",
        "insert into spoj_uzivatel_uzivskupina(uzivatel_id,uzivskupina_id) values(1,2)",
        "insert into spoj_uzivatel_uzivskupina(uzivatel_id,uzivskupina_id) values(2,2)",
        "insert into spoj_uzivatel_uzivskupina(uzivatel_id,uzivskupina_id) values(3,2)",
        "insert into spoj_uzivatel_uzivskupina(uzivatel_id,uzivskupina_id) values(1,3)",
        "CREATE EXCEPTION JU_ODMITNUTO 'JU odmítnuta'",
    };
    for (const QString &s : statements)
        if (const QString e = db.ExecSQL(s); !e.isEmpty())
            return s + QLatin1Char('\n') + e;
    return db.ExecSQL(
        "CREATE TRIGGER JU_ZKOUSKA FOR JU BEFORE INSERT OR UPDATE AS BEGIN "
        "IF (NEW.NAZEV = 'chyba') THEN EXCEPTION JU_ODMITNUTO; "
        "IF (UPDATING AND NEW.NAZEV = 'nelze odložit' AND NEW.VYRESENO = 0) THEN EXCEPTION JU_ODMITNUTO; "
        "IF (UPDATING AND NEW.NAZEV = 'nelze potvrdit' AND NEW.VYRESENO = 1) THEN EXCEPTION JU_ODMITNUTO; END");
}

// A JU written as another station or the program would have written it; returns its key.
inline int InsertJu(TSQLDATA &db, int user, const QString &datum, const QString &cas, const QString &text, int kind = 0, int sourceKey = 0,
                    int priority = 0, int resolved = 0, const QString &generated = QStringLiteral("0"), int sender = 1) {
    const int key = db.GenId(QStringLiteral("JU_ID"));
    const QString sql = QStringLiteral("insert into JU(ju_id,datum,cas,nazev,uzivatel_id,vytvoril_kdo,odkud,odkud_id,priorita,vyreseno,pracovni) "
                                       "values(%1,\"%2\",%3,\"%4\",%5,%6,%7,%8,%9,%10,%11)")
                            .arg(QString::number(key), datum, cas.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('"') + cas + QLatin1Char('"'), text,
                                 QString::number(user), QString::number(sender), QString::number(kind), QString::number(sourceKey),
                                 QString::number(priority), QString::number(resolved), generated);
    const QString e = db.ExecSQL(sql);
    if (!e.isEmpty())
        qWarning() << sql << e;
    return key;
}

inline void SetClock(FakeSystemClock &clock, const QDateTime &local) { clock.nowNs = local.toMSecsSinceEpoch() * 1000000; }

// Answers each JU with the next choice of its queue (OK when empty) and records what it showed.
class RecordingJuWindow : public JuWindow {
public:
    QList<JuShown> shown;
    QList<JuChoice> answers;
    std::function<void(const JuShown &)> whileShown;
    JuChoice ShowJu(const JuShown &ju) override {
        shown << ju;
        if (whileShown)
            whileShown(ju);
        return answers.isEmpty() ? JuChoice::Ok : answers.takeFirst();
    }
    QStringList texts() const {
        QStringList t;
        for (const JuShown &j : shown)
            t << j.text;
        return t;
    }
};
