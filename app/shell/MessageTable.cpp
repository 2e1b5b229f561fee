#include "MessageTable.h"

#include <QCoreApplication>
#include <QTranslator>

namespace qlr {

bool installMessageTable() {
    auto* app = QCoreApplication::instance();
    if (!app)
        return false;
    // One translator per application object, kept for the application's life.
    static QTranslator* installed = nullptr;
    static QCoreApplication* owner = nullptr;
    if (installed && owner == app)
        return true;
    auto* translator = new QTranslator(app);
    if (!translator->load(QStringLiteral(":/i18n/quillora_en.qm"))) {
        delete translator;
        return false;
    }
    if (!QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    installed = translator;
    owner = app;
    return true;
}

QString messageText(const QString& key) {
    if (key.isEmpty())
        return {};
    const QByteArray id = key.toUtf8();
    return qtTrId(id.constData());
}

} // namespace qlr
