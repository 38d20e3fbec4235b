/*
 * Builds, from fixed lists and seeded pseudo-random filler, the two charts the generated year
 * books against. CourtChart first adds the analytic accounts the entries use, then filler groups
 * under every class. Each addLeaf call creates the missing ancestors on the way, and finish turns
 * the code-ordered map into the indexed vector and the per-use leaf lists, so finish must run
 * last. RevenueChart grows its tree from groups of ten numbers rendered as text and adds the
 * deduction branches. It then derives analytic flags, local codes, court accounts, roles and
 * invalid copies in that order, each pass reading what the one before left. Fixed seeds make both
 * charts come out the same on every run.
 */
#include "BigYearCharts.h"

#include "Random.h"

#include <cstdio>
#include <stdexcept>

namespace bench
{

namespace
{

// The digits significant at each level of a nine-digit court account.
const int kCourtPrefix[7] = { 1, 2, 3, 4, 5, 7, 9 };

// Titles of the upper accounts; the others are named after their class and code.
const std::map<std::string, std::string>& knownTitles()
{
    // Built once, on the first call. An ancestor missing from this map is titled from className
    // and dotted instead.
    static const std::map<std::string, std::string> titles = {
        { "100000000", "ATIVO" },
        { "110000000", "ATIVO CIRCULANTE" },
        { "111000000", "CAIXA E EQUIVALENTES DE CAIXA" },
        { "111100000", "CAIXA E EQUIVALENTES DE CAIXA EM MOEDA NACIONAL" },
        { "111110000", "CAIXA E EQUIVALENTES DE CAIXA EM MOEDA NACIONAL - CONSOLIDAÇÃO" },
        { "111111900", "BANCOS CONTA MOVIMENTO - DEMAIS CONTAS" },
        { "111115000", "APLICAÇÕES FINANCEIRAS DE LIQUIDEZ IMEDIATA" },
        { "120000000", "ATIVO NÃO CIRCULANTE" },
        { "200000000", "PASSIVO E PATRIMÔNIO LÍQUIDO" },
        { "210000000", "PASSIVO CIRCULANTE" },
        { "218000000", "DEMAIS OBRIGAÇÕES A CURTO PRAZO" },
        { "218800000", "VALORES RESTITUÍVEIS" },
        { "218810000", "VALORES RESTITUÍVEIS - CONSOLIDAÇÃO" },
        { "218810100", "CONSIGNAÇÕES" },
        { "220000000", "PASSIVO NÃO CIRCULANTE" },
        { "230000000", "PATRIMÔNIO LÍQUIDO" },
        { "237000000", "RESULTADOS ACUMULADOS" },
        { "237100000", "SUPERÁVITS OU DÉFICITS ACUMULADOS" },
        { "237110000", "SUPERÁVITS OU DÉFICITS ACUMULADOS - CONSOLIDAÇÃO" },
        { "300000000", "VARIAÇÃO PATRIMONIAL DIMINUTIVA" },
        { "400000000", "VARIAÇÃO PATRIMONIAL AUMENTATIVA" },
        { "500000000", "CONTROLES DA APROVAÇÃO DO PLANEJAMENTO E ORÇAMENTO" },
        { "520000000", "ORÇAMENTO APROVADO" },
        { "521000000", "PREVISÃO DA RECEITA" },
        { "522000000", "FIXAÇÃO DA DESPESA" },
        { "522100000", "DOTAÇÃO ORÇAMENTÁRIA" },
        { "522900000", "OUTROS CONTROLES DA DESPESA ORÇAMENTÁRIA" },
        { "522920000", "EMPENHOS POR EMISSÃO" },
        { "522920100", "EMISSÃO DE EMPENHOS - CONSOLIDAÇÃO" },
        { "600000000", "CONTROLES DA EXECUÇÃO DO PLANEJAMENTO E ORÇAMENTO" },
        { "620000000", "EXECUÇÃO DO ORÇAMENTO" },
        { "621000000", "EXECUÇÃO DA RECEITA" },
        { "621300000", "DEDUÇÕES DA RECEITA REALIZADA" },
        { "621310000", "DEDUÇÕES DA RECEITA REALIZADA - CONSOLIDAÇÃO" },
        { "622000000", "EXECUÇÃO DA DESPESA" },
        { "622100000", "DISPONIBILIDADES DE CRÉDITO" },
        { "622130000", "CRÉDITO UTILIZADO" },
        { "700000000", "CONTROLES DEVEDORES" },
        { "800000000", "CONTROLES CREDORES" },
    };
    return titles;
}

// Picks the class name from the code's first digit. Any digit other than 1 to 7 falls to the
// default, so class 8 reads as credit controls.
const char* className(char digit)
{
    switch (digit) {
    case '1':
        return "ATIVO";
    case '2':
        return "PASSIVO";
    case '3':
        return "VPD";
    case '4':
        return "VPA";
    case '5':
        return "CONTROLE DO ORÇAMENTO";
    case '6':
        return "EXECUÇÃO DO ORÇAMENTO";
    case '7':
        return "CONTROLES DEVEDORES";
    default:
        return "CONTROLES CREDORES";
    }
}

// Splits a nine-digit code the way the court prints it: five single digits, then two pairs. For
// example, 111110100 becomes 1.1.1.1.1.01.00. The code must have at least nine characters.
std::string dotted(const std::string& code)
{
    std::string text;
    for (int i = 0; i < 5; ++i) {
        text += code[size_t(i)];
        text += '.';
    }
    return text + code.substr(5, 2) + "." + code.substr(7, 2);
}

// Zero-pads to two digits, e.g. 3 gives 03. The filler uses it for its item and subitem pairs.
std::string twoDigits(int n)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

} // namespace

// Returns the lowest level whose ancestor is the code itself. 111110100 equals its level-6
// ancestor, so it is level 6; 521100000 is level 4. A code that matches no level from 1 to 6,
// because its last two digits are not zero, is level 7.
int courtLevel(const std::string& code)
{
    for (int level = 1; level < 7; ++level) {
        if (courtAncestor(code, level) == code)
            return level;
    }
    return 7;
}

// Keeps the digits significant at the level and zero-fills the rest: 111110100 at level 3 becomes
// 111000000. The level must be 1 to 7, since it indexes kCourtPrefix.
std::string courtAncestor(const std::string& code, int level)
{
    const size_t digits = size_t(kCourtPrefix[level - 1]);
    return code.substr(0, digits) + std::string(9 - digits, '0');
}

// The fixed leaves go in before the filler. addLeaf keeps the first account for a code and refuses
// anything under a fixed leaf, so the random groups can neither overwrite these accounts nor turn
// them synthetic.
CourtChart::CourtChart()
{
    // The accounts the generated entries book, always analytic.
    addLeaf("111110100", "CAIXA", 'D', "F", true);
    // The first three banks also name the three investment accounts below.
    const char* banks[]
        = { "BANCO DO BRASIL", "CAIXA ECONÔMICA FEDERAL", "BRADESCO", "SANTANDER", "ITAÚ", "DEMAIS BANCOS" };
    // Bank movement accounts 111111901 to 111111906, all level 7 under 111111900.
    for (int i = 0; i < 6; ++i)
        addLeaf("11111190" + std::to_string(i + 1), std::string("BANCOS CONTA MOVIMENTO - ") + banks[i], 'D',
            "F", true);
    for (int i = 0; i < 3; ++i)
        addLeaf("11111500" + std::to_string(i + 1),
            std::string("APLICAÇÕES FINANCEIRAS DE LIQUIDEZ IMEDIATA - ") + banks[i], 'D', "F", true);
    // The order of these eight items gives the codes 218810101 to 218810108.
    const char* withholdings[] = { "INSS - CONSIGNAÇÕES", "RPPS - CONTRIBUIÇÃO DO SERVIDOR",
        "IMPOSTO DE RENDA RETIDO NA FONTE", "ISS RETIDO NA FONTE", "PENSÃO ALIMENTÍCIA",
        "EMPRÉSTIMOS CONSIGNADOS", "CONTRIBUIÇÃO SINDICAL", "DEPÓSITOS E CAUÇÕES" };
    for (int i = 0; i < 8; ++i)
        addLeaf("21881010" + std::to_string(i + 1), withholdings[i], 'C', "F", true);
    addLeaf("237110100", "SUPERÁVITS OU DÉFICITS DE EXERCÍCIOS ANTERIORES", 'C', "P", true);
    addLeaf("521100000", "PREVISÃO INICIAL DA RECEITA", 'D', nullptr, true);
    addLeaf("522110000", "DOTAÇÃO INICIAL", 'D', nullptr, true);
    addLeaf("522920101", "EMISSÃO DE EMPENHOS", 'D', nullptr, true);
    addLeaf("621100000", "RECEITA A REALIZAR", 'D', nullptr, true);
    addLeaf("621200000", "RECEITA REALIZADA", 'C', nullptr, true);
    addLeaf("621310100", "(-) DEDUÇÕES DA RECEITA PARA FORMAÇÃO DO FUNDEB", 'D', nullptr, true);
    addLeaf("622110000", "CRÉDITO DISPONÍVEL", 'C', nullptr, true);
    addLeaf("622130100", "CRÉDITO EMPENHADO A LIQUIDAR", 'C', nullptr, true);
    addLeaf("622130300", "CRÉDITO EMPENHADO LIQUIDADO A PAGAR", 'C', nullptr, true);
    addLeaf("622130400", "CRÉDITO EMPENHADO LIQUIDADO PAGO", 'C', nullptr, true);
    addFiller();
    finish();
}

void CourtChart::addLeaf(
    const std::string& code, const std::string& title, char nature, const char* finance, bool fixed)
{
    // A code already present keeps its first title, nature and finance. A later call for it
    // changes nothing and does not mark it fixed.
    if (m_byCode.count(code))
        return;
    const int level = courtLevel(code);
    // A code under a fixed analytic account is dropped. For example, a filler 111110101 is refused
    // because its level-6 ancestor is the fixed 111110100.
    for (int l = 1; l < level; ++l) {
        if (m_fixedLeaves.count(courtAncestor(code, l)))
            return; // a fixed analytic account stays analytic
    }
    // Missing ancestors are created top-down, each with a known title or one built from class and
    // dotted code. Their nature follows the class digit (odd is debit, even is credit), and their
    // finance stays null.
    for (int l = 1; l < level; ++l) {
        const std::string ancestor = courtAncestor(code, l);
        if (m_byCode.count(ancestor))
            continue;
        CourtAccount account;
        account.code = ancestor;
        const auto known = knownTitles().find(ancestor);
        account.title = known != knownTitles().end()
            ? known->second
            : std::string(className(ancestor[0])) + " - " + dotted(ancestor);
        account.level = l;
        account.nature = (ancestor[0] - '0') % 2 == 1 ? 'D' : 'C';
        m_byCode.emplace(ancestor, account);
    }
    CourtAccount account;
    account.code = code;
    account.title = title;
    account.level = level;
    account.nature = nature;
    account.finance = finance;
    m_byCode.emplace(code, account);
    // Only fixed leaves enter m_fixedLeaves. finish also reads it to keep them out of the asset
    // and liability lists.
    if (fixed)
        m_fixedLeaves.emplace(code, true);
}

// The rest of the chart: groups of accounts under every class, four to seven levels deep.
void CourtChart::addFiller()
{
    // Fixed seed, so the filler, and with it the whole chart and its indices, is the same on every
    // run.
    Random random(0x5EED0C0A7AULL);
    // Top-level groups per class, for classes 1 to 8 in order.
    const int groups[8] = { 3, 3, 5, 5, 3, 3, 3, 2 };
    for (int c = 1; c <= 8; ++c) {
        const char nature = c % 2 == 1 ? 'D' : 'C';
        for (int g = 1; g <= groups[c - 1]; ++g) {
            const int subgroups = random.between(2, 3);
            for (int s = 1; s <= subgroups; ++s) {
                const int titles = random.between(1, 3);
                for (int t = 1; t <= titles; ++t) {
                    const int subtitles = random.between(1, 2);
                    for (int u = 1; u <= subtitles; ++u) {
                        // The stem is class, group, subgroup, title and subtitle, one digit each
                        // and none below 1. Filler leaves are therefore level 6 (item plus 00) or
                        // level 7 (item plus a subitem).
                        const std::string stem = std::to_string(c) + std::to_string(g) + std::to_string(s)
                            + std::to_string(t) + std::to_string(u);
                        const int items = random.between(1, 3);
                        for (int v = 1; v <= items; ++v) {
                            const std::string item = stem + twoDigits(v);
                            const char* finance = nullptr;
                            // Only classes 1 and 2 get a finance mark: group 1 financial, the
                            // other groups permanent.
                            if (c == 1 || c == 2)
                                finance = g == 1 ? "F" : "P";
                            // About three items in ten split into one to three level-7 subitems.
                            // The rest stay a single level-6 leaf ending in 00.
                            if (random.chance(0.3)) {
                                const int subitems = random.between(1, 3);
                                for (int w = 1; w <= subitems; ++w) {
                                    const std::string code = item + twoDigits(w);
                                    addLeaf(code,
                                        std::string(className(char('0' + c))) + " - " + dotted(code), nature,
                                        finance, false);
                                }
                            } else {
                                const std::string code = item + "00";
                                addLeaf(code, std::string(className(char('0' + c))) + " - " + dotted(code),
                                    nature, finance, false);
                            }
                        }
                    }
                }
            }
        }
    }
}

// The first pass marks every ancestor of every account synthetic, so an account stays analytic
// only when nothing lies below it. at() finds each ancestor because addLeaf created them all.
void CourtChart::finish()
{
    for (auto& [code, account] : m_byCode) {
        for (int l = 1; l < account.level; ++l)
            m_byCode.at(courtAncestor(code, l)).synthetic = true;
    }
    for (auto& [code, account] : m_byCode) {
        // Levels beyond the account's own repeat its code; a level-6 account fills levels 7 to 10
        // with itself.
        for (int l = 1; l <= 10; ++l)
            account.levels[size_t(l - 1)] = l <= account.level ? courtAncestor(code, l) : code;
        // The map iterates in code order, so vector indices follow code order and agree with
        // m_index.
        const int i = int(m_accounts.size());
        m_index.emplace(code, i);
        m_accounts.push_back(account);
        if (account.synthetic)
            continue;
        // The prefix tests come first, so bank, investment and withholding leaves never land among
        // assets or liabilities. The fixed CAIXA and accumulated-result leaves fall into no list
        // at all.
        const bool fixed = m_fixedLeaves.count(code) > 0;
        if (code.compare(0, 8, "11111190") == 0)
            m_banks.push_back(i);
        else if (code.compare(0, 8, "11111500") == 0)
            m_investments.push_back(i);
        else if (code.compare(0, 7, "2188101") == 0)
            m_withholdings.push_back(i);
        else if (code[0] == '1' && !fixed)
            m_assets.push_back(i);
        else if (code[0] == '2' && !fixed)
            m_liabilities.push_back(i);
        else if (code[0] == '4')
            m_revenue.push_back(i);
    }
}

int CourtChart::index(const std::string& code) const
{
    const auto it = m_index.find(code);
    if (it == m_index.end())
        throw std::logic_error("no court account " + code);
    return it->second;
}

// ---------------------------------------------------------------- revenue chart

RevenueChart::RevenueChart(const CourtChart& court)
{
    // A fixed seed separate from the court filler, so the revenue chart is also the same on every
    // run.
    Random random(0x5EED12EC7AULL);
    // Groups with only category and origin set; top(1, 1) renders as 1100.00.00.00.00.00.00.00,
    // level 2.
    const auto top = [](int a, int b) {
        Groups g {};
        g[0] = a;
        g[1] = b;
        return g;
    };
    struct Branch {
        int category, origin;
        const char* name;
    };
    // Roots with origin 0 are level-1 category heads and are not expanded. The others grow
    // children from group 2 downwards.
    const Branch roots[] = {
        { 1, 0, "RECEITAS CORRENTES" },
        { 1, 1, "IMPOSTOS, TAXAS E CONTRIBUIÇÕES DE MELHORIA" },
        { 1, 2, "CONTRIBUIÇÕES" },
        { 1, 3, "RECEITA PATRIMONIAL" },
        { 1, 6, "RECEITA DE SERVIÇOS" },
        { 1, 7, "TRANSFERÊNCIAS CORRENTES" },
        { 1, 9, "OUTRAS RECEITAS CORRENTES" },
        { 2, 0, "RECEITAS DE CAPITAL" },
        { 2, 1, "OPERAÇÕES DE CRÉDITO" },
        { 2, 2, "ALIENAÇÃO DE BENS" },
        { 2, 4, "TRANSFERÊNCIAS DE CAPITAL" },
        { 7, 0, "RECEITAS CORRENTES INTRA-ORÇAMENTÁRIAS" },
        { 7, 2, "CONTRIBUIÇÕES INTRA-ORÇAMENTÁRIAS" },
    };
    for (const Branch& branch : roots) {
        const Groups g = top(branch.category, branch.origin);
        add(g, branch.name, true, std::string());
        if (branch.origin != 0)
            expand(g, 2, branch.name, random);
    }

    // The deductions: of current transfers (characteristic 917) and for the FUNDEB.
    Groups g = top(9, 0);
    // Each step sets one more group, giving the chain 9000, 9100, 9170, 9171 and 9171.01. The four
    // transfer deductions then end at 9171.01.01 to 9171.01.04.
    add(g, "DEDUÇÕES DA RECEITA CORRENTE", true, std::string());
    g[1] = 1;
    add(g, "DEDUÇÕES DE RECEITAS CORRENTES", true, std::string());
    g[2] = 7;
    add(g, "DEDUÇÕES DE TRANSFERÊNCIAS CORRENTES", true, std::string());
    g[3] = 1;
    add(g, "DEDUÇÕES DE TRANSFERÊNCIAS DA UNIÃO", true, std::string());
    g[4] = 1;
    add(g, "DEDUÇÕES PARA FORMAÇÃO DO FUNDEB - UNIÃO", true, std::string());
    const char* transferDeductions[] = { "DEDUÇÃO FUNDEB - FPM", "DEDUÇÃO FUNDEB - ITR",
        "DEDUÇÃO FUNDEB - ICMS", "DEDUÇÃO FUNDEB - IPVA" };
    for (int i = 0; i < 4; ++i) {
        Groups leaf = g;
        leaf[5] = i + 1;
        m_transferDeductions.push_back(add(leaf, transferDeductions[i], true, std::string()));
    }
    // top restarts the groups, and the FUNDEB branch runs 9500, 9510, 9517 and 9517.24. Its two
    // state leaves are 9517.24.01 and 9517.24.02.
    g = top(9, 5);
    add(g, "DEDUÇÕES DA RECEITA PARA FORMAÇÃO DO FUNDEB", true, std::string());
    g[2] = 1;
    add(g, "DEDUÇÕES PARA O FUNDEB - TRANSFERÊNCIAS", true, std::string());
    g[3] = 7;
    add(g, "DEDUÇÕES PARA O FUNDEB - TRANSFERÊNCIAS CORRENTES", true, std::string());
    g[4] = 24;
    add(g, "DEDUÇÕES PARA O FUNDEB - TRANSFERÊNCIAS DO ESTADO", true, std::string());
    for (int i = 0; i < 2; ++i) {
        Groups leaf = g;
        leaf[5] = i + 1;
        m_fundebDeductions.push_back(add(leaf,
            i == 0 ? "DEDUÇÃO FUNDEB - ICMS ESTADO" : "DEDUÇÃO FUNDEB - IPVA ESTADO", true, std::string()));
    }

    // Analytic are the codes nothing derives from.
    std::vector<bool> parent(m_codes.size(), false);
    // A code is a parent when some row names it as origin. Level-1 codes are their own origin, so
    // that link is skipped.
    for (const RevenueCode& code : m_codes) {
        if (code.origin != code.code)
            parent[size_t(m_index.at(code.origin))] = true;
    }
    for (size_t i = 0; i < m_codes.size(); ++i)
        m_codes[i].analytic = !parent[i];

    // A few local codes under imported synthetic codes, as a municipality opens them.
    std::vector<int> synthetic;
    // Candidates for local codes are synthetic rows of level 5 or more outside the deductions. A
    // synthetic row has a child, so its level is at most 9, and local[level] below stays inside
    // the ten groups.
    for (size_t i = 0; i < m_codes.size(); ++i) {
        if (!m_codes[i].analytic && m_codes[i].level >= 5 && m_codes[i].category != '9')
            synthetic.push_back(int(i));
    }
    // Adds twelve local codes, numbered 80 to 91 in the group just below the parent; a level-6
    // parent 1711.01.02 gets 1711.01.02.80. The parent is their explicit origin. A repeated draw
    // still gives a new code, because the number differs.
    for (int i = 0; i < 12; ++i) {
        const RevenueCode parentCode
            = m_codes[size_t(synthetic[size_t(random.below(int(synthetic.size())))])];
        Groups local {};
        // The groups are read back from the text: four single digits, then the pairs at offsets 5,
        // 8, 11, 14, 17 and 20.
        for (int k = 0; k < 4; ++k)
            local[size_t(k)] = parentCode.code[size_t(k)] - '0';
        for (int k = 0; k < 6; ++k)
            local[size_t(4 + k)] = std::stoi(parentCode.code.substr(size_t(5 + 3 * k), 2));
        local[size_t(parentCode.level)] = 80 + i;
        const int index = add(local, utf8Left(parentCode.name, 40) + " - LOCAL", false, parentCode.code);
        // Marked analytic here because the analytic pass has already run.
        m_codes[size_t(index)].analytic = true;
    }

    // Court revenue leaves are handed out round-robin over the analytic non-deduction codes, local
    // ones included, in row order. With 40 leaves, the 41st code books to the first leaf again.
    int revenueAccount = 0;
    const std::vector<int>& accounts = court.revenueLeaves();
    for (size_t i = 0; i < m_codes.size(); ++i) {
        RevenueCode& code = m_codes[i];
        if (!code.analytic || code.category == '9')
            continue;
        code.courtAccount = accounts[size_t(revenueAccount++) % accounts.size()];
        m_analytic.push_back(int(i));
    }
    // The FUNDEB is formed from the first transfers of the Union and the State.
    int fundeb = 0;
    // The first six analytic codes starting with 17, the current-transfer branch, become the
    // FUNDEB base, in row order.
    for (int i : m_analytic) {
        if (m_codes[size_t(i)].code.compare(0, 2, "17") == 0 && fundeb < 6) {
            m_codes[size_t(i)].role = RevenueCode::FundebBase;
            ++fundeb;
        }
    }
    for (int i : m_transferDeductions)
        m_codes[size_t(i)].role = RevenueCode::TransferDeduction;
    for (int i : m_fundebDeductions)
        m_codes[size_t(i)].role = RevenueCode::FundebDeduction;

    // Codes of earlier charts kept as invalid rows, some under a code still valid.
    const size_t valid = m_codes.size();
    // Appends copies of ten rows drawn from the valid ones. Each copy keeps its code, so the chart
    // then holds that code twice, and m_index still maps it to the valid row. A draw may repeat,
    // and copies of analytic rows keep their flag but join no use list.
    for (int i = 0; i < 10; ++i) {
        RevenueCode old = m_codes[size_t(random.below(int(valid)))];
        old.valid = false;
        old.name = utf8Left(old.name, 45) + " (INATIVA)";
        old.role = RevenueCode::Ordinary;
        old.courtAccount = -1;
        m_codes.push_back(old);
    }
}

// Renders groups 0 to 3 as single digits and groups 4 to 9 as pairs, then appends 00. For example,
// {1,1,1,2,3,0,…} gives 1112.03.00.00.00.00.00.00.
std::string RevenueChart::text(const Groups& g)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d%d%d%d.%02d.%02d.%02d.%02d.%02d.%02d.00", g[0], g[1], g[2], g[3],
        g[4], g[5], g[6], g[7], g[8], g[9]);
    return buffer;
}

