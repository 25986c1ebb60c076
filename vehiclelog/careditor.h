#pragma once
#include <QString>
#include <functional>

class TSQLDATA;

struct CarData {
    int id = 0;
    QString spz;
    QString popis;
    int readGroup = 0, editGroup = 0, deleteGroup = 0, alarmGroup = 0, adminGroup = 0;
};

struct CarWriteResult {
    bool ok = false;
    int key = 0;
    // The numbered text, or the statement, a line break and the server's text.
    QString error;
};

// Column widths of KJ_AUTO: longer text is refused rather than cut.
constexpr int kCarSpzLength = 20;
constexpr int kCarPopisLength = 100;

QString CarLoadQuery(int key);
QString CarUpdateStatement(const CarData &car, int userId);
QString CarInsertStatement(const CarData &car, int userId);
QString CarUseQuery(int key);
QString CarDeleteStatement(int key);

// The state and rules of the car editor: rights of the loaded car, what saving and deleting
// write. The window copies its inputs in and out of `car`.
class CarEditorCore {
public:
    // Key 0 is a new car with the user's default group in every right. False with text 1050
    // when the car no longer exists.
    bool Load(TSQLDATA &db, int key, QString *error);

    CarData car;

    bool IsNew() const { return car.id == 0; }
    bool ReadOnly() const { return m_readOnly; }
    bool MayDelete() const { return m_mayDelete && !IsNew(); }
    bool RightsBoxEnabled() const { return m_rightsBox; }
    void MarkChanged() { m_changed = true; }
    bool Changed() const { return m_changed; }

    // 1023 without the edit right; text longer than its column is refused. A new car keeps the
    // key it got, so a second save changes the same row.
    CarWriteResult Save(TSQLDATA &db);
    // 1025 without the right, the confirmation asks text 1026, 1033 while a trip uses the car.
    CarWriteResult Delete(TSQLDATA &db, const std::function<bool(const QString &)> &confirm);

private:
    bool m_readOnly = false;
    bool m_mayDelete = false;
    bool m_rightsBox = true;
    bool m_changed = false;
};
