#pragma once
#include "calendar/eventcategorylist.h"

#include <QListWidget>

// The category list of the event and task editors: every calendar category on its own colour
// with white text, a check mark for the chosen ones and ">" before the main one. The rules of
// clicks and double-clicks are those of EventCategoryList; the list only shows them.
class TCategoryListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TCategoryListBox(QWidget *parent = nullptr);

    // Shows the list as it is now (after a load).
    void ShowList(const EventCategoryList &list);
    const EventCategoryList &List() const { return m_list; }
    void SetReadOnly(bool readOnly);

    // What a click on the check mark and a double-click do, also for tests.
    void ToggleEntry(int row);
    void MakeMain(int row);

Q_SIGNALS:
    // The user changed the choice (the editor counts it as a change).
    void changed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void redraw();
    EventCategoryList m_list;
    bool m_readOnly = false;
};
