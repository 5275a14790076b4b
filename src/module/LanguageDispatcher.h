#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QTranslator>
#include <memory>

namespace trevalto::module {

// Translations of the widget toolkit's own built-in texts (button box captions, context menus
// of edits and the like) read from a plain text file:
//
//     ; a comment (also lines beginning with '#')
//     [QPlatformTheme]          a translation context of Qt; [*] or no section: any context
//     Cancel=Cancelar           source text = translation
//     &Yes=&Sim
//
// The source text ends at the first '=' that is not written "\="; "\n", "\t", "\=" and "\\"
// stand for a line break, a tab, '=' and '\' on both sides. Blanks around the source text and
// the translation are ignored, and so are empty lines. The file is UTF-8.
class IniTranslator : public QTranslator {
    Q_OBJECT
public:
    using QTranslator::QTranslator;

    // Reads the file; false (and nothing loaded) when it cannot be read.
    bool loadFile(const QString& path);
    // Reads the text of such a file.
    void loadText(const QString& text);
    int size() const;

    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return texts_.isEmpty(); }

private:
    QHash<QString, QHash<QString, QString>> texts_;  // context -> source -> translation
};

// The translation dispatcher of the module: one number selects the language of every form of
// the module (1 Portuguese, the language of the source texts; 2 Spanish; 3 English). Switching
// installs the module's translations of that language and Qt's own translations of it into
// the application, which sends every open widget a LanguageChange event; forms re-translate
// themselves on it. The toolkit translator (see IniTranslator), when set, stays in front of
// the others whatever the language.
class LanguageDispatcher : public QObject {
    Q_OBJECT
public:
    enum Language { Portuguese = 1, Spanish = 2, English = 3 };

    explicit LanguageDispatcher(QObject* parent = nullptr);
    ~LanguageDispatcher() override;

    int activeLanguage() const { return active_; }
    // A number outside 1 to 3 selects Portuguese.
    void setActiveLanguage(int language);

    // Puts `translator` in front of the language's translators (nullptr: none). Not owned.
    void setToolkitTranslator(QTranslator* translator);

    // Name of the language of a number ("Português", "Español", "English").
    static QString languageName(int language);
    // The locale suffix of a language's translation files ("pt_BR", "es", "en").
    static QString localeOf(int language);

signals:
    void languageChanged(int language);

private:
    void removeAll();
    void installAll();

    int active_ = 0;
    std::unique_ptr<QTranslator> module_;
    std::unique_ptr<QTranslator> qtBase_;
    QTranslator* toolkit_ = nullptr;
};

}  // namespace trevalto::module
