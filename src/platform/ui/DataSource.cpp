#include "platform/ui/DataSource.h"

#include <QDate>
#include <QDateTime>
#include <QWidget>
#include <algorithm>

#include "platform/db/Error.h"
#include "platform/text/FormatFloat.h"

namespace trevalto::ui {

namespace {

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
    if (dataSet_ == dataSet) return;
    detach();
    dataSet_ = dataSet;
    attach();
    emit recordChanged();
}

void DataSource::attach() {
    if (!dataSet_) return;
    db::Query* q = dataSet_;
    connections_.push_back(connect(q, &db::Query::rowsReset, this, &DataSource::recordChanged));
    connections_.push_back(
        connect(q, &db::Query::currentChanged, this, &DataSource::recordChanged));
    connections_.push_back(connect(q, &db::Query::stateChanged, this, [this] {
        if (dataSet_ && dataSet_->modifying())
            emit valuesChanged();
        else
            emit recordChanged();
    }));
    connections_.push_back(connect(q, &db::Query::rowChanged, this, [this](int row) {
        if (dataSet_ && row == dataSet_->currentRow()) emit valuesChanged();
    }));
    connections_.push_back(connect(q, &db::Query::fieldChanged, this, &DataSource::valuesChanged));
    connections_.push_back(connect(q, &QObject::destroyed, this, [this] {
        connections_.clear();
        emit recordChanged();
    }));
}

void DataSource::detach() {
    for (auto& c : connections_) disconnect(c);
    connections_.clear();
}

db::Field* DataSource::field(const QString& name) const {
    if (!dataSet_ || !dataSet_->active() || name.isEmpty()) return nullptr;
    return dataSet_->findField(name);
}

bool DataSource::edit() {
    if (!dataSet_ || !dataSet_->active()) return false;
    if (dataSet_->modifying()) return true;
    if (!autoEdit_) return false;
    dataSet_->edit();
    return dataSet_->modifying();
}

void DataSource::updateRecord() {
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
        connections_.push_back(QObject::connect(source, &DataSource::recordChanged, control_,
                                                [this] { onRecordChanged(); }));
        connections_.push_back(QObject::connect(source, &DataSource::valuesChanged, control_,
                                                [this] { onValuesChanged(); }));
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
    reload();
}

db::Field* FieldLink::field() const { return source_ ? source_->field(fieldName_) : nullptr; }

bool FieldLink::canModify() const {
    db::Field* f = field();
    if (!f || f->readOnly) return false;
    db::Query& q = f->dataSet();
    if (!q.canModify()) return false;
    return q.modifying() || source_->autoEdit();
}

bool FieldLink::beginChange() {
    if (!canModify()) return false;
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
    if (!f) {
        modified_ = false;
        return;
    }
    if (!f->dataSet().modifying() && !source_->edit()) {
        modified_ = false;
        reload();
        return;
    }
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
    if (changing_ || modified_) return;
    reload();
}

// ---------------------------------------------------------------------------------------------
// text of values

QString displayTextOf(const db::Field& field, const QVariant& v, const QString& format) {
    if (v.isNull()) return {};
    if (const auto& shown = field.definition().onGetText) return shown(field.toText(v));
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

void setFieldText(db::Field& field, const QString& text) {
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
            // The data layer reads both "1.5" and the Brazilian "1.234,5".
            field.setValue(text.trimmed());
            return;
        }
        default:
            field.setValue(text);
    }
}

}  // namespace trevalto::ui
