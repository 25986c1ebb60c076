/*
 * Lets the user edit the calculation formulas of issued (JF) and received (JF_FADO) invoices
 * stored in JF_CONF. The constructor loads both texts into memos with CRLF turned into LF, and
 * places under each memo buttons that overwrite it with a built-in formula set. Save turns the
 * line ends back into CRLF and writes both texts through one statement. OK closes the dialog only
 * when that write succeeds. ShowFormulaSettings runs the dialog modally.
 */
#include "formnastavenivypoctu.h"

#include "business/invoicing/invoicenumbers.h"
#include "business/invoicing/invoicesettings.h"
#include "data/sqldata.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Each mode becomes a button named, for example, "Button_JF_1". A click replaces the memo with the
// built-in lines of that kind and mode; nothing is stored until OK.
QGroupBox *group(QWidget *parent, const QString &title, QPlainTextEdit *memo, const QString &kind, const QList<std::pair<int, QString>> &modes) {
    auto *box = new QGroupBox(title, parent);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(memo, 1);
    for (const auto &[mode, caption] : modes) {
        auto *b = new QPushButton(caption, box);
        b->setObjectName(QStringLiteral("Button_%1_%2").arg(kind, QString::number(mode)));
        // The init-capture copies mode because a structured binding cannot be captured directly
        // before C++20.
        QObject::connect(b, &QPushButton::clicked, memo, [memo, kind, mode = mode] { memo->setPlainText(BuiltInFormulas(kind, mode).join(QLatin1Char('\n'))); });
        layout->addWidget(b);
    }
    return box;
}

// A read error gives an empty memo, so the dialog still opens.
QString storedText(TSQLDATA &db, const QString &sql) {
    try {
        return db.SelectStr(sql);
    } catch (const SqlReadError &) {
        return {};
    }
}

}  // namespace

TFormNastaveniVypoctu::TFormNastaveniVypoctu(TSQLDATA &db, QWidget *parent) : QDialog(parent), m_db(db) {
    setObjectName(QStringLiteral("FormNastaveniVypoctu"));
    setWindowTitle(QStringLiteral("Nastavení výpočtů"));
    Memo_JF = new QPlainTextEdit(this);
    Memo_JF->setObjectName(QStringLiteral("Memo_JF"));
    Memo_JF_FADO = new QPlainTextEdit(this);
    Memo_JF_FADO->setObjectName(QStringLiteral("Memo_JF_FADO"));
    for (QPlainTextEdit *m : {Memo_JF, Memo_JF_FADO})
        m->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The stored text uses CRLF line ends; the memo works with LF, and Save converts back.
    Memo_JF->setPlainText(storedText(db, QStringLiteral("Select VYPOCET from JF_CONF")).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    Memo_JF_FADO->setPlainText(storedText(db, QStringLiteral("Select VYPOCET_FADO from JF_CONF")).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    // Modes 1 to 3 are offered for both invoice kinds; mode 4 is added only for received invoices.
    const QList<std::pair<int, QString>> common = {
        {1, QStringLiteral("Nezaokrouhluje se")},
        {2, QStringLiteral(" DPH na desetníky nahoru a celková částka se zaokrouhluje na padesátníky")},
        {3, QStringLiteral("DPH se nezaokrouhluje a celková částka se zaokrouhluje na padesátníky")}};
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Zde je možné nastavit způsob výpočtu faktur."), this));
    layout->addWidget(new QLabel(QStringLiteral(" Tímto výpočtem se budou přepočítávat všechny nové faktury nebo faktury u nichž bylo změněno některé z počítaných polí. "), this));
    layout->addWidget(group(this, QStringLiteral("Vydané faktury"), Memo_JF, QStringLiteral("JF"), common), 1);
    layout->addWidget(group(this, QStringLiteral("Přijaté faktury"), Memo_JF_FADO, QStringLiteral("JF_FADO"),
                            common + QList<std::pair<int, QString>>{{4, QStringLiteral("DPH musí zadat uživatel")}}),
                      1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    // A failed save keeps the dialog open with the user's edits intact.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (Save())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(720, 640);
}

bool TFormNastaveniVypoctu::Save() {
    // For example, "a\nb" becomes "a\r\nb", matching the line ends that were read.
    auto text = [](const QPlainTextEdit *m) { return m->toPlainText().split(QLatin1Char('\n')).join(QStringLiteral("\r\n")); };
    // ExecSQL returns the error text, which is empty on success; both formulas go into one
    // statement.
    const QString error = m_db.ExecSQL(FormulaSettingsStatement(text(Memo_JF), text(Memo_JF_FADO)));
    if (!error.isEmpty()) {
        QMessageBox::critical(this, windowTitle(), error);
        return false;
    }
    return true;
}

// The dialog lives on the stack and its result is ignored, because saving already happens inside
// it on OK.
void ShowFormulaSettings(TSQLDATA &db, QWidget *parent) {
    TFormNastaveniVypoctu w(db, parent);
    w.exec();
}
