/*
 * Checks how numbers are spelled out in Czech and English, and how the template format codes shape
 * a value. CzechWords and EnglishWords turn the integer part of a decimal string into words
 * written without spaces. FormatTemplateValue applies one format code (Sxx, N_xx or Cn) and is
 * what the template filler uses for "\#NAME,FORMAT;".
 */
#include "printing/numberformat.h"
#include "printing/numberwords.h"
#include "printing/templatefiller.h"

#include <QtTest>

class tst_numberwords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void czech_data();
    void czech();
    void english_data();
    void english();
    void formats_data();
    void formats();
};

void tst_numberwords::czech_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("feminine");
    QTest::addColumn<QString>("words");
    // The feminine flag changes only a final one or two ("jedna", "dvě"), as the 1251 and 2002
    // rows show.
    QTest::newRow("0") << "0" << false << "nula";
    QTest::newRow("1 m") << "1" << false << "jeden";
    QTest::newRow("1 f") << "1" << true << "jedna";
    QTest::newRow("2 f") << "2" << true << "dvě";
    QTest::newRow("11") << "11" << false << "jedenáct";
    QTest::newRow("teens") << "12" << false << "dvanáct";
    QTest::newRow("14") << "14" << false << "čtrnáct";
    QTest::newRow("15") << "15" << false << "patnáct";
    QTest::newRow("19") << "19" << false << "devatenáct";
    QTest::newRow("42 f") << "42" << true << "čtyřicetdvě";
    QTest::newRow("60") << "60" << false << "šedesát";
    QTest::newRow("77") << "77" << false << "sedmdesátsedm";
    QTest::newRow("hundreds") << "100" << false << "jednosto";
    QTest::newRow("200") << "200" << false << "dvěsta";
    QTest::newRow("300") << "300" << false << "třista";
    QTest::newRow("900") << "900" << false << "devětset";
    // 1251 is built from its thousands group ("jedentisíc"), hundreds ("dvěsta"), tens ("padesát")
    // and units ("jeden").
    QTest::newRow("1251") << "1251" << false << "jedentisícdvěstapadesátjeden";
    QTest::newRow("1251 f") << "1251" << true << "jedentisícdvěstapadesátjedna";
    // The thousands are always masculine; 2–4 take "tisíce".
    QTest::newRow("2002 f") << "2002" << true << "dvatisícedvě";
    QTest::newRow("5000") << "5000" << false << "pěttisíc";
    QTest::newRow("22000") << "22000" << false << "dvacetdvatisíc";
    QTest::newRow("999999") << "999999" << false << "devětsetdevadesátdevěttisícdevětsetdevadesátdevět";
    // The Czech range ends at 999999: a million, text that is not a number and negative values all
    // give the same out-of-range text.
    QTest::newRow("1000000") << "1000000" << false << "HODNOTA_MIMO_ROZSAH!";
    // The decimal part is dropped, not rounded; the English row with 1251.99 giving 1251 shows the
    // same.
    QTest::newRow("decimals dropped") << "1251.50" << false << "jedentisícdvěstapadesátjeden";
    // Typed amounts often carry blanks; they are not part of the number.
    QTest::newRow("trimmed") << "  150.00 " << false << "jednostopadesát";
    QTest::newRow("not a number") << "12a" << false << "HODNOTA_MIMO_ROZSAH!";
    QTest::newRow("negative") << "-5" << false << "HODNOTA_MIMO_ROZSAH!";
}

void tst_numberwords::czech() {
    QFETCH(QString, value);
    QFETCH(bool, feminine);
    QFETCH(QString, words);
    QCOMPARE(CzechWords(value, feminine), words);
}

void tst_numberwords::english_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("words");
    // English gives an empty string for zero, unlike Czech "nula", and goes on into millions.
    QTest::newRow("0") << "0" << "";
    QTest::newRow("13") << "13" << "thirteen";
    QTest::newRow("40") << "40" << "forty";
    QTest::newRow("1251") << "1251" << "onethousandtwohundredfiftyone";
    QTest::newRow("1000000") << "1000000" << "onemillion";
    QTest::newRow("2000310") << "2000310" << "twomillionthreehundredten";
    QTest::newRow("trimmed, decimals") << " 1251.99 " << "onethousandtwohundredfiftyone";
}

void tst_numberwords::english() {
    QFETCH(QString, value);
    QFETCH(QString, words);
    QCOMPARE(EnglishWords(value), words);
}

void tst_numberwords::formats_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("result");
    // S05 gives the digits after the point, or nothing when there are none; S04 gives the integer
    // part.
    QTest::newRow("S05") << "1251.50" << "S05" << "50";
    QTest::newRow("S05 none") << "1251" << "S05" << "";
    QTest::newRow("S04") << "1251.50" << "S04" << "1251";
    // The N_ codes group thousands with a space, comma or point and use the matching decimal sign.
    QTest::newRow("N_CZ") << "1251.50" << "N_CZ" << "1 251,50";
    QTest::newRow("N_EN") << "1251.50" << "N_EN" << "1,251.50";
    QTest::newRow("N_DE") << "1251.50" << "N_DE" << "1.251,50";
    // Format codes are matched regardless of case, and the value is trimmed first.
    QTest::newRow("N_CZ trimmed, millions") << " 1234567 " << "n_cz" << "1 234 567";
    // Decimals are kept as typed, so 125.5 is not padded to two places.
    QTest::newRow("N_EN three digits") << "125.5" << "N_EN" << "125.5";
    QTest::newRow("N_DE sign") << "-1000.25" << "N_DE" << "-1.000,25";
    QTest::newRow("S01") << "21" << "s01" << "dvacetjeden";
    QTest::newRow("S02") << "21" << "S02" << "dvacetjedna";
    QTest::newRow("S03") << "21" << "S03" << "twentyone";
    // Cn picks the nth character counting from 1. A position past the end gives nothing, while C0
    // returns the value unchanged, as an unknown code does.
    QTest::newRow("C3") << "abcd" << "C3" << "c";
    QTest::newRow("C beyond") << "abcd" << "C9" << "";
    QTest::newRow("C not positive") << "abcd" << "C0" << "abcd";
    QTest::newRow("other") << "abcd" << "X1" << "abcd";
    QTest::newRow("none") << "abcd" << "" << "abcd";
}

void tst_numberwords::formats() {
    QFETCH(QString, value);
    QFETCH(QString, format);
    QFETCH(QString, result);
    QCOMPARE(FormatTemplateValue(value, format), result);
}

QTEST_GUILESS_MAIN(tst_numberwords)
#include "tst_numberwords.moc"
