#pragma once
#include "calendar/fromtolist.h"
#include "localisation/widgets/formlokalizace.h"

#include <QFrame>

#include <functional>

class QCheckBox;
class QDateEdit;
class QTableWidget;
class TSQLDATA;

// "Kalendář - Od Do": the events of a date range as rows of time and title, optionally with the
// free slots between them. The rows come from the calendar core; opening and copying go back to
// the main window through the callbacks.
class TBrowsePanel : public TFormLokalizace<QFrame> {
    Q_OBJECT
public:
    explicit TBrowsePanel(TSQLDATA &db, QWidget *parent = nullptr);

    // Sets both pickers and reloads.
    void SetRange(const QDate &from, const QDate &to);
    void SetCategoryFilter(const QString &keys, bool anyCategory);
    void Reload();
    // A double click on a row's cell: the title of an event opens it; the time column (or a free
    // slot) starts a new event on that row's day and time.
    void ActivateCell(int row, int column);
    // "&Kopie záznamu" for the event of the row.
    void CopyRow(int row);

    std::function<void(int key)> openEvent;
    std::function<void(const QDate &date, const QTime &time)> newEvent;
    std::function<void(int key)> copyEvent;   // the copy dialog; the list reloads afterwards
    std::function<void(const QDate &day)> dayShown;  // the information bar's day

    const QList<FromToRow> &rows() const { return m_rows; }

    QDateEdit *DateEdit_Od;
    QDateEdit *DateEdit_Do;
    QCheckBox *CheckBox_Nepouzite;
    QTableWidget *StringGrid1;

private:
    TSQLDATA &m_db;
    QString m_keys;
    bool m_anyCategory = true;
    bool m_loading = false;
    QList<FromToRow> m_rows;
};
