/*
 * Prepares the database the vehicle log's tests start from. open() creates the schema in the
 * temporary database, connects db to it, makes db the global SQLDATA, sets the session to user 1
 * in group 1, and inserts the rows. Tests call open() first and go on only when it returns true.
 */
#pragma once
#include "data/session.h"
#include "data/sqldata.h"
#include "tests/support/schemadatabase.h"

#include <QtTest>

// A schema database with the administrator logged in (user 1, group 1), three addresses of the
// address book and two cars, as the vehicle log's tests start from.
struct VehicleFixture {
    TempDatabase tdb;
    TSQLDATA db;

    bool open() {
        const QString error = CreateSchemaDatabase(tdb);
        if (!error.isEmpty()) {
            qWarning() << error;
            return false;
        }
        if (!db.ConnectQuiet(tdb.connectionString(), tdb.user(), tdb.password()))
            return false;
        // The global now points into this fixture, so the fixture must outlive every use of
        // SQLDATA.
        SQLDATA = &db;
        Session::setCurrentUserId(1);
        Session::setGroups({1});
        Session::setDefaultGroupId(1);
        // Inner quotes are doubled inside the string literals. The final statement moves the car
        // generator past the two inserted ids.
        const QStringList rows{
            "insert into adresar_zakl(adresar_zakl_id,nazev_zkraceny,nazev,ulice,psc,mesto,stat,f_cist) values "
            "(1,\"DOMA\",\"Sídlo s.r.o.\",\"Dlouhá 5\",\"11000\",\"Praha\",\"CZ\",0)",
            "insert into adresar_zakl(adresar_zakl_id,nazev_zkraceny,jmeno,prijmeni,ulice,psc,mesto,f_cist) values "
            "(2,\"NOV\",\"Jan\",\"Novák\",\"Náměstí 1\",\"60200\",\"Brno\",0)",
            "insert into adresar_zakl(adresar_zakl_id,nazev_zkraceny,nazev,psc,mesto,f_cist) values "
            "(3,\"SKL\",\"Sklad \"\"Jih\"\"\",\"37001\",\"České Budějovice\",0)",
            "insert into kj_auto(kj_auto_id,spz,popis,f_cist,f_editovat,f_smazat,f_administrovat,f_alarm) values "
            "(1,\"1A2 3456\",\"Octavia\",0,1,1,1,1)",
            "insert into kj_auto(kj_auto_id,spz,popis,f_cist,f_editovat,f_smazat,f_administrovat,f_alarm) values "
            "(2,\"2B3 4567\",\"Fabia\",0,1,1,1,1)",
            "set generator kj_auto_id to 2",
        };
        // An empty result means every statement ran. Otherwise the text is logged and open()
        // fails.
        const QString e = db.ExecSQLList(rows);
        if (!e.isEmpty())
            qWarning() << e;
        return e.isEmpty();
    }
};
