/*
 * Chooses the writer from the file name: formatOf gives Xlsx only for a name ending in ".xlsx" in
 * any letter case, and createWriter passes the sheet name only to the XLSX writer.
 */
#include "platform/table/TableFile.h"

#include "platform/table/TableFileParts.h"

namespace trevalto::table {

Format formatOf(const QString& fileName) {
    return fileName.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive) ? Format::Xlsx
                                                                           : Format::Csv;
}

std::unique_ptr<Writer> createWriter(const QString& path, Format format, const QString& sheet) {
    return format == Format::Xlsx ? createXlsxWriter(path, sheet) : createCsvWriter(path);
}

}  // namespace trevalto::table
