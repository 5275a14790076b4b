#pragma once

#include <QString>
#include <chrono>
#include <cstddef>

namespace trevalto {

// The module's own settings, read from an INI file:
//
//   the file named by the environment variable TREVALTO_SETTINGS, else
//   /etc/trevalto/suprimentos.ini
//
// Every key is optional; a missing file, a missing key or a value that cannot be read gives the
// default below (an unreadable value is also reported as a warning, without its value).
//
//   [database]
//   role=QUELT_USER          role enabled when the module opens the connection itself
//                            (an empty value is kept: no role)
//   role_password=           password of that role; no default. Keep the file readable only by
//                            the users that run the host when it holds a password.
//   lock_timeout=10          seconds a save waits for a record another user's save holds
//                            locked (whole number > 0); then it writes nothing and says the
//                            record is being changed by another user
//
//   [http]
//   connect_timeout=10       seconds allowed to connect to an integration API (whole number > 0)
//   timeout=60               seconds allowed for a whole exchange with it (whole number > 0)
//   max_reply_size=1048576   largest reply read from it, in bytes (whole number > 0); a
//                            longer one fails the exchange
//
//   [printer]
//   device=/dev/usb/lp0      device a note is written to when it is not sent to the spooler
//   device_timeout=5         seconds allowed to open that device and write a note to it (whole
//                            number > 0): a printer that is off or offline fails the print
//
//   [calibration], [printers], [form_scans]: the offsets of the printers per form, their models
//                            and the scans of the blank forms (platform/report/Calibration.h)
struct Settings {
    static constexpr const char* kPathVariable = "TREVALTO_SETTINGS";
    static constexpr const char* kDefaultPath = "/etc/trevalto/suprimentos.ini";

    QString roleName = QStringLiteral("QUELT_USER");
    QString rolePassword;
    std::chrono::seconds lockTimeout{10};
    std::chrono::seconds httpConnectTimeout{10};
    std::chrono::seconds httpTimeout{60};
    std::size_t httpMaxReplyBytes = std::size_t(1) << 20;
    QString printerDevice = QStringLiteral("/dev/usb/lp0");
    std::chrono::seconds printerDeviceTimeout{5};

    // The file the values came from.
    QString path;

    // The settings file of this process: $TREVALTO_SETTINGS when set and not empty, else the
    // default path.
    static QString filePath();

    // Reads filePath().
    static Settings load();
    // Reads `path`.
    static Settings load(const QString& path);
};

}  // namespace trevalto
