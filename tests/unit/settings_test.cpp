/*
 * Checks how Settings is filled in. The struct's own defaults hold when the file is missing or has
 * none of the keys. Each key is read from its INI section. Zero, negative, word, fractional or
 * empty numbers keep their defaults. The file's path comes from the variable named by
 * Settings::kPathVariable, with a fixed path when that variable is unset or empty. Each test
 * writes its file in a temporary directory, and PathVariable changes the environment only while it
 * lives.
 */
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

using trevalto::Settings;
using namespace std::chrono_literals;

namespace {

// Sets or clears TREVALTO_SETTINGS for one test and puts the previous value back.
class PathVariable {
public:
    explicit PathVariable(const char* value) {
        // The old value is saved before anything is set, so the destructor can restore it.
        if (const char* old = std::getenv(Settings::kPathVariable)) previous_ = old;
        // A null value unsets the variable instead of setting it to an empty string, so the
        // constructor can produce both states the path test needs.
        if (value != nullptr)
            setenv(Settings::kPathVariable, value, 1);
        else
            unsetenv(Settings::kPathVariable);
    }
    ~PathVariable() {
        // An unset variable is restored as unset, not as empty, because the path test treats these
        // two states as separate cases.
        if (previous_.has_value())
            setenv(Settings::kPathVariable, previous_->c_str(), 1);
        else
            unsetenv(Settings::kPathVariable);
    }

private:
    // Empty when the variable was unset before construction. This is what tells the destructor to
    // unset rather than set.
    std::optional<std::string> previous_;
};

class SettingsFile : public ::testing::Test {
protected:
    QString write(const QByteArray& content) {
        // Every call rewrites the same file in the fixture's directory; Truncate drops the
        // previous test's longer content. The directory and file go away with the fixture.
        const QString path = dir_.filePath("suprimentos.ini");
        QFile file(path);
        // A failed open is reported, but the test goes on, and load then reads a file that isn't
        // there.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        return path;
    }
    // Names a file in the temporary directory that nothing ever writes.
    QString missing() const { return dir_.filePath("nao-existe.ini"); }

private:
    QTemporaryDir dir_;
};

void expectDefaults(const Settings& s) {
    EXPECT_EQ(s.roleName, "QUELT_USER");
    // No password is built in: unless the file gives role_password, it stays empty.
    EXPECT_TRUE(s.rolePassword.isEmpty());
    EXPECT_EQ(s.lockTimeout, 10s);
    EXPECT_EQ(s.httpConnectTimeout, 10s);
    EXPECT_EQ(s.httpTimeout, 60s);
    EXPECT_EQ(s.printerDevice, "/dev/usb/lp0");
    EXPECT_EQ(s.printerDeviceTimeout, 5s);
    EXPECT_EQ(s.httpMaxReplyBytes, 1048576u);
}

TEST_F(SettingsFile, DefaultsAndNoBuiltInPassword) {
    SCOPED_TRACE("struct defaults");
    expectDefaults(Settings{});
    {
        SCOPED_TRACE("missing file");
        expectDefaults(Settings::load(missing()));
    }
    {
        SCOPED_TRACE("file without any of the keys");
        // A section and key that Settings does not read must change nothing.
        expectDefaults(Settings::load(write("[other]\nkey=1\n")));
    }
}

TEST_F(SettingsFile, ReadsEveryKey) {
    const Settings s =
        Settings::load(write("[database]\n"
                             "role=SUPRIMENTOS\n"
                             "role_password=\"s3cr;et=x\"\n"
                             "lock_timeout=4\n"
                             "[http]\n"
                             "connect_timeout=3\n"
                             "timeout= 120\n"
                             "max_reply_size=65536\n"
                             "[printer]\n"
                             "device=/dev/usb/lp1\n"
                             "device_timeout=2\n"));
    EXPECT_EQ(s.roleName, "SUPRIMENTOS");
    EXPECT_EQ(s.rolePassword, "s3cr;et=x");
    EXPECT_EQ(s.lockTimeout, 4s);
    EXPECT_EQ(s.httpConnectTimeout, 3s);
    EXPECT_EQ(s.httpTimeout, 120s);
    EXPECT_EQ(s.httpMaxReplyBytes, 65536u);
    EXPECT_EQ(s.printerDevice, "/dev/usb/lp1");
    EXPECT_EQ(s.printerDeviceTimeout, 2s);
}

TEST_F(SettingsFile, UnreadableTimeOutsKeepTheirDefaults) {
    const char* values[] = {"0", "-5", "dez", "1.5", ""};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        // The same bad value goes into every numeric key at once, max_reply_size included. For
        // example, with "1.5" each key keeps its default, such as lock_timeout at 10 seconds.
        const Settings s = Settings::load(write(QByteArray("[database]\nlock_timeout=") + value +
                                                "\n[http]\nconnect_timeout=" + value +
                                                "\ntimeout=" + value + "\nmax_reply_size=" +
                                                value + "\n[printer]\ndevice_timeout=" + value +
                                                "\n"));
        EXPECT_EQ(s.httpConnectTimeout, 10s);
        EXPECT_EQ(s.httpTimeout, 60s);
        EXPECT_EQ(s.httpMaxReplyBytes, 1048576u);
        EXPECT_EQ(s.printerDeviceTimeout, 5s);
        EXPECT_EQ(s.lockTimeout, 10s);
    }
}

TEST_F(SettingsFile, PathComesFromTheEnvironment) {
    const QString path = write("[printer]\ndevice=/dev/lp9\n");
    {
        PathVariable variable(path.toUtf8().constData());
        EXPECT_EQ(Settings::filePath(), path);
        const Settings s = Settings::load();
        EXPECT_EQ(s.path, path);
        EXPECT_EQ(s.printerDevice, "/dev/lp9");
    }
    // Both the unset variable (null) and an empty one fall back to the fixed path under /etc.
    for (const char* unset : {static_cast<const char*>(nullptr), ""}) {
        PathVariable variable(unset);
        EXPECT_EQ(Settings::filePath(), "/etc/trevalto/suprimentos.ini");
    }
}

}  // namespace
