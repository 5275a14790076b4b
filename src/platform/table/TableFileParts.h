#pragma once

// What the table writers share among themselves (not for their users).

#include <QCoreApplication>
#include <QDir>

#include "platform/table/TableFile.h"

namespace trevalto::table {

inline Error cannotWrite(const QString& path, const QString& why) {
    return Error(QCoreApplication::translate("trevalto::table::Writer",
                                             "Não foi possível gravar o arquivo %1: %2")
                     .arg(QDir::toNativeSeparators(path), why));
}

std::unique_ptr<Writer> createCsvWriter(const QString& path);
std::unique_ptr<Writer> createXlsxWriter(const QString& path, const QString& sheet);

}  // namespace trevalto::table
