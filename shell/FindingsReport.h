#pragma once

#include <QRectF>
#include <QString>
#include <QVector>

class QPaintDevice;
class QPrinter;

namespace platform
{
class ClientDataSet;
}

namespace shell
{

// One finding of a run: the court file, its kind ("Indicativo" or "Impeditivo"), what is
// wrong and how to correct it.
struct Achado {
    QString arquivo;
    QString tipoErro;
    QString problema;
    QString correcao;
};

// The findings report RelLog on A4 portrait pages: the title on every page, a new page
// for every court file, the findings of one kind kept together on a page, the problem in
// red and its correction in blue. Findings stay in the order they were recorded; a group
// starts whenever the file or the kind changes from one finding to the next.
class RelLog
{
public:
    enum class Faixa { Titulo, Arquivo, TipoErro, Detalhe, Sumario };
    // A band placed on a page, in millimetres from the top left of the printable area.
    struct Bloco {
        Faixa faixa;
        QRectF mm;
        int achado; // index of the finding, -1 for the title and the summary
    };
    using Pagina = QVector<Bloco>;

    explicit RelLog(QVector<Achado> achados);

    // The rows of the findings log, first to last; the cursor stays where it was.
    static QVector<Achado> achadosDe(platform::ClientDataSet& log);

    // The report's title, "Log de Erros da Geração de Arquivos do RAR/IZ"; its preview
    // window carries it too.
    static QString titulo();

    // A4 portrait with margins of 6.35 mm on every side.
    static void preparaPagina(QPrinter& printer);

    // Places every band; the device gives the measures of the texts.
    QVector<Pagina> pagina(QPaintDevice& medida) const;

    // Draws the report on a printer already set up by preparaPagina; returns the pages drawn.
    int imprime(QPrinter& printer) const;

    const QVector<Achado>& achados() const { return m_achados; }

private:
    QVector<Achado> m_achados;
};

} // namespace shell
