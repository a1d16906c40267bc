// The editor's entry point. The windows come later; for now it reports the
// version and the data root it would open.
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QString dataRoot = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i)
        if (args[i].compare(QLatin1String("/data"), Qt::CaseInsensitive) == 0)
            dataRoot = args[i + 1];
    QTextStream out(stdout);
    out << "Velmora Modding Tools " << VELMORA_VERSION << "\n";
    out << "Data root: " << QDir::cleanPath(QDir(dataRoot).absolutePath()) << "\n";
    return 0;
}
