#pragma once
#include "eventstore.h"

#include <QList>
#include <QString>

class TMKDATASET;

// The category list of the event editor (and of the task and address editors): every category
// with its check mark, at most one of the checked ones main.
class EventCategoryList {
public:
    struct Entry {
        int id = 0;
        QString name;
        int colour = 0;
        bool checked = false;
        bool main = false;
    };
    static constexpr int kMaxEntries = 1000;

    // From the rows of EventCategoriesQuery (checked when KU_KAT_ID is present, main when HLAVNI
    // is 1) or of NewEventCategoriesQuery (nothing checked).
    void Fill(const TMKDATASET &rows);
    void Add(const Entry &entry);

    // Double-click: the entry becomes main and is checked.
    void DoubleClick(int index);
    // A click on the check mark: when the main entry is no longer checked, or there is none, the
    // first checked entry becomes main; with nothing checked there is no main one.
    void SetChecked(int index, bool checked);

    // The text drawn for an entry: ">" before the main one, a blank before the others.
    QString DisplayText(int index) const;
    // The checked entries in list order, as the save batch writes them.
    QList<EventCategoryLink> Links() const;
    const QList<Entry> &Entries() const { return m_entries; }

private:
    void chooseMain();
    QList<Entry> m_entries;
};
