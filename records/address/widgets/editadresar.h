#pragma once
#include "localisation/widgets/formlokalizace.h"
#include "records/address/specialaddresses.h"

#include <QDialog>
#include <QMap>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class TSQLDATA;

// The simple address of an event's orderer or participant (ADRESAR_SPEC).
class TEditadresar : public TFormLokalizace<QDialog> {
    Q_OBJECT
public:
    explicit TEditadresar(TSQLDATA &db, QWidget *parent = nullptr);

    // Key 0 for a new address; false when it no longer exists (text 1050 shown).
    bool Load(int key);
    int Key() const { return m_key; }
    bool Save();
    bool Delete();
    void SendMail();

    QMap<QString, QLineEdit *> edits;  // by column
    QComboBox *CB_TYP;
    QCheckBox *ChB_ZASILAT_INFORMACE;
    QToolButton *SB_SendMail;
    QPushButton *BT_Ulozit, *BT_Smazat, *BT_Zavrit;

Q_SIGNALS:
    void addressChanged(int key);

private:
    TSQLDATA &m_db;
    int m_key = 0;
};
