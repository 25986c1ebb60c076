// Reads one entry of the browse catalogue into the grid. Nothing here knows a list by name:
// what differs between lists is in their entries and their named hooks.
#include "browsedefinitions.h"

#include "stringgridcore.h"

#include "data/session.h"
#include "data/sqldata.h"
#include "data/sqltext.h"
#include "data/usersettings.h"
#include "localisation/langtext.h"
#include "security/rights.h"

#include <QSet>

namespace {

// Any occurrence of "where", in any case, means a where clause already exists. For example, "where
// (a=1)" gives " and ", while a bare list of joins gives " where ".
QString andOrWhere(const QString &text) {
    return text.contains(QLatin1String("where"), Qt::CaseInsensitive) ? QStringLiteral(" and ") : QStringLiteral(" where ");
}

// The order matters. The {user} placeholder becomes the current user's id, and the caller's extra
// text is added only for entries that accept it. Then come the type condition and the rights
// filter, with the group by last so that it follows every condition. For Browse_JF with no extra
// text, the joins hold no where, so " where (JF.TYP_DOKLADU=0)" is appended.
QString composeWhere(const BrowseDefinition &d, const QString &extra) {
    QString w = d.where;
    w.replace(QLatin1String("{user}"), QString::number(Session::currentUserId()));
    if (d.acceptsExtra)
        w += extra;
    if (!d.typeCondition.isEmpty())
        w += andOrWhere(w) + d.typeCondition;
    // The flag tells ReadFilter whether the text composed so far is blank.
    if (!d.rightsAlias.isEmpty())
        w += ReadFilter(d.rightsAlias, w.trimmed().isEmpty());
    return w + d.groupBy;
}

} // namespace

QString DefinitionCaption::shown() const { return translated ? LangText(text) : text; }

bool ApplyBrowseDefinition(StringGridCore &g, const QString &name, const QString &extra, const BrowseContext &ctx, int *sortArgument,
                           bool *oddEven) {
    const BrowseDefinition *d = FindBrowseDefinition(name);
    if (!d)
        return false;
    // An unknown name returns false before the grid is touched. The reset comes before any
    // setting, so nothing of the previous list survives.
    g.ResetDefinition();
    switch (d->kind) {
    case BrowseEditorKind::EditDefinition:
        g.NotifyMessage = 1525;
        g.NotifyParam = d->number;
        break;
    case BrowseEditorKind::Dedicated:
        g.NotifyMessage = d->number;
        g.NotifyParam = d->notifyParam;
        break;
    case BrowseEditorKind::None:
        g.NotifyMessage = 0;
        break;
    }
    // On always allows deleting. OutsideNetwork allows it only when not in network mode, and None
    // never does.
    g.DeleteAllowed = d->deleting == BrowseDelete::On || (d->deleting == BrowseDelete::OutsideNetwork && !ctx.networkMode);
    g.TableName = d->table;
    // Without an explicit key, the key is the table plus _ID; for example, BU gives BU_ID.
    g.KeyField = d->key.isEmpty() ? d->table + QStringLiteral("_ID") : d->key;
    g.KeyWithoutTable = d->keyWithoutTable;
    for (int i = 0; i < d->columns.size(); ++i) {
        const BrowseColumn &c = d->columns[i];
        // Computed columns get their SQL text here, from this context.
        g.AddColumn(c.expression ? c.expression(ctx) : c.field, c.caption.shown(), c.summable, c.type, c.width);
        // defaultVisible counts from 1, so 7 closes the default set after the seventh column. A
        // value below 1 never matches.
        if (i + 1 == d->defaultVisible)
            g.EndDefaultColumns();
    }
    g.ExtraTables = d->extraTables;
    g.WhereText = composeWhere(*d, extra);
    g.FixedOrder = d->fixedOrder;
    g.TextColourField = d->textColourField;
    g.BackColourField = d->backColourField;
    g.DefaultTextColour = d->defaultTextColour;
    if (!d->colourCondition.field.isEmpty())
        g.SetColourCondition(d->colourCondition.field, d->colourCondition.text, d->colourCondition.textColour, d->colourCondition.backColour);
    if (!d->strikeField.isEmpty())
        g.SetStrikeOut(d->strikeField, QStringLiteral("Ne"));
    // The hook may change sort and oddEven, or refuse. On refusal the grid keeps what was set
    // above, but LayoutName and the outputs stay unchanged.
    BrowseLoad load{*d, extra, d->sort, d->oddEven};
    if (d->hook.prepare && !d->hook.prepare(g, ctx, load))
        return false;
    // RetranslateBrowseCaptions later uses LayoutName to find this entry again.
    g.LayoutName = d->name;
    *sortArgument = load.sort;
    *oddEven = load.oddEven;
    return true;
}

