/*
 * Reads the module's INI settings into a Settings value, keeping the default for every key that is
 * missing or rejected. load() takes its path from the environment and passes it to load(path),
 * which reads each key through a helper for its kind. Text values are taken as they are. Seconds
 * and bytes must parse as whole numbers above zero; otherwise the default stays and a warning
 * names the file, the key and the default in use.
 */
#include "platform/Settings.h"

#include <QSettings>
#include <QtGlobal>

namespace trevalto {

namespace {

void readText(const QSettings& ini, const char* key, QString& value) {
    const QVariant v = ini.value(QLatin1String(key));
    // A key present with an empty value replaces the default, so "role=" leaves roleName empty.
    if (v.isValid()) value = v.toString();
}

void readSeconds(const QSettings& ini, const char* key, std::chrono::seconds& value) {
    const QVariant v = ini.value(QLatin1String(key));
    if (!v.isValid()) return;
    bool ok = false;
    const int seconds = v.toString().trimmed().toInt(&ok);
    // " 30 " gives 30 seconds. "0", "-5", "1.5" or "abc" each keep the default and log a warning.
    if (ok && seconds > 0) {
        value = std::chrono::seconds(seconds);
        return;
    }
    qWarning("%s: %s is not a whole number of seconds greater than zero; using %lld",
             qUtf8Printable(ini.fileName()), key, static_cast<long long>(value.count()));
}

void readBytes(const QSettings& ini, const char* key, std::size_t& value) {
    const QVariant v = ini.value(QLatin1String(key));
    if (!v.isValid()) return;
    bool ok = false;
    const qulonglong bytes = v.toString().trimmed().toULongLong(&ok);
    // Zero is rejected like text that does not parse. A value too large for qulonglong fails the
    // parse and keeps the default.
    if (ok && bytes > 0) {
        value = std::size_t(bytes);
        return;
    }
    qWarning("%s: %s is not a whole number of bytes greater than zero; using %llu",
             qUtf8Printable(ini.fileName()), key, static_cast<unsigned long long>(value));
}

}  // namespace

QString Settings::filePath() {
    // An environment variable that is set but empty counts as unset.
    const QString fromEnvironment = qEnvironmentVariable(kPathVariable);
    return fromEnvironment.isEmpty() ? QString::fromLatin1(kDefaultPath) : fromEnvironment;
}

Settings Settings::load() { return load(filePath()); }

Settings Settings::load(const QString& path) {
    Settings s;
    s.path = path;
    const QSettings ini(path, QSettings::IniFormat);
    // If the file cannot be read, every value keeps its default, but path still records the file
    // that was tried.
    if (ini.status() != QSettings::NoError) {
        qWarning("%s: cannot be read; using the default settings", qUtf8Printable(path));
        return s;
    }
    readText(ini, "database/role", s.roleName);
    readText(ini, "database/role_password", s.rolePassword);
    readSeconds(ini, "database/lock_timeout", s.lockTimeout);
    readSeconds(ini, "http/connect_timeout", s.httpConnectTimeout);
    readSeconds(ini, "http/timeout", s.httpTimeout);
    readBytes(ini, "http/max_reply_size", s.httpMaxReplyBytes);
    readText(ini, "printer/device", s.printerDevice);
    readSeconds(ini, "printer/device_timeout", s.printerDeviceTimeout);
    return s;
}

}  // namespace trevalto
