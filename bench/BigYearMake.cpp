/*
 * Builds one synthetic municipal accounting year in memory from a single fixed-seed generator, so
 * a given scale always yields the same rows. Each step reads what earlier steps filled.
 * Allocations point at action slots, alterations change allocation budgets, and accounts follow
 * the links the allocations use. Revenue estimates are sized from dotations, commitments are drawn
 * by budget, and liquidations and orders refer to commitments by index. Withholdings feed
 * extra-budget receipts and orders. Rows are mostly generated out of date order, then sorted by
 * day and renumbered, with stored indices remapped where a sort moves them.
 */
#include "BigYearData.h"

// The year is made in memory in the order a municipality's year happens: registries and
// charts, the budget and its alterations, the revenue, the commitments with their
// liquidations and payments, the extra-budget movements, the assets; then the court ledger
// is made from those rows.
namespace bench::bigyear
{

namespace
{

// Draws an expense nature for an allocation from a weight table chosen by the slot's kind. Project
// slots ('P') draw from capital natures. Special slots ('E') draw from the pension table or the
// debt and charges table, depending on profile. Every other slot draws from the common
// current-expense table, extended by profile. The returned index from WeightedPick is read back
// into the same vector, so entries must be added in the order they are stored.
int pickNature(Random& random, const Slot& slot)
{
    struct Weight {
        int nature;
        double weight;
    };
    // Weights are relative values fed to WeightedPick; they need not sum to any fixed total.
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
        // Profile extras are appended after the common table, so the common entries keep their
        // positions; only one of these three profiles can match a slot.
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
    // pick.pick returns the position in add order, which is the same position in weights.
    return weights[size_t(pick.pick(random))].nature;
}

// Chooses the resource link of an allocation from its profile and the kind of its nature.
// Education capital lines get kFundeb70 60% of the time, and kMde or kOrdinary 20% each (0.4 ×
// 0.5). Profiles not listed get kOrdinary 90% of the time and kRoyalties 10%.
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
        // Listing kSusBasic and kAsps twice gives each a 2/6 chance against 1/6 for kSusMac and
        // kStateAgreements.
        return random.pick(
            std::vector<int> { kSusBasic, kSusBasic, kAsps, kAsps, kSusMac, kStateAgreements });
    case Social:
        return random.chance(0.5) ? kFnas : kOrdinary;
    // Works lines of kind 'I' spread over five links; other Works lines are 80% kOrdinary and 20%
    // kLighting.
    case Works:
        if (kind == 'I')
            return random.pick(
                std::vector<int> { kOrdinary, kLoans, kUnionAgreements, kStateAgreements, kLighting });
        return random.chance(0.8) ? kOrdinary : kLighting;
    default:
        return random.chance(0.9) ? kOrdinary : kRoyalties;
    }
}

} // namespace

