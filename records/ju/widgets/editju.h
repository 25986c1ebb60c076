#pragma once
#include "app/core/editorpool.h"
#include "localisation/widgets/formlokalizace.h"
#include "records/ju/jueditor.h"

#include <QWidget>

#include <memory>

class QLineEdit;
class QToolButton;
class TMKEDITDC;
class TSQLDATA;

// The small JU editor: day, time and text of one JU of the current user.
class TEditJU : public TFormLokalizace<QWidget> {
    Q_OBJECT
public:
    explicit TEditJU(TSQLDATA &db, QWidget *parent = nullptr);

    // A new JU (key 0) or the JU with the key; false when that JU no longer exists.
    bool Open(int key, int slot);
    bool InUse() const { return m_core.InUse(); }
    JuEditorCore &core() { return m_core; }

    // "Uložit": text 1024 for invalid inputs, the statement and the server's text for a refused
    // save; in both cases the window stays open with what the user typed. Closes after a save.
    bool SB_SAVEClick();

    TMKEDITDC *MKEDITDC_DATUM, *MKEDITDC_CAS;
    QLineEdit *Edit_NAZEV;
    QToolButton *SB_SAVE;

Q_SIGNALS:
    void juChanged();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    JuEditorCore m_core;
    bool m_loading = false;
};

// A TEditJU as the main window's pool of 100 holds it.
class PooledJuEditor : public PooledEditor {
public:
    explicit PooledJuEditor(TSQLDATA &db);
    ~PooledJuEditor() override;
    // Text 1050 when the JU no longer exists.
    void open(const EditorRequest &request) override;
    bool inUse() const override;
    void release() override;
    TEditJU *window() const { return m_window.get(); }

private:
    std::unique_ptr<TEditJU> m_window;
};
