/*
 * Checks the postal order ("složenka") printing path: filling an HTML template, formatting the
 * amount, storing the form's data and placing the filled file and the page bytes. A TemplateFiller
 * collects named values (AddPostalOrderValues adds a whole PostalOrderData) and FillTemplate
 * replaces each "\#NAME;" or "\#NAME,FORMAT;" in one pass. The filled page is written next to its
 * template or into a private folder, with a base address added when it is moved, and is encoded by
 * HtmlPageBytes or HtmlFileBytes.
 */
#include "printing/htmlfile.h"
#include "printing/postalorder.h"
#include "printing/templatefiller.h"

#include <QTemporaryDir>
#include <QtTest>

class tst_postalorder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fill_data();
    void fill();
    void amount_data();
    void amount();
    void formFilledFromATemplate();
    void dataFile();
    void filledTemplateGoesToAPrivateFolderWhenNeeded();
    void pageSetup_data();
    void pageSetup();
    void pageBytes();
};

void tst_postalorder::fill_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("filled");
    // A placeholder is "\#NAME;" with an optional ",FORMAT" before the semicolon; the name's case
    // does not matter and the format goes through FormatTemplateValue.
    QTest::newRow("plain") << "a\\#JMENO;b" << "aJanb";
    QTest::newRow("case of name and format") << "\\#castka,n_cz;" << "1 251,50";
    // An unknown name is replaced by an error text that shows the name between asterisks.
    QTest::newRow("unknown") << "[\\#NIC;]" << "[!CHYBA-ZNAČKA:*NIC*NEEXISTUJE!]";
    // Values are HTML-escaped, and each of \r\n, \n\r, \r and \n becomes one <br>, while a "<br>"
    // inside the value is printed as text.
    QTest::newRow("escaped, breaks") << "\\#UCEL;" << "A &amp; B&lt;br&gt;<br>C<br>D<br>E";
    // A value that holds a placeholder is printed as written: it is never scanned again.
    QTest::newRow("placeholder in a value") << "\\#POZN;|\\#JMENO;" << "\\#JMENO;|Jan";
    // A "\#" with no ";" after it ends the filling; the rest stays as it is.
    QTest::newRow("no semicolon") << "\\#JMENO; x \\#JMENO" << "Jan x \\#JMENO";
    // Scanning goes on after the inserted value, so the value's trailing backslash and the
    // template's "#JMENO;" do not join into a placeholder.
    QTest::newRow("value ends in a backslash") << "\\#ZAV;#JMENO;" << "x\\#JMENO;";
}

void tst_postalorder::fill() {
    QFETCH(QString, text);
    QFETCH(QString, filled);
    // Values must be added before FillTemplate; each test row fills the same five.
    TemplateFiller filler;
    filler.AddValue(QStringLiteral("JMENO"), QStringLiteral("Jan"));
    filler.AddValue(QStringLiteral("CASTKA"), QStringLiteral("1251.50"));
    filler.AddValue(QStringLiteral("UCEL"), QStringLiteral("A & B<br>\r\nC\n\rD\rE"));
    filler.AddValue(QStringLiteral("POZN"), QStringLiteral("\\#JMENO;"));
    filler.AddValue(QStringLiteral("ZAV"), QStringLiteral("x\\"));
    QCOMPARE(filler.FillTemplate(text), filled);
}

void tst_postalorder::amount_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    // Eleven characters: the value right-aligned after two decimals ("150.00" takes six, so five
    // blanks lead; an "eight blanks" reading would make it fourteen).
    QTest::newRow("150") << "150" << "     150.00";
    QTest::newRow("one decimal") << "7.5" << "       7.50";
    QTest::newRow("point only") << "12." << "      12.00";
    // A decimal comma is read as a point.
    QTest::newRow("comma") << "1251,5" << "    1251.50";
    QTest::newRow("blanks") << " 99 " << "      99.00";
    // An amount longer than eleven characters is kept whole instead of being cut, so the length
    // check skips it.
    QTest::newRow("longer kept") << "123456789012" << "123456789012.00";
}

void tst_postalorder::amount() {
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QCOMPARE(PostalAmountText(typed), text);
    if (typed != QLatin1String("123456789012"))
        QCOMPARE(text.size(), 11);
    // Every typed form in the table is accepted, so none gives an error text.
    QVERIFY(PostalAmountError(typed).isEmpty());
}

