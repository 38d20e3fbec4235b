/*
 * Writes one generated fiscal year, held in a Year, into a Firebird database, one table at a time,
 * and reports the row count and elapsed seconds of each table to an optional callback.
 * Loader::load wraps every table: it opens a BulkTable on the given columns, runs a fill lambda
 * that pushes values column by column and ends each row with insert, then reads the row count from
 * finish. loadYear runs the registries, plan, budget, execution, assets and ledger groups in that
 * order, then refreshes the statistics of every user index. Rows of later groups carry keys
 * written by earlier ones, such as fichas, PKEMP numbers, account codes and law codes. loadEvents
 * loads the event table on its own.
 */
#include "BigYearData.h"

#include <QElapsedTimer>

// The year in memory goes into the databases table by table in key order; texts are made
// while loading.
namespace bench::bigyear
{

namespace
{

// ---------------------------------------------------------------- loading

class Loader
{
public:
    // Both members are references, so the database and the caller's std::function must outlive the
    // Loader; loadYear and loadEvents keep that by using the Loader only within their own call.
    Loader(FbDatabase& db, const std::function<void(const TableLoaded&)>& loaded)
        : m_db(db)
        , m_loaded(loaded)
    {
    }
    // The fill lambda must push exactly one value per listed column, in list order, before each
    // insert. Each call opens a fresh BulkTable, so no state carries from one table to the next.
    template <class Fill> void load(const char* table, std::initializer_list<const char*> columns, Fill fill)
    {
        // The timer starts before the BulkTable is built and is read after finish, so the reported
        // time covers opening, filling and finishing the table.
        QElapsedTimer timer;
        timer.start();
        BulkTable t(m_db, table, columns);
        fill(t);
        // The value finish returns is the row count sent to the callback.
        const std::int64_t rows = t.finish();
        // An empty std::function tests false, so a caller that passes none gets no reports and no
        // callback is attempted.
        if (m_loaded)
            m_loaded({ table, rows, timer.nsecsElapsed() / 1e9 });
    }

private:
    FbDatabase& m_db;
    // Holds a reference to the caller's callback, not a copy.
    const std::function<void(const TableLoaded&)>& m_loaded;
};

// Turns a null C string into SQL NULL and any other pointer into text, and returns the table so
// calls can chain.
BulkTable& textOrNull(BulkTable& t, const char* value)
{
    return value ? t.text(value) : t.null();
}

// Returns the document of entity 1, 2 or 3, and entity must be in that range because it maps to
// slots 0 to 2. The three documents are built once from kEntities and kept in a function-local
// static array.
const std::string& entityCnpj(int entity)
{
    static std::array<std::string, 3> documents;
    // An empty first slot marks the cache as unfilled, so all three slots are filled on the first
    // call and reused after that.
    if (documents[0].empty()) {
        for (int e = 0; e < 3; ++e)
            documents[size_t(e)] = cnpj(kEntities[e].root, 1, false);
    }
    return documents[size_t(entity - 1)];
}

void loadRegistries(Loader& l, const Year& y)
{
    // One row per entity. The entity code goes to both EMPRESA and CODAUDESP, and entityCnpj is
    // indexed by that code, so the document comes from kEntities[code - 1].
    l.load("TABEMPRESA", { "EMPRESA", "NOME", "CGC", "TIPO", "CODAUDESP" }, [&](BulkTable& t) {
        for (const EntityDef& e : kEntities) {
            t.integer(e.code).text(e.name).text(entityCnpj(e.code)).integer(e.tipo).integer(e.code);
            t.insert();
        }
    });
    // A single client row: the municipality name, MEXER set to the year, entity 1 with its
    // document, BLOQBANCO "N", and both remaining block fields NULL.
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
    // CODLO joins poder, orgao and unidade with no separator, and CODAUDESP is the unit's 1-based
    // position in kUnits. The poder comes from the unit's 1-based entity.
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
            // The program name is cut with utf8Left to 80 before it is wrapped in the objective
            // text.
            t.text(p.code).text(p.name).text("Promover " + utf8Left(p.name, 80) + " no município");
            // Programs with the Admin or Finance profile are aimed at the administration, and
            // every other profile at the population.
            t.text(p.profile == Admin || p.profile == Finance ? "Administração municipal"
                                                              : "População do município");
            t.insert();
        }
    });
    l.load("TABPROJATIV", { "PROJATIV", "NOME" }, [&](BulkTable& t) {
        for (const Slot& s : y.actionSlots) {
            const std::string unit = kUnits[s.unit].name;
            // Kind 'P' names a construction action and kind 'E' a pension contribution or debt
            // charges. Any other kind names an upkeep action.
            std::string name = s.kind == 'P' ? "CONSTRUÇÃO E EQUIPAMENTO - " + unit
                : s.kind == 'E'              ? (s.profile == Pension ? std::string("APORTES AO RPPS")
                                                                     : "ENCARGOS DA DÍVIDA - " + s.subfunction)
                                             : "MANUTENÇÃO DAS ATIVIDADES - " + unit;
            // The subfunction is always appended and the whole name is cut to 100 by utf8Left. For
            // a debt slot the subfunction therefore appears twice, as in "ENCARGOS DA DÍVIDA - 841
            // - 841".
            t.text(s.action).text(utf8Left(name + " - " + s.subfunction, 100)).insert();
        }
    });
    l.load("VINCODIGO", { "VINGRUPO", "VINCODIGO", "VINCODIGONOME", "VINCULO_TCE", "CLASSE" },
        [&](BulkTable& t) {
            for (const LinkDef& link : kLinks) {
                t.text(link.group).text(link.code).text(utf8Left(link.name, 40));
                // A link with no court code gets NULL in VINCULO_TCE.
                textOrNull(t, link.court).text(link.classe).insert();
            }
        });
    // Besides the 10 level columns there are 6 fixed columns, and the row writes 4 values before
    // the levels and 2 after. Each account's levels must therefore hold exactly 10 entries, or the
    // row no longer matches the column list.
    l.load("CONPLA_TCE",
        { "BALCO", "TITCO", "TIPO", "D_C", "N1", "N2", "N3", "N4", "N5", "N6", "N7", "N8", "N9", "N10",
            "ESCRITURACAO", "IDENTIFICADOR_SUP_FINAN" },
        [&](BulkTable& t) {
            for (const CourtAccount& a : y.court.accounts()) {
                // TIPO is "S" for synthetic accounts and "A" otherwise. D_C is "D" only for nature
                // 'D', and any other nature gives "C".
                t.text(a.code).text(a.title).text(a.synthetic ? "S" : "A").text(a.nature == 'D' ? "D" : "C");
                for (const std::string& level : a.levels)
                    t.text(level);
                // ESCRITURACAO is the inverse of synthetic: "N" for synthetic accounts and "S" for
                // analytic ones.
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
                // ENVIADO_TCE is NULL on every row.
                t.text(c.imported ? "S" : "N").text(c.origin).null().insert();
            }
        });
    l.load("TABCATEC_SUB", { "CATECSUB", "NOME", "TIPO_CAT", "VALIDO" }, [&](BulkTable& t) {
        // The first five rows are group headings. For example, "1" plus ".00.00.00.00.00.00.0"
        // gives ".1.00.00.00.00.00.00.0", which has the same 22 characters as the codes below.
        const char* groups[][2] = { { "1", "PESSOAL E ENCARGOS SOCIAIS" },
            { "2", "JUROS E ENCARGOS DA DÍVIDA" }, { "3", "OUTRAS DESPESAS CORRENTES" },
            { "4", "INVESTIMENTOS" }, { "6", "AMORTIZAÇÃO DA DÍVIDA" } };
        for (const auto& g : groups)
            t.text(std::string(".") + g[0] + ".00.00.00.00.00.00.0").text(g[1]).text("S").text("S").insert();
        // Three modality headings follow. For example, ".1.90" plus ".00.00.00.00.00.0" gives
        // ".1.90.00.00.00.00.00.0".
        for (const char* m : { ".1.90", ".3.90", ".4.90" })
            t.text(std::string(m) + ".00.00.00.00.00.0")
                .text("APLICAÇÕES DIRETAS")
                .text("S")
                .text("S")
                .insert();
        for (int n = 0; n < kNatureCount; ++n) {
            t.text(catecsub(kNatures[n].catec)).text(kNatures[n].name);
            // Natures with n % 7 == 3, which are n = 3, 10, 17 and so on, get NULL in TIPO_CAT.
            // Every other nature gets "A".
            if (n % 7 == 3)
                t.null();
            else
                t.text("A");
            t.text("S").insert();
        }
        // One last nature is written with VALIDO "N" and is the only invalid row.
        t.text(".3.90.37.00.00.00.00.0").text("LOCAÇÃO DE MÃO DE OBRA").text("A").text("N").insert();
    });
    l.load("DESFOR",
        { "CODIF", "CODTIP", "INSMF", "NOME", "INEST", "INSCIM", "ENDER", "CEPCI", "UF", "CEP", "TELEF",
            "FAX" },
        [&](BulkTable& t) {
            for (const Creditor& c : y.creditors) {
                // Persons get CODTIP "02" and everyone else "01". The name is cut to 100.
                t.integer(c.codif).text(c.person ? "02" : "01").text(c.document).text(utf8Left(c.name, 100));
                // Persons have no state or city registration, so INEST and INSCIM are NULL for
                // them. For others both values are derived from codif.
                if (c.person)
                    t.null().null();
                else
                    t.text(format("24%07d", c.codif % 10000000)).text(format("%d", 10000 + c.codif % 90000));
                // Every value from here on is derived from codif, so the same creditor always gets
                // the same address. Codif 123, for example, gives the street kStreets[3] number
                // 124, CEP "57123-123" and phone "8230000123".
                t.text(format("%s, %d", kStreets[c.codif % 10], 1 + c.codif % 900)).text(kCities[c.city]);
                t.text(kStates[c.city]).text(format("57%03d-%03d", c.codif % 1000, c.codif % 997));
                t.text(format("82%08d", 30000000 + c.codif % 60000000));
                // Only codifs divisible by 5 get a fax, so codif 123 has FAX NULL.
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
            // n counts accounts from 1 and seeds every derived value of the row.
            int n = 0;
            for (const BankAccount& a : y.accounts) {
                ++n;
                // The resource name comes from resources[a.link], the same index used for kLinks
                // below, so a.link must stay below 14 for non-cash accounts.
                t.text(a.bank).text(a.conta).text(a.balco).text(a.type == 'C' ? "CAIXA" : resources[a.link]);
                // Every account's balance is dated January 1. TIPO is "CX" for cash, "AP" for type
                // 'I' and "CC" for all others.
                t.date(QDate(kYear, 1, 1)).text(a.type == 'C' ? "CX" : (a.type == 'I' ? "AP" : "CC"));
                t.text(kLinks[a.link].group).text(kLinks[a.link].code);
                // For n = 3: 3 * 7919 = 23757, and 23757 % 500000 = 23757. Adding 0.25 * 3 gives
                // an opening of 23757.75.
                const double opening = double((n * 7919) % 500000) + 0.25 * (n % 4);
                // CREDI and DEBIT start at zero, and the opening amount fills SALDO, SALDOINICIAL
                // and SALDOBANCO.
                t.real(0).real(0).real(opening).real(opening).real(opening);
                // Cash accounts have no branch. For n = 3 the branch is "1003-3".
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
                // CONTA_XML is written only for even n on non-cash accounts, as 20000000 + n in
                // eight digits.
                if (n % 2 == 0 && a.type != 'C')
                    t.text(format("%08d", 20000000 + n));
                else
                    t.null();
                const char* kinds[] = { "1", "2", "3", "9" };
                // Cash accounts always take "9" in both columns. Non-cash accounts with n % 97 ==
                // 0 get NULL. The rest draw from the first three kinds, so "9" is never chosen for
                // them; n = 3 gives "1" and "2".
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
                // Each withholding row takes its name, creditor and court type from
                // kWithholdings[w.item].
                const WithholdingDef& item = kWithholdings[w.item];
                t.integer(w.entity).integer(w.code);
                // A zero creditor in the definition becomes NULL in CODIF.
                if (item.creditor)
                    t.integer(item.creditor);
                else
                    t.null();
                // Every withholding uses BALCO "218810", the same account that DESDIS writes for
                // extra-budget fichas.
                t.text("218810").text(y.court.at(w.courtAccount).code).text(item.name);
                // The four balances and both independent amounts are zero. VINGRUPO is "001",
                // VINCODIGO "000" and RPROC "N", and the remaining optional columns are NULL.
                t.real(0).real(0).real(0).real(0).null().text("001").text("000").null().null().text("N");
                t.integer(item.courtType).null().real(0).real(0).text("N").insert();
            }
        });
    l.load("CADLIC", { "NUMLIC", "REGISTROPRECO" }, [&](BulkTable& t) {
        // Bids are numbered 1 to y.licitations, and every fifth one is a price register.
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
            // Every third contract is dated in the previous year.
            const int year = i % 3 == 0 ? kYear - 1 : kYear;
            t.text(format("%06d", i)).integer(year).date(QDate(year, 1 + i % 12, 1 + i % 28));
            // The amount is a whole value from 100000 to 999999 times 100. For example, i = 1
            // gives 107919 * 100.
            t.cents(std::int64_t(100000 + (i * 7919) % 900000) * 100).insert();
        }
    });
}

