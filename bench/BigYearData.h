/*
 * Holds the generated year's constant registries and its in-memory rows. The constant tables
 * (entities, units, functions, natures, links, withholdings, special creditors, name pools and
 * events) have enums or counts tied to their positions. The row structs refer to one another and
 * to those tables by integer index, with money in cents. Year owns the calendar, both charts and
 * every row vector; loadYear writes a finished Year table by table, and loadEvents fills the
 * events database. The helpers format numbers, scale row counts and build documents with valid
 * check digits.
 */
#pragma once

#include "BigYear.h"
#include "BigYearCharts.h"
#include "FbBulk.h"
#include "Random.h"

#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

// The generated year in memory: its fixed registries, the compact rows that refer to each
// other by index, and the year that makes them (BigYearMake.cpp) and loads them into the
// databases (BigYearLoad.cpp).
namespace bench::bigyear
{

inline const int kYear = 2024;
// Calendar arrays are sized by this value, and day numbers run from 0 (1 January) to 365.
inline const int kDays = 366; // 2024 is a leap year
// Both databases are opened with this user and password.
inline const char* const kUser = "ZWYFHAI3";
inline const char* const kPassword = "ravu";
inline const char* const kMunicipality = "COLVANE GRANDE";
inline const char* const kBudgetLaw = "2.100/2023";

// printf-style formatting into a 512-byte buffer; longer output is cut to 511 characters.
inline std::string format(const char* pattern, ...)
{
    char buffer[512];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(buffer, sizeof buffer, pattern, args);
    va_end(args);
    return buffer;
}

// How many rows of a kind the scale asks for; at least `least`.
inline int scaled(double base, double scale, int least = 1)
{
    // Rounds to the nearest whole row. Base 2000 at scale 0.25 gives 500, while base 2 at scale
    // 0.1 rounds to 0 and is raised to `least`.
    return std::max(least, int(std::llround(base * scale)));
}

// ---------------------------------------------------------------- calendar

class Calendar
{
public:
    // Day 0 is 1 January. Monday to Friday (Qt numbers them 1 to 5) count as working days, and no
    // holiday is removed.
    Calendar()
    {
        const QDate first(kYear, 1, 1);
        for (int d = 0; d < kDays; ++d) {
            m_dates[size_t(d)] = first.addDays(d);
            m_month[size_t(d)] = m_dates[size_t(d)].month();
            if (m_dates[size_t(d)].dayOfWeek() <= 5) {
                m_workdays.push_back(d);
                // Every later workday of the month overwrites this entry, so it ends as the
                // month's last workday; index 0 stays 0.
                m_monthEnd[size_t(m_month[size_t(d)])] = d;
            }
        }
    }
    const QDate& date(int day) const { return m_dates[size_t(day)]; }
    int month(int day) const { return m_month[size_t(day)]; }
    // The first working day from `day` on; -1 beyond the year.
    int workdayFrom(int day) const
    {
        // m_workdays is ascending, so lower_bound finds the first workday at or after the day: day
        // 5, Saturday 6 January, gives 7. 31 December 2024 is a Tuesday, so only days past 365
        // give -1.
        const auto it = std::lower_bound(m_workdays.begin(), m_workdays.end(), day);
        return it == m_workdays.end() ? -1 : *it;
    }
    // Draws through Random::pick from the weekday list only.
    int anyWorkday(Random& random) const { return random.pick(m_workdays); }
    // Takes the month as 1 to 12; monthEnd(12) is 365.
    int monthEnd(int month) const { return m_monthEnd[size_t(month)]; }

private:
    std::array<QDate, kDays> m_dates;
    std::array<int, kDays> m_month {};
    std::array<int, 13> m_monthEnd {};
    std::vector<int> m_workdays;
};

// ---------------------------------------------------------------- documents

inline int checkDigit(const std::vector<int>& digits, const std::vector<int>& weights)
{
    // Modulo-11 check digit over the first weights.size() digits: a remainder of 0 or 1 gives 0,
    // anything else gives 11 minus the remainder. The CPF base 123456789 weighs to 210, remainder
    // 1, so its first digit is 0.
    int sum = 0;
    for (size_t i = 0; i < weights.size(); ++i)
        sum += digits[i] * weights[i];
    const int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

// A CNPJ with valid check digits from an eight-digit root and a branch number.
inline std::string cnpj(std::uint64_t root, int branch, bool punctuated)
{
    // The root keeps its last eight digits and the branch is zero-padded to four, so branch 1
    // becomes 0001. The second check digit is computed over thirteen digits, the first check digit
    // included.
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
    // Punctuated form XX.XXX.XXX/XXXX-XX.
    return digits.substr(0, 2) + "." + digits.substr(2, 3) + "." + digits.substr(5, 3) + "/"
        + digits.substr(8, 4) + "-" + digits.substr(12, 2);
}

inline std::string cpf(std::uint64_t base, bool punctuated)
{
    // Keeps the base's last nine digits, then appends two check digits. 123456789 gives
    // 12345678909, punctuated 123.456.789-09.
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
    // Unit profiles; areasOf and programName each switch over every value.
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

// Codes run 1 to 3 in table order, and the three budget shares add up to 1.0.
struct EntityDef {
    int code;
    const char* name;
    int tipo;
    const char* poder;
    double share; // of the budget
    std::uint64_t root; // of the CNPJ
};

inline const EntityDef kEntities[3] = {
    { 1, "PREFEITURA MUNICIPAL DE COLVANE GRANDE", 8, "02", 0.80, 12405678 },
    { 2, "CÂMARA MUNICIPAL DE COLVANE GRANDE", 2, "01", 0.04, 12982105 },
    { 3, "FUNDO MUNICIPAL DE SAÚDE DE COLVANE GRANDE", 5, "03", 0.16, 14650387 },
};

// `entity` is an EntityDef code and órgão and unidade are two-digit texts. The profile selects the
// unit's functions and programme names.
struct UnitDef {
    int entity;
    const char* orgao;
    const char* unidade;
    const char* name;
    Profile profile;
};

inline const UnitDef kUnits[] = {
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
// The count comes from sizeof, so adding a row updates it.
inline const int kUnitCount = int(sizeof kUnits / sizeof kUnits[0]);

struct FunctionDef {
    const char* code;
    const char* name;
};
// Function codes and names; areasOf refers to them by code.
inline const FunctionDef kFunctions[] = {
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
// Subfunction codes and names; areasOf refers to them by code.
inline const FunctionDef kSubfunctions[] = {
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
// Every code returned appears in kFunctions or kSubfunctions. Most profiles have one function,
// Works has two and Culture has three.
inline std::vector<Area> areasOf(Profile profile)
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

// A nonzero `second` picks the alternative programme for profiles that have two; the other
// profiles ignore it.
inline const char* programName(Profile profile, int second)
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
inline const NatureDef kNatures[] = {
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
inline const int kNatureCount = int(sizeof kNatures / sizeof kNatures[0]);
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
inline std::string catecsub(const char* catec)
{
    // Drops the leading category digit: 3.1.90.04.00 becomes .1.90.04.00.00.00.00.0. The offsets
    // 2, 4, 7 and 10 are fixed, so the input must follow the kNatures pattern.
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
// Table order is not group order (009 comes before 006), and LinkIndex follows the table order.
inline const LinkDef kLinks[] = {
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
inline const int kLinkCount = int(sizeof kLinks / sizeof kLinks[0]);
// Positions in kLinks; keep them in step with the table.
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
// The eight items follow the order of the court chart's withholding accounts 218810101 to
// 218810108.
inline const WithholdingDef kWithholdings[8] = {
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
// Payroll rows carry entity 1 to 3 and root 0; the other rows carry their own CNPJ root.
inline const SpecialCreditor kSpecialCreditors[] = {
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
inline const int kSpecialCount = int(sizeof kSpecialCreditors / sizeof kSpecialCreditors[0]);

// Name pools kept as plain arrays, which suits pickOf because it reads the length from the type.
inline const char* const kFirmKinds[] = { "COMERCIAL", "CONSTRUTORA", "DISTRIBUIDORA", "SERVIÇOS",
    "PAPELARIA", "FARMÁCIA", "AUTO PEÇAS", "TRANSPORTES", "INFORMÁTICA", "ALIMENTOS", "ENGENHARIA",
    "LIMPEZA E CONSERVAÇÃO", "GRÁFICA", "POSTO DE COMBUSTÍVEIS", "CLÍNICA", "LABORATÓRIO",
    "MATERIAIS DE CONSTRUÇÃO", "EDITORA", "LOCADORA DE VEÍCULOS", "SEGURANÇA" };
inline const char* const kFirmNames[] = { "SÃO JORGE", "NORDESTE", "BOA VISTA", "SERRA AZUL", "LAGOA SECA",
    "ALAGOANA", "LITORAL", "PONTAL", "PALMARES", "SANTA RITA", "CARAÍBAS", "VALE DO MUNDAÚ", "TRÊS IRMÃOS",
    "BOM JESUS", "PRIMAVERA", "AGRESTE", "MARECHAL", "OURO BRANCO", "RIO LARGO", "CANAÃ" };
inline const char* const kFirmSuffixes[] = { "LTDA", "EIRELI", "ME", "S/A", "LTDA - EPP" };
inline const char* const kFirstNames[]
    = { "JOSÉ", "MARIA", "ANTÔNIO", "ANA", "FRANCISCO", "FRANCISCA", "JOÃO", "ANTÔNIA", "CARLOS", "ADRIANA",
          "PAULO", "JULIANA", "PEDRO", "MÁRCIA", "LUCAS", "FERNANDA", "LUIZ", "PATRÍCIA", "MARCOS", "ALINE" };
inline const char* const kSurnames[] = { "SILVA", "SANTOS", "OLIVEIRA", "SOUZA", "LIMA", "PEREIRA",
    "FERREIRA", "COSTA", "RODRIGUES", "ALMEIDA", "NASCIMENTO", "ALVES", "CAVALCANTE", "BARBOSA", "MELO",
    "ARAÚJO", "TENÓRIO", "LINS", "VASCONCELOS", "BEZERRA" };
inline const char* const kStreets[]
    = { "RUA DAS ACÁCIAS", "AVENIDA CENTRAL", "RUA DO COMÉRCIO", "RUA SÃO PEDRO", "AVENIDA FERNANDES LIMA",
          "RUA BARÃO DE PENEDO", "TRAVESSA DA MATRIZ", "RUA NOVA", "RODOVIA AL-101", "SÍTIO LAGOA FUNDA" };
inline const char* const kCities[] = { "COLVANE GRANDE", "MACEIÓ", "ARAPIRACA", "RECIFE",
    "PALMEIRA DOS ÍNDIOS", "PENEDO", "ARACAJU", "SÃO PAULO" };
// Parallel to kCities: the state at each index belongs to the city at the same index.
inline const char* const kStates[] = { "AL", "AL", "AL", "PE", "AL", "AL", "SE", "SP" };
// Index 0 is empty, so a month number 1 to 12 indexes its name directly.
inline const char* const kMonths[] = { "", "JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO", "JULHO",
    "AGOSTO", "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO" };

template <class T, size_t n> const T& pickOf(Random& random, const T (&values)[n])
{
    // Returns one element chosen by Random::below over the array's length, which the template
    // deduces.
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
    // Year keeps allocations at position ficha - 1.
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
    // Two letters and a terminating zero, so it holds a C string such as OR.
    char kind[3]; // OR, GL, ES
    // Separates a reinforcement from the original commitment, since both carry a positive value;
    // an annulment shows by its negative value instead.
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
    // For example, 250 means 2.5%.
    int percent; // in 1/10000
    const char* account;
};

// The order matches kEvents row by row, because eventOf indexes that table by the enum's value.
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
    // Narrow fields keep each entry small: days 0 to 365 fit int16, and ie values up to 32 fit
    // int8.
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
// Rows must stay in Kind order; `code` is the ledger's event number, and `ie` is carried into
// Entry::ie.
inline const EventDef kEvents[] = {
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
// Indexes kEvents directly by the enum's value, so every Kind needs its row at the same position.
inline const EventDef& eventOf(Kind kind)
{
    return kEvents[size_t(kind)];
}

// ---------------------------------------------------------------- the year

class Year
{
public:
    // fillBigYear has already checked that the scale is positive before it builds a Year.
    Year(double scale);

    double scale;
    Calendar calendar;
    CourtChart court;
    // Initialised from court, which works because court is declared, and so constructed, before
    // revenue. Placing revenue above court would hand RevenueChart an unbuilt chart.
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
    // Parallel to estimateChanges: the day of each change sits at the same index.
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

// Loads the year into its database, table by table in key order; `loaded` hears of each.
void loadYear(FbDatabase& db, const Year& y, const std::function<void(const TableLoaded&)>& loaded);
// Loads the court's events into the events database.
void loadEvents(FbDatabase& db, const std::function<void(const TableLoaded&)>& loaded);

} // namespace bench::bigyear