// The level is the position of the last nonzero group plus one, so 1112.03 is level 5. All zeros
// give level 1.
int RevenueChart::levelOf(const Groups& g)
{
    int level = 1;
    for (int i = 0; i < 10; ++i) {
        if (g[size_t(i)] != 0)
            level = i + 1;
    }
    return level;
}

// A code already present returns its index, and the new name and origin are dropped. Otherwise the
// origin is the explicit one, or the code itself at level 1, or the code with its last nonzero
// group zeroed; 1112.03.01 derives from 1112.03.
int RevenueChart::add(const Groups& groups, const std::string& name, bool imported, const std::string& origin)
{
    const std::string code = text(groups);
    const auto found = m_index.find(code);
    if (found != m_index.end())
        return found->second;
    RevenueCode row;
    row.code = code;
    row.name = utf8Left(name, 60);
    row.level = levelOf(groups);
    row.imported = imported;
    row.category = code[0];
    if (!origin.empty()) {
        row.origin = origin;
    } else if (row.level == 1) {
        row.origin = code;
    } else {
        Groups up = groups;
        up[size_t(row.level - 1)] = 0;
        row.origin = text(up);
    }
    const int index = int(m_codes.size());
    m_index.emplace(code, index);
    m_codes.push_back(row);
    return index;
}

