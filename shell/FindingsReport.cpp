/*
 * Lays out and prints the findings report in millimetres. pagina measures each finding's two texts
 * on a paint device and places every band (title, file header, kind header, detail, closing line)
 * on pages. imprime calls pagina with the same printer, then draws each band, turning millimetres
 * into device pixels through the printer's logical DPI, so measuring and drawing agree. The
 * printer must first pass through preparaPagina so that its printable area matches kLargura ×
 * kAltura. achadosDe builds the finding list from the log dataset that RelLog is constructed with.
 */
#include "FindingsReport.h"

#include "ClientDataSet.h"
#include "Errors.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>
#include <algorithm>

namespace shell
{

namespace
{

// Page measures in millimetres: A4 portrait less 6.35 on every side.
constexpr double kMargem = 6.35;
// 210 − 2 × 6.35 = 197.3 mm wide and 297 − 12.7 = 284.3 mm high, the printable area that pagina
// fills and that y is compared against.
constexpr double kLargura = 210.0 - 2 * kMargem;
constexpr double kAltura = 297.0 - 2 * kMargem;

constexpr double kAlturaTitulo = 19.3;
constexpr double kAlturaArquivo = 6.1;
constexpr double kAlturaTipo = 4.8;
constexpr double kAlturaDetalheMinima = 10.3;
constexpr double kAlturaSumario = 2.0;
constexpr double kValorX = 16.7;
constexpr double kValorLargura = 177.0;
// Space above each text of a detail, and below the last one.
constexpr double kFolga = 1.0;

const QString kTitulo = QStringLiteral("Log de Erros da Geração de Arquivos do RAR/IZ");

QFont fonte(double pontos, bool negrito)
{
    QFont f;
    // The suite's printer font; the closest installed serif face stands in where it is missing.
    f.setFamilies({ QStringLiteral("Roman 20cpi"), QStringLiteral("DejaVu Serif"), QStringLiteral("Serif") });
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

double pxPorMm(const QPaintDevice& d)
{
    // At 96 logical DPI this gives 96 / 25.4 ≈ 3.78 pixels per millimetre; every millimetre value
    // is multiplied by it before it reaches the device.
    return d.logicalDpiY() / 25.4;
}

// A text broken into lines within a width, at word boundaries where it can, anywhere
// when a single word is wider than the line.
class Paragrafo
{
public:
    // Lays out the text once at construction; desenha later draws that same layout, so the height
    // reported is the height drawn.
    Paragrafo(const QString& texto, const QFont& font, double larguraMm, QPaintDevice& device)
        : m_layout(texto, font, &device)
        , m_k(pxPorMm(device))
    {
        QTextOption opcao;
        opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_layout.setTextOption(opcao);
        m_layout.beginLayout();
        double y = 0;
        for (QTextLine linha = m_layout.createLine(); linha.isValid(); linha = m_layout.createLine()) {
            // The width is set in device pixels, so a 177 mm column on a 3.78 px/mm device wraps
            // at about 669 px.
            linha.setLineWidth(larguraMm * m_k);
            linha.setPosition(QPointF(0, y));
            y += linha.height();
        }
        m_layout.endLayout();
        // The height is at least one line of the font, so an empty text still takes one line's
        // room and the texts below it do not collapse.
        m_alturaMm = std::max(y, QFontMetricsF(font, &device).height()) / m_k;
    }
    double alturaMm() const { return m_alturaMm; }
    void desenha(QPainter& p, double xMm, double yMm) const
    {
        m_layout.draw(&p, QPointF(xMm * m_k, yMm * m_k));
    }

private:
    QTextLayout m_layout;
    double m_k;
    double m_alturaMm = 0;
};

double larguraMm(const QString& texto, const QFont& font, QPaintDevice& device)
{
    return QFontMetricsF(font, &device).horizontalAdvance(texto) / pxPorMm(device);
}

// Where the value of a group header starts: after its label, never left of the values
// of the details.
double valorDoCabecalho(const QString& rotulo, const QFont& font, QPaintDevice& device)
{
    // A label 12 mm wide gives max(16.7, 14) = 16.7, lining up with the detail values; a 20 mm
    // label gives 22, keeping 2 mm after it.
    return std::max(kValorX, larguraMm(rotulo, font, device) + 2.0);
}

struct Detalhe {
    double yProblema;
    double ySolucao;
    double altura;
};

Detalhe medeDetalhe(const Achado& a, QPaintDevice& device)
{
    const QFont f = fonte(8, false);
    Detalhe d;
    d.yProblema = kFolga;
    d.ySolucao = d.yProblema + Paragrafo(a.problema, f, kValorLargura, device).alturaMm() + kFolga / 2;
    d.altura = std::max(kAlturaDetalheMinima,
        d.ySolucao + Paragrafo(a.correcao, f, kValorLargura, device).alturaMm() + kFolga);
    return d;
}

} // namespace

RelLog::RelLog(QVector<Achado> achados)
    : m_achados(std::move(achados))
{
}

QVector<Achado> RelLog::achadosDe(platform::ClientDataSet& log)
{
    QVector<Achado> achados;
    // A closed dataset yields no findings and its cursor is left alone.
    if (!log.active())
        return achados;
    // The loop below moves the cursor through every row, so the position is saved here; only a
    // positive record number is put back.
    const int atual = log.recNo();
    platform::Field& arquivo = log.fieldByName(QStringLiteral("ARQUIVO"));
    platform::Field& tipo = log.fieldByName(QStringLiteral("TIPOERRO"));
    platform::Field& problema = log.fieldByName(QStringLiteral("PROBLEMA"));
    platform::Field& correcao = log.fieldByName(QStringLiteral("CORRECAO"));
    for (log.first(); !log.eof(); log.next())
        achados.append({ arquivo.asString(), tipo.asString(), problema.asString(), correcao.asString() });
    if (atual > 0)
        log.setRecNo(atual);
    return achados;
}

QString RelLog::titulo()
{
    return kTitulo;
}

void RelLog::preparaPagina(QPrinter& printer)
{
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(kMargem, kMargem, kMargem, kMargem), QPageLayout::Millimeter));
    printer.setFullPage(false);
}

