// The application's settings as an INI file under the user's configuration folder, one folder named
// after the settings key and one file named after the application.
#pragma once

#include "platform/core/profile.h"

#include <QSettings>

class CQtProfileStore : public platform::ProfileStore {
public:
    CQtProfileStore(const char* key, const char* application);
    CString GetString(const char* section, const char* entry, const char* defaultValue) override;
    bool WriteString(const char* section, const char* entry, const char* value) override;
    QString FileName() const { return m_settings.fileName(); }

private:
    QSettings m_settings;
};
