#pragma once

#include <QString>
#include <QStringList>

namespace trevalto::db {

/// Connection parameters kept as "NAME=VALUE" lines, in their order. Lookups ignore letter
/// case and the first line with a key wins; duplicate lines are kept as they came.
class Params {
public:
    Params() = default;
    explicit Params(const QStringList& lines) : lines_(lines) {}

    /// Replaces the whole list from a text of lines (CR LF or LF).
    void setText(const QString& text);
    QString text() const;  // lines joined by CR LF

    const QStringList& lines() const { return lines_; }
    bool isEmpty() const { return lines_.isEmpty(); }
    int size() const { return lines_.size(); }
    void clear() { lines_.clear(); }
    void append(const QString& name, const QString& value);

    bool contains(const QString& name) const { return indexOf(name) >= 0; }
    /// Value of the first line with that key; empty when absent.
    QString value(const QString& name) const;
    /// Sets the first line with that key, or appends one.
    void setValue(const QString& name, const QString& value);
    int indexOf(const QString& name) const;
    static QString nameOf(const QString& line);

private:
    QStringList lines_;
};

}  // namespace trevalto::db
