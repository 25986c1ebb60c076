#pragma once
#include "calendar/alarmscheduler.h"
#include "localisation/widgets/formlokalizace.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QLabel;
class QPushButton;
class TSQLDATA;

// The alarm window: one per due item, not modal, its own entry in the taskbar. It shows the
// item; closing it stores the user's last fired moment, and it can ask for the item's editor.
class TForm_ALARM : public TFormLokalizace<QDialog> {
    Q_OBJECT
public:
    explicit TForm_ALARM(QWidget *parent = nullptr);

    // "ku" or "ukoly" and the item's key.
    void Fill(TSQLDATA &db, const QString &table, int key);
    QString Table() const { return m_table; }
    int Key() const { return m_key; }

    // What the buttons need from the program: storing the last fired moment, and opening the item.
    std::function<void()> storeLastFired;
    std::function<void(const QString &table, int key)> openItem;

    QLabel *Label_Klic, *Label_Datum, *Label_Cas, *Label_Nazev, *Label_Alarm;
    QPushButton *BitBtn_Zavrit, *BitBtn_ZavritUkazat, *BitBtn_Ukazat;

    // The buttons' work: "&Zavřít", "Z&avřít a ukázat událost", "&Ukázat událost".
    void CloseAndStore();
    void CloseAndShow();
    void ShowItem();

private:
    QString m_table;
    int m_key = 0;
};

// The program's side of the scheduler: a window per due item, and the scheduler's reports as
// messages. Reports are shown after the timer's work, so that no question waits inside it.
class AlarmWindows : public QObject, public AlarmSink {
    Q_OBJECT
public:
    explicit AlarmWindows(TSQLDATA &db, QObject *parent = nullptr);
    // The windows still open go with it: their buttons call back into the program.
    ~AlarmWindows() override;
    std::function<void()> storeLastFired;
    std::function<void(const QString &table, int key)> openItem;

    void showAlarm(const AlarmItem &item) override;
    void report(AlarmReport kind, const QString &text) override;
    // The windows still open (tests).
    QList<TForm_ALARM *> Windows() const;

private:
    TSQLDATA &m_db;
    QList<QPointer<TForm_ALARM>> m_windows;
};
