// SPDX-License-Identifier: GPL-3.0-or-later
// Build-time tool: writes text/link_contract.h, the word-processor link's names, from its
// contract (data/dbus/org.glyphet.dde.Server.xml) into the template link_contract.h.in: the object
// path, the interface, the bus name prefix and the kinds of failure (the contract's annotations),
// and the interface's methods and signals.
// Usage: glyphet_link_names CONTRACT.xml TEMPLATE.h.in OUTPUT.h
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QXmlStreamReader>

#include <cstdio>
#include <variant>

namespace {

// Runs as one pass from contract to header: readNames streams through the XML and gives either a
// filled Names or a message, then main turns the names into declarations and puts them into the
// template's placeholders. Errors end in fail, whose result main returns as a nonzero exit status.
// The output is opened only after both inputs have been read, so a bad contract leaves an existing
// header as it was.
int fail(const QString &message)
{
    std::fprintf(stderr, "glyphet_link_names: %s\n", qPrintable(message));
    return 1;
}

// Accepts ASCII letters only, with no digits or underscores, because main pastes these names
// unescaped into C++ variable names and string literals.
bool isIdentifier(QStringView name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
            return false;
    }
    return true;
}

// The lists keep the order of the contract, which becomes the order of the declarations written.
struct Names {
    QString objectPath;
    QString interfaceName;
    QString busNamePrefix;
    QStringList members;
    QStringList failures;
};

// The names, or an error message.
std::variant<Names, QString> readNames(QIODevice &contract)
{
    Names names;
    QXmlStreamReader xml(&contract);
    bool inInterface = false;
    while (xml.readNext() != QXmlStreamReader::EndDocument && !xml.hasError()) {
        // Leaving the interface clears the flag, so annotations placed after it or outside it are
        // ignored.
        if (xml.isEndElement() && xml.name() == u"interface")
            inInterface = false;
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        const QString name = attributes.value(QLatin1String("name")).toString();
        // The first node with a name that isn't empty sets the path; nodes nested further in come
        // later and don't replace it.
        if (xml.name() == u"node" && names.objectPath.isEmpty()) {
            names.objectPath = name;
        } else if (xml.name() == u"interface") {
            if (!names.interfaceName.isEmpty())
                return QStringLiteral("more than one interface");
            names.interfaceName = name;
            inInterface = true;
        } else if (inInterface && (xml.name() == u"method" || xml.name() == u"signal")) {
            if (!isIdentifier(name))
                return QStringLiteral("a member named \"%1\"").arg(name);
            // An annotation inside a method or signal is still within the interface, so it is read
            // by the branch below like one directly under the interface.
            names.members << name;
        } else if (inInterface && xml.name() == u"annotation") {
            const QString value = attributes.value(QLatin1String("value")).toString();
            if (name == u"org.glyphet.dde.BusNamePrefix") {
                names.busNamePrefix = value;
            } else if (name == u"org.glyphet.dde.Failure") {
                if (!isIdentifier(value))
                    return QStringLiteral("a failure named \"%1\"").arg(value);
                names.failures << value;
            }
        }
    }
    // Tested before the check for missing names, because a document cut short by a syntax error
    // would otherwise be reported as lacking them.
    if (xml.hasError())
        return QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    if (names.objectPath.isEmpty() || names.interfaceName.isEmpty() || names.busNamePrefix.isEmpty())
        return QStringLiteral("no object path, interface or bus name prefix");
    return names;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4)
        return fail(QStringLiteral("usage: glyphet_link_names CONTRACT.xml TEMPLATE.h.in OUTPUT.h"));
    const QString contractPath = QString::fromLocal8Bit(argv[1]);
    QFile contract(contractPath);
    if (!contract.open(QIODevice::ReadOnly))
        return fail(contractPath + QStringLiteral(": ") + contract.errorString());
    const std::variant<Names, QString> read = readNames(contract);
    if (const QString *error = std::get_if<QString>(&read))
        return fail(contractPath + QStringLiteral(": ") + *error);
    const Names &names = std::get<Names>(read);

    QFile templateFile(QString::fromLocal8Bit(argv[2]));
    if (!templateFile.open(QIODevice::ReadOnly))
        return fail(templateFile.fileName() + QStringLiteral(": ") + templateFile.errorString());
    QString text = QString::fromUtf8(templateFile.readAll());
    QString members;
    // A member called Open would give: inline constexpr char Open[] = "Open"; as arg fills both
    // places.
    for (const QString &member : names.members)
        members += QStringLiteral("inline constexpr char %1[] = \"%1\";\n").arg(member);
    // The prefix keeps a failure apart from a member of the same name: Busy would become
    // failureBusy, with the value "Busy".
    for (const QString &failure : names.failures)
        members += QStringLiteral("inline constexpr char failure%1[] = \"%1\";\n").arg(failure);
    // The replacements run in turn over the whole text, so a later one also sees what an earlier
    // one put in. A placeholder absent from the template is no error.
    text.replace(QLatin1String("@link_bus_name_prefix@"), names.busNamePrefix)
        .replace(QLatin1String("@link_object_path@"), names.objectPath)
        .replace(QLatin1String("@link_interface@"), names.interfaceName)
        .replace(QLatin1String("@link_members@"), members);

    QSaveFile output(QString::fromLocal8Bit(argv[3]));
    // QSaveFile writes to a temporary file and commit moves it into place, so a failed write
    // leaves the previous header whole.
    if (!output.open(QIODevice::WriteOnly) || output.write(text.toUtf8()) < 0 || !output.commit())
        return fail(output.fileName() + QStringLiteral(": ") + output.errorString());
    return 0;
}