// Children of a code down to the analytic codes (level 5 at least, 10 at most).
void RevenueChart::expand(const Groups& node, int level, const std::string& name, Random& random)
{
    // `level` is the group index the children fill, so their codes sit one level deeper. Arguments
    // 2 to 4 always give at least one child, so every expanded branch reaches level 5. 10 gives
    // none, which also keeps child[level] inside the array.
    int children = 0;
    switch (level) {
    case 2:
        children = random.between(2, 4);
        break;
    case 3:
        children = random.between(1, 3);
        break;
    case 4:
        children = random.between(1, 3);
        break;
    case 5:
        children = random.between(0, 3);
        break;
    case 6:
        children = random.between(0, 2);
        break;
    case 7:
        children = random.chance(0.3) ? random.between(1, 2) : 0;
        break;
    case 8:
        children = random.chance(0.15) ? 1 : 0;
        break;
    case 9:
        children = random.chance(0.5) ? 1 : 0;
        break;
    default:
        break;
    }
    for (int i = 1; i <= children; ++i) {
        Groups child = node;
        child[size_t(level)] = i;
        const std::string code = text(child);
        // The length of code text that identifies the child in its name. At level 2 it keeps 3
        // characters (111), at level 4 it keeps 7 (1111.01), and at level 5 it keeps 10.
        const size_t significant = level < 4 ? size_t(level + 1) : size_t(7 + 3 * (level - 4));
        add(child, utf8Left(name, 34) + " " + code.substr(0, significant), true, std::string());
        expand(child, level + 1, name, random);
    }
}

} // namespace bench
