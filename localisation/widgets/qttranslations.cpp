#include "qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

// Keeps at most one installed translator in a static pointer. The previous one is removed and
// deleted first, so index 2 or a failed load leaves Qt's English texts; every index other than 2
// and 3 loads Czech.
bool InstallQtTranslations(int languageIndex) {
    static QTranslator *installed = nullptr;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    const char *file = languageIndex == 2 ? nullptr : languageIndex == 3 ? "qtbase_sk" : "qtbase_cs";
    if (!file)
        return true;
    auto *translator = new QTranslator;
    if (!translator->load(QLatin1String(file), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}
