/*
 * Turns a query's signals into the two signals the data-aware controls follow: recordChanged (show
 * the record anew, forgetting unwritten changes) and valuesChanged (show new values unless the
 * control holds its own change). Each FieldLink registers in its source's links_ and shows values
 * through its load callback. A user change runs beginChange(), then updateRecord(), which calls
 * the store callback. A process-wide list of sources lets a save flush every source over one
 * query. The functions at the end convert between field values and the text edits show and accept.
 */
#include "platform/ui/DataSource.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/db/Error.h"
#include "platform/text/FormatFloat.h"

namespace trevalto::ui {

namespace {

// Every DataSource constructor appends itself here and the destructor removes it, so
// updateRecord(db::Query&) can find all sources over a query.
std::vector<DataSource*>& allSources() {
    static std::vector<DataSource*> sources;
    return sources;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// DataSource

DataSource::DataSource(QObject* parent) : QObject(parent) { allSources().push_back(this); }

DataSource::DataSource(db::Query* dataSet, QObject* parent) : DataSource(parent) {
    setDataSet(dataSet);
}

DataSource::~DataSource() {
    auto& all = allSources();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    detach();
    // The links outlive us only when their controls do; they then show nothing.
    const auto links = links_;
    for (FieldLink* l : links) l->setDataSource(nullptr);
}

void DataSource::setDataSet(db::Query* dataSet) {
    // Setting the same query again emits nothing; any other query, null included, is re-wired and
    // announced with recordChanged so every control reloads.
    if (dataSet_ == dataSet) return;
    detach();
    dataSet_ = dataSet;
    attach();
    emit recordChanged();
}

void DataSource::attach() {
    if (!dataSet_) return;
    db::Query* q = dataSet_;
    // An open or a close announces the new rows and then the state they were announced in:
    // the controls have shown that record already and are not loaded again for it.
    connections_.push_back(connect(q, &db::Query::rowsReset, this, [this] {
        // Remembers the state the new rows were announced in. When an open emits rowsReset while
        // browsing and then stateChanged still browsing, the stateChanged below finds the same
        // state and emits nothing more.
        resetIn_ = dataSet_ ? std::optional(dataSet_->state()) : std::nullopt;
        emit recordChanged();
    }));
    connections_.push_back(connect(q, &db::Query::currentChanged, this, [this] {
        resetIn_.reset();
        emit recordChanged();
    }));
    connections_.push_back(connect(q, &db::Query::stateChanged, this, [this] {
        // Consumes the remembered state, so it suppresses at most one stateChanged. Entering edit
        // or insert only refreshes values; any other state not matching the announcement reloads
        // the record.
        const std::optional<db::DataSetState> announced = std::exchange(resetIn_, std::nullopt);
        if (dataSet_ && dataSet_->modifying())
            emit valuesChanged();
        else if (!dataSet_ || announced != dataSet_->state())
            emit recordChanged();
    }));
    connections_.push_back(connect(q, &db::Query::rowChanged, this, [this](int row) {
        resetIn_.reset();
        // Only a change to the current row reaches the controls; other rows are not shown.
        if (dataSet_ && row == dataSet_->currentRow()) emit valuesChanged();
    }));
    connections_.push_back(connect(q, &db::Query::fieldChanged, this, [this] {
        resetIn_.reset();
        emit valuesChanged();
    }));
    // dataSet_ is a QPointer and reads null by now, so the recordChanged leads every link to load
    // with no field.
    connections_.push_back(connect(q, &QObject::destroyed, this, [this] {
        connections_.clear();
        emit recordChanged();
    }));
}

void DataSource::detach() {
    for (auto& c : connections_) disconnect(c);
    connections_.clear();
    resetIn_.reset();
}

db::Field* DataSource::field(const QString& name) const {
    if (!dataSet_ || !dataSet_->active() || name.isEmpty()) return nullptr;
    return dataSet_->findField(name);
}

// Returns true at once when already editing, false when auto edit is off. After dataSet_->edit()
// it reports the resulting state rather than assuming edit succeeded.
bool DataSource::edit() {
    if (!dataSet_ || !dataSet_->active()) return false;
    if (dataSet_->modifying()) return true;
    if (!autoEdit_) return false;
    dataSet_->edit();
    return dataSet_->modifying();
}

void DataSource::updateRecord() {
    // Iterates a copy so links added or removed during a store do not invalidate the loop.
    const auto links = links_;
    for (FieldLink* l : links) l->updateRecord();
}

void DataSource::updateRecord(db::Query& dataSet) {
    const auto sources = allSources();
    for (DataSource* s : sources)
        if (s->dataSet_ == &dataSet) s->updateRecord();
}

// ---------------------------------------------------------------------------------------------
// FieldLink

FieldLink::FieldLink(QWidget* control, Load load, Store store)
    : control_(control), load_(std::move(load)), store_(std::move(store)) {}

FieldLink::~FieldLink() { setDataSource(nullptr); }

void FieldLink::setDataSource(DataSource* source) {
    // Rebinding to the same source only reloads. With a null source it short-circuits only when no
    // stale connections remain; otherwise it falls through to drop them.
    if (source_ == source && (source || connections_.empty())) {
        reload();
        return;
    }
    for (auto& c : connections_) QObject::disconnect(c);
    connections_.clear();
    if (source_) {
        auto& links = source_->links_;
        links.erase(std::remove(links.begin(), links.end(), this), links.end());
    }
    source_ = source;
    if (source) {
        source->links_.push_back(this);
        // The control is the connection context, so these connections also end when the control is
        // destroyed.
        connections_.push_back(QObject::connect(source, &DataSource::recordChanged, control_,
                                                [this] { onRecordChanged(); }));
        connections_.push_back(QObject::connect(source, &DataSource::valuesChanged, control_,
                                                [this] { onValuesChanged(); }));
        // The source is going away: its connections die with it, so they are only forgotten, and
        // reload() shows no field because source_ is now null.
        connections_.push_back(QObject::connect(source, &QObject::destroyed, control_, [this] {
            connections_.clear();
            source_ = nullptr;
            reload();
        }));
    }
    reload();
}

void FieldLink::setFieldName(const QString& name) {
    fieldName_ = name;
    // Clearing fieldOf_ forces field() to look the new name up on its next call.
    fieldOf_ = nullptr;
    reload();
}

// Looked up once per open of the query (its fields are made anew at each open): every record
// the controls show asks for it.
db::Field* FieldLink::field() const {
    db::Query* q = source_ ? source_->dataSet() : nullptr;
    if (!q || !q->active() || fieldName_.isEmpty()) return nullptr;
    // A reopened query gets a new generation, so a pointer found in an earlier open is never
    // returned; the same query and generation reuse the cached pointer.
    if (fieldOf_ != q || fieldGeneration_ != q->generation()) {
        field_ = q->findField(fieldName_);
        fieldOf_ = q;
        fieldGeneration_ = q->generation();
    }
    return field_;
}

bool FieldLink::canModify() const {
    db::Field* f = field();
    if (!f || f->readOnly) return false;
    db::Query& q = f->dataSet();
    if (!q.canModify()) return false;
    // source_ is non-null here: field() returns nullptr without a source.
    return q.modifying() || source_->autoEdit();
}

bool FieldLink::beginChange() {
    if (!canModify()) return false;
    // Set while edit() runs so the recordChanged or valuesChanged it causes does not reload the
    // control and wipe what the user just typed. On an exception the flag is reset and modified_
    // stays as it was.
    changing_ = true;
    bool ok = false;
    try {
        ok = source_->edit();
    } catch (...) {
        changing_ = false;
        throw;
    }
    changing_ = false;
    if (ok) modified_ = true;
    return ok;
}

void FieldLink::updateRecord() {
    if (!modified_) return;
    db::Field* f = field();
    // With no field (query closed, name unknown) the pending change is dropped silently.
    if (!f) {
        modified_ = false;
        return;
    }
    // A query that cannot enter edit state drops the change and shows the field's value again.
    if (!f->dataSet().modifying() && !source_->edit()) {
        modified_ = false;
        reload();
        return;
    }
    // The store writes the field, whose fieldChanged echo would otherwise reload the control
    // mid-store.
    changing_ = true;
    try {
        store_(*f);
    } catch (...) {
        changing_ = false;
        throw;  // the change stays pending: the control keeps what the user typed
    }
    changing_ = false;
    modified_ = false;
}

void FieldLink::reload() {
    modified_ = false;
    if (load_) load_(field());
}

void FieldLink::onRecordChanged() {
    if (changing_) return;
    reload();
}

void FieldLink::onValuesChanged() {
    // A control holding its own unwritten change keeps it across value changes; only recordChanged
    // drops it.
    if (changing_ || modified_) return;
    reload();
}

// ---------------------------------------------------------------------------------------------
// text of values

QString displayTextOf(const db::Field& field, const QVariant& v, const QString& format) {
    // A null value is empty text even when the field has an onGetText handler.
    if (v.isNull()) return {};
    if (const auto& shown = field.definition().onGetText) return shown(field.toText(v));
    // An explicit format overrides the field's displayFormat. Integer fields are formatted through
    // formatFloat as doubles.
    const QString fmt = format.isEmpty() ? field.displayFormat : format;
    const db::FieldType t = field.dataType();
    if (!fmt.isEmpty()) {
        if (t == db::FieldType::Float || t == db::FieldType::Integer)
            return text::formatFloat(fmt, v.toDouble());
        if (t == db::FieldType::Date) return v.toDate().toString(fmt);
        if (t == db::FieldType::DateTime) return v.toDateTime().toString(fmt);
    }
    return field.toText(v);
}

QString editTextOf(const db::Field& field) {
    const QVariant v = field.value();
    if (v.isNull()) return {};
    QString s = field.toText(v);
    if (field.dataType() == db::FieldType::Float)
        s.replace(QLatin1Char('.'), text::formatSettings().decimalSeparator);
    return s;
}

FieldTextError::FieldTextError(const db::Field& field, const QString& text)
    : db::DatabaseError(messageOf(field.definition().code, field.caption(), text),
                        db::ErrorKind::Usage),
      text_(text),
      code_(field.definition().code) {}

QString FieldTextError::message(const QString& caption) const {
    return messageOf(code_, caption, text_);
}

QString FieldTextError::messageOf(bool code, const QString& caption, const QString& text) {
    // Code fields get the message about positive whole numbers, other number fields the general
    // one.
    return code ? QCoreApplication::translate(
                      "trevalto::ui::DataSource",
                      "O campo \"%1\" aceita apenas números inteiros positivos, não \"%2\".")
                      .arg(caption, text)
                : QCoreApplication::translate("trevalto::ui::DataSource",
                                              "O campo \"%1\" aceita apenas números, não \"%2\".")
                      .arg(caption, text);
}

void setFieldText(db::Field& field, const QString& text) {
    // Only truly empty text means null. Whitespace alone fails a date field after trimming, and a
    // text field stores it as typed.
    if (text.isEmpty()) {
        field.clear();
        return;
    }
    switch (field.dataType()) {
        case db::FieldType::Date: {
            const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
            if (!d.isValid())
                throw db::DatabaseError(QStringLiteral("'%1' is not a valid date").arg(text));
            field.setValue(d);
            return;
        }
        case db::FieldType::DateTime: {
            const QString t = text.trimmed();
            QDateTime dt;
            // Formats are tried longest first: text with hours and minutes but no seconds fails
            // the first and is taken by the second; a bare date is taken by the third.
            for (const char* f : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
                dt = QDateTime::fromString(t, QString::fromLatin1(f));
                if (dt.isValid()) break;
            }
            if (!dt.isValid())
                throw db::DatabaseError(
                    QStringLiteral("'%1' is not a valid date and time").arg(text));
            field.setValue(dt);
            return;
        }
        case db::FieldType::Float:
        case db::FieldType::Integer: {
            // Both "1.5" and the Brazilian "1.234,5"; never NaN or an infinity.
            const QString t = text.trimmed();
            bool ok = false;
            const double x = db::numberFromText(t, &ok);
            // For a code field "0" and "2,5" are refused (below one, not whole). What is written
            // is the trimmed text, not the parsed number, so the field does its own conversion.
            if (!ok || (field.definition().code && (x < 1 || x != std::floor(x))))
                throw FieldTextError(field, t);
            field.setValue(t);
            return;
        }
        default:
            field.setValue(text);
    }
}

}  // namespace trevalto::ui
