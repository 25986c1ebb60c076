/*
 * Checks BuildNoteTree, which turns flat key, parent and name rows into a depth-first list of
 * nodes with depths, together with NoteIndex, NotePath and IsInSubtree on that list. The
 * data-driven cases cover missing parents, cycles, self-parents, key 0, repeated keys and empty
 * input, and a separate test builds a 200000-level chain.
 */
#include "records/notetree.h"

#include <QtTest>

// The list type must be a registered metatype to serve as a QTest data column and with QFETCH.
Q_DECLARE_METATYPE(QList<NoteRow>)

namespace {
// The tree as the command line prints it: depth in tabs, then the name.
QString lines(const QList<NoteNode> &tree) {
    QString out;
    for (const NoteNode &n : tree)
        out += QString(n.depth, QLatin1Char('\t')) + n.name + QLatin1Char('\n');
    return out;
}
}

class TestNoteTree : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Rows come sorted by name, as the query gives them.
    void build_data() {
        QTest::addColumn<QList<NoteRow>>("rows");
        QTest::addColumn<QString>("expected");
        // Children follow their parent in the order the rows came, not by key: a1 before a2, and
        // a1x under a1.
        QTest::newRow("depth first, children in row order")
            << QList<NoteRow>{{3, 1, "a1"}, {5, 2, "b1"}, {1, 0, "A"}, {4, 1, "a2"}, {2, 0, "B"}, {6, 3, "a1x"}}
            << "A\n\ta1\n\t\ta1x\n\ta2\nB\n\tb1\n";
        // Key 2 names parent 99, which no row has, so it and its sub-note 3 are left out.
        QTest::newRow("parent not read: left out with its sub-notes")
            << QList<NoteRow>{{1, 0, "A"}, {2, 99, "sirotek"}, {3, 2, "pod sirotkem"}} << "A\n";
        QTest::newRow("two notes as each other's parent")
            << QList<NoteRow>{{1, 0, "A"}, {7, 8, "kruh1"}, {8, 7, "kruh2"}, {9, 8, "pod kruhem"}}
            << "A\nkruh1\n\tkruh2\n\t\tpod kruhem\n";
        QTest::newRow("a circle reached from the walk of a sub-note")
            << QList<NoteRow>{{9, 8, "a pod kruhem"}, {7, 8, "kruh1"}, {8, 7, "kruh2"}}
            << "kruh2\n\ta pod kruhem\n\tkruh1\n";
        QTest::newRow("a note that is its own parent") << QList<NoteRow>{{5, 5, "sám"}, {6, 5, "dítě"}} << "sám\n\tdítě\n";
        QTest::newRow("key 0 on the top level is shown once") << QList<NoteRow>{{0, 0, "nula"}, {1, 0, "jedna"}} << "nula\njedna\n";
        QTest::newRow("a key read twice is shown once") << QList<NoteRow>{{1, 0, "A"}, {1, 0, "A"}, {2, 1, "B"}} << "A\n\tB\n";
        QTest::newRow("empty") << QList<NoteRow>{} << "";
    }

    void build() {
        QFETCH(QList<NoteRow>, rows);
        QFETCH(QString, expected);
        QCOMPARE(lines(BuildNoteTree(rows)), expected);
    }

    // Each of the 200000 rows is the child of the one before it, so the last node has depth
    // 199999; this checks the build copes with that depth without running out of stack.
    void deepChainDoesNotExhaustTheStack() {
        QList<NoteRow> rows{{1, 0, "kořen"}};
        for (int i = 2; i <= 200000; ++i)
            rows.push_back({i, i - 1, QStringLiteral("n")});
        const QList<NoteNode> tree = BuildNoteTree(rows);
        QCOMPARE(tree.size(), 200000);
        QCOMPARE(tree.last().depth, 199999);
    }

    void pathsAndSubtrees() {
        const QList<NoteNode> tree = BuildNoteTree({{1, 0, "Práce"}, {2, 1, "Porady"}, {3, 2, "Leden"}, {4, 0, "Doma"}});
        // NotePath includes the note itself at the end, joined with " -> ".
        QCOMPARE(NotePath(tree, NoteIndex(tree, 3)), QStringLiteral("Práce -> Porady -> Leden"));
        QCOMPARE(NotePath(tree, NoteIndex(tree, 4)), QStringLiteral("Doma"));
        // A key absent from the tree gives -1.
        QCOMPARE(NoteIndex(tree, 42), -1);
        QVERIFY(IsInSubtree(tree, NoteIndex(tree, 1), NoteIndex(tree, 3)));
        // A node counts as part of its own subtree.
        QVERIFY(IsInSubtree(tree, NoteIndex(tree, 1), NoteIndex(tree, 1)));
        QVERIFY(!IsInSubtree(tree, NoteIndex(tree, 3), NoteIndex(tree, 1)));
        QVERIFY(!IsInSubtree(tree, NoteIndex(tree, 4), NoteIndex(tree, 2)));
        QCOMPARE(tree.at(NoteIndex(tree, 3)).parentIndex, NoteIndex(tree, 2));
    }
};

QTEST_GUILESS_MAIN(TestNoteTree)
#include "tst_notetree.moc"