void loadPlan(Loader& l, const Year& y)
{
    l.load("PARAMORC", { "LEI", "DTLEI", "DTPUBLICACAO", "PERCE" }, [&](BulkTable& t) {
        // The budget law row is dated December 18 of the previous year and published December 20,
        // the same law date CADDECRETO uses for decrees without their own law day.
        t.text(kBudgetLaw).date(QDate(kYear - 1, 12, 18)).date(QDate(kYear - 1, 12, 20)).cents(2500).insert();
    });
    l.load("PPA_CADASTRO", { "CODLEI", "MODULO", "LEI", "DTLEI", "DTPUBL", "DTINIALT", "JUSTIFICA" },
        [&](BulkTable& t) {
            // Law codes 1 to 5 are the multi-year plan, the guidelines law and three revisions.
            // PPA_ACOES and PPA_ACAOALT point their actions at codes 1, 3 and 4.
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
        // CODPROG is the program's 1-based position in y.programs.
        for (size_t p = 0; p < y.programs.size(); ++p)
            t.integer(int(p) + 1).text(y.programs[p].code).insert();
    });
    // Rebuilds the same code-to-position numbering that PPA_PROGRAMA wrote. If two programs share
    // a code, the later position wins.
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
                // operator[] inserts 0 for a program code missing from the map, so such a slot
                // gets CODPROG 0. Actions are numbered by slot position plus one, the same
                // numbering PPA_ACAOALT uses.
                t.integer(int(i) + 1).integer(programCode[s.program]).integer(included ? (i % 2 ? 3 : 4) : 1);
                t.integer(s.entity).text(kEntities[s.entity - 1].poder).text(unit.orgao).text(unit.unidade);
                t.text(s.function).text(s.subfunction).text(s.action).text(included ? "IN" : "NV");
                // For i = 2 the goal is 21, so META1 to META4 receive 21 to 24, each times 100.
                const int goal = 1 + int(i % 40) * 10;
                for (int k = 0; k < 4; ++k)
                    t.cents(std::int64_t(goal + k) * 100);
                // For i = 2: 2 * 7919 = 15838, so ANO1 is (200000 + 15838) * 100 and each later
                // year adds 10000 before scaling.
                for (int k = 0; k < 4; ++k)
                    t.cents(std::int64_t(200000 + (i * 7919) % 2000000 + k * 10000) * 100);
                t.insert();
            }
        });
    l.load("PPA_ACAOALT",
        { "CODACAO", "CODLEI", "META1", "META2", "META3", "META4", "ANO1", "ANO2", "ANO3", "ANO4" },
        [&](BulkTable& t) {
            // Every fourth action gets one change row. CODACAO i + 1 matches PPA_ACOES, and the
            // row goes to law 3 when i % 8 == 0 and to law 4 otherwise.
            for (size_t i = 0; i < y.actionSlots.size(); i += 4) {
                t.integer(int(i) + 1).integer(i % 8 == 0 ? 3 : 4);
                // Only the third year changes: its goal by -100 and its amount by 5000000. The
                // other three years stay at zero.
                for (int k = 0; k < 4; ++k)
                    t.cents(k == 2 ? -100 : 0);
                for (int k = 0; k < 4; ++k)
                    t.cents(k == 2 ? 5000000 : 0);
                t.insert();
            }
        });
}

