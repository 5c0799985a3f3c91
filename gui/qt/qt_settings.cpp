#include "gui/qt/qt_settings.h"

namespace {

QString Key(const char* section, const char* entry) {
    return QString::fromLocal8Bit(section) + '/' + QString::fromLocal8Bit(entry);
}

} // namespace

CQtProfileStore::CQtProfileStore(const char* key, const char* application)
    : m_settings(QSettings::IniFormat, QSettings::UserScope, QString::fromLocal8Bit(key),
                 QString::fromLocal8Bit(application)) {}

CString CQtProfileStore::GetString(const char* section, const char* entry, const char* defaultValue) {
    const QVariant value = m_settings.value(Key(section, entry));
    return value.isValid() ? CString(value.toString().toLocal8Bit().toStdString()) : CString(defaultValue);
}

bool CQtProfileStore::WriteString(const char* section, const char* entry, const char* value) {
    if (!value || !*value)
        m_settings.remove(Key(section, entry));
    else
        m_settings.setValue(Key(section, entry), QString::fromLocal8Bit(value));
    m_settings.sync();
    return m_settings.status() == QSettings::NoError;
}
