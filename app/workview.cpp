/*
 * Shows a framed placeholder view: a notice with a large bold title and a wrapped detail line,
 * which setContent can swap for a real widget. The view name is also the object name. refresh only
 * counts its calls.
 */
#include "workview.h"

#include <QLabel>
#include <QVBoxLayout>

TFrameWorkView::TFrameWorkView(const QString &viewName, const QString &title, QWidget *parent)
    : QFrame(parent), m_viewName(viewName) {
    setObjectName(viewName);
    setFrameShape(QFrame::StyledPanel);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_notice = new QWidget(this);
    outer->addWidget(m_notice);
    auto *layout = new QVBoxLayout(m_notice);
    m_title = new QLabel(title, this);
    QFont f = m_title->font();
    // The title is six points larger than the label's default font.
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    m_title->setFont(f);
    m_title->setAlignment(Qt::AlignCenter);
    m_detail = new QLabel(this);
    m_detail->setAlignment(Qt::AlignCenter);
    m_detail->setWordWrap(true);
    // The stretches above and below centre the title and detail vertically in the notice.
    layout->addStretch();
    layout->addWidget(m_title);
    layout->addWidget(m_detail);
    layout->addStretch();
    setDetail(QStringLiteral("Tento pohled zatím není k dispozici."));
}

void TFrameWorkView::setTitle(const QString &title) { m_title->setText(title); }
QString TFrameWorkView::title() const { return m_title->text(); }
void TFrameWorkView::setDetail(const QString &detail) { m_detail->setText(detail); }
QString TFrameWorkView::detail() const { return m_detail->text(); }
void TFrameWorkView::refresh() { ++m_refreshes; }

void TFrameWorkView::setContent(QWidget *content) {
    // The old content is hidden, not deleted or removed, so it stays in the layout and can be
    // shown again later.
    if (m_content && m_content != content)
        m_content->hide();
    m_content = content;
    if (content) {
        // A widget already in the layout is only shown, so passing the same widget again never
        // adds it twice.
        if (layout()->indexOf(content) < 0) {
            content->setParent(this);
            layout()->addWidget(content);
        }
        content->show();
    }
    // The notice is visible exactly when there is no content, so null brings it back.
    m_notice->setVisible(!content);
}