// Writes the 14 columns from PODER to VINCODIGO, which DESDIS and DESORC list in the same order.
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
    // DESDOBRO is always "00".
    t.text(catec.substr(7, 2)).text("00").text(kLinks[a.link].group).text(kLinks[a.link].code);
}

// Picks the BALCO account of a budget ficha from its nature's kind letter. Any kind not listed
// falls to "321130".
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
                // EXTRA is "S" for extra-budget allocations and "N" for all others.
                t.integer(a.ficha).integer(a.entity).text(a.extra ? "S" : "N");
                classification(t, y, a);
                t.cents(a.dotac);
                // Only extraordinary credits get CREDITO "EX", and the rest get NULL.
                if (a.extraordinary)
                    t.text("EX");
                else
                    t.null();
                // Extra-budget fichas use account "218810" and point FICHA_EXTRA at their
                // withholding's code, so a.withholding must be a valid index whenever a.extra is
                // set. Budget fichas take their account from suiteBalco and leave FICHA_EXTRA
                // NULL.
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
                // The budget table holds only budget allocations with a non-zero amount, so it is
                // a subset of the fichas in DESDIS.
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
                // A negative revenue code marks an extra-budget line, which gets EXTRA "S" with
                // CODRE and BALCO_TCE NULL.
                t.integer(line.ficha).integer(line.entity).text(line.code < 0 ? "S" : "N");
                if (line.code < 0) {
                    t.null().null();
                } else {
                    const RevenueCode& code = y.revenue.at(line.code);
                    t.text(code.code);
                    // A revenue code with no court account, given as a negative index, leaves
                    // BALCO_TCE NULL.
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
            // Only lines with a positive estimate are written. Their code is looked up without a
            // sign check, so such lines must carry a code of 0 or more.
            if (line.estimate <= 0)
                continue;
            t.integer(line.ficha).integer(line.entity).text(y.revenue.at(line.code).code);
            t.text(kLinks[line.link].group).text(kLinks[line.link].code).cents(line.estimate).insert();
        }
    });
    l.load("RECALP", { "FICHA", "VALOR", "DTLAN" }, [&](BulkTable& t) {
        // estimateChanges holds pairs of ficha and value, and estimateChangeDays supplies the day
        // at the same index, so it needs at least as many entries.
        for (size_t i = 0; i < y.estimateChanges.size(); ++i) {
            t.integer(y.estimateChanges[i].first).cents(y.estimateChanges[i].second);
            t.date(y.calendar.date(y.estimateChangeDays[i])).insert();
        }
    });
    l.load("CADDECRETO", { "DECRETO", "DATAPUB", "LEI", "DTLEI", "DTLAN", "HISTORICO" }, [&](BulkTable& t) {
        for (const Decree& d : y.decrees) {
            // Publication comes 0 to 3 days after the decree, taken from the fourth character of
            // its number and capped at the last day of the year. For example, a fourth character
            // '5' gives 5 % 4 = 1, so day 200 publishes on day 201.
            const int published = std::min(kDays - 1, d.day + int(d.number[3] - '0') % 4);
            t.text(d.number).date(y.calendar.date(published)).text(d.law);
            // A negative lawDay means the decree rests on the budget law, dated December 18 of the
            // previous year as in PARAMORC.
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

// Builds a commitment's description in one of three forms: a withholding payment with month and
// year, an annulment or reinforcement of the parent commitment, or the nature, unit and creditor
// of an ordinary commitment.
std::string historyOf(const Year& y, const Commitment& c)
{
    const Allocation& a = y.allocations[size_t(c.allocation)];
    if (c.extraItem >= 0)
        return std::string("RECOLHIMENTO DE ") + kWithholdings[c.extraItem].name + " - "
            + kMonths[y.calendar.month(c.day)] + "/" + std::to_string(kYear);
    // The creditor is read only after the withholding case returns, so withholding commitments can
    // carry a negative creditor index.
    const Creditor& creditor = y.creditors[size_t(c.creditor)];
    // A child with a negative value is an annulment, and one with zero or more is a reinforcement.
    // Both cite the parent's nempg.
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
            // Writes a number or, when it is zero, NULL, so these columns can never hold a real 0.
            const auto optional
                = [&t](int value) -> BulkTable& { return value ? t.integer(value) : t.null(); };
            for (const Commitment& c : y.commitments) {
                const Allocation& a = y.allocations[size_t(c.allocation)];
                const Slot& s = y.actionSlots[size_t(a.slot)];
                const UnitDef& unit = kUnits[s.unit];
                t.integer(c.pkemp);
                // A child commitment points PKEMPA at its parent's key. Commitments without a
                // parent get NULL.
                optional(c.parent >= 0 ? y.commitments[size_t(c.parent)].pkemp : 0);
                t.integer(a.ficha);
                // A negative creditor index, or a creditor whose codif is 0, gives CODIF NULL.
                optional(c.creditor >= 0 ? y.creditors[size_t(c.creditor)].codif : 0);
                t.integer(c.nempg).date(y.calendar.date(c.day)).cents(c.value).text(c.kind);
                // Withholding commitments leave TPEM_RESTO NULL. Other commitments repeat their
                // kind there.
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
                // Withholding commitments have no unit, program or nature, so CODLO_ANT, CFPRO_ANT
                // and CATEC are NULL.
                if (c.extraItem >= 0) {
                    t.null().null().null();
                } else {
                    t.text(std::string(kEntities[a.entity - 1].poder) + unit.orgao + unit.unidade);
                    t.text(s.function + "." + s.subfunction + "." + s.program + "." + s.action);
                    // Only the first 12 characters of the nature code are kept, and a shorter code
                    // is kept whole.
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
            // A negative value marks a reversed liquidation, and the text changes to match.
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
            // Orders without a liquidation are skipped. The others link their order numsub to the
            // liquidation's numsub.
            if (o.liquidation < 0)
                continue;
            t.integer(y.commitments[size_t(o.commitment)].pkemp).integer(o.numsub);
            t.integer(y.liquidations[size_t(o.liquidation)].numsub).insert();
        }
    });
    // Orders in their own number order.
    std::vector<const Order*> byNumber(y.orders.size());
    // Each ordpg must be unique and within 1 to the order count. Slot ordpg - 1 then holds that
    // order, and every slot is filled before the loops below dereference it.
    for (const Order& o : y.orders)
        byNumber[size_t(o.ordpg - 1)] = &o;
    l.load("ORDPAG", { "ORDPG", "ORDPGSEQ", "EMPRESA", "COMP", "DTPAG", "DATAE", "VALOR", "PRODU" },
        [&](BulkTable& t) {
            for (const Order* o : byNumber) {
                const Commitment& c = y.commitments[size_t(o->commitment)];
                // COMP is "S" for paid orders. Only those get a payment date in DTPAG, and every
                // order keeps its order date in DATAE.
                t.integer(o->ordpg).integer(o->seq).integer(o->entity).text(o->paid ? "S" : "N");
                if (o->paid)
                    t.date(y.calendar.date(o->day));
                else
                    t.null();
                t.date(y.calendar.date(o->orderDay)).cents(o->value);
                // Ordinary orders read their commitment's creditor, so that commitment needs a
                // valid creditor index.
                if (c.extraItem >= 0)
                    t.text(std::string("RECOLHIMENTO DE ") + kWithholdings[c.extraItem].name);
                else
                    t.text(format("PAGAMENTO DO EMPENHO %d/%d - %s", c.nempg, kYear,
                        utf8Left(y.creditors[size_t(c.creditor)].name, 80).c_str()));
                t.insert();
            }
        });
    l.load("SUBORD", { "PKEMP", "NUMSUB", "ORDPG" }, [&](BulkTable& t) {
        // Every order gets a link row, paid or not, in order-number order.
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
            // IDs run from 1 across all split rows of all paid orders.
            int id = 0;
            for (const Order* o : byNumber) {
                if (!o->paid)
                    continue;
                const Commitment& c = y.commitments[size_t(o->commitment)];
                for (int part = 0; part < o->splits; ++part) {
                    // With two splits, an order of 1000 whose first part is 600 writes 600 to
                    // o->account and 400 to o->secondAccount. Unpaid orders and orders with zero
                    // splits write nothing.
                    const std::int64_t value
                        = o->splits == 1 ? o->value : (part == 0 ? o->firstPart : o->value - o->firstPart);
                    const int account = part == 0 ? o->account : o->secondAccount;
                    t.integer(++id).integer(o->ordpg).integer(c.pkemp).integer(o->numsub).integer(o->entity);
                    t.integer(c.nempg).integer(o->seq).cents(value).date(y.calendar.date(o->day));
                    t.text(y.accounts[size_t(account)].conta);
                    // Cheque payments number each part from chequeNumber + part, wrapped to six
                    // digits, with document type "1". Other payments have no cheque number and
                    // type "2".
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
                // A negative deducts leaves FICHADEDUZ NULL.
                if (r.deducts >= 0)
                    t.integer(r.deducts);
                else
                    t.null();
                const Order* o = r.order >= 0 ? &y.orders[size_t(r.order)] : nullptr;
                // Only a receipt tied to an order paid by cheque gets a cheque number and document
                // type "2". All others get NULL and "1".
                if (o && o->cheque)
                    t.text(format("%06d", o->chequeNumber)).text("2");
                else
                    t.null().text("1");
                t.insert();
            }
        });
    l.load("TRANSFERENCIA", { "CONTAORIGEM", "CONTADESTINO", "DTLAN", "VALOR" }, [&](BulkTable& t) {
        for (const Transfer& x : y.transfers) {
            // Accounts are stored by index and written by their conta number.
            t.text(y.accounts[size_t(x.from)].conta).text(y.accounts[size_t(x.to)].conta);
            t.date(y.calendar.date(x.day)).cents(x.value).insert();
        }
    });
}

void loadAssets(Loader& l, const Year& y)
{
    // Department d uses unit (d - 1) % kUnitCount, so units repeat when there are fewer than 30.
    // Sector s belongs to department 1 + (s - 1) % 30, so sector 31 falls under department 1.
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
    // Asset groups must run from 1 to 12, because the description is items[group - 1].
    const char* items[] = { "MICROCOMPUTADOR DESKTOP", "MESA DE ESCRITÓRIO", "CADEIRA GIRATÓRIA",
        "ARMÁRIO DE AÇO", "AR-CONDICIONADO SPLIT", "IMPRESSORA MULTIFUNCIONAL", "VEÍCULO UTILITÁRIO",
        "NOTEBOOK", "BEBEDOURO", "CARTEIRA ESCOLAR", "MACA HOSPITALAR", "PRÉDIO PÚBLICO" };
    l.load("PT_CADPAT", { "CODIGO_PAT", "CODIGO_GRU_PAT", "CHAPA_PAT", "DISCR_PAT" }, [&](BulkTable& t) {
        for (const Asset& a : y.assets) {
            // The group is written in three digits. The tag is the asset code modulo 1000000 in
            // six digits.
            t.integer(a.code).text(format("%03d", a.group)).text(format("%06d", a.code % 1000000));
            t.text(items[a.group - 1]).insert();
        }
    });
    l.load("PT_CADPAT_EMPEN", { "CODIGO_PTE", "CODIGO_PAT_PTE", "PKEMP_PTE" }, [&](BulkTable& t) {
        // Link IDs start at 1. The first value of each pair goes to CODIGO_PAT_PTE and the second
        // to PKEMP_PTE.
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
                // A negative percent means none and gives NULL. Otherwise the percent is stored as
                // a fraction, so 25 becomes 0.25.
                if (m.percent >= 0)
                    t.real(m.percent / 100.0);
                else
                    t.null();
                t.text(std::string(1, m.type));
                // Depreciation movements get "S", and the rest get NULL.
                if (m.depreciation)
                    t.text("S");
                else
                    t.null();
                t.insert();
            }
        });
    l.load("RARIZ_PUBL", { "TIPO", "BIMESTRE", "EXERCICIO", "LOCAL", "DATA", "TEXTO" }, [&](BulkTable& t) {
        // Two reports per bimester give 12 rows in total.
        for (int b = 1; b <= 6; ++b) {
            for (const char* kind : { "RREO", "RGF" }) {
                // Takes the first day of the bimester's last month, moves one month on, then adds
                // 27 days for RGF and 26 for RREO, told apart by their second letter. For b = 1
                // that gives March 28 and March 27. For b = 6 it gives January 28 and 27 of the
                // next year.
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

// Builds the ledger text for each entry kind. For liquidations and reversals ref is the commitment
// and ref2 the liquidation. For payments ref is the order and ref2 the commitment.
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
    // An Entry kind outside the listed cases gets an empty history.
    return std::string();
}

void loadLedger(Loader& l, const Year& y)
{
    l.load("CONDIA_TCE", { "UG", "DATAE", "BALCO", "DEBIT", "CREDI", "IE", "EVENTO", "DISCRI", "SEQUENCIA" },
        [&](BulkTable& t) {
            // Each entry becomes two rows with the same day, event, history and sequence. One row
            // debits e.debit and the other credits e.credit, so the table ends with twice as many
            // rows as y.ledger.
            for (const Entry& e : y.ledger) {
                // The history is built once and used for both rows of the pair.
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

void loadEventTable(Loader& l)
{
    l.load("EVENTO", { "EVENTO", "NOME", "SEQ_EVENTO", "ANO", "UF" }, [&](BulkTable& t) {
        // seq counts every kEvents entry, named or not, so skipped entries leave gaps in the
        // numbering.
        int seq = 0;
        for (const EventDef& e : kEvents) {
            ++seq;
            // Entries without a name are skipped but still use up their seq.
            if (!e.name)
                continue;
            // Each named event gets three rows: SP for this year with SEQ seq * 10, AL with "
            // (AL)" after the name and SEQ seq, and SP for the previous year. The third entry, for
            // example, gets 30, 3 and 30.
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
    // Only user indexes are selected, and a NULL system flag counts as 0. TRIM removes the padding
    // Firebird keeps in its fixed-width name columns before each name is placed in SET STATISTICS.
    for (const std::string& index :
        db.column("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"))
        db.execute("SET STATISTICS INDEX " + index);
}

} // namespace

void loadYear(FbDatabase& db, const Year& y, const std::function<void(const TableLoaded&)>& loaded)
{
    Loader l(db, loaded);
    // The groups run in this order, so keys such as fichas, commitments, orders and account codes
    // are written before the rows that cite them.
    loadRegistries(l, y);
    loadPlan(l, y);
    loadBudget(l, y);
    loadExecution(l, y);
    loadAssets(l, y);
    loadLedger(l, y);
    // Statistics are refreshed after every table is loaded and timed apart, then reported as a
    // pseudo-table with 0 rows.
    QElapsedTimer statistics;
    statistics.start();
    refreshStatistics(db);
    if (loaded)
        loaded({ "(index statistics)", 0, statistics.nsecsElapsed() / 1e9 });
}

void loadEvents(FbDatabase& db, const std::function<void(const TableLoaded&)>& loaded)
{
    // Loads only the event table, with no statistics refresh afterwards.
    Loader l(db, loaded);
    loadEventTable(l);
}

} // namespace bench::bigyear
