#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class StringGridCore;
class TSQLDATA;

// What a definition reads at the moment it is opened besides the session (user, groups).
struct BrowseContext {
    bool networkMode = false;
    // The main window's check box that widens the category filter to all categories of a record.
    bool allCategories = false;
    // Comma lists of the categories chosen in the main window; empty when none is chosen.
    QString addressCategories;
    QString calendarCategories;
    // The user's last handled alarm moment (D.M.YYYY and H:MM:SS).
    QString lastAlarmDate;
    QString lastAlarmTime;
    // Inspection period unit of the configuration ("M" months, "R" years).
    QString periodType = QStringLiteral("M");
    // Preparation dialog of the trips of one car: false when cancelled. Dates may stay invalid.
    std::function<bool(int *carId, QDate *from, QDate *to)> chooseCar;
};

// A caption as a definition states it: shown as it stands, or looked up in the language table
// (in the language current when the list is opened). Edit definitions name their fields alike.
struct DefinitionCaption {
    QString text;
    bool translated = false;
    QString shown() const;
};

// One column of a list: select item, caption, value-type word, width in characters, summable.
// expression, when set, computes the select item at opening time from the context.
struct BrowseColumn {
    QString field;
    DefinitionCaption caption;
    QString type;
    int width = 0;
    bool summable = false;
    QString (*expression)(const struct BrowseContext &) = nullptr;
};

enum class BrowseEditorKind { EditDefinition, Dedicated, None };
// Who may delete rows: nobody, everybody, or only outside network mode.
enum class BrowseDelete { Off, On, OutsideNetwork };

struct BrowseLoad;

// A special preparation that a definition's data cannot say: conditions that depend on the
// context, a dialog before loading. It may refuse (the list is then not shown).
struct BrowseHook {
    const char *name = nullptr;
    bool (*prepare)(StringGridCore &, const BrowseContext &, BrowseLoad &) = nullptr;
};
// What runs after loading in place of the odd/even colouring.
struct BrowseColouring {
    const char *name = nullptr;
    void (*apply)(StringGridCore &) = nullptr;
};

// One browse definition: everything a list is, read by one composer (ApplyBrowseDefinition).
// A new list is one more entry in the catalogue (browsedefinitions.cpp); a hook only for what
// depends on the moment of opening in a way the fields below cannot say.
// The condition is composed in this order: where, the caller's extra condition (when
// acceptsExtra), then " and "/" where " + typeCondition, the read rights of rightsAlias, the
// group by text, and last whatever the hook adds. "{user}" in where is the current user's id.
struct BrowseDefinition {
    QString name;
    QString table;
    BrowseEditorKind kind = BrowseEditorKind::None;
    int number = 0; // edit definition N or message M
    BrowseDelete deleting = BrowseDelete::Off;
    QList<BrowseColumn> columns;
    int defaultVisible = 0; // 0: every column is shown at first
    QString key;            // empty: table + "_ID"
    bool keyWithoutTable = false;
    QString extraTables;
    QString where;
    bool acceptsExtra = false;
    QString typeCondition;
    QString rightsAlias;    // read rights of this table, introduced by " where" or " and"
    QString groupBy;
    QString fixedOrder;
    QString textColourField;
    QString backColourField;
    int defaultTextColour = 0;
    struct {
        QString field, text;
        int textColour = 0, backColour = 0xFFFFFF;
    } colourCondition;
    QString strikeField; // struck out where the column shows "Ne"
    int notifyParam = 0; // for dedicated editors; edit-definition lists send their number
    int sort = 1;
    bool oddEven = true;
    BrowseHook hook;
    BrowseColouring colouring;
};

// The state of one opening that a hook may change besides the grid.
struct BrowseLoad {
    const BrowseDefinition &definition;
    QString extra;
    int sort = 1;
    bool oddEven = true;
};

// Every named definition, in the order of the catalogue.
const QList<BrowseDefinition> &BrowseDefinitions();
QStringList BrowseDefinitionNames();
const BrowseDefinition *FindBrowseDefinition(const QString &name);

// Applies the named definition to the grid without loading it; false for an unknown name or a
// cancelled preparation. *sortArgument and *oddEven tell how to load it.
bool ApplyBrowseDefinition(StringGridCore &grid, const QString &name, const QString &extraCondition, const BrowseContext &context,
                           int *sortArgument, bool *oddEven);
// Applies, loads, colours and puts the grid into all-columns search mode. False only when the
// preparation of the trips of one car is cancelled or no car is chosen (the grid stays hidden).
bool OpenBrowseDefinition(StringGridCore &grid, const QString &name, const QString &extraCondition, const BrowseContext &context);
// Captions of the grid's columns anew from the definition it shows, in the current language
// (after a language switch). False when the grid shows no definition.
bool RetranslateBrowseCaptions(StringGridCore &grid);

// The extra condition of the lists for a period: empty dates stand for the widest period.
QString PeriodCondition(const QString &column, const QDate &from, const QDate &to, bool activeOnly = false);

// The context for the logged-in user: chosen categories from the user settings (every category
// but the unchecked ones), the last alarm moment from the user's row.
BrowseContext BrowseContextForUser(TSQLDATA &db, int userId);
