/*
 * A modal import dialog that brings the personal-information store's events into the calendar and
 * its contacts into the address book. The constructor builds a rights frame preset to the
 * session's default group, one category list for events and one for address categories, a
 * three-way choice for records that already exist, a date range and two import buttons. Each
 * button reads from the PimStore, gathers the choices from the widgets into an options struct and
 * passes them with the rows to ImportEvents or ImportContacts. The report goes into m_report, and
 * finish shows either the errors or the summary; only the summary closes the dialog. AskDateRange
 * is a separate stand-alone modal range picker.
 */
#include "importku.h"

#include "calendar/eventstore.h"
#include "calendar/pim/contactexchange.h"
#include "calendar/pim/pimstore.h"
#include "categorylistbox.h"
#include "data/mkdataset.h"
#include "data/prompt.h"
#include "data/session.h"
#include "data/sqldata.h"
#include "localisation/langtext.h"
#include "security/widgets/frameprava.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TImportKU::TImportKU(TSQLDATA &db, PimStore &store, QWidget *parent) : TFormLokalizace<QDialog>(parent), m_db(db), m_store(store) {
    setObjectName(QStringLiteral("ImportKU"));
    setWindowTitle(QStringLiteral("Zorva Import"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    Frame_Prava1 = new TFrame_Prava(this);
    Frame_Prava1->setObjectName(QStringLiteral("Frame_Prava1"));
    // The same group id goes into all five rights slots, so every right starts on the session's
    // default group until the user changes it in the frame.
    const int group = Session::defaultGroupId();
    Frame_Prava1->ShowRights(group, group, group, group, group);
    top->addWidget(Frame_Prava1);
    FRAME_JvxCheckListBox_KUC1 = new TCategoryListBox(this);
    FRAME_JvxCheckListBox_KUC1->setObjectName(QStringLiteral("FRAME_JvxCheckListBox_KUC1"));
    EventCategoryList categories;
    TMKDATASET rows;
    // The event categories come from NewEventCategoriesQuery. The rows pass through an
    // EventCategoryList before the list box shows them.
    db.FillDataset(NewEventCategoriesQuery(), rows);
    categories.Fill(rows);
    FRAME_JvxCheckListBox_KUC1->ShowList(categories);
    top->addWidget(FRAME_JvxCheckListBox_KUC1);
    // The address categories in the same list, for imported contacts.
    FRAME_JvxCheckListBox_KUC2 = new TCategoryListBox(this);
    FRAME_JvxCheckListBox_KUC2->setObjectName(QStringLiteral("FRAME_JvxCheckListBox_KUC2"));
    EventCategoryList addressCategories;
    TMKDATASET addressRows;
    // The address-category columns are aliased to the KU_C_KAT_* names, so the same
    // EventCategoryList::Fill that reads event categories can read these rows too.
    db.FillDataset(QStringLiteral("select ADRESAR_C_KAT_NAZEV as KU_C_KAT_NAZEV,ADRESAR_C_KAT_BARVA as KU_C_KAT_BARVA,"
                                  "ADRESAR_C_KAT_ID as KU_C_KAT_ID from adresar_c_kat order by ADRESAR_C_KAT_PORADI,ADRESAR_C_KAT_NAZEV;"),
                   addressRows);
    addressCategories.Fill(addressRows);
    FRAME_JvxCheckListBox_KUC2->ShowList(addressCategories);
    top->addWidget(FRAME_JvxCheckListBox_KUC2);
    layout->addLayout(top);

    auto *RadioGroup1 = new QGroupBox(QStringLiteral("Pokud cílový záznam existuje tak:"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    auto *radios = new QVBoxLayout(RadioGroup1);
    RB_1 = new QRadioButton(QStringLiteral("přidat jako další"), RadioGroup1);
    RB_2 = new QRadioButton(QStringLiteral("přepsat"), RadioGroup1);
    RB_3 = new QRadioButton(QStringLiteral("nepřepisovat, neimportovat"), RadioGroup1);
    RB_1->setObjectName(QStringLiteral("RB_1"));
    RB_2->setObjectName(QStringLiteral("RB_2"));
    RB_3->setObjectName(QStringLiteral("RB_3"));
    // RB_1 starts checked, so existingChoice returns Add unless the user picks another button.
    RB_1->setChecked(true);
    for (QRadioButton *b : {RB_1, RB_2, RB_3})
        radios->addWidget(b);
    layout->addWidget(RadioGroup1);

    // Repeating events become single events over these days.
    auto *range = new QFormLayout;
    // The default range runs from one year before today to one year after it, so recurring events
    // are expanded over two years in all.
    DateEdit_Od = new QDateEdit(QDate::currentDate().addYears(-1), this);
    DateEdit_Do = new QDateEdit(QDate::currentDate().addYears(1), this);
    for (QDateEdit *e : {DateEdit_Od, DateEdit_Do}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    }
    DateEdit_Od->setObjectName(QStringLiteral("DateEdit_Od"));
    DateEdit_Do->setObjectName(QStringLiteral("DateEdit_Do"));
    range->addRow(QStringLiteral("Od"), DateEdit_Od);
    range->addRow(QStringLiteral("Do"), DateEdit_Do);
    layout->addLayout(range);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // The progress bar is hidden until a calendar import is running; the contacts import never
    // shows it.
    ProgressBar1->hide();
    layout->addWidget(ProgressBar1);
    auto *buttons = new QHBoxLayout;
    Button_Import_Kalendar = new QPushButton(QStringLiteral("Import kalendáře"), this);
    Button_Import_Kalendar->setObjectName(QStringLiteral("Button_Import_Kalendar"));
    Button_Import_Adresar = new QPushButton(QStringLiteral("Import adresáře"), this);
    Button_Import_Adresar->setObjectName(QStringLiteral("Button_Import_Adresar"));
    buttons->addWidget(Button_Import_Kalendar);
    buttons->addWidget(Button_Import_Adresar);
    layout->addLayout(buttons);
    connect(Button_Import_Kalendar, &QPushButton::clicked, this, &TImportKU::ImportCalendar);
    connect(Button_Import_Adresar, &QPushButton::clicked, this, &TImportKU::ImportContacts);
}

namespace {

// Replace wins if its button is checked, then Skip; with neither checked the choice is Add. The
// three buttons share one group box, so at most one of them is checked.
ExistingEvent existingChoice(const QRadioButton *replace, const QRadioButton *skip) {
    return replace->isChecked() ? ExistingEvent::Replace : skip->isChecked() ? ExistingEvent::Skip : ExistingEvent::Add;
}

}  // namespace

void TImportKU::ImportCalendar() {
    // The button is disabled and the wait cursor set while the import runs synchronously. Both are
    // undone before finish, so any message appears with the normal cursor.
    Button_Import_Kalendar->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QList<PimEvent> events;
    QString error;
    const bool read = m_store.ReadEvents(DateEdit_Od->date(), DateEdit_Do->date(), events, &error);
    if (read) {
        // The range is 1..max(1, n), which stays valid when the store returns no events. The value
        // is set to the maximum in one step after ImportEvents returns.
        ProgressBar1->setRange(1, qMax<int>(1, int(events.size())));
        ProgressBar1->show();
        EventImportOptions o;
        o.existing = existingChoice(RB_2, RB_3);
        o.categories = FRAME_JvxCheckListBox_KUC1->List().Links();
        o.readGroup = Frame_Prava1->ReadGroup();
        o.editGroup = Frame_Prava1->EditGroup();
        o.deleteGroup = Frame_Prava1->DeleteGroup();
        o.alarmGroup = Frame_Prava1->AlarmGroup();
        o.adminGroup = Frame_Prava1->AdminGroup();
        o.userId = Session::currentUserId();
        // m_report is replaced only after a successful read. When the read fails, finish returns
        // before it looks at m_report.
        m_report = ::ImportEvents(m_db, events, o);
        ProgressBar1->setValue(ProgressBar1->maximum());
        ProgressBar1->hide();
    }
    QApplication::restoreOverrideCursor();
    Button_Import_Kalendar->setEnabled(true);
    finish(read, error);
}

void TImportKU::ImportContacts() {
    Button_Import_Adresar->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QList<PimAddress> contacts;
    QString error;
    const bool read = m_store.ReadContacts(contacts, &error);
    if (read) {
        ContactImportOptions o;
        o.existing = existingChoice(RB_2, RB_3);
        // The checked address categories arrive as EventCategoryLink entries and are copied into
        // AddressCategoryLink entries, keeping the id and the main flag.
        for (const EventCategoryLink &l : FRAME_JvxCheckListBox_KUC2->List().Links())
            o.categories << AddressCategoryLink{l.categoryId, l.main};
        o.readGroup = Frame_Prava1->ReadGroup();
        o.editGroup = Frame_Prava1->EditGroup();
        o.deleteGroup = Frame_Prava1->DeleteGroup();
        // Contacts carry no alarm group; the other four rights come from the same frame as for
        // events.
        o.adminGroup = Frame_Prava1->AdminGroup();
        o.userId = Session::currentUserId();
        m_report = ::ImportContacts(m_db, contacts, o);
    }
    QApplication::restoreOverrideCursor();
    Button_Import_Adresar->setEnabled(true);
    finish(read, error);
}

// A store that cannot be read shows its error text. Import errors are joined one per line. In both
// cases the dialog stays open so the user can try again; only a clean report shows
// ImportReportText and accepts.
void TImportKU::finish(bool read, const QString &error) {
    if (!read) {
        prompt().message(error, Prompt::Kind::Error);
        return;
    }
    if (!m_report.errors.isEmpty()) {
        prompt().message(m_report.errors.join(QLatin1Char('\n')), Prompt::Kind::Error);
        return;
    }
    prompt().message(ImportReportText(m_report), Prompt::Kind::Information);
    accept();
}

// The period defaults to today through one month later. from and to are written only when OK is
// pressed.
bool AskDateRange(QWidget *parent, QDate &from, QDate &to) {
    QDialog d(parent);
    d.setObjectName(QStringLiteral("FormODDO"));
    d.setWindowTitle(QStringLiteral("Období"));
    auto *form = new QFormLayout(&d);
    auto *od = new QDateEdit(QDate::currentDate(), &d);
    auto *doo = new QDateEdit(QDate::currentDate().addMonths(1), &d);
    for (QDateEdit *e : {od, doo}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    }
    form->addRow(QStringLiteral("Od"), od);
    form->addRow(QStringLiteral("Do"), doo);
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    QObject::connect(box, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    form->addRow(box);
    // exec blocks until the dialog closes. On Cancel or a closed window, from and to keep whatever
    // the caller passed in.
    if (d.exec() != QDialog::Accepted)
        return false;
    from = od->date();
    to = doo->date();
    return true;
}
