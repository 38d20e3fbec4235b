#include "Credor.h"

#include "DataModule.h"
#include "FieldFormatter.h"
#include "Gerador.h"
#include "RowText.h"
#include "Validadores.h"

namespace generator::files
{

namespace
{

using platform::FieldKind;

const Layout kLayout { QStringLiteral("Credor"),
    {
        { QStringLiteral("CodUndGestora"), FieldKind::String, 14 },
        { QStringLiteral("CodigoUA"), FieldKind::String, 4 },
        { QStringLiteral("Bimestre"), FieldKind::String, 1 },
        { QStringLiteral("Exercicio"), FieldKind::String, 4 },
        { QStringLiteral("CodCredor"), FieldKind::String, 14 },
        { QStringLiteral("Nome"), FieldKind::String, 100 },
        { QStringLiteral("InscricaoEstadual"), FieldKind::String, 15 },
        { QStringLiteral("InscricaoMunicipal"), FieldKind::String, 15 },
        { QStringLiteral("Endereco"), FieldKind::String, 100 },
        { QStringLiteral("Cidade"), FieldKind::String, 50 },
        { QStringLiteral("UF"), FieldKind::String, 2 },
        { QStringLiteral("Cep"), FieldKind::String, 8 },
        { QStringLiteral("Fone"), FieldKind::String, 10 },
        { QStringLiteral("Fax"), FieldKind::String, 10 },
        { QStringLiteral("Tipo"), FieldKind::String, 1 },
        { QStringLiteral("NumeroDoRegistro"), FieldKind::String, 20 },
    },
    {} };

// Creditors with a budget commitment up to the period's last day ('DD.MM.YYYY', appended),
// from the start of the year on.
const QString kCredor = QStringLiteral(
    R"(SELECT distinct A.CODIF, C.EMPRESA, D.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO,
A.CODTIP, A.INSMF AS CODCREDOR, A.NOME, A.INEST AS INSCRICAOESTADUAL, A.INSCIM AS INSCRICAOMUNICIPAL,
A.ender AS ENDERECO, A.CEPCI AS CIDADE, A.UF, A.CEP, A.TELEF AS FONE, A.FAX, '2' AS TIPO
FROM DESFOR A
INNER JOIN DESPES B ON B.CODIF = A.CODIF
INNER JOIN DESDIS C ON C.ficha = B.FICHA
INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA
WHERE C.EXTRA = 'N' AND B.DATAE <= ')");

const QString kCorrecao = QStringLiteral(
    "Entre no Módulo Contas, clique no menu Cadastros Auxiliares > 3 - \"Fornecedores\" e efetue o acerto.");

// The suite's creditor kinds: "01" legal person (CNPJ), "02" natural person (CPF).
const QString kPessoaJuridica = QStringLiteral("01");
const QString kPessoaFisica = QStringLiteral("02");

// A CPF has 11 digits; every other kind is sent with the 14 of a CNPJ.
int larguraCodigo(const QString& codtip)
{
    return codtip == kPessoaFisica ? 11 : 14;
}

// A registry column whose text is empty leaves its element empty ("0" would be a code).
void campoSeInformado(platform::ClientDataSet& linha, platform::ClientDataSet& registro, const char* origem,
    const QString& campo, const QString& tipo, int tamanho)
{
    const QString valor = coluna(linha, origem);
    if (!valor.isEmpty())
        TFrmGerador::setField(registro, campo, tipo, valor, tamanho);
}

} // namespace

Layout credorLayout()
{
    return kLayout;
}

void Credor(TFrmGerador& g)
{
    // The creditor keys already written: a CPF or CNPJ goes to the court once.
    platform::ClientDataSet& escritos = g.cdstemp;
    escritos.close();
    escritos.createDataSet();
    escritos.emptyDataSet();

    CourtFile file;
    file.name = QStringLiteral("Credor.xml");
    file.dataset = kLayout.dataset;
    file.query = kCredor + g.dtfim + QStringLiteral("'");
    file.takeRow = [&escritos](TFrmGerador&, platform::ClientDataSet& linha) {
        const QString codtip = coluna(linha, "CODTIP");
        const QString chave
            = shell::FormataCampo(QStringLiteral("I"), coluna(linha, "CODCREDOR"), larguraCodigo(codtip));
        if (escritos.locate(QStringLiteral("codigo"), { chave }))
            return false;
        escritos.append();
        escritos.fieldByName(QStringLiteral("codigo")).setAsString(chave);
        escritos.post();
        return true;
    };
    file.fillRecord = [](TFrmGerador& g, platform::ClientDataSet& linha, platform::ClientDataSet& registro) {
        const QString codtip = coluna(linha, "CODTIP");
        const QString nome = coluna(linha, "NOME");
        const QString fornecedor
            = nome + QStringLiteral(" (Cod:") + coluna(linha, "CODIF") + QStringLiteral(") ");
        const QString vazio = fornecedor + QStringLiteral("não pode ser vazio!!!");
        const QString invalido = fornecedor + QStringLiteral("Inválido!!!");

        g.setRecordHeader(registro, coluna(linha, "CODUNDGESTORA"), coluna(linha, "EMPRESA"));
        TFrmGerador::setField(registro, QStringLiteral("CodCredor"), QStringLiteral("I"),
            coluna(linha, "CODCREDOR"), larguraCodigo(codtip));
        const QString codigo = registro.fieldByName(QStringLiteral("CodCredor")).asString();

        if (Trim(coluna(linha, "CODCREDOR")).isEmpty())
            g.LOG(QStringLiteral("E"), QStringLiteral("CPF/CNPJ do Fornecedor ") + vazio, kCorrecao);
        else if (codtip == kPessoaJuridica && !shell::vcnpj(codigo))
            g.LOG(QStringLiteral("E"), QStringLiteral("CNPJ do Fornecedor ") + invalido, kCorrecao);
        else if (codtip == kPessoaFisica && !shell::vcpf(codigo))
            g.LOG(QStringLiteral("E"), QStringLiteral("CPF do Fornecedor ") + invalido, kCorrecao);

        const std::pair<const char*, const char*> enderecos[] = {
            { "ENDERECO", "ENDEREÇO do Fornecedor " },
            { "CIDADE", "CIDADE do Fornecedor " },
            { "UF", "UF do Fornecedor " },
            { "CEP", "CEP do Fornecedor " },
            { "FONE", "FONE do Fornecedor " },
        };
        for (const auto& [nomeColuna, rotulo] : enderecos) {
            if (Trim(coluna(linha, nomeColuna)).isEmpty())
                g.LOG(QStringLiteral("E"), QString::fromUtf8(rotulo) + vazio, kCorrecao);
        }

        TFrmGerador::setField(registro, QStringLiteral("Nome"), QStringLiteral("S"), nome, 100);
        TFrmGerador::setField(registro, QStringLiteral("InscricaoEstadual"), QStringLiteral("S"),
            coluna(linha, "INSCRICAOESTADUAL"), 15);
        TFrmGerador::setField(registro, QStringLiteral("InscricaoMunicipal"), QStringLiteral("S"),
            coluna(linha, "INSCRICAOMUNICIPAL"), 15);
        TFrmGerador::setField(
            registro, QStringLiteral("Endereco"), QStringLiteral("S"), coluna(linha, "ENDERECO"), 100);
        TFrmGerador::setField(
            registro, QStringLiteral("Cidade"), QStringLiteral("S"), coluna(linha, "CIDADE"), 50);
        campoSeInformado(linha, registro, "UF", QStringLiteral("UF"), QStringLiteral("S"), 2);
        campoSeInformado(linha, registro, "CEP", QStringLiteral("Cep"), QStringLiteral("I"), 8);
        campoSeInformado(linha, registro, "FONE", QStringLiteral("Fone"), QStringLiteral("I"), 10);
        campoSeInformado(linha, registro, "FAX", QStringLiteral("Fax"), QStringLiteral("I"), 10);
        TFrmGerador::setField(
            registro, QStringLiteral("Tipo"), QStringLiteral("I"), coluna(linha, "TIPO"), 1);
        if (codtip == kPessoaFisica)
            TFrmGerador::setField(registro, QStringLiteral("NumeroDoRegistro"), QStringLiteral("S"),
                coluna(linha, "INSCRICAOMUNICIPAL"), 20);
    };
    g.runCourtFile(file);
    if (!shell::GeracaoCancelada)
        escritos.close();
}

} // namespace generator::files
