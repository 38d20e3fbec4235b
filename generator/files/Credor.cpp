// "Credor.xml": the creditors that hold a commitment of the entity up to the end of the
// period, once per CPF or CNPJ, with their registry data.
#include "CommonFields.h"
#include "CourtFileTable.h"
#include "Run.h"
#include "TextRules.h"
#include "Validadores.h"

#include <QSet>

namespace generator::files
{

namespace
{

// Creditors with a budget commitment up to the period's last day, from the start of the
// year on.
const QString kCredor = QStringLiteral(
    R"(SELECT distinct A.CODIF, C.EMPRESA, D.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO,
A.CODTIP, A.INSMF AS CODCREDOR, A.NOME, A.INEST AS INSCRICAOESTADUAL, A.INSCIM AS INSCRICAOMUNICIPAL,
A.ender AS ENDERECO, A.CEPCI AS CIDADE, A.UF, A.CEP, A.TELEF AS FONE, A.FAX, '2' AS TIPO
FROM DESFOR A
INNER JOIN DESPES B ON B.CODIF = A.CODIF
INNER JOIN DESDIS C ON C.ficha = B.FICHA
INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA
WHERE C.EXTRA = 'N' AND B.DATAE <= ?)");

// The correction advice attached to every error this file logs. It points the user to the
// suppliers' registry, where the CPF/CNPJ and the address are kept.
const QString kCorrecao = QStringLiteral(
    "Entre no Módulo Contas, clique no menu Cadastros Auxiliares > 3 - \"Fornecedores\" e efetue o acerto.");

// The suite's creditor kinds: "01" legal person (CNPJ), "02" natural person (CPF).
const QString kPessoaJuridica = QStringLiteral("01");
// Any other kind skips the CPF/CNPJ check below. Kind 02 also sends the municipal registration as
// NumeroDoRegistro.
const QString kPessoaFisica = QStringLiteral("02");

// A registry column whose text is empty leaves its element empty ("0" would be a code).
void setIfGiven(const Row& row, Record& record, const char* column, const char* field)
{
    // Tests the untrimmed text, so a null column and an empty one both leave the field unset.
    if (!row.text(column).isEmpty())
        record.set(field, row[column]);
}

// Errors are logged but never stop the record: every field is still set, so a creditor with a bad
// document or a missing address still appears in the file. Messages name the creditor as NOME
// (Cod:CODIF).
void fill(Run& run, const Row& row, Record& record)
{
    const QString codtip = row.text("CODTIP");
    const QString nome = row.text("NOME");
    const QString fornecedor = nome + QStringLiteral(" (Cod:") + row.text("CODIF") + QStringLiteral(") ");
    const QString vazio = fornecedor + QStringLiteral("não pode ser vazio!!!");
    const QString invalido = fornecedor + QStringLiteral("Inválido!!!");

    setHeader(run, row, record);
    record.set("CodCredor", row["CODCREDOR"], LarguraCodCredor(codtip));
    // Read back from the record after the width from LarguraCodCredor is applied. The CNPJ or CPF
    // check therefore runs on the value the file will carry, not on the raw column.
    const QString codigo = record.get("CodCredor");

    // At most one message per creditor. An empty code is reported as empty and not checked, and
    // only kinds 01 and 02 are validated.
    if (Trim(row.text("CODCREDOR")).isEmpty())
        run.LOG(QStringLiteral("E"), QStringLiteral("CPF/CNPJ do Fornecedor ") + vazio, kCorrecao);
    else if (codtip == kPessoaJuridica && !shell::vcnpj(codigo))
        run.LOG(QStringLiteral("E"), QStringLiteral("CNPJ do Fornecedor ") + invalido, kCorrecao);
    else if (codtip == kPessoaFisica && !shell::vcpf(codigo))
        run.LOG(QStringLiteral("E"), QStringLiteral("CPF do Fornecedor ") + invalido, kCorrecao);

    const std::pair<const char*, const char*> enderecos[] = {
        { "ENDERECO", "ENDEREÇO do Fornecedor " },
        { "CIDADE", "CIDADE do Fornecedor " },
        { "UF", "UF do Fornecedor " },
        { "CEP", "CEP do Fornecedor " },
        { "FONE", "FONE do Fornecedor " },
    };
    // Each address column that is blank after trimming adds its own error, so a creditor missing
    // both city and CEP logs two messages.
    for (const auto& [column, label] : enderecos) {
        if (Trim(row.text(column)).isEmpty())
            run.LOG(QStringLiteral("E"), QString::fromUtf8(label) + vazio, kCorrecao);
    }

    record.set("Nome", nome);
    record.set("InscricaoEstadual", row["INSCRICAOESTADUAL"]);
    record.set("InscricaoMunicipal", row["INSCRICAOMUNICIPAL"]);
    record.set("Endereco", row["ENDERECO"]);
    record.set("Cidade", row["CIDADE"]);
    setIfGiven(row, record, "UF", "UF");
    setIfGiven(row, record, "CEP", "Cep");
    setIfGiven(row, record, "FONE", "Fone");
    setIfGiven(row, record, "FAX", "Fax");
    record.set("Tipo", row["TIPO"]);
    if (codtip == kPessoaFisica)
        record.set("NumeroDoRegistro", row["INSCRICAOMUNICIPAL"]);
}

Statement statement(const Run& run)
{
    // The only placeholder in kCredor is the bound on B.DATAE, so commitments dated after the
    // period's end bring in no creditor.
    return upToPeriodEnd(kCredor, run);
}

// A CPF or CNPJ goes to the court once, with the first of its rows.
bool produce(Run& run, Records& records)
{
    QSet<QString> escritos;
    // The query is distinct per CODIF, so two supplier codes with the same CPF or CNPJ give two
    // rows. escritos keeps the keys already sent, and the later row is skipped.
    return run.forEachRow(statement(run), EntityFilter::ChosenEntity, [&](const Row& row) {
        const QString chave = CodCredor(row.text("CODTIP"), row.text("CODCREDOR"));
        if (escritos.contains(chave))
            return;
        escritos.insert(chave);
        records.add([&](Record& record) { fill(run, row, record); });
    });
}

QVector<Statement> statements(const Run& run)
{
    // The same query, limited by ofEntity to the period's entity.
    return QVector<Statement> { ofEntity(statement(run), run.period().Entidade) };
}

} // namespace

const CourtFile Credor {
    .layout = { QStringLiteral("Credor"),
        withHeader({
            text("CodCredor", 14, Format::I),
            text("Nome", 100, Format::S),
            text("InscricaoEstadual", 15, Format::S),
            text("InscricaoMunicipal", 15, Format::S),
            text("Endereco", 100, Format::S),
            text("Cidade", 50, Format::S),
            text("UF", 2, Format::S),
            text("Cep", 8, Format::I),
            text("Fone", 10, Format::I),
            text("Fax", 10, Format::I),
            text("Tipo", 1, Format::I),
            text("NumeroDoRegistro", 20, Format::S),
        }) },
    .produce = produce,
    .statements = statements,
};

} // namespace generator::files
