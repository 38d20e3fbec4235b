// colvane-import: the start-up import of the court's reference files at a size, for timing
// it and measuring its memory (not a timed test).
//
//   colvane-import make <folder> <rows> [<characters>]
//                                         a suite installation (year 2024, no links yet) whose
//                                         three reference files hold <rows> rows in all; with
//                                         <characters>, the last link's description is that
//                                         long, as in a damaged file (the import refuses it)
//   colvane-import run <folder>           runs the import as the program's first start does,
//                                         on the year as "make" left it (any number of times)
//
// "run" prints "<rows>\t<seconds> s\tpeak <KB> KB\tfiles <KB> KB\tlinks <n>": the seconds of
// the import alone, the peak memory of the process, the size of the three files on disk and
// the links in the table after it. Every box is printed on standard error.
#include "Application.h"
#include "DataModule.h"
#include "Dialogs.h"
#include "Errors.h"
#include "Hooks.h"
#include "Settings.h"
#include "SuiteBuilder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <cstdio>
#include <sys/resource.h>

namespace
{

const char* const kFiles[] = { "RARIZ_GRUPO.XML", "RARIZ_SUBGRUPO.XML", "RARIZ_DESDOBRO.XML" };

class PrintingDialogs : public platform::Dialogs
{
public:
    int message(const platform::MessageRequest& request) override
    {
        std::fprintf(stderr, "  [%s] %s\n", qPrintable(request.caption),
            qPrintable(QString(request.text).replace(QLatin1Char('\r'), QLatin1Char(' '))));
        return request.defaultButton;
    }
    QString chooseFolder(const QString&, const QString&, QWidget*) override { return QString(); }
};

long peakKilobytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One reference file in the packet form of the table-definition package.
class PacketFile
{
public:
    PacketFile(const QString& path, const QList<QPair<const char*, int>>& fields)
        : m_file(path)
        , m_fields(fields)
    {
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw platform::AppError(QStringLiteral("Cannot write %1").arg(path));
        QByteArray head = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\n"
                          "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
        for (const auto& f : fields)
            head += "<FIELD attrname=\"" + QByteArray(f.first) + "\" fieldtype=\"string\" WIDTH=\""
                + QByteArray::number(f.second) + "\"/>";
        head += "</FIELDS><PARAMS/></METADATA><ROWDATA>\r\n";
        m_file.write(head);
    }
    ~PacketFile()
    {
        m_file.write("</ROWDATA></DATAPACKET>\r\n");
        m_file.close();
    }
    void row(const QList<QByteArray>& values)
    {
        QByteArray line = "<ROW";
        for (int i = 0; i < values.size(); ++i)
            line += ' ' + QByteArray(m_fields[i].first) + "=\"" + values[i] + '"';
        line += "/>\r\n";
        m_file.write(line);
    }

private:
    QFile m_file;
    QList<QPair<const char*, int>> m_fields;
};

QByteArray code(int value, int width)
{
    return QByteArray::number(value).rightJustified(width, '0');
}

// Groups of up to 100 subgroups, subgroups of up to 1,000 links, as the court's codes allow;
// nearly every row is a link, as in the court's own files. A `longValue` above zero makes
// the last link's description that many characters long.
void writeReferenceFiles(const QString& folder, qint64 rows, qint64 longValue)
{
    const qint64 links = qMax<qint64>(1, rows * 100000 / 100101);
    const qint64 subgroups = (links + 999) / 1000;
    const qint64 groups = (subgroups + 99) / 100;
    {
        PacketFile f(folder + QLatin1String(kFiles[0]),
            { { "GRUPO", 4 }, { "DESCRICAO", 255 }, { "TCE", 1 }, { "DESDOBRA", 1 } });
        for (int g = 0; g < groups; ++g)
            f.row({ code(g + 1, 4), "Grupo de recursos " + code(g + 1, 4), "S", "S" });
    }
    {
        PacketFile f(folder + QLatin1String(kFiles[1]),
            { { "GRUPO", 4 }, { "SUBGRUPO", 2 }, { "DESCRICAO", 255 }, { "TCE", 1 }, { "DESDOBRA", 1 } });
        for (int s = 0; s < subgroups; ++s)
            f.row({ code(s / 100 + 1, 4), code(s % 100, 2), "Subgrupo " + code(s % 100, 2), "S", "S" });
    }
    {
        PacketFile f(folder + QLatin1String(kFiles[2]),
            { { "GRUPO", 4 }, { "SUBGRUPO", 2 }, { "DESDOBRO", 3 }, { "DESCRICAO", 150 }, { "TCE", 1 } });
        for (qint64 l = 0; l < links; ++l) {
            const qint64 s = l / 1000;
            const QByteArray descricao = longValue > 0 && l == links - 1
                ? QByteArray("Recursos vinculados ").leftJustified(longValue, 'x')
                : "Recursos vinculados " + code(int(l % 1000), 3) + " - Ma&#231;&#227;";
            f.row(
                { code(int(s / 100 + 1), 4), code(int(s % 100), 2), code(int(l % 1000), 3), descricao, "S" });
        }
    }
}

int make(const QString& root, qint64 rows, qint64 longValue)
{
    suitedb::clearInstallationFolder(root);
    const suitedb::SuiteTree tree = suitedb::createTree(root, 2024);
    suitedb::writeSettings(tree);
    suitedb::runScript(tree.yearDatabase(),
        QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA MUNICIPAL');"
                       "INSERT INTO CADCLI (CLNT1, MEXER, EMPRESA) VALUES ('MUNICIPIO DE TESTE', 2024, 1);"));
    writeReferenceFiles(tree.tabdefDir(), rows, longValue);
    // The year as it is before its first start, for every run to begin from.
    suitedb::copyFile(tree.yearDatabase(), tree.yearDatabase() + QStringLiteral(".fresh"));
    return 0;
}

