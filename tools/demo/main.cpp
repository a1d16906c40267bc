// velmora-demo-data OUTDIR [--large]: writes the demo data root to
// OUTDIR/data and the documents folder to OUTDIR/docs.

#include "DemoData.h"

#include "support/Exceptions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QStringList>

#include <cstdio>

// Parses the arguments, runs GenerateDemoData and prints its summary. It returns 0 on success or
// help, 64 on bad usage, and 1 when generation throws.
int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // Reals are written with the locale's decimal point; the files must not
    // depend on the machine that made them.
    QLocale::setDefault(QLocale::c());

    static const char *const usageText =
        "Usage: velmora-demo-data OUTDIR [--large]\n"
        "Writes a deterministic demo data root to OUTDIR/data and a documents folder to OUTDIR/docs.\n"
        "--large makes the big benchmark fixture instead of the small demo.\n"
        "-h, --help prints this text.\n";
    QString outDir;
    bool large = false;
    bool usage = false;
    // mid(1) drops the program name, so only the user's arguments are checked.
    const QStringList arguments = application.arguments().mid(1);
    for (const QString &argument : arguments) {
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            std::fputs(usageText, stdout);
            return 0;
        }
        // Arguments may come in any order. An unknown dash argument or a second folder only sets
        // usage and does not stop the loop, so a later "-h" still prints help to stdout and
        // returns 0. For example, "a b -h" returns 0.
        if (argument == QLatin1String("--large"))
            large = true;
        else if (argument.startsWith(QLatin1Char('-')) || !outDir.isEmpty())
            usage = true;
        else
            outDir = argument;
    }
    // An empty outDir also covers a call with no arguments.
    if (usage || outDir.isEmpty()) {
        std::fputs(usageText, stderr);
        return 64;
    }

    try {
        // The timer covers only generation, because elapsed() is read after GenerateDemoData has
        // returned.
        QElapsedTimer timer;
        timer.start();
        const TDemoDataSummary summary = GenerateDemoData(outDir, large);
        std::printf("Data root:        %s\n"
                    "Documents folder: %s (user folder \"Velmora\")\n"
                    "Scenario:         campaign \"%s\", scenario \"%s\", map \"%s\" (%d x %d)\n"
                    "Contents:         %d zones, %d goods, %d factions, %d ideologies, %d traders\n"
                    "Written in %lld ms\n",
                    qPrintable(summary.DataRoot), qPrintable(summary.DocumentsFolder), qPrintable(summary.Campaign),
                    qPrintable(summary.Scenario), qPrintable(summary.Map), summary.Width, summary.Height, summary.Zones,
                    summary.Goods, summary.Factions, summary.Ideologies, summary.Traders, timer.elapsed());
    } catch (const std::exception &E) {
        // ExceptionMessage turns the caught exception into the text printed after the tool's name.
        std::fprintf(stderr, "velmora-demo-data: %s\n", qPrintable(ExceptionMessage(E)));
        return 1;
    }
    return 0;
}