void tst_postalorder::formFilledFromATemplate() {
    PostalOrderData d;
    d.castka = QStringLiteral("150");
    d.vSymbol = QStringLiteral("2024001");
    d.kSymbol = QStringLiteral("308");
    d.cisloUctu = QStringLiteral("19-123457");
    d.ucelPlatby = QStringLiteral("Nájem <duben>");
    d.odesilatelPrijmeni = QStringLiteral("Nováková");
    TemplateFiller filler;
    // Besides the amount, the account, the symbols and the message lines become values under their
    // upper-case names.
    AddPostalOrderValues(filler, d);
    const QString filled = filler.FillTemplate(QStringLiteral(
        "<td>\\#CASTKA,C11;</td><td>\\#castka,C1;</td><td>[\\#CASTKA;]</td><td>\\#CASTKA,S02;</td>"
        "<td>[\\#V_SYMBOL;]</td><td>[\\#K_SYMBOL;]</td><td>[\\#CISLO_UCTU;]</td><td>\\#UCEL_PLATBY;</td>"
        "<td>\\#ODESILATEL_PRIJMENI;</td><td>[\\#ZPRAVA_PRO_PRIJEMCE_01;]</td>"));
    // The plain and C formats use the padded amount: C11 of "     150.00" is "0" and C1 is a
    // blank, while S02 spells out the number. The variable symbol is padded to 10 characters, the
    // constant symbol to 4 and the account number to 16, and a message line left unset fills as
    // nothing.
    QCOMPARE(filled, QStringLiteral("<td>0</td><td> </td><td>[     150.00]</td><td>jednostopadesát</td>"
                                    "<td>[   2024001]</td><td>[ 308]</td><td>[       19-123457]</td>"
                                    "<td>Nájem &lt;duben&gt;</td><td>Nováková</td><td>[]</td>"));
    QVERIFY(!PostalAmountError(QStringLiteral("abc")).isEmpty());
    // Letters are refused, and so are three decimals.
    QVERIFY(!PostalAmountError(QStringLiteral("1.234")).isEmpty());

    // The template delivered with the program fills without an unknown placeholder.
    const QString delivered = PostalOrderTemplatePath(qEnvironmentVariable("ZORVA_TEST_SOURCE_DIR") + QStringLiteral("/printing"));
    const QString text = ReadPrintTemplate(delivered);
    QVERIFY2(text.contains(QStringLiteral("\\#CASTKA")), qPrintable(delivered));
    const QString page = filler.FillTemplate(text);
    QVERIFY(!page.contains(QStringLiteral("CHYBA-ZNAČKA")));
    // No "\#" left shows that every placeholder in the delivered template has a value.
    QVERIFY(!page.contains(QStringLiteral("\\#")));
    QVERIFY(page.contains(QStringLiteral("Nájem &lt;duben&gt;")));
    // A template that cannot be read comes back as an empty string.
    QVERIFY(ReadPrintTemplate(QStringLiteral("/nonexistent/form.html")).isEmpty());
}

