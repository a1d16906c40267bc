// check: the problems of a scenario for a person, a script or a CI service.
#include "cli/CliSupport.h"

#include "cli/CliTexts.h"
#include "editor/MainData.h"
#include "editor/ProblemFormats.h"
#include "editor/ProblemSuppression.h"
#include "editor/ScenarioChecks.h"
#include "support/Global.h"

#include <QCommandLineParser>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Each option is checked only when given; values are trimmed and lowercased, so " GCC " is
// accepted.
TCheckOptions CheckOptions(const QCommandLineParser &AParser)
{
    TCheckOptions options;
    const QString format = QStringLiteral("format");
    if (AParser.isSet(format)) {
        const QString value = AParser.value(format).trimmed().toLower();
        const QStringList names = {"text", "json", "gcc", "github"};
        if (!names.contains(value))
            throw EUsageError(CliTexts::OptionValue(format, AParser.value(format), names.join(QStringLiteral(", "))));
        // The list's order matches TFormat's order: "gcc" is index 2, which is cfGcc.
        options.Format = TCheckOptions::TFormat(names.indexOf(value));
    }
    const QString failOn = QStringLiteral("fail-on");
    if (AParser.isSet(failOn)) {
        const QString value = AParser.value(failOn).trimmed().toLower();
        // never is handled here, and any other value goes to ParseProblemSeverity, which fills
        // FailOn or rejects the value.
        if (value == QLatin1String("never"))
            options.FailNever = true;
        else if (!ParseProblemSeverity(value, options.FailOn))
            throw EUsageError(
                CliTexts::OptionValue(failOn, AParser.value(failOn), QStringLiteral("error, warning, never")));
    }
    // Several codes: the option again, or a list.
    for (const QString &value : AParser.values(QStringLiteral("ignore")))
        for (const QString &code : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            // Each code is checked against the known problem codes. "--ignore A,,B" yields A and
            // B, and an unknown code stops the check with a usage error.
            if (!FindProblemCode(code.trimmed()))
                throw EUsageError(CliTexts::UnknownProblemCode(code.trimmed()));
            options.Ignore.append(code.trimmed());
        }
    // Any of the three options, even when given at its default value, turns on the scenario
    // checks.
    options.WithChecks = AParser.isSet(format) || AParser.isSet(failOn) || AParser.isSet(QStringLiteral("ignore"));
    return options;
}

TCheckResult CheckOpenScenario(TMainData &AData, const TCheckOptions &AOptions, const QString &AScenario)
{
    TCheckResult result;
    // The load errors come first, then the scenario checks, which run only when a scenario is
    // open.
    QVector<TProblem> problems = TLoadErrorList::Instance().Problems();
    if (AOptions.WithChecks && AData.Scenario())
        problems += RunScenarioChecks(*AData.Scenario());

    TProblemSuppression suppression;
    for (const QString &code : AOptions.Ignore)
        suppression.AddCode(code);
    // The codes AddScenarioFile returns are unknown ones from the scenario folder's file; they are
    // reported on Err and do not stop the check.
    for (const QString &code : suppression.AddScenarioFile())
        result.Err += CliTexts::UnknownCodeInFile(TProblemSuppression::FileName, code) + QLatin1Char('\n');
    QVector<TProblem> shown, suppressed;
    for (const TProblem &problem : problems)
        (suppression.Suppresses(problem) ? suppressed : shown).append(problem);

    switch (AOptions.Format) {
    case TCheckOptions::cfText:
        for (const TProblem &problem : shown)
            result.Out += problem.Message + QLatin1Char('\n');
        break;
    case TCheckOptions::cfGcc:
        for (const TProblem &problem : shown)
            result.Out += GccLine(problem) + QLatin1Char('\n');
        break;
    case TCheckOptions::cfGitHub:
        for (const TProblem &problem : shown)
            result.Out += GitHubLine(problem, QDir::currentPath()) + QLatin1Char('\n');
        break;
    case TCheckOptions::cfJson: {
        QJsonArray listed, left;
        // Counts start with error and warning at zero, so both keys are present even when there
        // are no problems.
        QJsonObject counts {{"error", 0}, {"warning", 0}, {"suppressed", int(suppressed.size())}};
        for (const TProblem &problem : shown) {
            listed.append(ProblemJson(problem));
            const QString severity = ProblemSeverityName(problem.Severity);
            // The count is read and written back under the severity's name, so two warnings give
            // "warning": 2.
            counts[severity] = counts[severity].toInt() + 1;
        }
        for (const TProblem &problem : suppressed)
            left.append(ProblemJson(problem));
        const QJsonObject document {
            {"scenario", AScenario}, {"problems", listed}, {"counts", counts}, {"suppressed", left}};
        result.Out = QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Indented));
        break;
    }
    }
    // JSON already lists the suppressed problems and their count, so only the other formats get
    // the count on Err.
    if (!suppressed.isEmpty() && AOptions.Format != TCheckOptions::cfJson)
        result.Err += CliTexts::ProblemsSuppressed(int(suppressed.size())) + QLatin1Char('\n');

    bool fails = false;
    if (!AOptions.FailNever)
        for (const TProblem &problem : shown)
            fails = fails || problem.Severity <= AOptions.FailOn;
    // 1 when a shown problem reaches FailOn, else 0, which is always the case with --fail-on
    // never.
    result.Code = fails ? 1 : 0;
    return result;
}