// One generator is threaded through every step in a fixed order. Reordering the calls, or adding a
// draw in any step, changes every value produced after it. Later steps also index into vectors
// that earlier steps fill.
Year::Year(double s)
    : scale(s)
{
    Random random(0xC01A7E2024ULL);
    // Takes no generator, so the registries are identical at every scale and consume no random
    // draws.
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
    // Indexed by entity number 1 to 3; slot 0 stays empty, like the other four-element per-entity
    // arrays here.
    slotsOf.assign(4, {});
    // Keyed by entity number followed by orgao, so every unit of one organ shares the programmes
    // created when the first of its units is seen.
    std::map<std::string, std::vector<int>> programsOfOrgan;
    // These counters run across all units, so activity codes (from 2001), project codes (from
    // 1001) and special codes (from 1) are unique in the year. For example, special 1 formats as
    // "0001".
    int activity = 2001, project = 1001, special = 1;
    for (int u = 0; u < kUnitCount; ++u) {
        const UnitDef& unit = kUnits[u];
        const std::string organ = std::to_string(unit.entity) + unit.orgao;
        if (!programsOfOrgan.count(organ)) {
            // Profiles in this list get one programme per organ; all others get two.
            const int count = unit.profile == Legislative || unit.profile == Economy
                    || unit.profile == Culture || unit.profile == Environment || unit.profile == Pension
                ? 1
                : 2;
            for (int p = 0; p < count; ++p) {
                // The index is recorded before the push, and the code is 1-based: the first
                // programme gets index 0 and code "0001".
                programsOfOrgan[organ].push_back(int(programs.size()));
                programs.push_back(
                    { format("%04d", int(programs.size()) + 1), programName(unit.profile, p), unit.profile });
            }
        }
        const std::vector<int>& own = programsOfOrgan[organ];
        int n = 0;
        for (const Area& area : areasOf(unit.profile)) {
            for (const char* subfunction : area.subfunctions) {
                // Activity slots cycle through the organ's programmes by n modulo their count, so
                // with two programmes successive subfunctions alternate between them.
                Slot slot { unit.entity, u, area.function, subfunction,
                    programs[size_t(own[size_t(n % int(own.size()))])].code, format("%04d", activity++),
                    unit.profile, 'A' };
                slotsOf[size_t(unit.entity)].push_back(int(actionSlots.size()));
                actionSlots.push_back(slot);
                // For these profiles, the first two subfunctions of a unit also get a project
                // slot. It copies the activity slot but takes a new project code, kind 'P', and
                // the organ's last programme.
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
        // Only the Finance unit whose unidade is "02" gets the two special slots of function 28.
        if (unit.profile == Finance && std::string(unit.unidade) == "02") {
            for (const char* subfunction : { "843", "846" }) {
                Slot slot { unit.entity, u, "28", subfunction, programs[size_t(own.back())].code,
                    format("%04d", special++), unit.profile, 'E' };
                slotsOf[size_t(unit.entity)].push_back(int(actionSlots.size()));
                actionSlots.push_back(slot);
            }
        }
        // Each Pension unit gets one special slot of function 09 and subfunction 272; pickNature
        // serves it from the pension table.
        if (unit.profile == Pension) {
            Slot slot { unit.entity, u, "09", "272", programs[size_t(own.back())].code,
                format("%04d", special++), unit.profile, 'E' };
            slotsOf[size_t(unit.entity)].push_back(int(actionSlots.size()));
            actionSlots.push_back(slot);
        }
    }
}

// Draws the budget lines first and sizes their dotations in a second pass. It then appends one
// zero-budget extra line per withholding item and entity. Fichas are 1-based and equal index plus
// one, which later code relies on when it reads allocations[ficha - 1].
void Year::makeBudget(Random& random)
{
    const int count = scaled(320, scale, 3);
    const double total = 1.1e9 * scale;
    int perEntity[4] = { 0, 0, 0, 0 };
    for (int i = 0; i < count; ++i) {
        Allocation a;
        a.ficha = i + 1;
        // The first three lines go to entities 1, 2 and 3 in turn, so once count reaches three,
        // every entity has at least one line.
        if (i < 3) {
            a.entity = i + 1;
        } else {
            const double u = random.unit();
            // Cumulative share thresholds: entity 1 below its share, entity 2 up to the sum of the
            // first two shares, and entity 3 for the remainder.
            a.entity = u < kEntities[0].share ? 1 : (u < kEntities[0].share + kEntities[1].share ? 2 : 3);
        }
        ++perEntity[a.entity];
        const std::vector<int>& own = slotsOf[size_t(a.entity)];
        // Needs a non-empty slot list for the entity, which makeRegistries must have produced.
        a.slot = own[size_t(random.below(int(own.size())))];
        a.nature = pickNature(random, actionSlots[size_t(a.slot)]);
        a.link = pickLink(random, actionSlots[size_t(a.slot)].profile, a.nature);
        allocations.push_back(a);
    }
    // A separate pass, because perEntity holds final counts only after every line has been drawn.
    for (Allocation& a : allocations) {
        const char kind = kNatures[a.nature].kind;
        const double weight = kind == 'P' ? 3.0 : (kind == 'I' ? 1.5 : 1.0);
        // Mean in reais per line, weighted by kind. For example, with total 1.1e9, share 0.5, 100
        // lines in the entity and a 'P' nature: 1.1e9 × 0.5 / 100 × 3 / 1.6 = 10,312,500. The
        // stored amounts are in cents, as the divisions by 100 elsewhere show.
        const double mean = total * kEntities[a.entity - 1].share / perEntity[a.entity] * weight / 1.6;
        // Budget lines are whole hundreds of reais; a few lines are opened during the year.
        a.dotac = random.amount(mean, 0.9) / 10000 * 10000;
        // About 4% of lines start with no dotation; makeAlterations credits these first. A fifth
        // of them are flagged extraordinary.
        if (random.chance(0.04)) {
            a.dotac = 0;
            a.extraordinary = random.chance(0.2);
        }
        // budget starts at the approved dotac and only alterations change it afterwards;
        // dotationOf keeps the approved total per entity for the revenue estimate and the ledger.
        a.budget = a.dotac;
        dotationOf[size_t(a.entity)] += a.dotac;
    }
    // The extra-budget lines of the withholding items, one expense and one revenue line
    // each (the revenue lines are numbered after the budget's revenue lines).
    for (int e = 1; e <= 3; ++e) {
        // Eight items per entity give 24 withholdings, laid out so that withholding index =
        // (entity - 1) × 8 + item; makeExtraBudget and makeLedger read them by that formula.
        for (int item = 0; item < 8; ++item) {
            Withholding w;
            w.code = int(withholdings.size()) + 1;
            w.entity = e;
            w.item = item;
            // withholdingAccounts() must hold at least eight entries, one per item.
            w.courtAccount = court.withholdingAccounts()[size_t(item)];
            Allocation a;
            a.ficha = int(allocations.size()) + 1;
            a.entity = e;
            // Extra lines take the entity's first slot, firm services and the ordinary link. The
            // extra flag keeps them out of alterations and commitment drawing.
            a.slot = slotsOf[size_t(e)].front();
            a.nature = kFirmServices;
            a.link = kOrdinary;
            a.dotac = a.budget = 0;
            a.extra = true;
            a.withholding = int(withholdings.size());
            w.expenseLine = a.ficha;
            // Left at zero here and set by makeRevenue once the budget's revenue lines are
            // numbered.
            w.revenueLine = 0;
            allocations.push_back(a);
            withholdings.push_back(w);
        }
    }
}

// Makes the decrees, then alterations on budget lines until the target count is reached. Each
// alteration changes its line's budget at once. Both decrees and alterations are then renumbered
// in date order.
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
            // The law number cycles 101 to 999 through d modulo 899.
            decree.law = format("2.%03d/%d", 101 + d % 899, kYear);
            // A law other than the budget law is dated 1 to 10 days before its decree, never
            // before day 0.
            decree.lawDay = std::max(0, decree.day - random.between(1, 10));
        }
        decrees.push_back(decree);
    }
    // The numbers given in the loop above are replaced here, so decree numbers follow their days.
    std::sort(decrees.begin(), decrees.end(), [](const Decree& a, const Decree& b) { return a.day < b.day; });
    for (size_t d = 0; d < decrees.size(); ++d)
        decrees[d].number = format("%04d/%d", int(d) + 1, kYear);

    // These hold fichas (1-based), not indices, so every lookup below subtracts one.
    std::vector<int> budgetLines, investmentLines;
    for (const Allocation& a : allocations) {
        if (a.extra)
            continue;
        budgetLines.push_back(a.ficha);
        if (kNatures[a.nature].kind == 'I')
            investmentLines.push_back(a.ficha);
    }
    // Mean size of one alteration in reais at this scale.
    const double mean = 1.1e9 * scale / 3000.0;
    // Records an alteration with number 0 (numbered after sorting), dated on its decree. It adds
    // the value to the line's budget immediately, so later transfers see the updated budget.
    const auto add = [&](int ficha, int decree, std::int64_t value, int ie) {
        Alteration alteration { 0, ficha, decree, decrees[size_t(decree)].day, value, ie };
        alterations.push_back(alteration);
        allocations[size_t(ficha - 1)].budget += value;
    };
    // The lines opened during the year receive their credit first.
    for (const Allocation& a : allocations) {
        // Each line opened during the year gets one credit of type 2 or 3. These count toward the
        // target, so when they alone reach it, the loop below adds nothing.
        if (!a.extra && a.dotac == 0)
            add(a.ficha, random.below(int(decrees.size())), random.amount(mean, 0.8),
                random.chance(0.5) ? 3 : 2);
    }
    // Draws are split as 50% transfers, 45% credit additions and 5% changes of type 8 or 9. A
    // rejected draw adds nothing, and the loop draws again.
    while (int(alterations.size()) < target) {
        const int decree = random.below(int(decrees.size()));
        const double u = random.unit();
        if (u < 0.5) {
            // A transfer between two lines of one entity under the budget law's authority.
            const int from = random.pick(budgetLines);
            const Allocation& source = allocations[size_t(from - 1)];
            int to = random.pick(budgetLines);
            // Up to 20 redraws look for a line of the same entity. The draw is dropped if none is
            // found, if the two lines are the same, or if the source budget is under 100000 cents.
            for (int tries = 0; tries < 20 && allocations[size_t(to - 1)].entity != source.entity; ++tries)
                to = random.pick(budgetLines);
            if (allocations[size_t(to - 1)].entity != source.entity || to == from || source.budget < 100000)
                continue;
            // Capped at 30% of the source's current budget and rounded down to whole reais. For
            // example, with a budget of 200000 cents and an amount of 75000, the value is
            // min(75000, 60000) = 60000.
            const std::int64_t value
                = std::min(random.amount(mean, 0.8), std::int64_t(double(source.budget) * 0.3)) / 100 * 100;
            if (value <= 0)
                continue;
            // A debit and a credit of the same value with type 1, so the entity's total budget is
            // unchanged.
            add(from, decree, -value, 1);
            add(to, decree, value, 1);
        } else if (u < 0.95) {
            // For u in [0.5, 0.65) the type is 2, and in [0.65, 0.82) it is 3. In [0.82, 0.88) it
            // is 4 when investment lines exist and otherwise 5. In [0.88, 0.95) it is 5.
            const int ie = u < 0.65 ? 2 : (u < 0.82 ? 3 : (u < 0.88 && !investmentLines.empty() ? 4 : 5));
            const int ficha = ie == 4 ? random.pick(investmentLines) : random.pick(budgetLines);
            add(ficha, decree, random.amount(mean, 0.8), ie);
        } else {
            // For u of 0.95 and above, a smaller change from a third of the mean, typed 8 or 9 at
            // even odds.
            add(random.pick(budgetLines), decree, random.amount(mean / 3, 0.6), random.chance(0.5) ? 8 : 9);
        }
    }
    // A stable sort keeps each transfer's debit just before its credit on the same day; numbers
    // are then 1-based in date order.
    std::stable_sort(alterations.begin(), alterations.end(),
        [](const Alteration& a, const Alteration& b) { return a.day < b.day; });
    for (size_t i = 0; i < alterations.size(); ++i)
        alterations[i].number = int(i) + 1;
}

