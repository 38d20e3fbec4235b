// "ComprovanteLiquidacao.xml": the vouchers of the year's liquidations up to the period's
// end: invoices, tickets, or the liquidation itself for the other kinds of document.
#include "CommonFields.h"
#include "CourtFileTable.h"
#include "Run.h"

#include <QDataStream>
#include <QHash>
#include <QIODevice>
#include <cstring>

namespace generator::files
{

namespace
{

// The voucher kind follows the liquidation's document text, first match wins (the match
// is case-sensitive): 1 invoice, 2 receipt, 3 per-diem, 4 payroll, 5 ticket, 9 other.
// An invoice voucher is each invoice of the liquidation, a ticket voucher each of its
// tickets; the other kinds stand for the liquidation itself, numbered
// commitment.liquidation. Invoices are joined to invoice vouchers only and tickets to
// ticket vouchers only, so that a voucher is never repeated for rows of the other kind.
//
// The liquidations are read once, the invoices and the tickets once each, and joined here
// by liquidation: the suite keeps no index on the invoices' or tickets' liquidation.

// Positive entries of budget lines dated in the year up to the period's last day.
const QString kLiquidacoes = QStringLiteral(
    R"(SELECT C.EMPRESA, D.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO,
B.NEMPG AS NUMEMPENHO, EXTRACT(MONTH FROM B.DATAE) AS MESEMPENHO, EXTRACT(YEAR FROM B.DATAE) AS ANOEMPENHO,
A.PKEMP, A.NUMSUB AS NUMLIQUIDACAO, A.DOC, CAST(A.DATAE AS DATE) AS DATAE, A.VADEM,
CAST(SUBSTRING(A.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS DESCRICAO
FROM VIEWLIQ A
INNER JOIN DESPES B ON B.PKEMP = A.PKEMP
INNER JOIN DESDIS C ON C.FICHA = B.FICHA
INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA
WHERE C.EXTRA = 'N' AND A.VADEM > 0
AND A.DATAE <= ?
AND (EXTRACT(YEAR FROM A.DATAE) = (SELECT CADCLI.MEXER FROM CADCLI)) )");

// The liquidations up to the period's end (read with the chosen entity's rows only).
Statement liquidacoes(const Run& run)
{
    return upToPeriodEnd(kLiquidacoes, run);
}

const QString kNotas = QStringLiteral("SELECT F.PKEMP, F.NUMSUB, F.NOTA, CAST(F.DTLAN AS DATE) AS DTLAN, "
                                      "F.VALOR, F.AUTORIZANF, F.SERIE FROM NOTA F");
const QString kBilhetes = QStringLiteral(
    "SELECT E.PKEMP, E.NUMSUB, E.NUMBILH, CAST(E.DATABILH AS DATE) AS DATABILH, E.VALORBILH FROM DESPESAD E");

const QString kNota = QStringLiteral("NOTA");
const QString kRecibo = QStringLiteral("RECIBO");
const QString kDiaria = QStringLiteral("DIÁRIA");
const QString kFolha = QStringLiteral("FOLHA");
const QString kBilhete = QStringLiteral("BILHETE");

// An invoice or a ticket of a liquidation, in the columns a voucher takes from it.
struct Documento {
    QVariant numero;
    QVariant data;
    QVariant valor;
    QVariant autorizacao;
    QVariant serie;
};

// The documents of every liquidation, kept packed by liquidation: a year's invoices are
// held whole while the liquidations are read, so each document takes the bytes of its
// values (a tag, then texts in UTF-8 after their length, dates and amounts in eight bytes)
// instead of five variants.
class DocumentosPorLiquidacao
{
public:
    void add(qint64 pkemp, qint64 numsub, const Documento& d)
    {
        QByteArray& packed = m_packed[chave(pkemp, numsub)];
        for (const QVariant* v : { &d.numero, &d.data, &d.valor, &d.autorizacao, &d.serie })
            pack(packed, *v);
    }
    QVector<Documento> of(qint64 pkemp, qint64 numsub) const
    {
        QVector<Documento> lista;
        const auto found = m_packed.constFind(chave(pkemp, numsub));
        if (found == m_packed.constEnd())
            return lista;
        const char* at = found->constData();
        const char* const end = at + found->size();
        while (at < end) {
            Documento d;
            for (QVariant* v : { &d.numero, &d.data, &d.valor, &d.autorizacao, &d.serie })
                *v = unpack(at);
            lista.append(d);
        }
        return lista;
    }

private:
    enum Tag : char { Null, Text, Date, Amount, Whole, Number, Other };

    static quint64 chave(qint64 pkemp, qint64 numsub)
    {
        return (quint64(pkemp) << 32) ^ quint64(quint32(numsub));
    }
    template <class T> static void put(QByteArray& packed, T value)
    {
        packed.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    template <class T> static T take(const char*& at)
    {
        T value;
        std::memcpy(&value, at, sizeof value);
        at += sizeof value;
        return value;
    }
    static void putBytes(QByteArray& packed, const QByteArray& bytes)
    {
        put(packed, qint32(bytes.size()));
        packed.append(bytes);
    }
    static QByteArray takeBytes(const char*& at)
    {
        const auto size = take<qint32>(at);
        const QByteArray bytes(at, size);
        at += size;
        return bytes;
    }
    static void pack(QByteArray& packed, const QVariant& v)
    {
        switch (v.isNull() ? QMetaType::UnknownType : v.typeId()) {
        case QMetaType::UnknownType:
            packed.append(Null);
            break;
        case QMetaType::QString:
            packed.append(Text);
            putBytes(packed, v.toString().toUtf8());
            break;
        case QMetaType::QDate:
            packed.append(Date);
            put(packed, v.toDate().toJulianDay());
            break;
        case QMetaType::Double:
            packed.append(Amount);
            put(packed, v.toDouble());
            break;
        case QMetaType::LongLong:
            packed.append(Whole);
            put(packed, v.toLongLong());
            break;
        case QMetaType::Int:
            packed.append(Number);
            put(packed, v.toInt());
            break;
        default: {
            QByteArray serialised;
            QDataStream out(&serialised, QIODevice::WriteOnly);
            out << v;
            packed.append(Other);
            putBytes(packed, serialised);
            break;
        }
        }
    }
    static QVariant unpack(const char*& at)
    {
        switch (*at++) {
        case Text:
            return QString::fromUtf8(takeBytes(at));
        case Date:
            return QDate::fromJulianDay(take<qint64>(at));
        case Amount:
            return take<double>(at);
        case Whole:
            return QVariant(take<qlonglong>(at));
        case Number:
            return take<int>(at);
        case Other: {
            QVariant v;
            QDataStream in(takeBytes(at));
            in >> v;
            return v;
        }
        default:
            return QVariant();
        }
    }

    QHash<quint64, QByteArray> m_packed;
};

// The voucher of a liquidation, from the liquidation itself or from one of its documents.
struct Comprovante {
    QString tipo;
    QVariant numero;
    QVariant data;
    QVariant valor;
    QVariant autorizacao;
    QVariant serie;
};

const QString kNotaFiscal = QStringLiteral("1");

// The liquidation's own number, commitment.liquidation; null when the commitment has none.
QVariant numeroProprio(const Row& row)
{
    if (row.isNull("NUMEMPENHO") || row.isNull("NUMLIQUIDACAO"))
        return QVariant();
    return row.text("NUMEMPENHO") + QLatin1Char('.') + row.text("NUMLIQUIDACAO");
}

// The vouchers of one liquidation: one per invoice of an invoice, one per ticket of a
// ticket, otherwise the liquidation itself (with empty invoice columns when an invoice
// has none).
QVector<Comprovante> comprovantes(
    const Row& row, const DocumentosPorLiquidacao& notas, const DocumentosPorLiquidacao& bilhetes)
{
    const QString doc = row.text("DOC");
    const qint64 pkemp = row.integer("PKEMP");
    const qint64 numsub = row.integer("NUMLIQUIDACAO");
    const QVariant proprio = numeroProprio(row);
    if (doc.contains(kNota)) {
        QVector<Comprovante> lista;
        for (const Documento& nota : notas.of(pkemp, numsub))
            lista.append(
                { QStringLiteral("1"), nota.numero, nota.data, nota.valor, nota.autorizacao, nota.serie });
        if (lista.isEmpty())
            lista.append({ QStringLiteral("1"), {}, {}, {}, {}, {} });
        return lista;
    }
    if (doc.contains(kRecibo) || doc.contains(kDiaria) || doc.contains(kFolha)) {
        const QString tipo = doc.contains(kRecibo) ? QStringLiteral("2")
            : doc.contains(kDiaria)                ? QStringLiteral("3")
                                                   : QStringLiteral("4");
        return { { tipo, proprio, row["DATAE"], row["VADEM"], {}, {} } };
    }
    if (doc.contains(kBilhete)) {
        QVector<Comprovante> lista;
        for (const Documento& bilhete : bilhetes.of(pkemp, numsub)) {
            lista.append({ QStringLiteral("5"), bilhete.numero.isNull() ? proprio : bilhete.numero,
                bilhete.data.isNull() ? row["DATAE"] : bilhete.data,
                bilhete.valor.isNull() ? row["VADEM"] : bilhete.valor, {}, {} });
        }
        if (lista.isEmpty())
            lista.append({ QStringLiteral("5"), proprio, row["DATAE"], row["VADEM"], {}, {} });
        return lista;
    }
    return { { QStringLiteral("9"), proprio, row["DATAE"], row["VADEM"], {}, {} } };
}

DocumentosPorLiquidacao documentos(
    Run& run, const QString& sql, const char* numero, const char* data, const char* valor, bool nota)
{
    DocumentosPorLiquidacao porLiquidacao;
    run.readRows({ sql }, [&](const Row& row) {
        if (row.isNull("PKEMP") || row.isNull("NUMSUB"))
            return; // joins no liquidation
        porLiquidacao.add(row.integer("PKEMP"), row.integer("NUMSUB"),
            { row[numero], row[data], row[valor], nota ? row["AUTORIZANF"] : QVariant(),
                nota ? row["SERIE"] : QVariant() });
    });
    return porLiquidacao;
}

void fill(Run& run, const Row& row, const Comprovante& c, Record& record)
{
    setHeader(run, row, record);
    // The liquidated commitment's own year, month and number, reinforcements included.
    const QString empenho = row.text("NUMEMPENHO");
    const QString liquidacao = row.text("NUMLIQUIDACAO");
    record.set("NumEmpenho", numeroDoEmpenho(row));
    record.set("NumLiquidacao", NumeroTreze(row.integer("NUMLIQUIDACAO")));
    record.set("TipoDocumento", c.tipo);
    record.set("NumDocumento", c.numero);
    record.set("DataDocumento", c.data);
    record.set("Descricao", row["DESCRICAO"]);
    // Authorisation and series belong to invoices only; elsewhere they stay empty. An
    // invoice without one is reported.
    if (c.tipo == kNotaFiscal) {
        const auto setDaNota
            = [&](const char* field, const QVariant& value, const QString& vazio, const QString& correcao) {
                  const QString texto = valueText(value);
                  record.set(field, texto);
                  if (texto.isEmpty())
                      run.LOG(QStringLiteral("I"),
                          vazio + empenho + QStringLiteral(" - Liq: ") + liquidacao + QStringLiteral(")"),
                          correcao);
              };
        setDaNota("AutorizacaoNotaFiscal", c.autorizacao,
            QStringLiteral("Autorização da Nota Fiscal não pode ser vazio (Empenho: "),
            QStringLiteral("Altere a liquidação e informe a Autorização na tela de Nota Fiscal!!!"));
        setDaNota("ModeloNotaFiscal", c.serie,
            QStringLiteral("Número de Série da Nota Fiscal não pode ser vazio (Empenho: "),
            QStringLiteral("Altere a liquidação e informe o Número de Série na tela de Nota Fiscal!!!"));
    }
    record.set("Valor", c.valor);
    record.set("NumXmlNfe", QString());
}

bool produce(Run& run, Records& records)
{
    const DocumentosPorLiquidacao notas = documentos(run, kNotas, "NOTA", "DTLAN", "VALOR", true);
    const DocumentosPorLiquidacao bilhetes
        = documentos(run, kBilhetes, "NUMBILH", "DATABILH", "VALORBILH", false);
    return run.forEachRow(liquidacoes(run), EntityFilter::ChosenEntity, [&](const Row& row) {
        for (const Comprovante& c : comprovantes(row, notas, bilhetes))
            records.add([&](Record& record) { fill(run, row, c, record); });
    });
}

QVector<Statement> statements(const Run& run)
{
    return QVector<Statement> { { kNotas }, { kBilhetes },
        ofEntity(liquidacoes(run), run.period().Entidade) };
}

} // namespace

const CourtFile ComprovanteLiquidacao {
    .layout = { QStringLiteral("ComprovanteLiquidacao"),
        withHeader({
            text("NumEmpenho", 13, Format::S),
            text("NumLiquidacao", 13, Format::S),
            text("TipoDocumento", 1, Format::I),
            text("NumDocumento", 15, Format::S),
            text("DataDocumento", 10, Format::D),
            text("Descricao", 255, Format::S),
            text("AutorizacaoNotaFiscal", 15, Format::S),
            text("ModeloNotaFiscal", 15, Format::S),
            text("Valor", 17, Format::V),
            text("NumXmlNfe", 32, Format::Plain),
        }) },
    .produce = produce,
    .statements = statements,
};

} // namespace generator::files
