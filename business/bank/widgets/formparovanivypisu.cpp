/*
 * Builds the pairing window and the desktop answers to GpcPairingUi's questions.
 * DesktopGpcPairingUi creates one window and reuses it for every record: confirm fills it through
 * ShowOffer, runs it modally, and reads ChosenMethod only when Párovat accepted it. Storno or
 * closing the window gives nothing. askFile asks the file question in a Yes/No/Cancel box, and
 * error goes through the prompt. The window keeps no database handle; db is only passed on to the
 * localising factory.
 */
#include "formparovanivypisu.h"

#include "data/prompt.h"
#include "framework/widgets/mkcombobox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

namespace {
// Makes a bold label in the given colour whose text can be selected with the mouse, so a shown
// account or symbol can be copied.
QLabel *valueLabel(QWidget *parent, const char *name, const char *colour) {
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(QLatin1String(colour)));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}
}  // namespace

TformParovaniVypisu::TformParovaniVypisu(TSQLDATA &, QWidget *parent) : TFormLokalizace<QDialog>(parent) {
    setObjectName(QStringLiteral("formParovaniVypisu"));
    setWindowTitle(QStringLiteral("ZORVA - párování výpisů"));
    auto *grid = new QGridLayout(this);
    Label_Datum = valueLabel(this, "Label_Datum", "red");
    Label_Castka = valueLabel(this, "Label_Castka", "red");
    Label_Ucet = valueLabel(this, "Label_Ucet", "red");
    Label_VariabilniSymbol = valueLabel(this, "Label_VariabilniSymbol", "red");
    Label_DoplnujiciUdaj = valueLabel(this, "Label_DoplnujiciUdaj", "red");
    Label_KonstantniSymbol = valueLabel(this, "Label_KonstantniSymbol", "red");
    Label_Specificky = valueLabel(this, "Label_Specificky", "red");
    const QList<QPair<const char16_t *, QLabel *>> rows = {
        {u"Datum:", Label_Datum},           {u"Částka:", Label_Castka},
        {u"Účet:", Label_Ucet},             {u"Variabilní:", Label_VariabilniSymbol},
        {u"Doplňující údaj:", Label_DoplnujiciUdaj}, {u"Konstantní:", Label_KonstantniSymbol},
        {u"Specifický:", Label_Specificky}};
    // Each caption goes in column 0 and its value in column 1; afterwards r is the next free row,
    // and the info text, the combo and the buttons follow from there.
    int r = 0;
    for (const auto &[caption, value] : rows) {
        auto *l = new QLabel(QString::fromUtf16(caption), this);
        grid->addWidget(l, r, 0);
        grid->addWidget(value, r++, 1);
    }
    Label_INFO = valueLabel(this, "Label_INFO", "navy");
    Label_INFO->setWordWrap(true);
    // A minimum of four text lines keeps room for a message of several lines.
    Label_INFO->setMinimumHeight(4 * fontMetrics().height());
    grid->addWidget(Label_INFO, r++, 0, 1, 2);
    MKCB_FORMA_UHRADY = new TMKComboBox(this);
    MKCB_FORMA_UHRADY->setObjectName(QStringLiteral("MKCB_FORMA_UHRADY"));
    // The window writes C_ZPUSOB_PLATBY_ID, so it offers that list.
    MKCB_FORMA_UHRADY->NaplnSQL(QStringLiteral("select C_ZPUSOB_PLATBY_ID as ID,POPIS as TEXT from C_ZPUSOB_PLATBY order by popis;"));
    // Nothing is chosen and the combo stays disabled until an offer that can be paired enables it.
    MKCB_FORMA_UHRADY->setCurrentIndex(-1);
    MKCB_FORMA_UHRADY->setEnabled(false);
    grid->addWidget(MKCB_FORMA_UHRADY, r++, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    BitBtn_Zparovat = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("Párovat"), this);
    BitBtn_Zparovat->setObjectName(QStringLiteral("BitBtn_Zparovat"));
    BitBtn_Zparovat->setEnabled(false);
    BitBtn_Storno = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Storno"), this);
    BitBtn_Storno->setObjectName(QStringLiteral("BitBtn_Storno"));
    buttons->addStretch();
    buttons->addWidget(BitBtn_Zparovat);
    buttons->addWidget(BitBtn_Storno);
    grid->addLayout(buttons, r, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    // Párovat accepts and Storno rejects; confirm turns any rejection into "no answer".
    connect(BitBtn_Zparovat, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn_Storno, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(460);
}

void TformParovaniVypisu::ShowOffer(const GpcPairingOffer &offer, int preselectedMethod) {
    Label_Datum->setText(offer.datum);
    Label_Castka->setText(offer.castka);
    Label_Ucet->setText(offer.ucet);
    Label_VariabilniSymbol->setText(offer.variabilni);
    Label_DoplnujiciUdaj->setText(offer.doplnujici);
    Label_KonstantniSymbol->setText(offer.konstantni);
    Label_Specificky->setText(offer.specificky);
    QString info = offer.info;
    // CRLF becomes LF so the label breaks once per line.
    info.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Label_INFO->setText(info);
    // Clearing first stops the previous record's method from carrying over when this offer
    // preselects none (0 or below).
    MKCB_FORMA_UHRADY->setCurrentIndex(-1);
    if (preselectedMethod > 0)
        MKCB_FORMA_UHRADY->ZvolIDInteger(preselectedMethod);
    MKCB_FORMA_UHRADY->setEnabled(offer.canPair);
    BitBtn_Zparovat->setEnabled(offer.canPair);
    (offer.canPair ? BitBtn_Zparovat : BitBtn_Storno)->setDefault(true);
}

// Any value below 0 is reported as 0, meaning no method, which PairOffer writes as NULL.
int TformParovaniVypisu::ChosenMethod() const { return qMax(0, MKCB_FORMA_UHRADY->VratZvoleneID()); }

DesktopGpcPairingUi::DesktopGpcPairingUi(TSQLDATA &db, QWidget *parent)
    : m_parent(parent), m_window(CreateLocalised<TformParovaniVypisu>(db, parent)) {}

// The window created in the constructor belongs to this object and ends with it.
DesktopGpcPairingUi::~DesktopGpcPairingUi() { delete m_window; }

GpcPairingUi::FileAnswer DesktopGpcPairingUi::askFile(const QString &question) {
    const auto b = QMessageBox::question(m_parent, QStringLiteral("ZORVA"), question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                         QMessageBox::Yes);
    // Yes is the default button; any result other than Yes or No counts as Cancel.
    return b == QMessageBox::Yes ? FileAnswer::Yes : b == QMessageBox::No ? FileAnswer::No : FileAnswer::Cancel;
}

std::optional<int> DesktopGpcPairingUi::confirm(const GpcPairingOffer &offer, int preselectedMethod) {
    m_window->ShowOffer(offer, preselectedMethod);
    // Any result other than Accepted, including closing the window, means the record is not
    // paired.
    if (m_window->exec() != QDialog::Accepted)
        return std::nullopt;
    return m_window->ChosenMethod();
}

void DesktopGpcPairingUi::error(const QString &text) { prompt().message(text, Prompt::Kind::Error); }
