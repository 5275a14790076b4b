/*
 * Reads INI-style translation files and switches the module's language. IniTranslator keeps texts
 * by context section and looks each one up in the caller's context first, then in the "*" section.
 * LanguageDispatcher owns the module and Qt translators but only borrows the toolkit one. Each
 * change removes all three and installs them again in a fixed order, so the toolkit translations
 * are asked first, then the module's, then Qt's.
 */
#include "module/LanguageDispatcher.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLibraryInfo>

namespace trevalto::module {

namespace {

// "a\=b\n" becomes "a=b" followed by a newline; a lone trailing backslash is kept as written.
QString unescape(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'\\' && i + 1 < s.size()) {
            const QChar e = s[++i];
            if (e == u'n')
                out += u'\n';
            else if (e == u't')
                out += u'\t';
            else
                out += e;  // "\=", "\\" and any other escaped character stand for themselves
        } else {
            out += c;
        }
    }
    return out;
}

// Position of the first '=' not written "\=", or -1.
int separatorOf(const QString& line) {
    // A backslash skips the next character, so in "a\=b=c" the separator is at index 4.
    for (int i = 0; i < line.size(); ++i) {
        if (line[i] == u'\\') {
            ++i;
            continue;
        }
        if (line[i] == u'=') return i;
    }
    return -1;
}

// Section of the texts that apply in any context.
QString anyContext() { return QStringLiteral("*"); }

}  // namespace

bool IniTranslator::loadFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    loadText(QString::fromUtf8(f.readAll()));
    return true;
}

void IniTranslator::loadText(const QString& text) {
    texts_.clear();
    QString context = anyContext();
    QString all = text;
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString& raw : all.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
        // "[]" or "[ ]" goes back to "*", as do lines before any section.
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            context = line.mid(1, line.size() - 2).trimmed();
            if (context.isEmpty()) context = anyContext();
            continue;
        }
        const int eq = separatorOf(line);
        // A line beginning with '=' has an empty source text and is dropped.
        if (eq <= 0) continue;  // no separator, or no source text
        texts_[context].insert(unescape(line.left(eq).trimmed()),
                               unescape(line.mid(eq + 1).trimmed()));
    }
}

int IniTranslator::size() const {
    int n = 0;
    for (const auto& c : texts_) n += c.size();
    return n;
}

QString IniTranslator::translate(const char* context, const char* sourceText, const char*,
                                 int) const {
    const QString source = QString::fromUtf8(sourceText);
    // An empty result means no translation, and Qt then asks the next installed translator.
    for (const QString& ctx : {QString::fromUtf8(context), anyContext()}) {
        const auto c = texts_.constFind(ctx);
        if (c == texts_.constEnd()) continue;
        const auto t = c->constFind(source);
        if (t != c->constEnd()) return *t;
    }
    return {};
}

LanguageDispatcher::LanguageDispatcher(QObject* parent) : QObject(parent) {}

LanguageDispatcher::~LanguageDispatcher() { removeAll(); }

QString LanguageDispatcher::languageName(int language) {
    switch (language) {
        case Spanish:
            return QStringLiteral("Español");
        case English:
            return QStringLiteral("English");
        default:
            return QString::fromUtf8("Português");
    }
}

QString LanguageDispatcher::localeOf(int language) {
    switch (language) {
        case Spanish:
            return QStringLiteral("es");
        case English:
            return QStringLiteral("en");
        default:
            return QStringLiteral("pt_BR");
    }
}

void LanguageDispatcher::removeAll() {
    if (toolkit_) QCoreApplication::removeTranslator(toolkit_);
    if (module_) QCoreApplication::removeTranslator(module_.get());
    if (qtBase_) QCoreApplication::removeTranslator(qtBase_.get());
}

void LanguageDispatcher::installAll() {
    // The translator installed last is asked first.
    if (qtBase_) QCoreApplication::installTranslator(qtBase_.get());
    if (module_) QCoreApplication::installTranslator(module_.get());
    if (toolkit_) QCoreApplication::installTranslator(toolkit_);
}

void LanguageDispatcher::setActiveLanguage(int language) {
    // Out-of-range values such as 0 or 7 become Portuguese; choosing the active language again
    // reloads nothing and emits nothing.
    if (language < Portuguese || language > English) language = Portuguese;
    if (language == active_) return;
    removeAll();
    // The translators are freed only after removeAll, so none stays installed once deleted.
    module_.reset();
    qtBase_.reset();

    const QString locale = localeOf(language);
    // A missing module file leaves module_ empty, with a warning, and the texts stay in
    // Portuguese.
    if (language != Portuguese) {
        // The module's texts are written in Portuguese; the other languages are translations.
        auto t = std::make_unique<QTranslator>();
        if (t->load(QStringLiteral(":/i18n/suprimentos_") + locale))
            module_ = std::move(t);
        else
            qWarning("translations of the module for %s not found", qUtf8Printable(locale));
    }
    // A missing Qt file is silent and leaves Qt's texts in English.
    if (language != English) {
        // Qt's own texts are written in English.
        auto t = std::make_unique<QTranslator>();
        if (t->load(QStringLiteral("qtbase_") + locale,
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            qtBase_ = std::move(t);
    }
    active_ = language;
    installAll();
    // Qt posts the change to the windows; deliver it now, so that every open form speaks the
    // new language when this returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    emit languageChanged(active_);
}

void LanguageDispatcher::setToolkitTranslator(QTranslator* translator) {
    // The previous toolkit translator is removed before the new one replaces it; nullptr detaches
    // it, as the data module's destructor does.
    removeAll();
    toolkit_ = translator;
    installAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

}  // namespace trevalto::module