// Registers a cash account per entity, then a bank account for every link the entity uses. Random
// accounts are added until the scaled count is reached. accountsOf[entity][link] lists indices
// into accounts, which accountFor draws from.
void Year::makeAccounts(Random& random)
{
    accountsOf.assign(4, std::vector<std::vector<int>>(size_t(kLinkCount)));
    const char* banks[] = { "001", "104", "237", "033", "341", "756" };
    const auto add = [&](int entity, int link, char type) {
        BankAccount account;
        // Each index owns a block of seven numbers, so numbers are distinct. For example, index 3
        // gets a number from 10021 to 10027.
        account.conta = std::to_string(10000 + int(accounts.size()) * 7 + random.below(7));
        account.entity = entity;
        account.link = link;
        account.type = type;
        // Cash accounts have fixed bank, balco and court account. Investment accounts use only the
        // first three banks and other accounts any of the six. The court account lists are read at
        // that bank position, so investmentAccounts() needs three entries and bankAccounts() six.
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
    // Extra withholding lines count here too; they all use kOrdinary.
    for (const Allocation& a : allocations)
        used[size_t(a.entity)][size_t(a.link)] = true;
    for (int e = 1; e <= 3; ++e) {
        // Cash is filed under kOrdinary, so accountsOf[e][kOrdinary] is never empty, which the
        // fallback in accountFor depends on.
        used[size_t(e)][kOrdinary] = true;
        add(e, kOrdinary, 'C');
    }
    // These links get accounts even when no allocation uses them, because makeRevenue gives the
    // health entity SUS and ASPS lines and the prefecture FUNDEB, MDE and FNAS lines.
    used[3][kSusBasic] = used[3][kSusMac] = used[3][kAsps] = true;
    used[1][kFundeb70] = used[1][kMde] = used[1][kFnas] = true;
    for (int e = 1; e <= 3; ++e) {
        for (int l = 0; l < kLinkCount; ++l) {
            if (used[size_t(e)][size_t(l)])
                add(e, l, 'B');
        }
    }
    // The current number of accounts is passed as the third argument to scaled.
    const int count = scaled(400, scale, int(accounts.size()));
    while (int(accounts.size()) < count) {
        const double u = random.unit();
        // Random accounts go 75% to entity 1, 10% to entity 2 and 15% to entity 3, only on links
        // that entity already uses; 12% are investment accounts.
        const int entity = u < 0.75 ? 1 : (u < 0.85 ? 2 : 3);
        std::vector<int> links;
        for (int l = 0; l < kLinkCount; ++l) {
            if (used[size_t(entity)][size_t(l)])
                links.push_back(l);
        }
        add(entity, random.pick(links), random.chance(0.12) ? 'I' : 'B');
    }
}

// Picks an account of the entity for the link. When the link has none, it falls back to the
// entity's kOrdinary accounts, which always include cash.
int Year::accountFor(Random& random, int entity, int link) const
{
    const std::vector<int>& own = accountsOf[size_t(entity)][size_t(link)];
    if (!own.empty())
        return random.pick(own);
    return random.pick(accountsOf[size_t(entity)][kOrdinary]);
}

// Creditor indices, not codif, are what commitments and the persons and firms pools store. The
// first kSpecialCount creditors come from the special table in order, so the fixed indices in
// creditorFor point at them.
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
            // A special creditor tied to an entity takes that entity's root; the others use their
            // own root.
            c.document = s.entity ? cnpj(kEntities[s.entity - 1].root, 1, false) : cnpj(s.root, 1, true);
            c.city = 0;
        } else {
            // Unique documents: a multiplier prime to the modulus walks every root once.
            c.person = random.chance(0.35);
            const bool punctuated = random.chance(0.5);
            if (c.person) {
                // For example, i = 20 gives root 20 × 7919 + 100000007 = 100158387.
                c.document = cpf(std::uint64_t(i) * 7919ull + 100000007ull, punctuated);
                c.name = std::string(pickOf(random, kFirstNames)) + " " + pickOf(random, kSurnames) + " "
                    + pickOf(random, kSurnames);
                // persons and firms hold creditor indices; creditorFor draws from them.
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

// Makes revenue lines for each entity, then deduction lines and the withholding revenue lines. It
// then spreads each entity's estimate over its lines and adds estimate changes. Last, it draws the
// year's receipts, pairing FUNDEB-base receipts of the prefecture with same-day deductions.
void Year::makeRevenue(Random& random)
{
    const std::vector<int>& analytic = revenue.analytic();
    // Returns the analytic chart indices whose code starts with any of the prefixes. A code
    // matching two prefixes would be added twice; the prefixes used here do not overlap.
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
    // Line counts per entity, indexed 1 to 3; position 0 is unused.
    const int lines[4] = { 0, scaled(140, scale), scaled(5, scale), scaled(30, scale) };
    for (int e = 1; e <= 3; ++e) {
        for (int i = 0; i < lines[e]; ++i) {
            int code = 0, link = kOrdinary;
            if (e == 1) {
                // Every code of the chart has a line before codes repeat with other links.
                code = i < int(analytic.size()) ? analytic[size_t(i)] : random.pick(analytic);
                // 30% of prefecture lines take an earmarked link. A category '2' code then has a
                // further 50% chance of being set to kLoans, whatever was drawn before.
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
    // The deduction lines are repeated round(scale) times, at least once. For example, scale 2.4
    // gives two copies and scale 0.3 gives one.
    const int deductionCopies = std::max(1, int(std::llround(scale)));
    for (int copy = 0; copy < deductionCopies; ++copy) {
        for (int code : revenue.transferDeductions()) {
            // The index is recorded before addLine pushes, so it is the new line's 0-based
            // position (ficha minus one).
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
        // revenueLine is stored as a ficha, and code -1 marks the line as a withholding line. The
        // pointer difference gives the withholding's index.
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
        // Withholding lines and category '9' codes keep weight 0, so they get no estimate and no
        // entries from the receipt loop.
        if (line.code < 0 || revenue.at(line.code).category == '9')
            continue;
        // A log-normal weight, exp(1.2 × z), so a few lines take much of an entity's estimate.
        weights[size_t(line.ficha - 1)] = std::exp(1.2 * random.normal());
        sum[line.entity] += weights[size_t(line.ficha - 1)];
    }
    for (RevenueLine& line : revenueLines) {
        const double w = weights[size_t(line.ficha - 1)];
        if (w <= 0.0)
            continue;
        // Entity 2's total is fixed at 2e5 × scale reais; the others match their dotation in
        // reais. The estimate is rounded to whole reais and stored in cents. For example, 1e6 ×
        // 0.01 gives 10000 reais, stored as 1,000,000.
        const double entityTotal
            = line.entity == 2 ? 2.0e5 * scale : double(dotationOf[size_t(line.entity)]) / 100.0;
        line.estimate = std::llround(entityTotal * w / sum[line.entity]) * 100;
        estimateOf[size_t(line.entity)] += line.estimate;
        byEstimate[line.entity].add(double(line.estimate));
        estimated[line.entity].push_back(line.ficha - 1);
    }
    const int changes = scaled(30, scale);
    for (int i = 0; i < changes; ++i) {
        // Estimate changes touch only prefecture lines, chosen in proportion to their estimate.
        // Each is sized from a thousandth of the line's estimate; 70% raise it and 30% lower it.
        const int line = estimated[1][size_t(byEstimate[1].pick(random))];
        const std::int64_t value = random.amount(double(revenueLines[size_t(line)].estimate) / 1000.0, 0.5);
        estimateChanges.push_back({ line + 1, random.chance(0.7) ? value : -value });
        // Days are kept in a vector parallel to estimateChanges, one per change.
        estimateChangeDays.push_back(calendar.anyWorkday(random));
    }

    // The year's entries; each FUNDEB-forming transfer has its deduction the same day.
    const int target = scaled(5000, scale, 3);
    int made = 0;
    int deductionTurn = 0;
    while (made < target) {
        // The first three receipts go to entities 1, 2 and 3. After that, entity 1 gets 85%,
        // entity 3 gets 0.15 × 0.7 = 10.5% and entity 2 gets 4.5%.
        const int entity = made < 3 ? made + 1 : (random.chance(0.85) ? 1 : (random.chance(0.7) ? 3 : 2));
        const int index = estimated[entity][size_t(byEstimate[entity].pick(random))];
        const RevenueLine& line = revenueLines[size_t(index)];
        // Reais per receipt, spreading 97% of the entity's estimate over its expected number of
        // receipts. For example, an estimate of 1e10 cents for entity 1 with a target of 5000
        // gives 1e8 × 0.97 / 4250 ≈ 22823 reais.
        const double perEntry
            = double(estimateOf[size_t(entity)]) / 100.0 * 0.97 / (target * (entity == 1 ? 0.85 : 0.1));
        Receipt receipt;
        receipt.line = index;
        receipt.day = calendar.anyWorkday(random);
        receipt.value = random.amount(perEntry, 0.9);
        receipt.account = accountFor(random, entity, line.link);
        receipts.push_back(receipt);
        ++made;
        // A FUNDEB-base receipt of the prefecture is followed by a deduction, unless it filled the
        // target. Codes starting "172" use the FUNDEB deduction lines and the others the transfer
        // ones, taken in turn by deductionTurn. The deduction counts toward the target.
        if (entity == 1 && revenue.at(line.code).role == RevenueCode::FundebBase && made < target) {
            Receipt deduction;
            const std::vector<int>& pool = revenue.at(line.code).code.compare(0, 3, "172") == 0
                ? fundebDeductionLines
                : transferDeductionLines;
            deduction.line = pool[size_t(deductionTurn++ % int(pool.size()))];
            deduction.day = receipt.day;
            // Integer division toward zero: a receipt of 12345 gives a deduction of -2469.
            deduction.value = -receipt.value / 5;
            deduction.account = receipt.account;
            // deducts holds the ficha of the receipt's line, not its index.
            deduction.deducts = line.ficha;
            receipts.push_back(deduction);
            ++made;
        }
    }
}

// Returns a creditor index. Payroll natures return entity - 1, the entity's own payroll creditor
// among the first three. Charges, debt, consortium and taxes map to the fixed special creditors at
// indices 3 to 9. Anything else draws a person or a firm.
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
    // Personal services, daily allowances, aid and benefits always go to persons; indemnities go
    // to persons half the time.
    const bool person = allocation.nature == kPersonServices || allocation.nature == kDaily
        || allocation.nature == kAid || allocation.nature == kBenefits
        || (allocation.nature == kIndemnities && random.chance(0.5));
    const std::vector<int>& pool = person ? persons : firms;
    return pool[size_t(random.skewed(int(pool.size()), 2.2))];
}

// Creates original commitments, then their reinforcements and annulments, and liquidations split
// over planned days. All rows are renumbered by date, and parent and liquidation references are
// remapped to the new positions. Reversals are added and numbered, then invoices and tickets are
// attached to positive liquidations.
void Year::makeCommitments(Random& random)
{
    // These counts are used only as upper bounds for the reference numbers drawn below.
    licitations = scaled(300, scale);
    contracts = scaled(400, scale);
    agreements = scaled(40, scale);
    works = scaled(60, scale);

    WeightedPick byBudget;
    std::vector<int> budgetLines;
    for (const Allocation& a : allocations) {
        if (a.extra)
            continue;
        // Negative budgets weigh zero. budgetLines here holds 0-based indices, unlike the fichas
        // in makeAlterations.
        byBudget.add(double(std::max<std::int64_t>(a.budget, 0)));
        budgetLines.push_back(a.ficha - 1);
    }
    double totalBudget = 0;
    for (int i : budgetLines)
        totalBudget += double(std::max<std::int64_t>(allocations[size_t(i)].budget, 0)) / 100.0;

    // Originals first; their reinforcements, annulments and liquidations follow.
    const int originals = scaled(8000.0 / 1.18, scale, 3);
    // Reais per original: 85% of the total positive budget spread over the originals (8000 / 1.18
    // ≈ 6780 before scaling).
    const double mean = totalBudget * 0.85 / originals;
    std::vector<Commitment> rows;
    std::vector<Liquidation> liquidationRows;
    for (int i = 0; i < originals; ++i) {
        Commitment c;
        c.allocation = budgetLines[size_t(byBudget.pick(random))];
        const Allocation& a = allocations[size_t(c.allocation)];
        const char kind = kNatures[a.nature].kind;
        // The type depends on the nature's kind. Kinds 'P', 'D' and 'A' are "ES" 90% of the time.
        // Kind 'I' is "GL" 60% of the time. Other kinds split 60% "OR", 20% "GL" and 20% "ES".
        const char* tpem = "OR";
        const double u = random.unit();
        if (kind == 'P' || kind == 'D' || kind == 'A')
            tpem = u < 0.9 ? "ES" : "OR";
        else if (kind == 'I')
            tpem = u < 0.6 ? "GL" : "OR";
        else
            tpem = u < 0.6 ? "OR" : (u < 0.8 ? "GL" : "ES");
        // Copies three characters, the terminating null included, into c.kind.
        std::copy(tpem, tpem + 3, c.kind);
        c.creditor = creditorFor(random, a);
        // Commitments of kind 'P' are dated on the last day of a random month.
        c.day = kind == 'P' ? calendar.monthEnd(random.between(1, 12)) : calendar.anyWorkday(random);
        c.value = random.amount(mean * (kind == 'P' ? 1.6 : 1.0), 1.0);
        // Only kinds other than P, D and A get a modality. The licitation number is drawn only for
        // m in [0.3, 0.9), so neither DISPENSA nor INEXIGIBILIDADE gets one. Every "GL" commitment
        // and 20% of the rest get a contract.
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
    // Bounded by originalsEnd so the children pushed into rows are not visited as originals.
    for (size_t i = 0; i < originalsEnd; ++i) {
        // Copied rather than referenced because the pushes below may reallocate rows.
        const Commitment original = rows[i];
        const char kind = original.kind[0];
        // Planned liquidations: 2 to 5 for "GL", and 1 or 2 otherwise (35% chance of 2 for "ES",
        // 20% for "OR").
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
            // Gaps accumulate from the commitment day. A day past kDays, or no workday from it,
            // stops the plan, leaving fewer days than count.
            day += kind == 'G' ? random.between(15, 45)
                               : (kind == 'E' ? random.between(0, 3) : random.between(2, 30));
            day = day < kDays ? calendar.workdayFrom(day) : -1;
            if (day < 0)
                break;
            days.push_back(day);
        }
        std::int64_t total = original.value;
        // 10% get a reinforcement of 5% to 50% of the original, at least 100 cents. It is dated
        // between the original day and the first planned liquidation, or up to 60 days on when
        // none is planned. It is kept only if a workday is found.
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
        // 8% get an annulment 1 to 40 days after the last planned liquidation. Its size is 5% to
        // 40% of the total including any reinforcement, at least 100 cents.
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
        // Commitments with no day left in the year, and 3% of the rest, are never liquidated.
        if (days.empty() || random.chance(0.03))
            continue; // nothing liquidated this year
        // The liquidable amount split over the planned liquidations, in order.
        const std::int64_t liquidable = total - annulled;
        // Weights are drawn for every planned liquidation, but only the one at position count - 1
        // takes the remainder. For example, a liquidable 1000 with weights 1 and 1 gives 500 and
        // 500. When days is shorter than count, the remainder stays unliquidated.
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
            // Stops when a share is zero or negative, as after a large annulment.
            if (value <= 0)
                break;
            given += value;
            const double d = random.unit();
            // The commitment field holds the row index until the renumbering below maps it.
            liquidationRows.push_back({ int(i), 0, days[k], value,
                kind == 'E' ? (d < 0.6 ? "FOLHA" : "RECIBO")
                            : (d < 0.7 ? "NOTA FISCAL"
                                       : (d < 0.85 ? "RECIBO" : (d < 0.95 ? "FATURA" : "CONTRATO"))) });
        }
    }

    // Numbers follow the dates: PKEMP through the year, NEMPG per entity.
    std::vector<int> order(rows.size());
    // Rows are sorted by day through an index vector. The sort is stable, so an original keeps its
    // place before children dated the same day. pkemp runs through the year and nempg counts
    // separately per entity.
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::stable_sort(
        order.begin(), order.end(), [&](int a, int b) { return rows[size_t(a)].day < rows[size_t(b)].day; });
    // position maps a row index to its place in commitments, used for parents and liquidations.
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
    // Sorted by day before numbering, so numsub follows the liquidation dates within each
    // commitment.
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
    // The counts are reset and recounted after the second sort, so numsub covers liquidations and
    // reversals together in date order.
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
            // 80% of invoiced liquidations have one invoice. Two invoices split it into half and
            // the rest: 1001 gives 500 and 501. Invoice days are up to 5 days earlier, never below
            // 0, and the last field is true except in 0.2% of cases.
            const int count = random.chance(0.8) ? 1 : 2;
            const std::int64_t first = count == 1 ? l.value : l.value / 2;
            for (int k = 0; k < count; ++k)
                invoices.push_back({ int(i), format("%06d", random.between(1, 999999)),
                    std::max(0, l.day - random.between(0, 5)), k == 0 ? first : l.value - first,
                    !random.chance(0.002) });
        }
        // Tickets each take value / count, so their sum can fall short of the liquidation by the
        // division remainder.
        if (a.nature == kTickets) {
            const int count = random.between(1, 3);
            for (int k = 0; k < count; ++k)
                tickets.push_back({ int(i), random.between(100000, 999999),
                    std::max(0, l.day - random.between(1, 20)), l.value / count });
        }
    }
}

// Pairs each reversal with the liquidation it cancels and leaves both unpaid. Every other positive
// liquidation gets one or two payment orders; an order past year end is left unpaid or not made.
void Year::makePayments(Random& random)
{
    // Which liquidations are reversed: those are not paid.
    std::vector<bool> reversed(liquidations.size(), false);
    // Keyed by commitment and value. A later liquidation with the same key replaces the earlier
    // one, so a reversal pairs with the most recent open match. Date order guarantees the original
    // comes before its reversal.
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
        // 12% are paid in two installments, half and the rest, the second 5 to 30 days after the
        // first.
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
            // A pay day past the year gives no order 60% of the time. Otherwise an unpaid order is
            // dated on the workday after the liquidation, or on the liquidation day if there is
            // none. No installment follows an unpaid order.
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
                // The order precedes payment by up to 5 days, never earlier than the liquidation.
                o.orderDay = std::max(l.day, payDay - random.between(0, 5));
            }
            // subEntries numbers a commitment's orders in the order they are made.
            o.numsub = ++c.subEntries;
            o.account = accountFor(random, a.entity, a.link);
            // 15% split the payment with a second ordinary account, the first part 30% to 70% of
            // the value.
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
    // Only the budget orders present at this point are scanned for withholdings; the extra orders
    // appended below are not.
    const size_t budgetOrders = orders.size();
    int paidBudget = 0;
    for (size_t i = 0; i < budgetOrders; ++i) {
        const Order& o = orders[i];
        if (!o.paid)
            continue;
        ++paidBudget;
        const int nature = allocations[size_t(commitments[size_t(o.commitment)].allocation)].nature;
        // Only paid orders on firm, personal or capital services and on works can carry a
        // withholding, and then with a 35% chance.
        if ((nature != kFirmServices && nature != kPersonServices && nature != kCapitalServices
                && nature != kWorks)
            || !random.chance(0.35))
            continue;
        // Personal services withhold item 0 at 11%. Other natures withhold item 3 at 5% (60%) or
        // item 2 at 1.5%. For example, an order of 100000 cents at 5% withholds 5000, never less
        // than one cent.
        const int item = nature == kPersonServices ? 0 : (random.chance(0.6) ? 3 : 2);
        const double rate = item == 0 ? 0.11 : (item == 3 ? 0.05 : 0.015);
        const Withholding& w = withholdings[size_t((o.entity - 1) * 8 + item)];
        const std::int64_t value = std::max<std::int64_t>(1, std::llround(double(o.value) * rate));
        // The discount stores the order index and the revenue ficha; the receipt stores the
        // 0-based line, so one is subtracted.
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

    // Extra orders top the paid orders up toward the scaled 12000, with never fewer than the
    // scaled 240. For example, if those scale to 12000 and 240 and 9000 budget orders were paid,
    // 3000 extra orders are made.
    const int extraOrders = std::max(scaled(240, scale), scaled(12000, scale) - paidBudget);
    // The orders of every item and month, on the item's commitment entry of that month.
    std::map<std::pair<int, int>, int> entryOf; // (withholding, month) -> commitment index
    std::vector<Order> extra;
    for (int i = 0; i < extraOrders; ++i) {
        const double u = random.unit();
        const int entity = u < 0.8 ? 1 : (u < 0.85 ? 2 : 3);
        // Half the draws use only items 0 to 2, so those items come up more often than 3 to 7.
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
    // Sorted by day first, so each item-and-month entry is created by its earliest order and its
    // sub-entries follow dates.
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
            // A table creditor of 0 means no creditor (-1); other values are 1-based.
            c.creditor = kWithholdings[w.item].creditor ? kWithholdings[w.item].creditor - 1 : -1;
            // Extra-budget entries are numbered from 900001 per entity, apart from the budget's
            // nempg.
            c.nempg = 900000 + ++nempg[w.entity];
            c.day = o.day;
            c.value = 0;
            // Copies 'O', 'R' and the terminating null.
            std::copy("OR", "OR" + 3, c.kind);
            c.extraItem = w.item;
            it = entryOf.emplace(std::make_pair(wi, month), int(commitments.size())).first;
            commitments.push_back(c);
        }
        Commitment& c = commitments[size_t(it->second)];
        // The entry's value is the sum of its orders.
        c.value += o.value;
        o.commitment = it->second;
        o.numsub = ++c.subEntries;
        orders.push_back(o);
    }

    // Order numbers follow the payment days: ORDPG through the year, ORDPGSEQ per entity.
    std::vector<int> sequence(orders.size());
    // All orders, budget and extra, are numbered by order day: ordpg runs through the year and seq
    // counts per entity. The stable sort keeps generation order on equal days.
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

// Each transfer moves an amount between two accounts of one entity: 85% entity 1, 5% entity 2, 10%
// entity 3. When both draws give the same account, the destination becomes the next one in the
// entity's list, wrapping to the first.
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

// Collects the pkemp of original, positive budget commitments on equipment or works, and creates
// scaled assets. It links some assets to those commitments, if any exist, and makes asset
// movements. Movements are 45% 'A', 45% 'R' and 10% 'B'. Only 'R' gets a percent and, 70% of the
// time, a depreciation flag. Movements are then sorted by day and recoded 1-based.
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
    // Each movement takes one of these six account codes uniformly.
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

// Appends one ledger entry with its type code taken from eventOf(kind). Days and court account
// indices are narrowed to 16 bits and entity and type to 8, so they must fit those ranges.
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
    // Court account indices are looked up once. The 237110100 account is the counterpart of every
    // opening balance.
    const int plug = court.index("237110100");
    const int estimateDebit = court.index("521100000"), estimateCredit = court.index("621100000");
    const int realised = court.index("621200000"), deducted = court.index("621310100");
    const int dotation = court.index("522110000"), available = court.index("622110000");
    const int issued = court.index("522920101"), toLiquidate = court.index("622130100");
    const int toPay = court.index("622130300"), paid = court.index("622130400");

    // The revenue entries are numbered in date order.
    std::stable_sort(
        receipts.begin(), receipts.end(), [](const Receipt& a, const Receipt& b) { return a.day < b.day; });
    // Receipts are renumbered 1-based in date order; the revenue entries carry nlanc as their
    // reference.
    for (size_t i = 0; i < receipts.size(); ++i)
        receipts[i].nlanc = int(i) + 1;

    // Opening balances of the balance sheet, the budget approved.
    const int balances[4] = { 0, 120, 25, 50 };
    // Opening balances per entity: 120, 25 and 50 draws. Asset leaves are debited and liability
    // leaves credited against the plug account. Half the non-cash accounts get an opening debit.
    // The estimate and the dotation follow on day 0.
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
    // Withholding receipts are skipped. Positive receipts debit 621100000 and credit 621200000.
    // Deductions debit 621310100 for their absolute value. realisedOf sums signed values, so
    // deductions reduce it.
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
    // Extra-budget entries are skipped. Reinforcements reference their parent's nempg. Negative
    // rows are annulments, which always carry a parent, and credit the available dotation.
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
    // Liquidations and reversals move between the to-liquidate and to-pay accounts, referenced by
    // nempg and numsub.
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
        // Only makePayments gives an order a liquidation index. The extra orders debit the item's
        // withholding account and credit the paying account's court account.
        if (o.liquidation >= 0) {
            entry(Kind::Payment, o.entity, o.day, toPay, paid, o.value, o.seq, c.nempg);
            paidOf[o.entity] += o.value;
        } else {
            entry(Kind::ExtraPayment, o.entity, o.day,
                withholdings[size_t((o.entity - 1) * 8 + c.extraItem)].courtAccount,
                accounts[size_t(o.account)].courtAccount, o.value, o.seq);
        }
    }
    // A transfer debits the destination's court account and credits the source's, referenced by
    // its 1-based position.
    for (size_t i = 0; i < transfers.size(); ++i) {
        const Transfer& t = transfers[i];
        entry(Kind::Transfer, accounts[size_t(t.from)].entity, t.day, accounts[size_t(t.to)].courtAccount,
            accounts[size_t(t.from)].courtAccount, t.value, int(i) + 1);
    }
    // The year's closing entries (IE 32 to 34), left out of every period's figures.
    for (int e = 1; e <= 3; ++e) {
        // Closing entries fall on the last day. The realised closing is made only when revenue is
        // positive, and the paid closing only when payments are. The dotation closing takes a
        // tenth of the dotation, at least 100 cents.
        const int last = kDays - 1;
        if (realisedOf[e] > 0)
            entry(Kind::Closing, e, last, realised, estimateCredit, realisedOf[e]);
        entry(Kind::Closing, e, last, available, dotation,
            std::max<std::int64_t>(100, dotationOf[size_t(e)] / 10));
        // ledger.back() is the entry just appended, so its type is set to 33.
        ledger.back().ie = 33;
        if (paidOf[e] > 0) {
            entry(Kind::Closing, e, last, paid, issued, paidOf[e]);
            ledger.back().ie = 34;
        }
    }
    // The stable sort keeps the generation order of entries on the same day.
    std::stable_sort(
        ledger.begin(), ledger.end(), [](const Entry& a, const Entry& b) { return a.day < b.day; });
    int sequence[4] = { 0, 0, 0, 0 };
    for (Entry& e : ledger)
        e.sequence = e.kind == Kind::Opening || e.kind == Kind::Budget ? 1 : ++sequence[e.entity] + 1;
}
} // namespace bench::bigyear
