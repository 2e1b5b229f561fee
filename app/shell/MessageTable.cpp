#include "MessageTable.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>

namespace qlr {

bool installMessageTable() {
    auto* app = QCoreApplication::instance();
    if (!app)
        return false;
    // One translator per application object; it is the application's child, so a new
    // application object gets a new one.
    static QPointer<QTranslator> installed;
    if (installed)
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
    return true;
}

QString messageText(const QString& key) {
    if (key.isEmpty())
        return {};
    const QByteArray id = key.toUtf8();
    return qtTrId(id.constData());
}

} // namespace qlr