QVector<RelLog::Pagina> RelLog::pagina(QPaintDevice& medida) const
{
    QVector<Pagina> paginas;
    double y = 0;
    // Each page opens with the title band at the top, and y restarts just below it.
    auto novaPagina = [&] {
        paginas.append(Pagina());
        paginas.last().append({ Faixa::Titulo, QRectF(0, 0, kLargura, kAlturaTitulo), -1 });
        y = kAlturaTitulo;
    };
    auto coloca = [&](Faixa faixa, double altura, int achado) {
        // The y > kAlturaTitulo test keeps a band taller than a whole page from opening page after
        // page: on a fresh page it is placed anyway and runs past the bottom.
        if (y + altura > kAltura && y > kAlturaTitulo)
            novaPagina();
        paginas.last().append({ faixa, QRectF(0, y, kLargura, altura), achado });
        y += altura;
    };

    QVector<double> alturas;
    alturas.reserve(m_achados.size());
    for (const Achado& a : m_achados)
        alturas.append(medeDetalhe(a, medida).altura);

    // The first page is opened even with no findings, giving a page with only the title and the
    // closing line.
    novaPagina();
    for (int i = 0; i < m_achados.size();) {
        // Every court file starts a page of its own.
        if (i > 0)
            novaPagina();
        const QString& arquivo = m_achados[i].arquivo;
        coloca(Faixa::Arquivo, kAlturaArquivo, i);
        // Groups are runs of consecutive findings, so a file that reappears later in the list gets
        // another page and another header.
        while (i < m_achados.size() && m_achados[i].arquivo == arquivo) {
            const QString& tipo = m_achados[i].tipoErro;
            int fim = i;
            double altura = kAlturaTipo;
            // Adds the heights of every consecutive finding of this file and kind to the header's
            // 4.8 mm.
            while (fim < m_achados.size() && m_achados[fim].arquivo == arquivo
                && m_achados[fim].tipoErro == tipo)
                altura += alturas[fim++];
            // The findings of one kind stay together on a page whenever a page can hold them.
            if (y + altura > kAltura && altura <= kAltura - kAlturaTitulo)
                novaPagina();
            // When a group is too tall for any page (more than 284.3 − 19.3 = 265 mm), it is not
            // moved; coloca splits its details over pages one band at a time. With y = 250, a
            // header and two details of 10.5 mm (25.8 mm in all) fit, but three details (36.3 mm)
            // reach 286.3 > 284.3, so they open a new page.
            coloca(Faixa::TipoErro, kAlturaTipo, i);
            for (; i < fim; ++i)
                coloca(Faixa::Detalhe, alturas[i], i);
        }
    }
    // The closing line goes through coloca, so it can land alone on a new page when the last page
    // is full.
    coloca(Faixa::Sumario, kAlturaSumario, -1);
    return paginas;
}

