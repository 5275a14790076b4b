#include "Commands.h"

#include "ModuleLibrary.h"

namespace trevalto::host {

const std::vector<Command>& commands() {
    static const std::vector<Command> table{
        {QStringLiteral("info"), QStringLiteral("info"),
         QStringLiteral("prints the module's connection parameters (password masked), its active "
                        "language and the session's company"),
         &runInfo},
    };
    return table;
}

const Command* findCommand(const QString& name) {
    for (const Command& c : commands())
        if (c.name == name) return &c;
    return nullptr;
}

namespace {

QString languageName(int language) {
    switch (language) {
        case 2:
            return QStringLiteral("Spanish");
        case 3:
            return QStringLiteral("English");
        default:
            return QStringLiteral("Portuguese");
    }
}

}  // namespace

int runInfo(HostContext& context, const QStringList& arguments) {
    if (!arguments.isEmpty()) throw HostError(QStringLiteral("info takes no arguments"));
    const QStringList lines = context.module.info().split(QLatin1Char('\n'));
    QString state, language, company, companyName;
    QStringList params;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const int eq = line.indexOf(QLatin1Char('='));
        const QString key = line.left(eq), value = line.mid(eq + 1);
        if (key == QLatin1String("STATE"))
            state = value;
        else if (key == QLatin1String("LANGUAGE"))
            language = value;
        else if (key == QLatin1String("COMPANY"))
            company = value;
        else if (key == QLatin1String("COMPANY NAME"))
            companyName = value;
        else if (key == QLatin1String("PARAMS")) {
            params = lines.mid(i + 1, value.toInt());
            break;
        }
    }
    QTextStream& out = context.out;
    out << "module: " << context.module.path() << " (" << state << ")\n";
    out << "parameters:\n";
    for (const QString& p : params) out << "  " << p << '\n';
    out << "active language: " << language << " (" << languageName(language.toInt()) << ")\n";
    out << "company: " << company << " - " << companyName << '\n';
    out.flush();
    return 0;
}

}  // namespace trevalto::host
