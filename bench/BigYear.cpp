#include "BigYear.h"

#include "BigYearCharts.h"
#include "FbBulk.h"
#include "Random.h"

#include <QDate>
#include <QElapsedTimer>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <stdexcept>

// The year is made in memory first (compact rows that refer to each other by index), in
// the order a municipality's year happens: registries and charts, the budget and its
// alterations, the revenue, the commitments with their liquidations and payments, the
// extra-budget movements, the assets; then the court ledger is made from those rows, and
// everything is loaded table by table in key order. Texts are made while loading.
namespace bench
{

namespace
{

const int kYear = 2024;
const int kDays = 366; // 2024 is a leap year
const char* const kUser = "ZWYFHAI3";
const char* const kPassword = "ravu";
const char* const kMunicipality = "COLVANE GRANDE";
const char* const kBudgetLaw = "2.100/2023";

std::string format(const char* pattern, ...)
{
    char buffer[512];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(buffer, sizeof buffer, pattern, args);
    va_end(args);
    return buffer;
}

// How many rows of a kind the scale asks for; at least `least`.
int scaled(double base, double scale, int least = 1)
{
    return std::max(least, int(std::llround(base * scale)));
}

// ---------------------------------------------------------------- calendar

class Calendar
{
public:
    Calendar()
    {
        const QDate first(kYear, 1, 1);
        for (int d = 0; d < kDays; ++d) {
            m_dates[size_t(d)] = first.addDays(d);
            m_month[size_t(d)] = m_dates[size_t(d)].month();
            if (m_dates[size_t(d)].dayOfWeek() <= 5) {
                m_workdays.push_back(d);
                m_monthEnd[size_t(m_month[size_t(d)])] = d;
            }
        }
    }
    const QDate& date(int day) const { return m_dates[size_t(day)]; }
    int month(int day) const { return m_month[size_t(day)]; }
    // The first working day from `day` on; -1 beyond the year.
    int workdayFrom(int day) const
    {
        const auto it = std::lower_bound(m_workdays.begin(), m_workdays.end(), day);
        return it == m_workdays.end() ? -1 : *it;
    }
    int anyWorkday(Random& random) const { return random.pick(m_workdays); }
    int monthEnd(int month) const { return m_monthEnd[size_t(month)]; }

private:
    std::array<QDate, kDays> m_dates;
    std::array<int, kDays> m_month {};
    std::array<int, 13> m_monthEnd {};
    std::vector<int> m_workdays;
};

// ---------------------------------------------------------------- documents

int checkDigit(const std::vector<int>& digits, const std::vector<int>& weights)
{
    int sum = 0;
    for (size_t i = 0; i < weights.size(); ++i)
        sum += digits[i] * weights[i];
    const int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

// A CNPJ with valid check digits from an eight-digit root and a branch number.
std::string cnpj(std::uint64_t root, int branch, bool punctuated)
{
    const std::string base
        = format("%08llu%04d", static_cast<unsigned long long>(root % 100000000ull), branch);
    std::vector<int> d;
    for (char c : base)
        d.push_back(c - '0');
    d.push_back(checkDigit(d, { 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 }));
    d.push_back(checkDigit(d, { 6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 }));
    std::string digits;
    for (int x : d)
        digits += char('0' + x);
    if (!punctuated)
        return digits;
    return digits.substr(0, 2) + "." + digits.substr(2, 3) + "." + digits.substr(5, 3) + "/"
        + digits.substr(8, 4) + "-" + digits.substr(12, 2);
}

std::string cpf(std::uint64_t base, bool punctuated)
{
    const std::string text = format("%09llu", static_cast<unsigned long long>(base % 1000000000ull));
    std::vector<int> d;
    for (char c : text)
        d.push_back(c - '0');
    d.push_back(checkDigit(d, { 10, 9, 8, 7, 6, 5, 4, 3, 2 }));
    d.push_back(checkDigit(d, { 11, 10, 9, 8, 7, 6, 5, 4, 3, 2 }));
    std::string digits;
    for (int x : d)
        digits += char('0' + x);
    if (!punctuated)
        return digits;
    return digits.substr(0, 3) + "." + digits.substr(3, 3) + "." + digits.substr(6, 3) + "-"
        + digits.substr(9, 2);
}

// ---------------------------------------------------------------- registries

enum Profile {
    Legislative,
    Admin,
    Finance,
    Education,
    Health,
    Works,
    Social,
    Economy,
    Culture,
    Environment,
    Pension
};

struct EntityDef {
    int code;
    const char* name;
    int tipo;
    const char* poder;
    double share; // of the budget
    std::uint64_t root; // of the CNPJ
};

const EntityDef kEntities[3] = {
    { 1, "PREFEITURA MUNICIPAL DE COLVANE GRANDE", 8, "02", 0.80, 12405678 },
    { 2, "CÂMARA MUNICIPAL DE COLVANE GRANDE", 2, "01", 0.04, 12982105 },
    { 3, "FUNDO MUNICIPAL DE SAÚDE DE COLVANE GRANDE", 5, "03", 0.16, 14650387 },
};

struct UnitDef {
    int entity;
    const char* orgao;
    const char* unidade;
    const char* name;
    Profile profile;
};

const UnitDef kUnits[] = {
    { 2, "01", "01", "CÂMARA MUNICIPAL", Legislative },
    { 1, "01", "01", "GABINETE DO PREFEITO", Admin },
    { 1, "02", "01", "SECRETARIA MUNICIPAL DE ADMINISTRAÇÃO", Admin },
    { 1, "02", "02", "DEPARTAMENTO DE RECURSOS HUMANOS", Admin },
    { 1, "03", "01", "SECRETARIA MUNICIPAL DE FINANÇAS", Finance },
    { 1, "03", "02", "ENCARGOS GERAIS DO MUNICÍPIO", Finance },
    { 1, "04", "01", "SECRETARIA MUNICIPAL DE EDUCAÇÃO", Education },
    { 1, "04", "02", "FUNDO DE MANUTENÇÃO DA EDUCAÇÃO BÁSICA", Education },
    { 1, "04", "03", "DEPARTAMENTO DE ALIMENTAÇÃO ESCOLAR", Education },
    { 1, "05", "01", "SECRETARIA MUNICIPAL DE OBRAS E INFRAESTRUTURA", Works },
    { 1, "06", "01", "SECRETARIA MUNICIPAL DE ASSISTÊNCIA SOCIAL", Social },
    { 1, "06", "02", "FUNDO MUNICIPAL DE ASSISTÊNCIA SOCIAL", Social },
    { 1, "07", "01", "SECRETARIA MUNICIPAL DE AGRICULTURA", Economy },
    { 1, "08", "01", "SECRETARIA MUNICIPAL DE CULTURA E TURISMO", Culture },
    { 1, "09", "01", "SECRETARIA MUNICIPAL DE ESPORTE E LAZER", Culture },
    { 1, "10", "01", "SECRETARIA MUNICIPAL DE MEIO AMBIENTE", Environment },
    { 1, "11", "01", "SECRETARIA MUNICIPAL DE TRANSPORTES", Works },
    { 1, "12", "01", "PROCURADORIA-GERAL DO MUNICÍPIO", Admin },
    { 1, "13", "01", "CONTROLADORIA-GERAL DO MUNICÍPIO", Admin },
    { 1, "14", "01", "APORTES AO REGIME PRÓPRIO DE PREVIDÊNCIA", Pension },
    { 3, "01", "01", "FUNDO MUNICIPAL DE SAÚDE - GESTÃO", Health },
    { 3, "01", "02", "ATENÇÃO BÁSICA", Health },
    { 3, "01", "03", "MÉDIA E ALTA COMPLEXIDADE", Health },
    { 3, "01", "04", "VIGILÂNCIA EM SAÚDE", Health },
};
const int kUnitCount = int(sizeof kUnits / sizeof kUnits[0]);

struct FunctionDef {
    const char* code;
    const char* name;
};
const FunctionDef kFunctions[] = {
    { "01", "LEGISLATIVA" },
    { "04", "ADMINISTRAÇÃO" },
    { "08", "ASSISTÊNCIA SOCIAL" },
    { "09", "PREVIDÊNCIA SOCIAL" },
    { "10", "SAÚDE" },
    { "12", "EDUCAÇÃO" },
    { "13", "CULTURA" },
    { "15", "URBANISMO" },
    { "18", "GESTÃO AMBIENTAL" },
    { "20", "AGRICULTURA" },
    { "23", "COMÉRCIO E SERVIÇOS" },
    { "26", "TRANSPORTE" },
    { "27", "DESPORTO E LAZER" },
    { "28", "ENCARGOS ESPECIAIS" },
};
const FunctionDef kSubfunctions[] = {
    { "031", "AÇÃO LEGISLATIVA" },
    { "122", "ADMINISTRAÇÃO GERAL" },
    { "123", "ADMINISTRAÇÃO FINANCEIRA" },
    { "124", "CONTROLE INTERNO" },
    { "126", "TECNOLOGIA DA INFORMAÇÃO" },
    { "128", "FORMAÇÃO DE RECURSOS HUMANOS" },
    { "129", "ADMINISTRAÇÃO DE RECEITAS" },
    { "131", "COMUNICAÇÃO SOCIAL" },
    { "241", "ASSISTÊNCIA AO IDOSO" },
    { "243", "ASSISTÊNCIA À CRIANÇA E AO ADOLESCENTE" },
    { "244", "ASSISTÊNCIA COMUNITÁRIA" },
    { "272", "PREVIDÊNCIA DO REGIME ESTATUTÁRIO" },
    { "301", "ATENÇÃO BÁSICA" },
    { "302", "ASSISTÊNCIA HOSPITALAR E AMBULATORIAL" },
    { "303", "SUPORTE PROFILÁTICO E TERAPÊUTICO" },
    { "304", "VIGILÂNCIA SANITÁRIA" },
    { "305", "VIGILÂNCIA EPIDEMIOLÓGICA" },
    { "306", "ALIMENTAÇÃO E NUTRIÇÃO" },
    { "361", "ENSINO FUNDAMENTAL" },
    { "365", "EDUCAÇÃO INFANTIL" },
    { "366", "EDUCAÇÃO DE JOVENS E ADULTOS" },
    { "367", "EDUCAÇÃO ESPECIAL" },
    { "392", "DIFUSÃO CULTURAL" },
    { "451", "INFRAESTRUTURA URBANA" },
    { "452", "SERVIÇOS URBANOS" },
    { "453", "TRANSPORTES COLETIVOS URBANOS" },
    { "541", "PRESERVAÇÃO E CONSERVAÇÃO AMBIENTAL" },
    { "542", "CONTROLE AMBIENTAL" },
    { "606", "EXTENSÃO RURAL" },
    { "608", "PROMOÇÃO DA PRODUÇÃO AGROPECUÁRIA" },
    { "695", "TURISMO" },
    { "782", "TRANSPORTE RODOVIÁRIO" },
    { "812", "DESPORTO COMUNITÁRIO" },
    { "843", "SERVIÇO DA DÍVIDA INTERNA" },
    { "846", "OUTROS ENCARGOS ESPECIAIS" },
};

// The function and subfunctions of each profile's activities.
struct Area {
    const char* function;
    std::vector<const char*> subfunctions;
};
std::vector<Area> areasOf(Profile profile)
{
    switch (profile) {
    case Legislative:
        return { { "01", { "031", "122" } } };
    case Admin:
        return { { "04", { "122", "126", "128", "131", "124" } } };
    case Finance:
        return { { "04", { "123", "129" } } };
    case Education:
        return { { "12", { "361", "365", "366", "367", "306" } } };
    case Health:
        return { { "10", { "301", "302", "303", "304", "305" } } };
    case Works:
        return { { "15", { "451", "452" } }, { "26", { "782", "453" } } };
    case Social:
        return { { "08", { "241", "243", "244" } } };
    case Economy:
        return { { "20", { "606", "608" } } };
    case Culture:
        return { { "13", { "392" } }, { "27", { "812" } }, { "23", { "695" } } };
    case Environment:
        return { { "18", { "541", "542" } } };
    case Pension:
        return { { "09", { "272" } } };
    }
    return {};
}

const char* programName(Profile profile, int second)
{
    switch (profile) {
    case Legislative:
        return "PROCESSO LEGISLATIVO";
    case Admin:
        return second ? "MODERNIZAÇÃO DA GESTÃO PÚBLICA" : "GESTÃO ADMINISTRATIVA";
    case Finance:
        return second ? "OPERAÇÕES ESPECIAIS" : "GESTÃO FISCAL E TRIBUTÁRIA";
    case Education:
        return second ? "VALORIZAÇÃO DOS PROFISSIONAIS DA EDUCAÇÃO" : "EDUCAÇÃO DE QUALIDADE";
    case Health:
        return second ? "ATENÇÃO ESPECIALIZADA À SAÚDE" : "SAÚDE PARA TODOS";
    case Works:
        return second ? "MOBILIDADE URBANA" : "CIDADE INFRAESTRUTURADA";
    case Social:
        return second ? "PROTEÇÃO SOCIAL ESPECIAL" : "PROTEÇÃO SOCIAL BÁSICA";
    case Economy:
        return "DESENVOLVIMENTO RURAL";
    case Culture:
        return "CULTURA, ESPORTE E LAZER";
    case Environment:
        return "CIDADE SUSTENTÁVEL";
    case Pension:
        return "PREVIDÊNCIA DOS SERVIDORES";
    }
    return "";
}

// Expense natures. Kind: P personnel, D debt interest, C other current, I investment,
// A amortisation.
struct NatureDef {
    const char* catec;
    const char* name;
    char kind;
};
const NatureDef kNatures[] = {
    { "3.1.90.04.00", "CONTRATAÇÃO POR TEMPO DETERMINADO", 'P' },
    { "3.1.90.11.00", "VENCIMENTOS E VANTAGENS FIXAS - PESSOAL CIVIL", 'P' },
    { "3.1.90.13.00", "OBRIGAÇÕES PATRONAIS", 'P' },
    { "3.1.90.16.00", "OUTRAS DESPESAS VARIÁVEIS - PESSOAL CIVIL", 'P' },
    { "3.1.90.94.00", "INDENIZAÇÕES E RESTITUIÇÕES TRABALHISTAS", 'P' },
    { "3.1.90.01.00", "APOSENTADORIAS, RESERVA REMUNERADA E REFORMAS", 'P' },
    { "3.1.90.03.00", "PENSÕES", 'P' },
    { "3.1.91.13.00", "OBRIGAÇÕES PATRONAIS - OPERAÇÕES INTRAORÇAMENTÁRIAS", 'P' },
    { "3.2.90.21.00", "JUROS SOBRE A DÍVIDA POR CONTRATO", 'D' },
    { "3.2.90.22.00", "OUTROS ENCARGOS SOBRE A DÍVIDA POR CONTRATO", 'D' },
    { "3.3.50.43.00", "SUBVENÇÕES SOCIAIS", 'C' },
    { "3.3.71.70.00", "RATEIO PELA PARTICIPAÇÃO EM CONSÓRCIO PÚBLICO", 'C' },
    { "3.3.90.08.00", "OUTROS BENEFÍCIOS ASSISTENCIAIS DO SERVIDOR", 'C' },
    { "3.3.90.14.00", "DIÁRIAS - CIVIL", 'C' },
    { "3.3.90.30.00", "MATERIAL DE CONSUMO", 'C' },
    { "3.3.90.32.00", "MATERIAL, BEM OU SERVIÇO PARA DISTRIBUIÇÃO GRATUITA", 'C' },
    { "3.3.90.33.00", "PASSAGENS E DESPESAS COM LOCOMOÇÃO", 'C' },
    { "3.3.90.35.00", "SERVIÇOS DE CONSULTORIA", 'C' },
    { "3.3.90.36.00", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA FÍSICA", 'C' },
    { "3.3.90.39.00", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA", 'C' },
    { "3.3.90.40.00", "SERVIÇOS DE TECNOLOGIA DA INFORMAÇÃO E COMUNICAÇÃO - PESSOA JURÍDICA", 'C' },
    { "3.3.90.46.00", "AUXÍLIO-ALIMENTAÇÃO", 'C' },
    { "3.3.90.47.00", "OBRIGAÇÕES TRIBUTÁRIAS E CONTRIBUTIVAS", 'C' },
    { "3.3.90.48.00", "OUTROS AUXÍLIOS FINANCEIROS A PESSOAS FÍSICAS", 'C' },
    { "3.3.90.92.00", "DESPESAS DE EXERCÍCIOS ANTERIORES", 'C' },
    { "3.3.90.93.00", "INDENIZAÇÕES E RESTITUIÇÕES", 'C' },
    { "4.4.90.39.00", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA", 'I' },
    { "4.4.90.51.00", "OBRAS E INSTALAÇÕES", 'I' },
    { "4.4.90.52.00", "EQUIPAMENTOS E MATERIAL PERMANENTE", 'I' },
    { "4.4.90.61.00", "AQUISIÇÃO DE IMÓVEIS", 'I' },
    { "4.6.90.71.00", "PRINCIPAL DA DÍVIDA CONTRATUAL RESGATADO", 'A' },
};
const int kNatureCount = int(sizeof kNatures / sizeof kNatures[0]);
enum NatureIndex {
    kTemporary = 0,
    kSalaries = 1,
    kEmployer = 2,
    kVariable = 3,
    kLabourIndemnity = 4,
    kRetirement = 5,
    kPensions = 6,
    kEmployerIntra = 7,
    kInterest = 8,
    kDebtCharges = 9,
    kSubsidies = 10,
    kConsortium = 11,
    kBenefits = 12,
    kDaily = 13,
    kMaterial = 14,
    kDistribution = 15,
    kTickets = 16,
    kConsulting = 17,
    kPersonServices = 18,
    kFirmServices = 19,
    kIt = 20,
    kFood = 21,
    kTaxes = 22,
    kAid = 23,
    kPastYears = 24,
    kIndemnities = 25,
    kCapitalServices = 26,
    kWorks = 27,
    kEquipment = 28,
    kRealEstate = 29,
    kAmortisation = 30,
};

// The suite's expense nature code as the nature table keeps it: ".G.MM.EE.DD.00.00.00.0".
std::string catecsub(const char* catec)
{
    const std::string c = catec;
    return "." + c.substr(2, 1) + "." + c.substr(4, 2) + "." + c.substr(7, 2) + "." + c.substr(10, 2)
        + ".00.00.00.0";
}

struct LinkDef {
    const char* group;
    const char* code;
    const char* name;
    const char* court; // null: not mapped to a court link
    const char* classe;
};
const LinkDef kLinks[] = {
    { "001", "000", "RECURSOS ORDINÁRIOS", "001000000", "L" },
    { "001", "001", "RECURSOS ORDINÁRIOS - ROYALTIES", "001000000", "L" },
    { "001", "002", "CONTRIBUIÇÃO PARA O CUSTEIO DA ILUMINAÇÃO PÚBLICA", "001000000", "V" },
    { "002", "001", "MDE - IMPOSTOS E TRANSFERÊNCIAS", "002001000", "V" },
    { "002", "070", "FUNDEB - PROFISSIONAIS DA EDUCAÇÃO (70%)", "002002070", "V" },
    { "002", "030", "FUNDEB - OUTRAS DESPESAS (30%)", "002002030", "V" },
    { "002", "005", "SALÁRIO-EDUCAÇÃO", nullptr, "V" },
    { "003", "001", "SUS - ATENÇÃO BÁSICA", "003002001", "V" },
    { "003", "002", "ASPS - IMPOSTOS E TRANSFERÊNCIAS", "003001000", "V" },
    { "003", "005", "SUS - MÉDIA E ALTA COMPLEXIDADE", "003002001", "V" },
    { "004", "001", "ASSISTÊNCIA SOCIAL - FNAS", nullptr, "V" },
    { "005", "001", "CONVÊNIOS COM A UNIÃO", nullptr, "V" },
    { "009", "001", "CONVÊNIOS COM O ESTADO", nullptr, "V" },
    { "006", "001", "OPERAÇÕES DE CRÉDITO", nullptr, "V" },
};
const int kLinkCount = int(sizeof kLinks / sizeof kLinks[0]);
enum LinkIndex {
    kOrdinary = 0,
    kRoyalties = 1,
    kLighting = 2,
    kMde = 3,
    kFundeb70 = 4,
    kFundeb30 = 5,
    kSalaryEducation = 6,
    kSusBasic = 7,
    kAsps = 8,
    kSusMac = 9,
    kFnas = 10,
    kUnionAgreements = 11,
    kStateAgreements = 12,
    kLoans = 13,
};

// Withholding items of every entity (extra-budget), with the court account of each.
struct WithholdingDef {
    const char* name;
    int creditor; // special creditor code, 0 none
    int courtType; // the court's extra-budget type
};
const WithholdingDef kWithholdings[8] = {
    { "INSS RETIDO NA FONTE", 4, 1 },
    { "CONTRIBUIÇÃO DO SERVIDOR AO RPPS", 6, 1 },
    { "IMPOSTO DE RENDA RETIDO NA FONTE", 5, 2 },
    { "ISS RETIDO NA FONTE", 0, 2 },
    { "PENSÃO ALIMENTÍCIA", 0, 3 },
    { "EMPRÉSTIMOS CONSIGNADOS", 7, 3 },
    { "CONTRIBUIÇÃO SINDICAL", 9, 4 },
    { "DEPÓSITOS E CAUÇÕES", 0, 5 },
};

// Special creditors: the payroll of each entity, the social-security bodies and banks.
struct SpecialCreditor {
    const char* name;
    int entity; // payroll of that entity (its own CNPJ), 0 other
    std::uint64_t root;
};
const SpecialCreditor kSpecialCreditors[] = {
    { "SERVIDORES DA PREFEITURA MUNICIPAL - FOLHA DE PAGAMENTO", 1, 0 },
    { "SERVIDORES DA CÂMARA MUNICIPAL - FOLHA DE PAGAMENTO", 2, 0 },
    { "SERVIDORES DO FUNDO MUNICIPAL DE SAÚDE - FOLHA DE PAGAMENTO", 3, 0 },
    { "INSTITUTO NACIONAL DO SEGURO SOCIAL", 0, 31640711 },
    { "SECRETARIA ESPECIAL DA RECEITA FEDERAL", 0, 31760844 },
    { "INSTITUTO DE PREVIDÊNCIA DOS SERVIDORES DE COLVANE GRANDE", 0, 15307822 },
    { "BANCO DO BRASIL S/A", 0, 31870961 },
    { "CAIXA ECONÔMICA FEDERAL", 0, 31999082 },
    { "SINDICATO DOS SERVIDORES PÚBLICOS DE COLVANE GRANDE", 0, 16118035 },
    { "CONSÓRCIO INTERMUNICIPAL DE SAÚDE DO AGRESTE", 0, 17226499 },
};
const int kSpecialCount = int(sizeof kSpecialCreditors / sizeof kSpecialCreditors[0]);

const char* const kFirmKinds[] = { "COMERCIAL", "CONSTRUTORA", "DISTRIBUIDORA", "SERVIÇOS", "PAPELARIA",
    "FARMÁCIA", "AUTO PEÇAS", "TRANSPORTES", "INFORMÁTICA", "ALIMENTOS", "ENGENHARIA",
    "LIMPEZA E CONSERVAÇÃO", "GRÁFICA", "POSTO DE COMBUSTÍVEIS", "CLÍNICA", "LABORATÓRIO",
    "MATERIAIS DE CONSTRUÇÃO", "EDITORA", "LOCADORA DE VEÍCULOS", "SEGURANÇA" };
const char* const kFirmNames[] = { "SÃO JORGE", "NORDESTE", "BOA VISTA", "SERRA AZUL", "LAGOA SECA",
    "ALAGOANA", "LITORAL", "PONTAL", "PALMARES", "SANTA RITA", "CARAÍBAS", "VALE DO MUNDAÚ", "TRÊS IRMÃOS",
    "BOM JESUS", "PRIMAVERA", "AGRESTE", "MARECHAL", "OURO BRANCO", "RIO LARGO", "CANAÃ" };
const char* const kFirmSuffixes[] = { "LTDA", "EIRELI", "ME", "S/A", "LTDA - EPP" };
const char* const kFirstNames[]
    = { "JOSÉ", "MARIA", "ANTÔNIO", "ANA", "FRANCISCO", "FRANCISCA", "JOÃO", "ANTÔNIA", "CARLOS", "ADRIANA",
          "PAULO", "JULIANA", "PEDRO", "MÁRCIA", "LUCAS", "FERNANDA", "LUIZ", "PATRÍCIA", "MARCOS", "ALINE" };
const char* const kSurnames[] = { "SILVA", "SANTOS", "OLIVEIRA", "SOUZA", "LIMA", "PEREIRA", "FERREIRA",
    "COSTA", "RODRIGUES", "ALMEIDA", "NASCIMENTO", "ALVES", "CAVALCANTE", "BARBOSA", "MELO", "ARAÚJO",
    "TENÓRIO", "LINS", "VASCONCELOS", "BEZERRA" };
const char* const kStreets[]
    = { "RUA DAS ACÁCIAS", "AVENIDA CENTRAL", "RUA DO COMÉRCIO", "RUA SÃO PEDRO", "AVENIDA FERNANDES LIMA",
          "RUA BARÃO DE PENEDO", "TRAVESSA DA MATRIZ", "RUA NOVA", "RODOVIA AL-101", "SÍTIO LAGOA FUNDA" };
const char* const kCities[] = { "COLVANE GRANDE", "MACEIÓ", "ARAPIRACA", "RECIFE", "PALMEIRA DOS ÍNDIOS",
    "PENEDO", "ARACAJU", "SÃO PAULO" };
const char* const kStates[] = { "AL", "AL", "AL", "PE", "AL", "AL", "SE", "SP" };
const char* const kMonths[] = { "", "JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO", "JULHO",
    "AGOSTO", "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO" };

template <class T, size_t n> const T& pickOf(Random& random, const T (&values)[n])
{
    return values[size_t(random.below(int(n)))];
}

// ---------------------------------------------------------------- rows in memory

struct Program {
    std::string code;
    std::string name;
    Profile profile;
};

// Where allocations are: entity, unit, function, subfunction, programme and action.
struct Slot {
    int entity;
    int unit;
    std::string function, subfunction, program, action;
    Profile profile;
    char kind; // 'A' activity, 'P' project, 'E' special operation
};

struct Allocation {
    int ficha;
    int entity;
    int slot;
    int nature;
    int link;
    std::int64_t dotac; // cents
    std::int64_t budget; // after the year's alterations
    bool extra = false;
    int withholding = -1; // extra-budget lines: the item
    bool extraordinary = false;
};

struct Withholding { // one EXTRA row
    int code;
    int entity;
    int item; // into kWithholdings
    int expenseLine; // DESDIS ficha
    int revenueLine; // RECDIS ficha
    int courtAccount;
};

struct Alteration {
    int number;
    int ficha;
    int decree;
    int day;
    std::int64_t value;
    int ie;
};

struct Decree {
    std::string number;
    int day;
    bool budgetLaw;
    std::string law;
    int lawDay; // day of the year; negative: before the year
};

struct RevenueLine {
    int ficha;
    int entity;
    int code; // into the revenue chart; -1 extra-budget
    int link;
    std::int64_t estimate = 0;
    int withholding = -1;
};

struct Receipt {
    int nlanc = 0;
    int line; // index into revenue lines
    int day;
    std::int64_t value;
    int account; // bank account index
    int deducts = -1; // ficha of the line a deduction deducts from
    bool extra = false;
    int order = -1; // withholdings: the order that withheld it
};

struct BankAccount {
    std::string conta;
    int entity;
    int link;
    std::string bank; // three digits; "000" cash
    std::string balco; // the suite's ledger account
    int courtAccount;
    char type; // 'C' cash, 'B' bank, 'I' investment
};

struct Creditor {
    int codif;
    bool person;
    std::string document;
    std::string name;
    int city;
};

// A row of DESPES: an original commitment, a reinforcement or an annulment.
struct Commitment {
    int pkemp = 0;
    int parent = -1; // index of the original
    int allocation;
    int creditor;
    int nempg = 0;
    int day;
    std::int64_t value; // negative for an annulment
    char kind[3]; // OR, GL, ES
    bool reinforcement = false;
    int licitation = 0, contract = 0, agreement = 0, work = 0;
    const char* modality = nullptr;
    int extraItem = -1; // extra-budget: the withholding item
    int liquidations = 0; // liquidation numbers given so far
    int subEntries = 0; // payment sub-entry numbers given so far
};

struct Liquidation {
    int commitment; // index into commitments
    int numsub;
    int day;
    std::int64_t value;
    const char* document;
};

struct Invoice {
    int liquidation;
    std::string number;
    int day;
    std::int64_t value;
    bool series;
};

struct Ticket {
    int liquidation;
    int number;
    int day;
    std::int64_t value;
};

// A payment order with its sub-entry; extra-budget orders have no liquidation.
struct Order {
    int ordpg = 0;
    int seq = 0;
    int entity;
    int commitment;
    int numsub; // payment sub-entry
    int liquidation = -1; // index; -1 extra-budget
    int day; // payment day; the order's own day for unpaid ones
    int orderDay;
    bool paid;
    std::int64_t value;
    int splits = 1;
    int account, secondAccount = -1;
    std::int64_t firstPart = 0;
    bool cheque;
    int chequeNumber = 0;
};

struct Discount { // DESCSUB
    int order;
    int revenueLine; // ficha
    std::int64_t value;
};

struct Transfer {
    int from, to;
    int day;
    std::int64_t value;
};

struct Asset {
    int code;
    int group;
    int sector;
    bool acquired;
};

struct Movement {
    int code;
    int asset;
    int sector;
    int day;
    char type;
    bool depreciation;
    std::int64_t value;
    int percent; // in 1/10000
    const char* account;
};

enum class Kind : std::int8_t {
    Opening,
    Budget,
    Revenue,
    Deduction,
    Commitment,
    Reinforcement,
    Annulment,
    Liquidation,
    Reversal,
    Payment,
    ExtraPayment,
    Transfer,
    Closing,
};

// One entry of the court ledger: a debit and a credit of the same amount (two rows).
struct Entry {
    std::int64_t amount;
    std::int32_t ref = 0, ref2 = 0;
    std::int32_t sequence = 0;
    std::int16_t day;
    std::int16_t debit, credit;
    std::int8_t entity;
    std::int8_t ie;
    Kind kind;
};

struct EventDef {
    Kind kind;
    int code; // the ledger's event code
    const char* name; // null: not in the court's list
    int ie;
};
const EventDef kEvents[] = {
    { Kind::Opening, 9001, "ABERTURA DO EXERCÍCIO", 1 },
    { Kind::Budget, 9002, "REGISTRO DA PREVISÃO DA RECEITA E DA FIXAÇÃO DA DESPESA", 1 },
    { Kind::Revenue, 1001, "ARRECADAÇÃO DE RECEITA ORÇAMENTÁRIA", 2 },
    { Kind::Deduction, 1002, "DEDUÇÃO DA RECEITA PARA FORMAÇÃO DO FUNDEB", 3 },
    { Kind::Commitment, 2001, "EMISSÃO DE EMPENHO", 4 },
    { Kind::Reinforcement, 2002, "REFORÇO DE EMPENHO", 5 },
    { Kind::Annulment, 2003, "ANULAÇÃO DE EMPENHO", 6 },
    { Kind::Liquidation, 3001, "LIQUIDAÇÃO DE DESPESA", 7 },
    { Kind::Reversal, 3002, "ESTORNO DE LIQUIDAÇÃO DE DESPESA", 8 },
    { Kind::Payment, 4001, "PAGAMENTO DE DESPESA ORÇAMENTÁRIA", 9 },
    { Kind::ExtraPayment, 6002, "PAGAMENTO DE DESPESA EXTRAORÇAMENTÁRIA", 10 },
    { Kind::Transfer, 5001, nullptr, 11 },
    { Kind::Closing, 9901, "ENCERRAMENTO DO EXERCÍCIO", 32 },
};
const EventDef& eventOf(Kind kind)
{
    return kEvents[size_t(kind)];
}

// ---------------------------------------------------------------- the year

class Year
{
public:
    Year(double scale);

    double scale;
    Calendar calendar;
    CourtChart court;
    RevenueChart revenue { court };

    std::vector<Program> programs;
    std::vector<Slot> actionSlots;
    std::vector<std::vector<int>> slotsOf; // by entity (1..3)
    std::vector<Allocation> allocations; // by ficha - 1
    std::vector<Withholding> withholdings;
    std::vector<Decree> decrees;
    std::vector<Alteration> alterations;
    std::vector<RevenueLine> revenueLines; // by ficha - 1
    std::vector<std::pair<int, std::int64_t>> estimateChanges; // RECALP: line ficha, value (day in dayOf)
    std::vector<int> estimateChangeDays;
    std::vector<Receipt> receipts;
    std::vector<BankAccount> accounts;
    std::vector<std::vector<std::vector<int>>> accountsOf; // [entity][link]
    std::vector<Creditor> creditors;
    std::vector<int> persons, firms; // indices of ordinary creditors
    std::vector<Commitment> commitments; // by PKEMP - 1 once numbered
    std::vector<Liquidation> liquidations;
    std::vector<Invoice> invoices;
    std::vector<Ticket> tickets;
    std::vector<Order> orders;
    std::vector<Discount> discounts;
    std::vector<Transfer> transfers;
    std::vector<Asset> assets;
    std::vector<std::pair<int, int>> assetLinks; // asset code, PKEMP
    std::vector<Movement> movements;
    std::vector<Entry> ledger;
    int licitations = 0, contracts = 0, agreements = 0, works = 0;
    std::array<std::int64_t, 4> estimateOf {}, dotationOf {};

private:
    void makeRegistries();
    void makeBudget(Random& random);
    void makeAlterations(Random& random);
    void makeAccounts(Random& random);
    void makeCreditors(Random& random);
    void makeRevenue(Random& random);
    void makeCommitments(Random& random);
    void makePayments(Random& random);
    void makeExtraBudget(Random& random);
    void makeTransfers(Random& random);
    void makeAssets(Random& random);
    void makeLedger(Random& random);
    int accountFor(Random& random, int entity, int link) const;
    int creditorFor(Random& random, const Allocation& allocation) const;
    void entry(Kind kind, int entity, int day, int debit, int credit, std::int64_t amount, int ref = 0,
        int ref2 = 0);
};

Year::Year(double s)
    : scale(s)
{
    Random random(0xC01A7E2024ULL);
    makeRegistries();
    makeBudget(random);
    makeAlterations(random);
    makeAccounts(random);
    makeCreditors(random);
    makeRevenue(random);
    makeCommitments(random);
    makePayments(random);
    makeExtraBudget(random);
    makeTransfers(random);
    makeAssets(random);
    makeLedger(random);
}

// Programmes and the action actionSlots where allocations are: the same at every scale.
void Year::makeRegistries()
{
    slotsOf.assign(4, {});
    std::map<std::string, std::vector<int>> programsOfOrgan;
    int activity = 2001, project = 1001, special = 1;
    for (int u = 0; u < kUnitCount; ++u) {
        const UnitDef& unit = kUnits[u];
        const std::string organ = std::to_string(unit.entity) + unit.orgao;
        if (!programsOfOrgan.count(organ)) {
            const int count = unit.profile == Legislative || unit.profile == Economy
                    || unit.profile == Culture || unit.profile == Environment || unit.profile == Pension
                ? 1
                : 2;
            for (int p = 0; p < count; ++p) {
                programsOfOrgan[organ].push_back(int(programs.size()));
                programs.push_back(
                    { format("%04d", int(programs.size()) + 1), programName(unit.profile, p), unit.profile });
            }
        }
        const std::vector<int>& own = programsOfOrgan[organ];
        int n = 0;
        for (const Area& area : areasOf(unit.profile)) {
            for (const char* subfunction : area.subfunctions) {
                Slot slot { unit.entity, u, area.function, subfunction,
                    programs[size_t(own[size_t(n % int(own.size()))])].code, format("%04d", activity++),
                    unit.profile, 'A' };
                slotsOf[size_t(unit.entity)].push_back(int(actionSlots.size()));
                actionSlots.push_back(slot);
                if ((unit.profile == Education || unit.profile == Health || unit.profile == Works
                        || unit.profile == Social || unit.profile == Culture)
                    && n < 2) {
                    slot.action = format("%04d", project++);
                    slot.kind = 'P';
                    slot.program = programs[size_t(own.back())].code;
                    slotsOf[size_t(unit.entity)].push_back(int(actionSlots.size()));
                    actionSlots.push_back(slot);
                }
                ++n;
            }
        }
        if (unit.profile == Finance && std::string(unit.unidade) == "02") {
            for (const char* subfunction : { "843", "846" }) {
                Slot slot { unit.entity, u, "28", subfunction, programs[size_t(own.back())].code,
                    format("%04d", special++), unit.profile, 'E' };
                slotsOf[size_t(unit.entity)].push_back(int(actionSlots.size()));
                actionSlots.push_back(slot);
            }
        }
        if (unit.profile == Pension) {
            Slot slot { unit.entity, u, "09", "272", programs[size_t(own.back())].code,
                format("%04d", special++), unit.profile, 'E' };
            slotsOf[size_t(unit.entity)].push_back(int(actionSlots.size()));
            actionSlots.push_back(slot);
        }
    }
}

int pickNature(Random& random, const Slot& slot)
{
    struct Weight {
        int nature;
        double weight;
    };
    std::vector<Weight> weights;
    if (slot.kind == 'P') {
        weights = { { kWorks, 4 }, { kEquipment, 3 }, { kRealEstate, 0.5 }, { kCapitalServices, 1 } };
    } else if (slot.kind == 'E') {
        if (slot.profile == Pension)
            weights = { { kRetirement, 3 }, { kPensions, 2 }, { kEmployerIntra, 2 } };
        else
            weights = { { kInterest, 2 }, { kDebtCharges, 1 }, { kAmortisation, 2 }, { kConsortium, 1 },
                { kTaxes, 1 }, { kPastYears, 1 }, { kIndemnities, 0.5 } };
    } else {
        weights = { { kSalaries, 6 }, { kEmployer, 3 }, { kVariable, 1.5 }, { kTemporary, 1 },
            { kLabourIndemnity, 0.3 }, { kDaily, 0.6 }, { kMaterial, 3 }, { kTickets, 0.4 },
            { kConsulting, 0.4 }, { kPersonServices, 1.5 }, { kFirmServices, 4 }, { kIt, 0.8 },
            { kFood, 0.8 }, { kTaxes, 0.3 }, { kPastYears, 0.3 }, { kIndemnities, 0.2 }, { kEquipment, 0.8 },
            { kBenefits, 0.3 } };
        if (slot.profile == Social)
            weights.insert(weights.end(), { { kDistribution, 2 }, { kAid, 2 }, { kSubsidies, 1 } });
        if (slot.profile == Education)
            weights.insert(weights.end(), { { kDistribution, 1.5 } });
        if (slot.profile == Health)
            weights.insert(weights.end(), { { kConsortium, 1 }, { kDistribution, 1 } });
    }
    WeightedPick pick;
    for (const Weight& w : weights)
        pick.add(w.weight);
    return weights[size_t(pick.pick(random))].nature;
}

int pickLink(Random& random, Profile profile, int nature)
{
    const char kind = kNatures[nature].kind;
    switch (profile) {
    case Education:
        if (kind == 'P')
            return random.chance(0.6) ? kFundeb70 : (random.chance(0.5) ? kMde : kOrdinary);
        return random.pick(
            std::vector<int> { kMde, kFundeb30, kSalaryEducation, kOrdinary, kUnionAgreements });
    case Health:
        return random.pick(
            std::vector<int> { kSusBasic, kSusBasic, kAsps, kAsps, kSusMac, kStateAgreements });
    case Social:
        return random.chance(0.5) ? kFnas : kOrdinary;
    case Works:
        if (kind == 'I')
            return random.pick(
                std::vector<int> { kOrdinary, kLoans, kUnionAgreements, kStateAgreements, kLighting });
        return random.chance(0.8) ? kOrdinary : kLighting;
    default:
        return random.chance(0.9) ? kOrdinary : kRoyalties;
    }
}

void Year::makeBudget(Random& random)
{
    const int count = scaled(320, scale, 3);
    const double total = 1.1e9 * scale;
    int perEntity[4] = { 0, 0, 0, 0 };
    for (int i = 0; i < count; ++i) {
        Allocation a;
        a.ficha = i + 1;
        if (i < 3) {
            a.entity = i + 1;
        } else {
            const double u = random.unit();
            a.entity = u < kEntities[0].share ? 1 : (u < kEntities[0].share + kEntities[1].share ? 2 : 3);
        }
        ++perEntity[a.entity];
        const std::vector<int>& own = slotsOf[size_t(a.entity)];
        a.slot = own[size_t(random.below(int(own.size())))];
        a.nature = pickNature(random, actionSlots[size_t(a.slot)]);
        a.link = pickLink(random, actionSlots[size_t(a.slot)].profile, a.nature);
        allocations.push_back(a);
    }
    for (Allocation& a : allocations) {
        const char kind = kNatures[a.nature].kind;
        const double weight = kind == 'P' ? 3.0 : (kind == 'I' ? 1.5 : 1.0);
        const double mean = total * kEntities[a.entity - 1].share / perEntity[a.entity] * weight / 1.6;
        // Budget lines are whole hundreds of reais; a few lines are opened during the year.
        a.dotac = random.amount(mean, 0.9) / 10000 * 10000;
        if (random.chance(0.04)) {
            a.dotac = 0;
            a.extraordinary = random.chance(0.2);
        }
        a.budget = a.dotac;
        dotationOf[size_t(a.entity)] += a.dotac;
    }
    // The extra-budget lines of the withholding items, one expense and one revenue line
    // each (the revenue lines are numbered after the budget's revenue lines).
    for (int e = 1; e <= 3; ++e) {
        for (int item = 0; item < 8; ++item) {
            Withholding w;
            w.code = int(withholdings.size()) + 1;
            w.entity = e;
            w.item = item;
            w.courtAccount = court.withholdingAccounts()[size_t(item)];
            Allocation a;
            a.ficha = int(allocations.size()) + 1;
            a.entity = e;
            a.slot = slotsOf[size_t(e)].front();
            a.nature = kFirmServices;
            a.link = kOrdinary;
            a.dotac = a.budget = 0;
            a.extra = true;
            a.withholding = int(withholdings.size());
            w.expenseLine = a.ficha;
            w.revenueLine = 0;
            allocations.push_back(a);
            withholdings.push_back(w);
        }
    }
}

void Year::makeAlterations(Random& random)
{
    const int decreeCount = scaled(60, scale);
    const int target = scaled(400, scale);
    for (int d = 0; d < decreeCount; ++d) {
        Decree decree;
        decree.number = format("%04d/%d", d + 1, kYear);
        decree.day = calendar.anyWorkday(random);
        decree.budgetLaw = random.chance(0.7);
        if (decree.budgetLaw) {
            decree.law = kBudgetLaw;
            decree.lawDay = -14; // 18 December of the year before
        } else {
            decree.law = format("2.%03d/%d", 101 + d % 899, kYear);
            decree.lawDay = std::max(0, decree.day - random.between(1, 10));
        }
        decrees.push_back(decree);
    }
    std::sort(decrees.begin(), decrees.end(), [](const Decree& a, const Decree& b) { return a.day < b.day; });
    for (size_t d = 0; d < decrees.size(); ++d)
        decrees[d].number = format("%04d/%d", int(d) + 1, kYear);

    std::vector<int> budgetLines, investmentLines;
    for (const Allocation& a : allocations) {
        if (a.extra)
            continue;
        budgetLines.push_back(a.ficha);
        if (kNatures[a.nature].kind == 'I')
            investmentLines.push_back(a.ficha);
    }
    const double mean = 1.1e9 * scale / 3000.0;
    const auto add = [&](int ficha, int decree, std::int64_t value, int ie) {
        Alteration alteration { 0, ficha, decree, decrees[size_t(decree)].day, value, ie };
        alterations.push_back(alteration);
        allocations[size_t(ficha - 1)].budget += value;
    };
    // The lines opened during the year receive their credit first.
    for (const Allocation& a : allocations) {
        if (!a.extra && a.dotac == 0)
            add(a.ficha, random.below(int(decrees.size())), random.amount(mean, 0.8),
                random.chance(0.5) ? 3 : 2);
    }
    while (int(alterations.size()) < target) {
        const int decree = random.below(int(decrees.size()));
        const double u = random.unit();
        if (u < 0.5) {
            // A transfer between two lines of one entity under the budget law's authority.
            const int from = random.pick(budgetLines);
            const Allocation& source = allocations[size_t(from - 1)];
            int to = random.pick(budgetLines);
            for (int tries = 0; tries < 20 && allocations[size_t(to - 1)].entity != source.entity; ++tries)
                to = random.pick(budgetLines);
            if (allocations[size_t(to - 1)].entity != source.entity || to == from || source.budget < 100000)
                continue;
            const std::int64_t value
                = std::min(random.amount(mean, 0.8), std::int64_t(double(source.budget) * 0.3)) / 100 * 100;
            if (value <= 0)
                continue;
            add(from, decree, -value, 1);
            add(to, decree, value, 1);
        } else if (u < 0.95) {
            const int ie = u < 0.65 ? 2 : (u < 0.82 ? 3 : (u < 0.88 && !investmentLines.empty() ? 4 : 5));
            const int ficha = ie == 4 ? random.pick(investmentLines) : random.pick(budgetLines);
            add(ficha, decree, random.amount(mean, 0.8), ie);
        } else {
            add(random.pick(budgetLines), decree, random.amount(mean / 3, 0.6), random.chance(0.5) ? 8 : 9);
        }
    }
    std::stable_sort(alterations.begin(), alterations.end(),
        [](const Alteration& a, const Alteration& b) { return a.day < b.day; });
    for (size_t i = 0; i < alterations.size(); ++i)
        alterations[i].number = int(i) + 1;
}

void Year::makeAccounts(Random& random)
{
    accountsOf.assign(4, std::vector<std::vector<int>>(size_t(kLinkCount)));
    const char* banks[] = { "001", "104", "237", "033", "341", "756" };
    const auto add = [&](int entity, int link, char type) {
        BankAccount account;
        account.conta = std::to_string(10000 + int(accounts.size()) * 7 + random.below(7));
        account.entity = entity;
        account.link = link;
        account.type = type;
        if (type == 'C') {
            account.bank = "000";
            account.balco = "311101";
            account.courtAccount = court.index("111110100");
        } else {
            const int bank = type == 'I' ? random.below(3) : random.below(6);
            account.bank = banks[bank];
            account.balco = type == 'I' ? "311301" : "311201";
            account.courtAccount
                = type == 'I' ? court.investmentAccounts()[size_t(bank)] : court.bankAccounts()[size_t(bank)];
        }
        accountsOf[size_t(entity)][size_t(link)].push_back(int(accounts.size()));
        accounts.push_back(account);
    };
    // Every entity has its cash and an account for every link it uses.
    std::vector<std::vector<bool>> used(4, std::vector<bool>(size_t(kLinkCount), false));
    for (const Allocation& a : allocations)
        used[size_t(a.entity)][size_t(a.link)] = true;
    for (int e = 1; e <= 3; ++e) {
        used[size_t(e)][kOrdinary] = true;
        add(e, kOrdinary, 'C');
    }
    used[3][kSusBasic] = used[3][kSusMac] = used[3][kAsps] = true;
    used[1][kFundeb70] = used[1][kMde] = used[1][kFnas] = true;
    for (int e = 1; e <= 3; ++e) {
        for (int l = 0; l < kLinkCount; ++l) {
            if (used[size_t(e)][size_t(l)])
                add(e, l, 'B');
        }
    }
    const int count = scaled(400, scale, int(accounts.size()));
    while (int(accounts.size()) < count) {
        const double u = random.unit();
        const int entity = u < 0.75 ? 1 : (u < 0.85 ? 2 : 3);
        std::vector<int> links;
        for (int l = 0; l < kLinkCount; ++l) {
            if (used[size_t(entity)][size_t(l)])
                links.push_back(l);
        }
        add(entity, random.pick(links), random.chance(0.12) ? 'I' : 'B');
    }
}

int Year::accountFor(Random& random, int entity, int link) const
{
    const std::vector<int>& own = accountsOf[size_t(entity)][size_t(link)];
    if (!own.empty())
        return random.pick(own);
    return random.pick(accountsOf[size_t(entity)][kOrdinary]);
}

void Year::makeCreditors(Random& random)
{
    const int count = scaled(2000, scale, kSpecialCount + 10);
    for (int i = 0; i < count; ++i) {
        Creditor c;
        c.codif = i + 1;
        c.city = random.below(8);
        if (i < kSpecialCount) {
            const SpecialCreditor& s = kSpecialCreditors[i];
            c.person = false;
            c.name = s.name;
            c.document = s.entity ? cnpj(kEntities[s.entity - 1].root, 1, false) : cnpj(s.root, 1, true);
            c.city = 0;
        } else {
            // Unique documents: a multiplier prime to the modulus walks every root once.
            c.person = random.chance(0.35);
            const bool punctuated = random.chance(0.5);
            if (c.person) {
                c.document = cpf(std::uint64_t(i) * 7919ull + 100000007ull, punctuated);
                c.name = std::string(pickOf(random, kFirstNames)) + " " + pickOf(random, kSurnames) + " "
                    + pickOf(random, kSurnames);
                persons.push_back(i);
            } else {
                c.document = cnpj(std::uint64_t(i) * 7919ull + 20000003ull, 1, punctuated);
                c.name = std::string(pickOf(random, kFirmKinds)) + " " + pickOf(random, kFirmNames) + " "
                    + pickOf(random, kFirmSuffixes);
                firms.push_back(i);
            }
        }
        creditors.push_back(c);
    }
}

void Year::makeRevenue(Random& random)
{
    const std::vector<int>& analytic = revenue.analytic();
    const auto codesUnder = [&](std::initializer_list<const char*> prefixes) {
        std::vector<int> codes;
        for (int i : analytic) {
            for (const char* prefix : prefixes) {
                if (revenue.at(i).code.compare(0, std::char_traits<char>::length(prefix), prefix) == 0)
                    codes.push_back(i);
            }
        }
        return codes;
    };
    const std::vector<int> forHealth = codesUnder({ "17", "13", "24" });
    const std::vector<int> forCouncil = codesUnder({ "13", "19" });
    const auto addLine = [&](int entity, int code, int link) {
        RevenueLine line;
        line.ficha = int(revenueLines.size()) + 1;
        line.entity = entity;
        line.code = code;
        line.link = link;
        revenueLines.push_back(line);
    };
    const int lines[4] = { 0, scaled(140, scale), scaled(5, scale), scaled(30, scale) };
    for (int e = 1; e <= 3; ++e) {
        for (int i = 0; i < lines[e]; ++i) {
            int code = 0, link = kOrdinary;
            if (e == 1) {
                // Every code of the chart has a line before codes repeat with other links.
                code = i < int(analytic.size()) ? analytic[size_t(i)] : random.pick(analytic);
                if (random.chance(0.3))
                    link = random.pick(std::vector<int> { kFundeb70, kSalaryEducation, kFnas,
                        kUnionAgreements, kStateAgreements, kLighting, kMde });
                if (revenue.at(code).category == '2' && random.chance(0.5))
                    link = kLoans;
            } else if (e == 2) {
                code = random.pick(forCouncil);
            } else {
                code = random.pick(forHealth);
                link = random.pick(std::vector<int> { kSusBasic, kSusMac, kAsps });
            }
            addLine(e, code, link);
        }
    }
    // The deduction lines of the prefecture.
    std::vector<int> transferDeductionLines, fundebDeductionLines;
    const int deductionCopies = std::max(1, int(std::llround(scale)));
    for (int copy = 0; copy < deductionCopies; ++copy) {
        for (int code : revenue.transferDeductions()) {
            transferDeductionLines.push_back(int(revenueLines.size()));
            addLine(1, code, kFundeb70);
        }
        for (int code : revenue.fundebDeductions()) {
            fundebDeductionLines.push_back(int(revenueLines.size()));
            addLine(1, code, kFundeb70);
        }
    }
    // The extra-budget revenue lines of the withholding items.
    for (Withholding& w : withholdings) {
        w.revenueLine = int(revenueLines.size()) + 1;
        addLine(w.entity, -1, kOrdinary);
        revenueLines.back().withholding = int(&w - withholdings.data());
    }

    // The estimate: the revenue of each entity covers its expense budget.
    WeightedPick byEstimate[4];
    std::vector<int> estimated[4];
    std::vector<double> weights(revenueLines.size(), 0.0);
    double sum[4] = { 0, 0, 0, 0 };
    for (RevenueLine& line : revenueLines) {
        if (line.code < 0 || revenue.at(line.code).category == '9')
            continue;
        weights[size_t(line.ficha - 1)] = std::exp(1.2 * random.normal());
        sum[line.entity] += weights[size_t(line.ficha - 1)];
    }
    for (RevenueLine& line : revenueLines) {
        const double w = weights[size_t(line.ficha - 1)];
        if (w <= 0.0)
            continue;
        const double entityTotal
            = line.entity == 2 ? 2.0e5 * scale : double(dotationOf[size_t(line.entity)]) / 100.0;
        line.estimate = std::llround(entityTotal * w / sum[line.entity]) * 100;
        estimateOf[size_t(line.entity)] += line.estimate;
        byEstimate[line.entity].add(double(line.estimate));
        estimated[line.entity].push_back(line.ficha - 1);
    }
    const int changes = scaled(30, scale);
    for (int i = 0; i < changes; ++i) {
        const int line = estimated[1][size_t(byEstimate[1].pick(random))];
        const std::int64_t value = random.amount(double(revenueLines[size_t(line)].estimate) / 1000.0, 0.5);
        estimateChanges.push_back({ line + 1, random.chance(0.7) ? value : -value });
        estimateChangeDays.push_back(calendar.anyWorkday(random));
    }

    // The year's entries; each FUNDEB-forming transfer has its deduction the same day.
    const int target = scaled(5000, scale, 3);
    int made = 0;
    int deductionTurn = 0;
    while (made < target) {
        const int entity = made < 3 ? made + 1 : (random.chance(0.85) ? 1 : (random.chance(0.7) ? 3 : 2));
        const int index = estimated[entity][size_t(byEstimate[entity].pick(random))];
        const RevenueLine& line = revenueLines[size_t(index)];
        const double perEntry
            = double(estimateOf[size_t(entity)]) / 100.0 * 0.97 / (target * (entity == 1 ? 0.85 : 0.1));
        Receipt receipt;
        receipt.line = index;
        receipt.day = calendar.anyWorkday(random);
        receipt.value = random.amount(perEntry, 0.9);
        receipt.account = accountFor(random, entity, line.link);
        receipts.push_back(receipt);
        ++made;
        if (entity == 1 && revenue.at(line.code).role == RevenueCode::FundebBase && made < target) {
            Receipt deduction;
            const std::vector<int>& pool = revenue.at(line.code).code.compare(0, 3, "172") == 0
                ? fundebDeductionLines
                : transferDeductionLines;
            deduction.line = pool[size_t(deductionTurn++ % int(pool.size()))];
            deduction.day = receipt.day;
            deduction.value = -receipt.value / 5;
            deduction.account = receipt.account;
            deduction.deducts = line.ficha;
            receipts.push_back(deduction);
            ++made;
        }
    }
}

int Year::creditorFor(Random& random, const Allocation& allocation) const
{
    switch (allocation.nature) {
    case kSalaries:
    case kVariable:
    case kTemporary:
    case kRetirement:
    case kPensions:
    case kLabourIndemnity:
        return allocation.entity - 1; // the entity's payroll
    case kEmployer:
        return random.chance(0.5) ? 3 : 5;
    case kEmployerIntra:
        return 5;
    case kInterest:
    case kDebtCharges:
    case kAmortisation:
        return random.chance(0.5) ? 6 : 7;
    case kConsortium:
        return 9;
    case kTaxes:
        return 4;
    default:
        break;
    }
    const bool person = allocation.nature == kPersonServices || allocation.nature == kDaily
        || allocation.nature == kAid || allocation.nature == kBenefits
        || (allocation.nature == kIndemnities && random.chance(0.5));
    const std::vector<int>& pool = person ? persons : firms;
    return pool[size_t(random.skewed(int(pool.size()), 2.2))];
}

void Year::makeCommitments(Random& random)
{
    licitations = scaled(300, scale);
    contracts = scaled(400, scale);
    agreements = scaled(40, scale);
    works = scaled(60, scale);

    WeightedPick byBudget;
    std::vector<int> budgetLines;
    for (const Allocation& a : allocations) {
        if (a.extra)
            continue;
        byBudget.add(double(std::max<std::int64_t>(a.budget, 0)));
        budgetLines.push_back(a.ficha - 1);
    }
    double totalBudget = 0;
    for (int i : budgetLines)
        totalBudget += double(std::max<std::int64_t>(allocations[size_t(i)].budget, 0)) / 100.0;

    // Originals first; their reinforcements, annulments and liquidations follow.
    const int originals = scaled(8000.0 / 1.18, scale, 3);
    const double mean = totalBudget * 0.85 / originals;
    std::vector<Commitment> rows;
    std::vector<Liquidation> liquidationRows;
    for (int i = 0; i < originals; ++i) {
        Commitment c;
        c.allocation = budgetLines[size_t(byBudget.pick(random))];
        const Allocation& a = allocations[size_t(c.allocation)];
        const char kind = kNatures[a.nature].kind;
        const char* tpem = "OR";
        const double u = random.unit();
        if (kind == 'P' || kind == 'D' || kind == 'A')
            tpem = u < 0.9 ? "ES" : "OR";
        else if (kind == 'I')
            tpem = u < 0.6 ? "GL" : "OR";
        else
            tpem = u < 0.6 ? "OR" : (u < 0.8 ? "GL" : "ES");
        std::copy(tpem, tpem + 3, c.kind);
        c.creditor = creditorFor(random, a);
        c.day = kind == 'P' ? calendar.monthEnd(random.between(1, 12)) : calendar.anyWorkday(random);
        c.value = random.amount(mean * (kind == 'P' ? 1.6 : 1.0), 1.0);
        if (kind != 'P' && kind != 'D' && kind != 'A') {
            const double m = random.unit();
            c.modality = m < 0.3 ? "DISPENSA"
                : m < 0.6        ? "PREGÃO ELETRÔNICO"
                : m < 0.7        ? "PREGÃO PRESENCIAL"
                : m < 0.78       ? "TOMADA DE PREÇOS"
                : m < 0.85       ? "CONCORRÊNCIA"
                : m < 0.9        ? "CONVITE"
                                 : "INEXIGIBILIDADE";
            if (m >= 0.3 && m < 0.9)
                c.licitation = random.between(1, licitations);
            if (c.kind[0] == 'G' || random.chance(0.2))
                c.contract = random.between(1, contracts);
        }
        if (a.link == kUnionAgreements || a.link == kStateAgreements)
            c.agreement = random.between(1, agreements);
        if (a.nature == kWorks)
            c.work = random.between(1, works);
        rows.push_back(c);
    }

    // Reinforcements and annulments, and the liquidations of every original.
    const size_t originalsEnd = rows.size();
    for (size_t i = 0; i < originalsEnd; ++i) {
        const Commitment original = rows[i];
        const char kind = original.kind[0];
        int count = 1;
        if (kind == 'G')
            count = random.between(2, 5);
        else if (kind == 'E')
            count = random.chance(0.35) ? 2 : 1;
        else
            count = random.chance(0.2) ? 2 : 1;
        std::vector<int> days;
        int day = original.day;
        for (int k = 0; k < count; ++k) {
            day += kind == 'G' ? random.between(15, 45)
                               : (kind == 'E' ? random.between(0, 3) : random.between(2, 30));
            day = day < kDays ? calendar.workdayFrom(day) : -1;
            if (day < 0)
                break;
            days.push_back(day);
        }
        std::int64_t total = original.value;
        if (random.chance(0.10)) {
            Commitment r = original;
            r.parent = int(i);
            r.reinforcement = true;
            r.value = std::max<std::int64_t>(
                100, std::int64_t(double(original.value) * random.between(0.05, 0.5)));
            const int last = days.empty() ? std::min(kDays - 1, original.day + 60) : days.front();
            r.day = calendar.workdayFrom(random.between(original.day, std::max(original.day, last)));
            if (r.day >= 0) {
                rows.push_back(r);
                total += r.value;
            }
        }
        std::int64_t annulled = 0;
        if (random.chance(0.08)) {
            const int after = (days.empty() ? original.day : days.back()) + random.between(1, 40);
            const int annulDay = after < kDays ? calendar.workdayFrom(after) : -1;
            if (annulDay >= 0) {
                Commitment x = original;
                x.parent = int(i);
                x.day = annulDay;
                annulled
                    = std::max<std::int64_t>(100, std::int64_t(double(total) * random.between(0.05, 0.4)));
                x.value = -annulled;
                rows.push_back(x);
            }
        }
        if (days.empty() || random.chance(0.03))
            continue; // nothing liquidated this year
        // The liquidable amount split over the planned liquidations, in order.
        const std::int64_t liquidable = total - annulled;
        std::vector<double> parts;
        double partsSum = 0;
        for (size_t k = 0; k < size_t(count); ++k) {
            parts.push_back(random.between(0.5, 1.5));
            partsSum += parts.back();
        }
        std::int64_t given = 0;
        for (size_t k = 0; k < days.size(); ++k) {
            std::int64_t value = k + 1 == size_t(count)
                ? liquidable - given
                : std::int64_t(double(liquidable) * parts[k] / partsSum);
            if (value <= 0)
                break;
            given += value;
            const double d = random.unit();
            liquidationRows.push_back({ int(i), 0, days[k], value,
                kind == 'E' ? (d < 0.6 ? "FOLHA" : "RECIBO")
                            : (d < 0.7 ? "NOTA FISCAL"
                                       : (d < 0.85 ? "RECIBO" : (d < 0.95 ? "FATURA" : "CONTRATO"))) });
        }
    }

    // Numbers follow the dates: PKEMP through the year, NEMPG per entity.
    std::vector<int> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::stable_sort(
        order.begin(), order.end(), [&](int a, int b) { return rows[size_t(a)].day < rows[size_t(b)].day; });
    std::vector<int> position(rows.size());
    commitments.reserve(rows.size());
    int nempg[4] = { 0, 0, 0, 0 };
    for (int i : order) {
        position[size_t(i)] = int(commitments.size());
        Commitment c = rows[size_t(i)];
        c.pkemp = int(commitments.size()) + 1;
        c.nempg = ++nempg[allocations[size_t(c.allocation)].entity];
        commitments.push_back(c);
    }
    for (Commitment& c : commitments) {
        if (c.parent >= 0)
            c.parent = position[size_t(c.parent)];
    }
    std::stable_sort(liquidationRows.begin(), liquidationRows.end(),
        [](const Liquidation& a, const Liquidation& b) { return a.day < b.day; });
    for (Liquidation& l : liquidationRows) {
        l.commitment = position[size_t(l.commitment)];
        l.numsub = ++commitments[size_t(l.commitment)].liquidations;
        liquidations.push_back(l);
        // A few are reversed some days later and left unpaid.
        if (random.chance(0.01)) {
            const int after = l.day + random.between(1, 10);
            const int day = after < kDays ? calendar.workdayFrom(after) : -1;
            if (day >= 0)
                liquidations.push_back({ l.commitment, 0, day, -l.value, l.document });
        }
    }
    std::stable_sort(liquidations.begin(), liquidations.end(),
        [](const Liquidation& a, const Liquidation& b) { return a.day < b.day; });
    for (Commitment& c : commitments)
        c.liquidations = 0;
    for (Liquidation& l : liquidations)
        l.numsub = ++commitments[size_t(l.commitment)].liquidations;

    // Invoices of the liquidations by invoice, tickets of the travels.
    for (size_t i = 0; i < liquidations.size(); ++i) {
        const Liquidation& l = liquidations[i];
        if (l.value <= 0)
            continue;
        const Allocation& a = allocations[size_t(commitments[size_t(l.commitment)].allocation)];
        if (std::string(l.document) == "NOTA FISCAL") {
            const int count = random.chance(0.8) ? 1 : 2;
            const std::int64_t first = count == 1 ? l.value : l.value / 2;
            for (int k = 0; k < count; ++k)
                invoices.push_back({ int(i), format("%06d", random.between(1, 999999)),
                    std::max(0, l.day - random.between(0, 5)), k == 0 ? first : l.value - first,
                    !random.chance(0.002) });
        }
        if (a.nature == kTickets) {
            const int count = random.between(1, 3);
            for (int k = 0; k < count; ++k)
                tickets.push_back({ int(i), random.between(100000, 999999),
                    std::max(0, l.day - random.between(1, 20)), l.value / count });
        }
    }
}

void Year::makePayments(Random& random)
{
    // Which liquidations are reversed: those are not paid.
    std::vector<bool> reversed(liquidations.size(), false);
    std::map<std::pair<int, std::int64_t>, int> open;
    for (size_t i = 0; i < liquidations.size(); ++i) {
        const Liquidation& l = liquidations[i];
        if (l.value > 0) {
            open[{ l.commitment, l.value }] = int(i);
        } else {
            const auto it = open.find({ l.commitment, -l.value });
            if (it != open.end()) {
                reversed[size_t(it->second)] = true;
                reversed[i] = true;
                open.erase(it);
            }
        }
    }
    for (size_t i = 0; i < liquidations.size(); ++i) {
        const Liquidation& l = liquidations[i];
        if (reversed[i] || l.value <= 0)
            continue;
        Commitment& c = commitments[size_t(l.commitment)];
        const Allocation& a = allocations[size_t(c.allocation)];
        const int installments = random.chance(0.12) ? 2 : 1;
        int day = l.day;
        for (int k = 0; k < installments; ++k) {
            day += k == 0 ? random.between(1, 20) : random.between(5, 30);
            const int payDay = day < kDays ? calendar.workdayFrom(day) : -1;
            const std::int64_t value
                = installments == 1 ? l.value : (k == 0 ? l.value / 2 : l.value - l.value / 2);
            Order o;
            o.entity = a.entity;
            o.commitment = l.commitment;
            o.liquidation = int(i);
            o.value = value;
            if (payDay < 0) {
                // Ordered at the end of the year, not yet paid.
                if (!random.chance(0.4))
                    break;
                const int next = calendar.workdayFrom(std::min(kDays - 1, l.day + 1));
                o.paid = false;
                o.orderDay = o.day = next < 0 ? l.day : next;
            } else {
                o.paid = true;
                o.day = payDay;
                o.orderDay = std::max(l.day, payDay - random.between(0, 5));
            }
            o.numsub = ++c.subEntries;
            o.account = accountFor(random, a.entity, a.link);
            if (random.chance(0.15)) {
                o.splits = 2;
                o.secondAccount = accountFor(random, a.entity, kOrdinary);
                o.firstPart = value * random.between(30, 70) / 100;
            }
            o.cheque = random.chance(0.3);
            o.chequeNumber = random.between(1, 999999);
            orders.push_back(o);
            if (!o.paid)
                break;
        }
    }
}

// Withholdings on the payments, their receipts, and the extra-budget payments that pass
// them on, on one commitment entry per item and month.
void Year::makeExtraBudget(Random& random)
{
    const size_t budgetOrders = orders.size();
    int paidBudget = 0;
    for (size_t i = 0; i < budgetOrders; ++i) {
        const Order& o = orders[i];
        if (!o.paid)
            continue;
        ++paidBudget;
        const int nature = allocations[size_t(commitments[size_t(o.commitment)].allocation)].nature;
        if ((nature != kFirmServices && nature != kPersonServices && nature != kCapitalServices
                && nature != kWorks)
            || !random.chance(0.35))
            continue;
        const int item = nature == kPersonServices ? 0 : (random.chance(0.6) ? 3 : 2);
        const double rate = item == 0 ? 0.11 : (item == 3 ? 0.05 : 0.015);
        const Withholding& w = withholdings[size_t((o.entity - 1) * 8 + item)];
        const std::int64_t value = std::max<std::int64_t>(1, std::llround(double(o.value) * rate));
        discounts.push_back({ int(i), w.revenueLine, value });
        Receipt receipt;
        receipt.line = w.revenueLine - 1;
        receipt.day = o.day;
        receipt.value = value;
        receipt.account = o.account;
        receipt.extra = true;
        receipt.order = int(i);
        receipts.push_back(receipt);
    }

    const int extraOrders = std::max(scaled(240, scale), scaled(12000, scale) - paidBudget);
    // The orders of every item and month, on the item's commitment entry of that month.
    std::map<std::pair<int, int>, int> entryOf; // (withholding, month) -> commitment index
    std::vector<Order> extra;
    for (int i = 0; i < extraOrders; ++i) {
        const double u = random.unit();
        const int entity = u < 0.8 ? 1 : (u < 0.85 ? 2 : 3);
        const int item = random.chance(0.5) ? random.below(3) : random.below(8);
        const int wi = (entity - 1) * 8 + item;
        Order o;
        o.entity = entity;
        o.day = o.orderDay = calendar.anyWorkday(random);
        o.paid = true;
        o.value = random.amount(8000.0, 1.0);
        o.account = accountFor(random, entity, kOrdinary);
        o.cheque = random.chance(0.2);
        o.chequeNumber = random.between(1, 999999);
        o.commitment = wi; // the item until the entries exist
        extra.push_back(o);
    }
    std::stable_sort(
        extra.begin(), extra.end(), [](const Order& a, const Order& b) { return a.day < b.day; });
    int nempg[4] = { 0, 0, 0, 0 };
    for (Order& o : extra) {
        const int wi = o.commitment;
        const int month = calendar.month(o.day);
        auto it = entryOf.find({ wi, month });
        if (it == entryOf.end()) {
            const Withholding& w = withholdings[size_t(wi)];
            Commitment c;
            c.pkemp = int(commitments.size()) + 1;
            c.allocation = w.expenseLine - 1;
            c.creditor = kWithholdings[w.item].creditor ? kWithholdings[w.item].creditor - 1 : -1;
            c.nempg = 900000 + ++nempg[w.entity];
            c.day = o.day;
            c.value = 0;
            std::copy("OR", "OR" + 3, c.kind);
            c.extraItem = w.item;
            it = entryOf.emplace(std::make_pair(wi, month), int(commitments.size())).first;
            commitments.push_back(c);
        }
        Commitment& c = commitments[size_t(it->second)];
        c.value += o.value;
        o.commitment = it->second;
        o.numsub = ++c.subEntries;
        orders.push_back(o);
    }

    // Order numbers follow the payment days: ORDPG through the year, ORDPGSEQ per entity.
    std::vector<int> sequence(orders.size());
    for (size_t i = 0; i < sequence.size(); ++i)
        sequence[i] = int(i);
    std::stable_sort(sequence.begin(), sequence.end(),
        [&](int a, int b) { return orders[size_t(a)].orderDay < orders[size_t(b)].orderDay; });
    int seq[4] = { 0, 0, 0, 0 };
    int ordpg = 0;
    for (int i : sequence) {
        Order& o = orders[size_t(i)];
        o.ordpg = ++ordpg;
        o.seq = ++seq[o.entity];
    }
}

void Year::makeTransfers(Random& random)
{
    const int count = scaled(400, scale);
    std::vector<int> accountsByEntity[4];
    for (size_t a = 0; a < accounts.size(); ++a)
        accountsByEntity[accounts[a].entity].push_back(int(a));
    for (int i = 0; i < count; ++i) {
        const double u = random.unit();
        const int entity = u < 0.85 ? 1 : (u < 0.9 ? 2 : 3);
        const std::vector<int>& own = accountsByEntity[entity];
        const int from = random.pick(own);
        int to = random.pick(own);
        if (to == from)
            to = own[size_t((std::find(own.begin(), own.end(), from) - own.begin() + 1) % own.size())];
        transfers.push_back({ from, to, calendar.anyWorkday(random), random.amount(50000.0, 1.0) });
    }
    std::stable_sort(transfers.begin(), transfers.end(),
        [](const Transfer& a, const Transfer& b) { return a.day < b.day; });
}

void Year::makeAssets(Random& random)
{
    const int count = scaled(800, scale);
    std::vector<int> equipment;
    for (const Commitment& c : commitments) {
        if (c.parent < 0 && c.extraItem < 0 && c.value > 0) {
            const int nature = allocations[size_t(c.allocation)].nature;
            if (nature == kEquipment || nature == kWorks)
                equipment.push_back(c.pkemp);
        }
    }
    for (int i = 0; i < count; ++i)
        assets.push_back({ i + 1, random.between(1, 12), random.between(1, 90), random.chance(0.5) });
    const int links = equipment.empty() ? 0 : scaled(200, scale);
    for (int i = 0; i < links; ++i)
        assetLinks.push_back({ random.between(1, count), random.pick(equipment) });
    const int moves = scaled(1200, scale);
    const char* accounts[] = { "123110101", "123110301", "123110501", "123210301", "123810101", "123810301" };
    for (int i = 0; i < moves; ++i) {
        Movement m;
        m.code = i + 1;
        m.asset = random.between(1, count);
        m.sector = assets[size_t(m.asset - 1)].sector;
        m.day = calendar.anyWorkday(random);
        const double u = random.unit();
        m.type = u < 0.45 ? 'A' : (u < 0.9 ? 'R' : 'B');
        m.depreciation = m.type == 'R' && random.chance(0.7);
        m.value = random.amount(m.type == 'A' ? 12000.0 : 600.0, 1.0);
        m.percent = m.type == 'R' ? random.between(50, 2000) : -1;
        m.account = accounts[random.below(6)];
        movements.push_back(m);
    }
    std::stable_sort(movements.begin(), movements.end(),
        [](const Movement& a, const Movement& b) { return a.day < b.day; });
    for (size_t i = 0; i < movements.size(); ++i)
        movements[i].code = int(i) + 1;
}

void Year::entry(
    Kind kind, int entity, int day, int debit, int credit, std::int64_t amount, int ref, int ref2)
{
    Entry e;
    e.amount = amount;
    e.ref = ref;
    e.ref2 = ref2;
    e.day = std::int16_t(day);
    e.debit = std::int16_t(debit);
    e.credit = std::int16_t(credit);
    e.entity = std::int8_t(entity);
    e.ie = std::int8_t(eventOf(kind).ie);
    e.kind = kind;
    ledger.push_back(e);
}

// The court ledger, from the rows above: what the run's cross-checks compare holds by
// construction (revenue entries against 6212/6213, positive commitments against 52292).
void Year::makeLedger(Random& random)
{
    const int plug = court.index("237110100");
    const int estimateDebit = court.index("521100000"), estimateCredit = court.index("621100000");
    const int realised = court.index("621200000"), deducted = court.index("621310100");
    const int dotation = court.index("522110000"), available = court.index("622110000");
    const int issued = court.index("522920101"), toLiquidate = court.index("622130100");
    const int toPay = court.index("622130300"), paid = court.index("622130400");

    // The revenue entries are numbered in date order.
    std::stable_sort(
        receipts.begin(), receipts.end(), [](const Receipt& a, const Receipt& b) { return a.day < b.day; });
    for (size_t i = 0; i < receipts.size(); ++i)
        receipts[i].nlanc = int(i) + 1;

    // Opening balances of the balance sheet, the budget approved.
    const int balances[4] = { 0, 120, 25, 50 };
    for (int e = 1; e <= 3; ++e) {
        for (int i = 0; i < balances[e]; ++i) {
            const bool asset = random.chance(0.6);
            const int account
                = asset ? random.pick(court.assetLeaves()) : random.pick(court.liabilityLeaves());
            const std::int64_t value = random.amount(2.0e6 * scale * kEntities[e - 1].share, 1.2);
            if (asset)
                entry(Kind::Opening, e, 0, account, plug, value);
            else
                entry(Kind::Opening, e, 0, plug, account, value);
        }
        for (size_t a = 0; a < accounts.size(); ++a) {
            if (accounts[a].entity == e && accounts[a].type != 'C' && random.chance(0.5))
                entry(Kind::Opening, e, 0, accounts[a].courtAccount, plug, random.amount(3.0e5, 1.0));
        }
        entry(Kind::Budget, e, 0, estimateDebit, estimateCredit, estimateOf[size_t(e)]);
        entry(Kind::Budget, e, 0, dotation, available, dotationOf[size_t(e)]);
    }
    std::int64_t realisedOf[4] = { 0, 0, 0, 0 }, paidOf[4] = { 0, 0, 0, 0 };
    for (const Receipt& r : receipts) {
        if (r.extra)
            continue;
        const int entity = revenueLines[size_t(r.line)].entity;
        if (r.value >= 0)
            entry(Kind::Revenue, entity, r.day, estimateCredit, realised, r.value, r.nlanc);
        else
            entry(Kind::Deduction, entity, r.day, deducted, estimateCredit, -r.value, r.nlanc);
        realisedOf[entity] += r.value;
    }
    for (const Commitment& c : commitments) {
        if (c.extraItem >= 0)
            continue;
        const int entity = allocations[size_t(c.allocation)].entity;
        if (c.value > 0)
            entry(c.reinforcement ? Kind::Reinforcement : Kind::Commitment, entity, c.day, issued,
                toLiquidate, c.value, c.parent >= 0 ? commitments[size_t(c.parent)].nempg : c.nempg);
        else
            entry(Kind::Annulment, entity, c.day, toLiquidate, available, -c.value,
                commitments[size_t(c.parent)].nempg);
    }
    for (const Liquidation& l : liquidations) {
        const Commitment& c = commitments[size_t(l.commitment)];
        const int entity = allocations[size_t(c.allocation)].entity;
        if (l.value > 0)
            entry(Kind::Liquidation, entity, l.day, toLiquidate, toPay, l.value, c.nempg, l.numsub);
        else
            entry(Kind::Reversal, entity, l.day, toPay, toLiquidate, -l.value, c.nempg, l.numsub);
    }
    for (const Order& o : orders) {
        if (!o.paid)
            continue;
        const Commitment& c = commitments[size_t(o.commitment)];
        if (o.liquidation >= 0) {
            entry(Kind::Payment, o.entity, o.day, toPay, paid, o.value, o.seq, c.nempg);
            paidOf[o.entity] += o.value;
        } else {
            entry(Kind::ExtraPayment, o.entity, o.day,
                withholdings[size_t((o.entity - 1) * 8 + c.extraItem)].courtAccount,
                accounts[size_t(o.account)].courtAccount, o.value, o.seq);
        }
    }
    for (size_t i = 0; i < transfers.size(); ++i) {
        const Transfer& t = transfers[i];
        entry(Kind::Transfer, accounts[size_t(t.from)].entity, t.day, accounts[size_t(t.to)].courtAccount,
            accounts[size_t(t.from)].courtAccount, t.value, int(i) + 1);
    }
    // The year's closing entries (IE 32 to 34), left out of every period's figures.
    for (int e = 1; e <= 3; ++e) {
        const int last = kDays - 1;
        if (realisedOf[e] > 0)
            entry(Kind::Closing, e, last, realised, estimateCredit, realisedOf[e]);
        entry(Kind::Closing, e, last, available, dotation,
            std::max<std::int64_t>(100, dotationOf[size_t(e)] / 10));
        ledger.back().ie = 33;
        if (paidOf[e] > 0) {
            entry(Kind::Closing, e, last, paid, issued, paidOf[e]);
            ledger.back().ie = 34;
        }
    }
    std::stable_sort(
        ledger.begin(), ledger.end(), [](const Entry& a, const Entry& b) { return a.day < b.day; });
    int sequence[4] = { 0, 0, 0, 0 };
    for (Entry& e : ledger)
        e.sequence = e.kind == Kind::Opening || e.kind == Kind::Budget ? 1 : ++sequence[e.entity] + 1;
}

// ---------------------------------------------------------------- loading

class Loader
{
public:
    Loader(FbDatabase& db, const std::function<void(const TableLoaded&)>& loaded)
        : m_db(db)
        , m_loaded(loaded)
    {
    }
    template <class Fill> void load(const char* table, std::initializer_list<const char*> columns, Fill fill)
    {
        QElapsedTimer timer;
        timer.start();
        BulkTable t(m_db, table, columns);
        fill(t);
        const std::int64_t rows = t.finish();
        if (m_loaded)
            m_loaded({ table, rows, timer.nsecsElapsed() / 1e9 });
    }

private:
    FbDatabase& m_db;
    const std::function<void(const TableLoaded&)>& m_loaded;
};

BulkTable& textOrNull(BulkTable& t, const char* value)
{
    return value ? t.text(value) : t.null();
}

const std::string& entityCnpj(int entity)
{
    static std::array<std::string, 3> documents;
    if (documents[0].empty()) {
        for (int e = 0; e < 3; ++e)
            documents[size_t(e)] = cnpj(kEntities[e].root, 1, false);
    }
    return documents[size_t(entity - 1)];
}

void loadRegistries(Loader& l, const Year& y)
{
    l.load("TABEMPRESA", { "EMPRESA", "NOME", "CGC", "TIPO", "CODAUDESP" }, [&](BulkTable& t) {
        for (const EntityDef& e : kEntities) {
            t.integer(e.code).text(e.name).text(entityCnpj(e.code)).integer(e.tipo).integer(e.code);
            t.insert();
        }
    });
    l.load("CADCLI", { "CLNT1", "MEXER", "EMPRESA", "CGC", "BLOQBANCO", "BLOQNOME", "BLOQMSG" },
        [&](BulkTable& t) {
            t.text(std::string("MUNICÍPIO DE ") + kMunicipality)
                .integer(kYear)
                .integer(1)
                .text(entityCnpj(1))
                .text("N");
            t.null().null().insert();
        });
    l.load("TABPODER", { "PODER", "NOME" }, [&](BulkTable& t) {
        for (const EntityDef& e : kEntities)
            t.text(e.poder).text(e.name).insert();
    });
    l.load("TABUNIDADE", { "PODER", "ORGAO", "UNIDADE", "CODLO", "NOME", "CODAUDESP" }, [&](BulkTable& t) {
        for (int u = 0; u < kUnitCount; ++u) {
            const UnitDef& unit = kUnits[u];
            const char* poder = kEntities[unit.entity - 1].poder;
            t.text(poder)
                .text(unit.orgao)
                .text(unit.unidade)
                .text(std::string(poder) + unit.orgao + unit.unidade);
            t.text(unit.name).integer(u + 1).insert();
        }
    });
    l.load("TABFUNCAO", { "FUNCAO", "NOME" }, [&](BulkTable& t) {
        for (const FunctionDef& f : kFunctions)
            t.text(f.code).text(f.name).insert();
    });
    l.load("TABSUBFUNCAO", { "SUBFUNCAO", "NOME" }, [&](BulkTable& t) {
        for (const FunctionDef& f : kSubfunctions)
            t.text(f.code).text(f.name).insert();
    });
    l.load("TABPROGRAMA", { "PROGRAMA", "NOME", "OBJETIVO", "PUBLICO" }, [&](BulkTable& t) {
        for (const Program& p : y.programs) {
            t.text(p.code).text(p.name).text("Promover " + utf8Left(p.name, 80) + " no município");
            t.text(p.profile == Admin || p.profile == Finance ? "Administração municipal"
                                                              : "População do município");
            t.insert();
        }
    });
    l.load("TABPROJATIV", { "PROJATIV", "NOME" }, [&](BulkTable& t) {
        for (const Slot& s : y.actionSlots) {
            const std::string unit = kUnits[s.unit].name;
            std::string name = s.kind == 'P' ? "CONSTRUÇÃO E EQUIPAMENTO - " + unit
                : s.kind == 'E'              ? (s.profile == Pension ? std::string("APORTES AO RPPS")
                                                                     : "ENCARGOS DA DÍVIDA - " + s.subfunction)
                                             : "MANUTENÇÃO DAS ATIVIDADES - " + unit;
            t.text(s.action).text(utf8Left(name + " - " + s.subfunction, 100)).insert();
        }
    });
    l.load("VINCODIGO", { "VINGRUPO", "VINCODIGO", "VINCODIGONOME", "VINCULO_TCE", "CLASSE" },
        [&](BulkTable& t) {
            for (const LinkDef& link : kLinks) {
                t.text(link.group).text(link.code).text(utf8Left(link.name, 40));
                textOrNull(t, link.court).text(link.classe).insert();
            }
        });
    l.load("CONPLA_TCE",
        { "BALCO", "TITCO", "TIPO", "D_C", "N1", "N2", "N3", "N4", "N5", "N6", "N7", "N8", "N9", "N10",
            "ESCRITURACAO", "IDENTIFICADOR_SUP_FINAN" },
        [&](BulkTable& t) {
            for (const CourtAccount& a : y.court.accounts()) {
                t.text(a.code).text(a.title).text(a.synthetic ? "S" : "A").text(a.nature == 'D' ? "D" : "C");
                for (const std::string& level : a.levels)
                    t.text(level);
                t.text(a.synthetic ? "N" : "S");
                textOrNull(t, a.finance).insert();
            }
        });
    l.load("RECTAB",
        { "CODRE", "NOMRE", "TIPO", "NIVEL", "VALIDO", "IMPORTADO", "CODRE_ORIGEM", "ENVIADO_TCE" },
        [&](BulkTable& t) {
            for (const RevenueCode& c : y.revenue.codes()) {
                t.text(c.code)
                    .text(c.name)
                    .text(c.analytic ? "A" : "S")
                    .integer(c.level)
                    .text(c.valid ? "S" : "N");
                t.text(c.imported ? "S" : "N").text(c.origin).null().insert();
            }
        });
    l.load("TABCATEC_SUB", { "CATECSUB", "NOME", "TIPO_CAT", "VALIDO" }, [&](BulkTable& t) {
        const char* groups[][2] = { { "1", "PESSOAL E ENCARGOS SOCIAIS" },
            { "2", "JUROS E ENCARGOS DA DÍVIDA" }, { "3", "OUTRAS DESPESAS CORRENTES" },
            { "4", "INVESTIMENTOS" }, { "6", "AMORTIZAÇÃO DA DÍVIDA" } };
        for (const auto& g : groups)
            t.text(std::string(".") + g[0] + ".00.00.00.00.00.00.0").text(g[1]).text("S").text("S").insert();
        for (const char* m : { ".1.90", ".3.90", ".4.90" })
            t.text(std::string(m) + ".00.00.00.00.00.0")
                .text("APLICAÇÕES DIRETAS")
                .text("S")
                .text("S")
                .insert();
        for (int n = 0; n < kNatureCount; ++n) {
            t.text(catecsub(kNatures[n].catec)).text(kNatures[n].name);
            if (n % 7 == 3)
                t.null();
            else
                t.text("A");
            t.text("S").insert();
        }
        t.text(".3.90.37.00.00.00.00.0").text("LOCAÇÃO DE MÃO DE OBRA").text("A").text("N").insert();
    });
    l.load("DESFOR",
        { "CODIF", "CODTIP", "INSMF", "NOME", "INEST", "INSCIM", "ENDER", "CEPCI", "UF", "CEP", "TELEF",
            "FAX" },
        [&](BulkTable& t) {
            for (const Creditor& c : y.creditors) {
                t.integer(c.codif).text(c.person ? "02" : "01").text(c.document).text(utf8Left(c.name, 100));
                if (c.person)
                    t.null().null();
                else
                    t.text(format("24%07d", c.codif % 10000000)).text(format("%d", 10000 + c.codif % 90000));
                t.text(format("%s, %d", kStreets[c.codif % 10], 1 + c.codif % 900)).text(kCities[c.city]);
                t.text(kStates[c.city]).text(format("57%03d-%03d", c.codif % 1000, c.codif % 997));
                t.text(format("82%08d", 30000000 + c.codif % 60000000));
                if (c.codif % 5 == 0)
                    t.text(format("82%08d", 31000000 + c.codif % 60000000));
                else
                    t.null();
                t.insert();
            }
        });
    l.load("DESCON",
        { "BANCO", "CONTA", "BALCO", "RECUR", "DTLAN", "TIPO", "VINGRUPO", "VINCODIGO", "CREDI", "DEBIT",
            "SALDO", "SALDOINICIAL", "SALDOBANCO", "AGENCIA", "BALCO_TCE", "CONTAC", "EMPRESA", "CONTA_XML",
            "TIPO_AL", "CLASS_AL" },
        [&](BulkTable& t) {
            const char* resources[] = { "MOVIMENTO", "ROYALTIES", "CIP", "MDE", "FUNDEB 70", "FUNDEB 30",
                "SAL EDUC", "SUS AB", "ASPS", "SUS MAC", "FNAS", "CONV UNIAO", "CONV ESTADO", "OP CREDITO" };
            int n = 0;
            for (const BankAccount& a : y.accounts) {
                ++n;
                t.text(a.bank).text(a.conta).text(a.balco).text(a.type == 'C' ? "CAIXA" : resources[a.link]);
                t.date(QDate(kYear, 1, 1)).text(a.type == 'C' ? "CX" : (a.type == 'I' ? "AP" : "CC"));
                t.text(kLinks[a.link].group).text(kLinks[a.link].code);
                const double opening = double((n * 7919) % 500000) + 0.25 * (n % 4);
                t.real(0).real(0).real(opening).real(opening).real(opening);
                if (a.type == 'C')
                    t.null();
                else
                    t.text(format("%04d-%d", 1000 + n % 9000, n % 10));
                t.text(y.court.at(a.courtAccount).code);
                if (a.type == 'C')
                    t.null();
                else
                    t.text(format("%05d-%d", 10000 + n % 90000, n % 9));
                t.integer(a.entity);
                if (n % 2 == 0 && a.type != 'C')
                    t.text(format("%08d", 20000000 + n));
                else
                    t.null();
                const char* kinds[] = { "1", "2", "3", "9" };
                if (a.type == 'C') {
                    t.text("9").text("9");
                } else if (n % 97 == 0) {
                    t.null().null();
                } else {
                    t.text(kinds[n % 3]).text(kinds[(n / 3) % 3]);
                }
                t.insert();
            }
        });
    l.load("EXTRA",
        { "EMPRESA", "EXTRA", "CODIF", "BALCO", "BALCO_TCE", "DESCRICAO", "SALDO_INICIAL", "CREDIT", "DEBIT",
            "SALDO", "SEQ_TCE", "VINGRUPO", "VINCODIGO", "FUNDO", "EXTRA_ANT", "RPROC", "TIPO_TCE",
            "SUBTIPO_TCE", "CREDI_INDEPEND", "DEBIT_INDEPEND", "LICITA" },
        [&](BulkTable& t) {
            for (const Withholding& w : y.withholdings) {
                const WithholdingDef& item = kWithholdings[w.item];
                t.integer(w.entity).integer(w.code);
                if (item.creditor)
                    t.integer(item.creditor);
                else
                    t.null();
                t.text("218810").text(y.court.at(w.courtAccount).code).text(item.name);
                t.real(0).real(0).real(0).real(0).null().text("001").text("000").null().null().text("N");
                t.integer(item.courtType).null().real(0).real(0).text("N").insert();
            }
        });
    l.load("CADLIC", { "NUMLIC", "REGISTROPRECO" }, [&](BulkTable& t) {
        for (int i = 1; i <= y.licitations; ++i)
            t.integer(i).text(i % 5 == 0 ? "S" : "N").insert();
    });
    l.load("CADCONV", { "CONVENIO", "NUMCONV", "DATA" }, [&](BulkTable& t) {
        for (int i = 1; i <= y.agreements; ++i)
            t.integer(i)
                .text(format("%03d/%d", i, kYear - i % 2))
                .date(QDate(kYear - i % 2, 1 + i % 12, 1 + i % 28))
                .insert();
    });
    l.load("CADOBRA", { "SEQUENCIAL", "NUMERO" }, [&](BulkTable& t) {
        for (int i = 1; i <= y.works; ++i)
            t.integer(i).text(format("%d%04d", 1 + i % 9, i)).insert();
    });
    l.load("CONTRATOS", { "CODIGO", "ANO", "DTASSI", "VALCON" }, [&](BulkTable& t) {
        for (int i = 1; i <= y.contracts; ++i) {
            const int year = i % 3 == 0 ? kYear - 1 : kYear;
            t.text(format("%06d", i)).integer(year).date(QDate(year, 1 + i % 12, 1 + i % 28));
            t.cents(std::int64_t(100000 + (i * 7919) % 900000) * 100).insert();
        }
    });
}

void loadPlan(Loader& l, const Year& y)
{
    l.load("PARAMORC", { "LEI", "DTLEI", "DTPUBLICACAO", "PERCE" }, [&](BulkTable& t) {
        t.text(kBudgetLaw).date(QDate(kYear - 1, 12, 18)).date(QDate(kYear - 1, 12, 20)).cents(2500).insert();
    });
    l.load("PPA_CADASTRO", { "CODLEI", "MODULO", "LEI", "DTLEI", "DTPUBL", "DTINIALT", "JUSTIFICA" },
        [&](BulkTable& t) {
            t.integer(1).text("PPA").text("1.870/2021").date(QDate(2021, 12, 10)).date(QDate(2021, 12, 14));
            t.date(QDate(2022, 1, 1)).null().insert();
            t.integer(2)
                .text("LDO")
                .text("2.050/2023")
                .date(QDate(2023, 7, 12))
                .date(QDate(2023, 7, 14))
                .null()
                .null()
                .insert();
            t.integer(3).text("ALT").text("2.010/2023").date(QDate(2023, 6, 2)).date(QDate(2023, 6, 5));
            t.date(QDate(2023, 7, 1))
                .text("Revisão do plano plurianual: inclusão de novas ações de infraestrutura.")
                .insert();
            t.integer(4)
                .text("ALT")
                .text(format("2.180/%d", kYear))
                .date(QDate(kYear, 3, 8))
                .date(QDate(kYear, 3, 11));
            t.date(QDate(kYear, 3, 15))
                .text("Revisão do plano plurianual para o exercício corrente.")
                .insert();
            t.integer(5)
                .text("ALT")
                .text(format("2.240/%d", kYear))
                .date(QDate(kYear, 8, 20))
                .date(QDate(kYear, 8, 22));
            t.date(QDate(kYear, 9, 2)).text("Inclusão de ações de assistência social.").insert();
        });
    l.load("PPA_PROGRAMA", { "CODPROG", "PROGRAMA" }, [&](BulkTable& t) {
        for (size_t p = 0; p < y.programs.size(); ++p)
            t.integer(int(p) + 1).text(y.programs[p].code).insert();
    });
    std::map<std::string, int> programCode;
    for (size_t p = 0; p < y.programs.size(); ++p)
        programCode[y.programs[p].code] = int(p) + 1;
    l.load("PPA_ACOES",
        { "CODACAO", "CODPROG", "CODLEI", "EMPRESA", "PODER", "ORGAO", "UNIDADE", "FUNCAO", "SUBFUNCAO",
            "PROJATIV", "TIPO_LANC", "META1", "META2", "META3", "META4", "ANO1", "ANO2", "ANO3", "ANO4" },
        [&](BulkTable& t) {
            for (size_t i = 0; i < y.actionSlots.size(); ++i) {
                const Slot& s = y.actionSlots[i];
                const UnitDef& unit = kUnits[s.unit];
                // The projects of the last units came with the plan's revisions.
                const bool included = s.kind == 'P' && i % 5 == 0;
                t.integer(int(i) + 1).integer(programCode[s.program]).integer(included ? (i % 2 ? 3 : 4) : 1);
                t.integer(s.entity).text(kEntities[s.entity - 1].poder).text(unit.orgao).text(unit.unidade);
                t.text(s.function).text(s.subfunction).text(s.action).text(included ? "IN" : "NV");
                const int goal = 1 + int(i % 40) * 10;
                for (int k = 0; k < 4; ++k)
                    t.cents(std::int64_t(goal + k) * 100);
                for (int k = 0; k < 4; ++k)
                    t.cents(std::int64_t(200000 + (i * 7919) % 2000000 + k * 10000) * 100);
                t.insert();
            }
        });
    l.load("PPA_ACAOALT",
        { "CODACAO", "CODLEI", "META1", "META2", "META3", "META4", "ANO1", "ANO2", "ANO3", "ANO4" },
        [&](BulkTable& t) {
            for (size_t i = 0; i < y.actionSlots.size(); i += 4) {
                t.integer(int(i) + 1).integer(i % 8 == 0 ? 3 : 4);
                for (int k = 0; k < 4; ++k)
                    t.cents(k == 2 ? -100 : 0);
                for (int k = 0; k < 4; ++k)
                    t.cents(k == 2 ? 5000000 : 0);
                t.insert();
            }
        });
}

void classification(BulkTable& t, const Year& y, const Allocation& a)
{
    const Slot& s = y.actionSlots[size_t(a.slot)];
    const UnitDef& unit = kUnits[s.unit];
    const std::string catec = kNatures[a.nature].catec;
    t.text(kEntities[a.entity - 1].poder)
        .text(unit.orgao)
        .text(unit.unidade)
        .text(s.function)
        .text(s.subfunction);
    t.text(s.program)
        .text(s.action)
        .text(catec.substr(0, 1))
        .text(catec.substr(2, 1))
        .text(catec.substr(4, 2));
    t.text(catec.substr(7, 2)).text("00").text(kLinks[a.link].group).text(kLinks[a.link].code);
}

const char* suiteBalco(const Allocation& a)
{
    switch (kNatures[a.nature].kind) {
    case 'P':
        return "321110";
    case 'D':
        return "321120";
    case 'I':
        return "321140";
    case 'A':
        return "321150";
    default:
        return "321130";
    }
}

void loadBudget(Loader& l, const Year& y)
{
    l.load("DESDIS",
        { "FICHA", "EMPRESA", "EXTRA", "PODER", "ORGAO", "UNIDADE", "FUNCAO", "SUBFUNCAO", "PROGRAMA",
            "PROJATIV", "CATEGORIA", "GRUPO", "MODALIDADE", "ELEMENTO", "DESDOBRO", "VINGRUPO", "VINCODIGO",
            "DOTAC", "CREDITO", "BALCO", "FICHA_EXTRA" },
        [&](BulkTable& t) {
            for (const Allocation& a : y.allocations) {
                t.integer(a.ficha).integer(a.entity).text(a.extra ? "S" : "N");
                classification(t, y, a);
                t.cents(a.dotac);
                if (a.extraordinary)
                    t.text("EX");
                else
                    t.null();
                if (a.extra)
                    t.text("218810").integer(y.withholdings[size_t(a.withholding)].code);
                else
                    t.text(suiteBalco(a)).null();
                t.insert();
            }
        });
    l.load("DESORC",
        { "FICHA", "EMPRESA", "PODER", "ORGAO", "UNIDADE", "FUNCAO", "SUBFUNCAO", "PROGRAMA", "PROJATIV",
            "CATEGORIA", "GRUPO", "MODALIDADE", "ELEMENTO", "DESDOBRO", "VINGRUPO", "VINCODIGO", "DOTAC" },
        [&](BulkTable& t) {
            for (const Allocation& a : y.allocations) {
                if (a.extra || a.dotac == 0)
                    continue;
                t.integer(a.ficha).integer(a.entity);
                classification(t, y, a);
                t.cents(a.dotac).insert();
            }
        });
    l.load("RECDIS",
        { "FICHA", "EMPRESA", "EXTRA", "CODRE", "BALCO_TCE", "VINGRUPO", "VINCODIGO", "FICHA_EXTRA" },
        [&](BulkTable& t) {
            for (const RevenueLine& line : y.revenueLines) {
                t.integer(line.ficha).integer(line.entity).text(line.code < 0 ? "S" : "N");
                if (line.code < 0) {
                    t.null().null();
                } else {
                    const RevenueCode& code = y.revenue.at(line.code);
                    t.text(code.code);
                    if (code.courtAccount < 0)
                        t.null();
                    else
                        t.text(y.court.at(code.courtAccount).code);
                }
                t.text(kLinks[line.link].group).text(kLinks[line.link].code);
                if (line.withholding >= 0)
                    t.integer(y.withholdings[size_t(line.withholding)].code);
                else
                    t.null();
                t.insert();
            }
        });
    l.load("RECORC", { "FICHA", "EMPRESA", "CODRE", "VINGRUPO", "VINCODIGO", "TOTOR" }, [&](BulkTable& t) {
        for (const RevenueLine& line : y.revenueLines) {
            if (line.estimate <= 0)
                continue;
            t.integer(line.ficha).integer(line.entity).text(y.revenue.at(line.code).code);
            t.text(kLinks[line.link].group).text(kLinks[line.link].code).cents(line.estimate).insert();
        }
    });
    l.load("RECALP", { "FICHA", "VALOR", "DTLAN" }, [&](BulkTable& t) {
        for (size_t i = 0; i < y.estimateChanges.size(); ++i) {
            t.integer(y.estimateChanges[i].first).cents(y.estimateChanges[i].second);
            t.date(y.calendar.date(y.estimateChangeDays[i])).insert();
        }
    });
    l.load("CADDECRETO", { "DECRETO", "DATAPUB", "LEI", "DTLEI", "DTLAN", "HISTORICO" }, [&](BulkTable& t) {
        for (const Decree& d : y.decrees) {
            const int published = std::min(kDays - 1, d.day + int(d.number[3] - '0') % 4);
            t.text(d.number).date(y.calendar.date(published)).text(d.law);
            t.date(d.lawDay < 0 ? QDate(kYear - 1, 12, 18) : y.calendar.date(d.lawDay))
                .date(y.calendar.date(d.day));
            t.text(d.budgetLaw ? "Abertura de créditos adicionais suplementares autorizados pela lei "
                                 "orçamentária anual."
                               : "Abertura de créditos adicionais autorizados por lei específica.")
                .insert();
        }
    });
    l.load("DESALD", { "NLANC", "FICHA", "DECRETO", "DTLAN", "VALOR", "IE" }, [&](BulkTable& t) {
        for (const Alteration& a : y.alterations) {
            t.integer(a.number)
                .integer(a.ficha)
                .text(y.decrees[size_t(a.decree)].number)
                .date(y.calendar.date(a.day));
            t.cents(a.value).integer(a.ie).insert();
        }
    });
}

std::string historyOf(const Year& y, const Commitment& c)
{
    const Allocation& a = y.allocations[size_t(c.allocation)];
    if (c.extraItem >= 0)
        return std::string("RECOLHIMENTO DE ") + kWithholdings[c.extraItem].name + " - "
            + kMonths[y.calendar.month(c.day)] + "/" + std::to_string(kYear);
    const Creditor& creditor = y.creditors[size_t(c.creditor)];
    if (c.parent >= 0)
        return format("%s DO EMPENHO %d/%d - %s", c.value < 0 ? "ANULAÇÃO" : "REFORÇO",
            y.commitments[size_t(c.parent)].nempg, kYear, utf8Left(creditor.name, 60).c_str());
    return utf8Left(std::string(kNatures[a.nature].name), 70) + " - "
        + kUnits[y.actionSlots[size_t(a.slot)].unit].name + " - " + utf8Left(creditor.name, 60);
}

void loadExecution(Loader& l, const Year& y)
{
    l.load("DESPES",
        { "PKEMP", "PKEMPA", "FICHA", "CODIF", "NEMPG", "DATAE", "VADEM", "TPEM", "TPEM_RESTO", "REFORCO",
            "VINGRUPO", "VINCODIGO", "NUMLIC", "CONTRATO", "CONVENIO", "CODOBRA", "CODLO_ANT", "CFPRO_ANT",
            "CATEC", "PRODU", "LICIT" },
        [&](BulkTable& t) {
            const auto optional
                = [&t](int value) -> BulkTable& { return value ? t.integer(value) : t.null(); };
            for (const Commitment& c : y.commitments) {
                const Allocation& a = y.allocations[size_t(c.allocation)];
                const Slot& s = y.actionSlots[size_t(a.slot)];
                const UnitDef& unit = kUnits[s.unit];
                t.integer(c.pkemp);
                optional(c.parent >= 0 ? y.commitments[size_t(c.parent)].pkemp : 0);
                t.integer(a.ficha);
                optional(c.creditor >= 0 ? y.creditors[size_t(c.creditor)].codif : 0);
                t.integer(c.nempg).date(y.calendar.date(c.day)).cents(c.value).text(c.kind);
                if (c.extraItem >= 0)
                    t.null();
                else
                    t.text(c.kind);
                t.text(c.reinforcement ? "S" : "N").text(kLinks[a.link].group).text(kLinks[a.link].code);
                optional(c.licitation);
                if (c.contract)
                    t.text(format("%06d", c.contract));
                else
                    t.null();
                optional(c.agreement);
                optional(c.work);
                if (c.extraItem >= 0) {
                    t.null().null().null();
                } else {
                    t.text(std::string(kEntities[a.entity - 1].poder) + unit.orgao + unit.unidade);
                    t.text(s.function + "." + s.subfunction + "." + s.program + "." + s.action);
                    t.text(std::string(kNatures[a.nature].catec).substr(0, 12));
                }
                t.text(historyOf(y, c));
                textOrNull(t, c.modality).insert();
            }
        });
    l.load("DESLIQ", { "PKEMP", "NUMSUB", "DATAE", "VADEM", "PRODU", "DOC" }, [&](BulkTable& t) {
        for (const Liquidation& q : y.liquidations) {
            const Commitment& c = y.commitments[size_t(q.commitment)];
            t.integer(c.pkemp).integer(q.numsub).date(y.calendar.date(q.day)).cents(q.value);
            t.text(format("%s %d DO EMPENHO %d/%d", q.value < 0 ? "ESTORNO DA LIQUIDAÇÃO" : "LIQUIDAÇÃO",
                q.numsub, c.nempg, kYear));
            t.text(q.document).insert();
        }
    });
    l.load("NOTA", { "PKEMP", "NUMSUB", "NOTA", "DTLAN", "VALOR", "AUTORIZANF", "SERIE" }, [&](BulkTable& t) {
        for (const Invoice& n : y.invoices) {
            const Liquidation& q = y.liquidations[size_t(n.liquidation)];
            t.integer(y.commitments[size_t(q.commitment)].pkemp).integer(q.numsub).text(n.number);
            t.date(y.calendar.date(n.day))
                .cents(n.value)
                .text(format("%08X", unsigned(n.liquidation * 2654435761u)));
            if (n.series)
                t.text("1");
            else
                t.null();
            t.insert();
        }
    });
    l.load("DESPESAD", { "PKEMP", "NUMSUB", "NUMBILH", "DATABILH", "VALORBILH" }, [&](BulkTable& t) {
        for (const Ticket& k : y.tickets) {
            const Liquidation& q = y.liquidations[size_t(k.liquidation)];
            t.integer(y.commitments[size_t(q.commitment)].pkemp)
                .integer(q.numsub)
                .text(std::to_string(k.number));
            t.date(y.calendar.date(k.day)).cents(k.value).insert();
        }
    });
    l.load("DESSUB", { "PKEMP", "NUMSUB", "NUMLIQ" }, [&](BulkTable& t) {
        for (const Order& o : y.orders) {
            if (o.liquidation < 0)
                continue;
            t.integer(y.commitments[size_t(o.commitment)].pkemp).integer(o.numsub);
            t.integer(y.liquidations[size_t(o.liquidation)].numsub).insert();
        }
    });
    // Orders in their own number order.
    std::vector<const Order*> byNumber(y.orders.size());
    for (const Order& o : y.orders)
        byNumber[size_t(o.ordpg - 1)] = &o;
    l.load("ORDPAG", { "ORDPG", "ORDPGSEQ", "EMPRESA", "COMP", "DTPAG", "DATAE", "VALOR", "PRODU" },
        [&](BulkTable& t) {
            for (const Order* o : byNumber) {
                const Commitment& c = y.commitments[size_t(o->commitment)];
                t.integer(o->ordpg).integer(o->seq).integer(o->entity).text(o->paid ? "S" : "N");
                if (o->paid)
                    t.date(y.calendar.date(o->day));
                else
                    t.null();
                t.date(y.calendar.date(o->orderDay)).cents(o->value);
                if (c.extraItem >= 0)
                    t.text(std::string("RECOLHIMENTO DE ") + kWithholdings[c.extraItem].name);
                else
                    t.text(format("PAGAMENTO DO EMPENHO %d/%d - %s", c.nempg, kYear,
                        utf8Left(y.creditors[size_t(c.creditor)].name, 80).c_str()));
                t.insert();
            }
        });
    l.load("SUBORD", { "PKEMP", "NUMSUB", "ORDPG" }, [&](BulkTable& t) {
        for (const Order* o : byNumber)
            t.integer(y.commitments[size_t(o->commitment)].pkemp)
                .integer(o->numsub)
                .integer(o->ordpg)
                .insert();
    });
    l.load("RATEIO_PAGAMENTO",
        { "ID", "ORDPG", "PKEMP", "NUMSUB", "EMPRESA", "NEMPG", "ORDPGSEQ", "VALOR", "DTLAN", "CONTA",
            "CHEQN", "TIPODOCFINAN" },
        [&](BulkTable& t) {
            int id = 0;
            for (const Order* o : byNumber) {
                if (!o->paid)
                    continue;
                const Commitment& c = y.commitments[size_t(o->commitment)];
                for (int part = 0; part < o->splits; ++part) {
                    const std::int64_t value
                        = o->splits == 1 ? o->value : (part == 0 ? o->firstPart : o->value - o->firstPart);
                    const int account = part == 0 ? o->account : o->secondAccount;
                    t.integer(++id).integer(o->ordpg).integer(c.pkemp).integer(o->numsub).integer(o->entity);
                    t.integer(c.nempg).integer(o->seq).cents(value).date(y.calendar.date(o->day));
                    t.text(y.accounts[size_t(account)].conta);
                    if (o->cheque)
                        t.text(format("%06d", (o->chequeNumber + part) % 1000000)).text("1");
                    else
                        t.null().text("2");
                    t.insert();
                }
            }
        });
    l.load("DESCSUB", { "PKEMP", "NUMSUB", "FICHA", "VALOR" }, [&](BulkTable& t) {
        for (const Discount& d : y.discounts) {
            const Order& o = y.orders[size_t(d.order)];
            t.integer(y.commitments[size_t(o.commitment)].pkemp)
                .integer(o.numsub)
                .integer(d.revenueLine)
                .cents(d.value);
            t.insert();
        }
    });
    l.load("RECEIT", { "NLANC", "FICHA", "DTLAN", "VAREC", "CONTA", "FICHADEDUZ", "CHEQUE", "TIPODOCFINAN" },
        [&](BulkTable& t) {
            for (const Receipt& r : y.receipts) {
                t.integer(r.nlanc).integer(y.revenueLines[size_t(r.line)].ficha).date(y.calendar.date(r.day));
                t.cents(r.value).text(y.accounts[size_t(r.account)].conta);
                if (r.deducts >= 0)
                    t.integer(r.deducts);
                else
                    t.null();
                const Order* o = r.order >= 0 ? &y.orders[size_t(r.order)] : nullptr;
                if (o && o->cheque)
                    t.text(format("%06d", o->chequeNumber)).text("2");
                else
                    t.null().text("1");
                t.insert();
            }
        });
    l.load("TRANSFERENCIA", { "CONTAORIGEM", "CONTADESTINO", "DTLAN", "VALOR" }, [&](BulkTable& t) {
        for (const Transfer& x : y.transfers) {
            t.text(y.accounts[size_t(x.from)].conta).text(y.accounts[size_t(x.to)].conta);
            t.date(y.calendar.date(x.day)).cents(x.value).insert();
        }
    });
}

void loadAssets(Loader& l, const Year& y)
{
    const int departments = 30, sectors = 90;
    l.load("PT_CADPATD", { "CODIGO_DES", "EMPRESA_DES", "PODER_DES", "ORGAO_DES", "UNIDADE_DES" },
        [&](BulkTable& t) {
            for (int d = 1; d <= departments; ++d) {
                const UnitDef& unit = kUnits[(d - 1) % kUnitCount];
                t.integer(d)
                    .integer(unit.entity)
                    .text(kEntities[unit.entity - 1].poder)
                    .text(unit.orgao)
                    .text(unit.unidade);
                t.insert();
            }
        });
    l.load("PT_CADPATS", { "CODIGO_SET", "CODIGO_DES_SET", "NOSET_SET" }, [&](BulkTable& t) {
        for (int s = 1; s <= sectors; ++s)
            t.integer(s)
                .integer(1 + (s - 1) % departments)
                .text(format("SETOR %02d - %s", s, kUnits[(s - 1) % kUnitCount].name))
                .insert();
    });
    const char* items[] = { "MICROCOMPUTADOR DESKTOP", "MESA DE ESCRITÓRIO", "CADEIRA GIRATÓRIA",
        "ARMÁRIO DE AÇO", "AR-CONDICIONADO SPLIT", "IMPRESSORA MULTIFUNCIONAL", "VEÍCULO UTILITÁRIO",
        "NOTEBOOK", "BEBEDOURO", "CARTEIRA ESCOLAR", "MACA HOSPITALAR", "PRÉDIO PÚBLICO" };
    l.load("PT_CADPAT", { "CODIGO_PAT", "CODIGO_GRU_PAT", "CHAPA_PAT", "DISCR_PAT" }, [&](BulkTable& t) {
        for (const Asset& a : y.assets) {
            t.integer(a.code).text(format("%03d", a.group)).text(format("%06d", a.code % 1000000));
            t.text(items[a.group - 1]).insert();
        }
    });
    l.load("PT_CADPAT_EMPEN", { "CODIGO_PTE", "CODIGO_PAT_PTE", "PKEMP_PTE" }, [&](BulkTable& t) {
        for (size_t i = 0; i < y.assetLinks.size(); ++i)
            t.integer(int(i) + 1).integer(y.assetLinks[i].first).integer(y.assetLinks[i].second).insert();
    });
    l.load("PT_MOVBEM",
        { "CODIGO_MOV", "CODIGO_PAT_MOV", "CODIGO_SET_MOV", "DATA_MOV", "CODIGO_CPL_MOV", "VALOR_MOV",
            "PERCENTUAL_MOV", "TIPO_MOV", "DEPRECIACAO_MOV" },
        [&](BulkTable& t) {
            for (const Movement& m : y.movements) {
                t.integer(m.code)
                    .integer(m.asset)
                    .integer(m.sector)
                    .date(y.calendar.date(m.day))
                    .text(m.account);
                t.cents(m.value);
                if (m.percent >= 0)
                    t.real(m.percent / 100.0);
                else
                    t.null();
                t.text(std::string(1, m.type));
                if (m.depreciation)
                    t.text("S");
                else
                    t.null();
                t.insert();
            }
        });
    l.load("RARIZ_PUBL", { "TIPO", "BIMESTRE", "EXERCICIO", "LOCAL", "DATA", "TEXTO" }, [&](BulkTable& t) {
        for (int b = 1; b <= 6; ++b) {
            for (const char* kind : { "RREO", "RGF" }) {
                const QDate day = QDate(kYear, 2 * b, 1).addMonths(1).addDays(27 - (kind[1] == 'G' ? 0 : 1));
                t.text(kind).text(std::to_string(b)).text(std::to_string(kYear));
                t.text("DIÁRIO OFICIAL DOS MUNICÍPIOS DO ESTADO DE ALAGOAS").date(day);
                t.text(format(
                    "O %s do %dº bimestre de %d foi publicado no Diário Oficial dos Municípios do Estado de "
                    "Alagoas e afixado no mural da Prefeitura.",
                    kind[1] == 'G' ? "Relatório de Gestão Fiscal"
                                   : "Relatório Resumido da Execução Orçamentária",
                    b, kYear));
                t.insert();
            }
        }
    });
}

std::string historyOf(const Entry& e)
{
    switch (e.kind) {
    case Kind::Opening:
        return "SALDO DE ABERTURA DO EXERCÍCIO";
    case Kind::Budget:
        return std::string("REGISTRO DO ORÇAMENTO APROVADO - LOA ") + kBudgetLaw;
    case Kind::Revenue:
        return format("ARRECADAÇÃO DA RECEITA - LANÇAMENTO %d", e.ref);
    case Kind::Deduction:
        return format("DEDUÇÃO DA RECEITA PARA O FUNDEB - LANÇAMENTO %d", e.ref);
    case Kind::Commitment:
        return format("EMISSÃO DO EMPENHO %d/%d", e.ref, kYear);
    case Kind::Reinforcement:
        return format("REFORÇO DO EMPENHO %d/%d", e.ref, kYear);
    case Kind::Annulment:
        return format("ANULAÇÃO DO EMPENHO %d/%d", e.ref, kYear);
    case Kind::Liquidation:
        return format("LIQUIDAÇÃO %d DO EMPENHO %d/%d", e.ref2, e.ref, kYear);
    case Kind::Reversal:
        return format("ESTORNO DA LIQUIDAÇÃO %d DO EMPENHO %d/%d", e.ref2, e.ref, kYear);
    case Kind::Payment:
        return format("PAGAMENTO DA ORDEM %d - EMPENHO %d/%d", e.ref, e.ref2, kYear);
    case Kind::ExtraPayment:
        return format("RECOLHIMENTO DE CONSIGNAÇÕES - ORDEM %d", e.ref);
    case Kind::Transfer:
        return format("TRANSFERÊNCIA ENTRE CONTAS BANCÁRIAS Nº %d", e.ref);
    case Kind::Closing:
        return "ENCERRAMENTO DO EXERCÍCIO";
    }
    return std::string();
}

void loadLedger(Loader& l, const Year& y)
{
    l.load("CONDIA_TCE", { "UG", "DATAE", "BALCO", "DEBIT", "CREDI", "IE", "EVENTO", "DISCRI", "SEQUENCIA" },
        [&](BulkTable& t) {
            for (const Entry& e : y.ledger) {
                const std::string history = historyOf(e);
                const QDate& day = y.calendar.date(e.day);
                const int event = eventOf(e.kind).code;
                t.integer(e.entity)
                    .date(day)
                    .text(y.court.at(e.debit).code)
                    .cents(e.amount)
                    .cents(0)
                    .integer(e.ie);
                t.integer(event).text(history).integer(e.sequence).insert();
                t.integer(e.entity)
                    .date(day)
                    .text(y.court.at(e.credit).code)
                    .cents(0)
                    .cents(e.amount)
                    .integer(e.ie);
                t.integer(event).text(history).integer(e.sequence).insert();
            }
        });
}

void loadEvents(Loader& l)
{
    l.load("EVENTO", { "EVENTO", "NOME", "SEQ_EVENTO", "ANO", "UF" }, [&](BulkTable& t) {
        int seq = 0;
        for (const EventDef& e : kEvents) {
            ++seq;
            if (!e.name)
                continue;
            t.text(std::to_string(e.code)).text(e.name).real(seq * 10).integer(kYear).text("SP").insert();
            t.text(std::to_string(e.code))
                .text(std::string(e.name) + " (AL)")
                .real(seq)
                .integer(kYear)
                .text("AL")
                .insert();
            t.text(std::to_string(e.code)).text(e.name).real(seq * 10).integer(kYear - 1).text("SP").insert();
        }
        // Events of the court's list that this year's ledger does not use.
        for (int i = 1; i <= 30; ++i)
            t.text(std::to_string(7000 + i))
                .text(format("EVENTO DE CONTROLE %02d", i))
                .real(500 + i)
                .integer(kYear)
                .text("SP")
                .insert();
    });
}

// Fresh statistics of every index of the loaded tables, as a database in use has them.
void refreshStatistics(FbDatabase& db)
{
    for (const std::string& index :
        db.column("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"))
        db.execute("SET STATISTICS INDEX " + index);
}

} // namespace

void fillBigYear(const QString& yearDatabase, const QString& eventsDatabase, double scale,
    const std::function<void(const TableLoaded&)>& loaded)
{
    if (!(scale > 0.0))
        throw std::invalid_argument("the scale must be positive");
    QElapsedTimer timer;
    timer.start();
    Year y(scale);
    if (loaded)
        loaded({ "(year made in memory)", 0, timer.nsecsElapsed() / 1e9 });

    {
        FbDatabase db(yearDatabase, QString::fromLatin1(kUser), QString::fromLatin1(kPassword), 0);
        Loader l(db, loaded);
        loadRegistries(l, y);
        loadPlan(l, y);
        loadBudget(l, y);
        loadExecution(l, y);
        loadAssets(l, y);
        loadLedger(l, y);
        QElapsedTimer statistics;
        statistics.start();
        refreshStatistics(db);
        if (loaded)
            loaded({ "(index statistics)", 0, statistics.nsecsElapsed() / 1e9 });
    }
    {
        FbDatabase db(eventsDatabase, QString::fromLatin1(kUser), QString::fromLatin1(kPassword), 0);
        Loader l(db, loaded);
        loadEvents(l);
    }
}

int bigYearYear()
{
    return kYear;
}

} // namespace bench