int run(const QString& root)
{
    PrintingDialogs dialogs;
    platform::setDialogs(&dialogs);
    const QString program = QDir(root).absolutePath() + QStringLiteral("/bin/");
    shell::setProgramFolder(program);
    const suitedb::SuiteTree tree { QDir(root).absolutePath(), 2024 };
    suitedb::copyFile(tree.yearDatabase() + QStringLiteral(".fresh"), tree.yearDatabase());
    shell::TDM dm;
    shell::DM = &dm;
    dm.Conexao.open();
    const QString tabdef = shell::RetornaCaminho(QStringLiteral("TD"));
    qint64 rows = 0, bytes = 0;
    for (const char* name : kFiles) {
        QFile f(tabdef + QLatin1String(name));
        bytes += f.size();
        if (f.open(QIODevice::ReadOnly)) {
            while (!f.atEnd())
                rows += f.readLine().startsWith("<ROW") ? 1 : 0;
        }
    }
    QElapsedTimer timer;
    timer.start();
    shell::ImportaTabelasReferencia(nullptr);
    const double seconds = timer.nsecsElapsed() / 1e9;
    QSqlQuery q = dm.Conexao.query(QStringLiteral("SELECT COUNT(*) FROM RARIZ_VINCULO"));
    const qint64 links = q.next() ? q.value(0).toLongLong() : -1;
    std::printf("%lld\t%.2f s\tpeak %ld KB\tfiles %lld KB\tlinks %lld\n", static_cast<long long>(rows),
        seconds, peakKilobytes(), static_cast<long long>(bytes / 1024), static_cast<long long>(links));
    platform::setDialogs(nullptr);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if ((args.size() == 4 || args.size() == 5) && args.at(1) == QLatin1String("make"))
            return make(QDir(args.at(2)).absolutePath(), args.at(3).toLongLong(),
                args.size() == 5 ? args.at(4).toLongLong() : 0);
        if (args.size() == 3 && args.at(1) == QLatin1String("run"))
            return run(args.at(2));
    } catch (const platform::AppError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    std::fprintf(stderr, "usage: colvane-import make <folder> <rows> [<characters>] | run <folder>\n");
    return 2;
}
