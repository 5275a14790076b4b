/*
 * Holds connection parameters as raw "NAME=VALUE" strings. Every lookup goes through indexOf,
 * whose first case-insensitive match decides which line value and setValue read or replace.
 */
#include "platform/db/Params.h"

namespace trevalto::db {

void Params::setText(const QString& text) {
    lines_.clear();
    if (text.isEmpty()) return;
    QString t = text;
    // Normalizing CR LF first lets one split on LF handle both line-break styles.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines_ = t.split(QLatin1Char('\n'));
    // Drops only the empty entry a trailing break leaves, so "A=1\r\n" gives one line; text() adds
    // that break back.
    if (!lines_.isEmpty() && lines_.last().isEmpty()) lines_.removeLast();
}

QString Params::text() const {
    QString out;
    for (const QString& l : lines_) out += l + QStringLiteral("\r\n");
    return out;
}

void Params::append(const QString& name, const QString& value) {
    lines_.append(name + QLatin1Char('=') + value);
}

QString Params::nameOf(const QString& line) {
    const int eq = line.indexOf(QLatin1Char('='));
    // A line without '=' is wholly its name, so "FLAG" matches key FLAG while value() returns
    // empty for it.
    return eq < 0 ? line : line.left(eq);
}

int Params::indexOf(const QString& name) const {
    for (int i = 0; i < lines_.size(); ++i)
        if (nameOf(lines_[i]).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString Params::value(const QString& name) const {
    const int i = indexOf(name);
    if (i < 0) return {};
    const QString& l = lines_[i];
    const int eq = l.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : l.mid(eq + 1);
}

void Params::setValue(const QString& name, const QString& value) {
    // A replaced line is rebuilt with the caller's spelling, so setting "host" over "HOST=x"
    // leaves "host=...".
    const int i = indexOf(name);
    if (i < 0)
        append(name, value);
    else
        lines_[i] = name + QLatin1Char('=') + value;
}

}  // namespace trevalto::db
