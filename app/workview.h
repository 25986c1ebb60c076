#pragma once
#include <QFrame>

class QLabel;

// A view of the work area whose own window comes with a later part of the program: it carries
// the view's caption and says so. Counts its refreshes, which is what the main window asks of it.
class TFrameWorkView : public QFrame {
    Q_OBJECT
public:
    TFrameWorkView(const QString &viewName, const QString &title, QWidget *parent = nullptr);
    void setTitle(const QString &title);
    QString title() const;
    void setDetail(const QString &detail);
    QString detail() const;
    virtual void refresh();
    int refreshCount() const { return m_refreshes; }
    QString viewName() const { return m_viewName; }
    // Shows content in place of the caption and the notice (null: the notice again).
    void setContent(QWidget *content);

private:
    QString m_viewName;
    QWidget *m_notice;
    QWidget *m_content = nullptr;
    QLabel *m_title;
    QLabel *m_detail;
    int m_refreshes = 0;
};