void tst_postalorder::dataFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("slozenka.ini"));
    PostalOrderData d;
    d.ucelPlatby = QStringLiteral("Předplatné");
    d.adresaMajiteleUctu03 = QStringLiteral("602 00 Brno");
    d.castka = QStringLiteral("150.5");
    d.typ = 2;
    QVERIFY(SavePostalOrder(path, d));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The file holds one section, starting with the purpose line; the Czech text is matched as raw
    // bytes.
    QVERIFY(bytes.startsWith("[SLOZENKA_A]\r\nucel_platby=P\xF8\x65\x64platn\xE9\r\n"));
    QVERIFY(bytes.contains("adresa_majitele_uctu_03=602 00 Brno\r\n"));
    QVERIFY(bytes.contains("castka=150.5\r\ntyp=2"));
    PostalOrderData back;
    back.vSymbol = QStringLiteral("stale");
    QVERIFY(LoadPostalOrder(path, back));
    QCOMPARE(back.ucelPlatby, d.ucelPlatby);
    QCOMPARE(back.adresaMajiteleUctu03, d.adresaMajiteleUctu03);
    // Loading clears any field the file does not hold: "stale" becomes empty.
    QCOMPARE(back.vSymbol, QString());
    QCOMPARE(back.typ, 2);

    QFile other(dir.filePath(QStringLiteral("other.ini")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("[SLOZENKA_A]\r\ntyp=7\r\n");
    other.close();
    QVERIFY(LoadPostalOrder(other.fileName(), back));
    // A type outside the accepted ones is read as 1, and the purpose set by the earlier load is
    // cleared again.
    QCOMPARE(back.typ, 1);
    QCOMPARE(back.ucelPlatby, QString());
    QVERIFY(!LoadPostalOrder(dir.filePath(QStringLiteral("none.ini")), back));
}

void tst_postalorder::filledTemplateGoesToAPrivateFolderWhenNeeded() {
    QTemporaryDir program;
    QTemporaryDir privateDir;
    // A writable "form" folder lets the filled copy sit beside the template.
    QVERIFY(QDir(program.path()).mkpath(QStringLiteral("form")));
    const QString beside = PostalOrderTemplatePath(program.path());
    bool needsBase = true;
    // In a writable folder the filled copy is the template's path plus ".$$$", and it needs no
    // base address because relative links still resolve.
    QCOMPARE(FilledTemplatePath(beside, privateDir.path(), &needsBase), beside + QStringLiteral(".$$$"));
    QVERIFY(!needsBase);

    // A program folder that cannot be written: here "form" is a file, so nothing can go below it
    // (permission bits alone do not stop root, under which these tests may run).
    QTemporaryDir readOnly;
    QFile blocker(readOnly.filePath(QStringLiteral("form")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString blocked = PostalOrderTemplatePath(readOnly.path());
    // When "form" cannot hold files, the copy goes to the private folder as a "~" file ending in
    // ".html", and it needs a base address.
    const QString path = FilledTemplatePath(blocked, privateDir.path(), &needsBase);
    QVERIFY(needsBase);
    QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(privateDir.path()).absoluteFilePath());
    QVERIFY(QFileInfo(path).fileName().startsWith(QLatin1Char('~')));
    QVERIFY(path.endsWith(QStringLiteral(".html")));
    // The base tag goes in right after the opening head tag, whatever its case or attributes. It
    // points at the template's folder with a trailing slash, so relative links resolve there.
    const QString page = WithBaseAddress(QStringLiteral("<HTML><Head lang=\"cs\"><title>x</title></head></HTML>"), blocked);
    QCOMPARE(page, QStringLiteral("<HTML><Head lang=\"cs\"><base href=\"") + QUrl::fromLocalFile(readOnly.path() + QStringLiteral("/form/")).toString()
                       + QStringLiteral("\"><title>x</title></head></HTML>"));
}

void tst_postalorder::pageSetup_data() {
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("margin");
    QTest::addColumn<bool>("wrong");
    // PageSetupWarning returns text exactly for the rows marked wrong; blank headers and "0,5"
    // pass.
    QTest::newRow("right") << "  " << "5" << false;
    QTest::newRow("small") << "" << "0,5" << false;
    QTest::newRow("header") << "&w" << "5" << true;
    QTest::newRow("margin with a comma") << "" << "5,1" << true;
    QTest::newRow("margin") << "" << "19.05" << true;
}

void tst_postalorder::pageSetup() {
    QFETCH(QString, header);
    QFETCH(QString, margin);
    QFETCH(bool, wrong);
    PageSetup s;
    s.header = header;
    s.marginRight = margin;
    QCOMPARE(!PageSetupWarning(s).isEmpty(), wrong);
}

void tst_postalorder::pageBytes() {
    // The page declares windows-1250; what the code page cannot hold goes in as a reference.
    QCOMPARE(HtmlPageBytes(QStringLiteral("Žluťoučký € ♥ \U0001F600")), QByteArray("\x8Elu\x9Dou\xE8k\xFD \x80 &#9829; &#128512;"));
    // The page is written to a temporary file at once; an empty path comes with error() set.
    TemporaryHtmlPage page(QStringLiteral("<p>č</p>"));
    QVERIFY2(!page.path().isEmpty(), qPrintable(page.error()));
    QVERIFY(QFileInfo(page.path()).fileName().startsWith(QLatin1Char('~')));
    QVERIFY(page.path().endsWith(QStringLiteral(".html")));
    QFile f(page.path());
    QVERIFY(f.open(QIODevice::ReadOnly));
    // A page without a head gets the windows-1250 meta tag in front of it.
    QCOMPARE(f.readAll(), QByteArray("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\"><p>\xE8</p>"));
    // A page that says UTF-8 is written so; one that says windows-1250 is not given a second say.
    QCOMPARE(HtmlFileBytes(QStringLiteral("<head><meta charset=\"utf-8\"></head>č")), QByteArray("<head><meta charset=\"utf-8\"></head>\xC4\x8D"));
    QCOMPARE(HtmlFileBytes(QStringLiteral("<HEAD><meta content=\"text/html; charset=windows-1250\"></HEAD>č")),
             QByteArray("<HEAD><meta content=\"text/html; charset=windows-1250\"></HEAD>\xE8"));
    // When there is a head but no charset, the meta tag goes in right after "<head>".
    QCOMPARE(HtmlFileBytes(QStringLiteral("<html><head><title>č</title>")),
             QByteArray("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\"><title>\xE8</title>"));
}

QTEST_GUILESS_MAIN(tst_postalorder)
#include "tst_postalorder.moc"