bool OpenBrowseDefinition(StringGridCore &grid, const QString &name, const QString &extra, const BrowseContext &context) {
    const BrowseDefinition *d = FindBrowseDefinition(name);
    if (!d) {
        // An unknown name loads nothing, yet still returns true.
        grid.SetSearchMode(-2);
        return true;
    }
    int sort = 1;
    bool oddEven = true;
    if (!ApplyBrowseDefinition(grid, name, extra, context, &sort, &oddEven))
        return false;
    grid.LoadData(sort);
    // Colouring runs after loading, so it sees the rows. A colouring hook replaces the odd-even
    // bands.
    if (d->colouring.apply)
        d->colouring.apply(grid);
    else if (oddEven)
        grid.ApplyOddEvenColours();
    grid.SetSearchMode(-2);
    return true;
}

bool RetranslateBrowseCaptions(StringGridCore &grid) {
    const BrowseDefinition *d = FindBrowseDefinition(grid.LayoutName);
    // Captions are matched by position, so a grid whose column count differs from its entry is
    // left as it is.
    if (!d || d->columns.size() != grid.Columns().size())
        return false;
    for (int i = 0; i < d->columns.size(); ++i)
        grid.SetColumnCaption(i, d->columns[i].caption.shown());
    return true;
}

BrowseContext BrowseContextForUser(TSQLDATA &db, int userId) {
    BrowseContext ctx;
    ctx.networkMode = db.NetMode() != 0;
    UserSettings settings;
    // Reading the stored settings sets their language; the one chosen in this run stays.
    const int language = LanguageIndex();
    LoadUserSettings(db, userId, settings);
    SetLanguageIndex(language);
    // "T," or "F," then the ids of the unchecked categories: the chosen ones are all the others.
    auto chosen = [&](const QString &stored, const QString &table) {
        QSet<QString> unchecked;
        const QStringList items = stored.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (int i = 1; i < items.size(); ++i)
            unchecked.insert(items[i].trimmed());
        QStringList ids;
        for (const QString &id : db.SelectColumn(QStringLiteral("Select %1_id from %1 order by %1_id").arg(table), QStringLiteral(","))
                                     .split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (!unchecked.contains(id.trimmed()))
                ids << id.trimmed();
        }
        return ids.join(QLatin1Char(','));
    };
    ctx.addressCategories = chosen(settings.addressCategories, QStringLiteral("adresar_c_kat"));
    ctx.calendarCategories = chosen(settings.calendarCategories, QStringLiteral("ku_c_kat"));
    const QString row = db.SelectRow(QStringLiteral("Select alarm_posl_datum,alarm_posl_cas from uzivatel where uzivatel_id=%1").arg(userId),
                                     QStringLiteral(";"));
    // The date and time arrive as one row joined by ';' and are split back here.
    ctx.lastAlarmDate = DatePart(row.section(QLatin1Char(';'), 0, 0));
    ctx.lastAlarmTime = TimePart(row.section(QLatin1Char(';'), 1, 1));
    return ctx;
}