int RelLog::imprime(QPrinter& printer) const
{
    const QVector<Pagina> paginas = pagina(printer);
    QPainter p(&printer);
    // A painter that cannot begin on the printer raises AppError before anything is drawn.
    if (!p.isActive())
        throw platform::AppError(QStringLiteral("Printer is not valid"));
    const double k = pxPorMm(printer);
    const QFont titulo = fonte(20, true);
    const QFont negrito = fonte(8, true);
    const QFont normal = fonte(8, false);
    // The line width is 0.25 mm converted to pixels, so it stays the same width on paper at any
    // resolution.
    const double espessura = 0.25 * k;

    auto linha = [&](double yMm, Qt::PenStyle estilo) {
        QPen pen(Qt::black, espessura, estilo);
        p.setPen(pen);
        p.drawLine(QPointF(0, yMm * k), QPointF(kLargura * k, yMm * k));
    };
    auto texto
        = [&](const QString& t, const QFont& f, const QColor& cor, double xMm, double yMm, double larguraMm) {
              p.setPen(cor);
              Paragrafo(t, f, larguraMm, printer).desenha(p, xMm, yMm);
          };

    const QString rotuloArquivo = QStringLiteral("Arquivo:");
    const QString rotuloTipo = QStringLiteral("Tipo de Erro:");
    const double xArquivo = valorDoCabecalho(rotuloArquivo, negrito, printer);
    const double xTipo = valorDoCabecalho(rotuloTipo, normal, printer);

    for (int n = 0; n < paginas.size(); ++n) {
        if (n > 0)
            printer.newPage();
        for (const Bloco& b : paginas[n]) {
            const double y = b.mm.top();
            switch (b.faixa) {
            case Faixa::Titulo:
                p.setPen(Qt::black);
                p.setFont(titulo);
                // The title is always drawn in the top 19.3 mm of the page; the band's own
                // rectangle is not read here.
                p.drawText(QRectF(0, 0, kLargura * k, kAlturaTitulo * k), Qt::AlignCenter, kTitulo);
                break;
            case Faixa::Arquivo:
                linha(y + 0.5, Qt::SolidLine);
                texto(rotuloArquivo, negrito, Qt::black, 0, y + 1.5, xArquivo);
                texto(
                    m_achados[b.achado].arquivo, negrito, Qt::black, xArquivo, y + 1.5, kLargura - xArquivo);
                break;
            case Faixa::TipoErro:
                texto(rotuloTipo, normal, Qt::black, 0, y + 0.8, xTipo);
                texto(m_achados[b.achado].tipoErro, normal, Qt::black, xTipo, y + 0.8, kLargura - xTipo);
                break;
            case Faixa::Detalhe: {
                const Achado& a = m_achados[b.achado];
                // This is measured again on the same printer, so the offsets match the band height
                // that pagina reserved.
                const Detalhe d = medeDetalhe(a, printer);
                linha(y + 0.3, Qt::DotLine);
                texto(QStringLiteral("Problema"), normal, Qt::red, 0, y + d.yProblema, kValorX);
                texto(a.problema, normal, Qt::red, kValorX, y + d.yProblema, kValorLargura);
                texto(QStringLiteral("Solução"), normal, Qt::blue, 0, y + d.ySolucao, kValorX);
                texto(a.correcao, normal, Qt::blue, kValorX, y + d.ySolucao, kValorLargura);
                break;
            }
            case Faixa::Sumario:
                linha(y + 1.0, Qt::SolidLine);
                break;
            }
        }
    }
    p.end();
    // Returns the number of pages laid out, which is the number drawn since every page is walked.
    return int(paginas.size());
}

} // namespace shell
