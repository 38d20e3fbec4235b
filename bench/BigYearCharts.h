#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

// The charts of the generated year: the court's chart of accounts and the suite's revenue
// chart. Their size does not depend on the scale; the same charts come out every time.
namespace bench
{

// The first `chars` characters of a UTF-8 text (the columns count characters, not bytes).
inline std::string utf8Left(const std::string& text, size_t chars)
{
    size_t i = 0;
    for (size_t n = 0; i < text.size() && n < chars; ++n) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            ++i;
    }
    return text.substr(0, i);
}

// An account of the court's chart: nine digits, levels 1 to 7 on the digits
// 1, 2, 3, 4, 5, 6-7 and 8-9 (the levels 8 to 10 repeat the account's own code).
struct CourtAccount {
    std::string code;
    std::string title;
    int level = 0;
    bool synthetic = false;
    char nature = 'D'; // 'D' debit, 'C' credit
    const char* finance = nullptr; // "F" financial, "P" permanent, null
    // The account's ancestor at levels 1 to 10.
    std::array<std::string, 10> levels;
};

class CourtChart
{
public:
    CourtChart();

    const std::vector<CourtAccount>& accounts() const { return m_accounts; }
    // The index of an account; throws when the chart lacks it.
    int index(const std::string& code) const;
    const CourtAccount& at(int index) const { return m_accounts[size_t(index)]; }

    // Analytic accounts by use.
    const std::vector<int>& assetLeaves() const { return m_assets; } // class 1, for opening balances
    const std::vector<int>& liabilityLeaves() const { return m_liabilities; } // class 2
    const std::vector<int>& revenueLeaves() const { return m_revenue; } // class 4: revenue lines
    const std::vector<int>& bankAccounts() const { return m_banks; } // 11111190x: bank movement
    const std::vector<int>& investmentAccounts() const { return m_investments; } // 11111500x
    const std::vector<int>& withholdingAccounts() const { return m_withholdings; } // 2188101xx

private:
    void addLeaf(
        const std::string& code, const std::string& title, char nature, const char* finance, bool fixed);
    void addFiller();
    void finish();

    std::map<std::string, CourtAccount> m_byCode;
    std::map<std::string, bool> m_fixedLeaves;
    std::vector<CourtAccount> m_accounts;
    std::map<std::string, int> m_index;
    std::vector<int> m_assets, m_liabilities, m_revenue, m_banks, m_investments, m_withholdings;
};

// The level of a nine-digit code and its ancestor at a level (1 to 7).
int courtLevel(const std::string& code);
std::string courtAncestor(const std::string& code, int level);

// A code of the revenue chart, XXXX.XX.XX.XX.XX.XX.XX.XX: levels 1 to 4 on the first four
// digits, 5 to 10 on the next six pairs; the last pair is always 00.
struct RevenueCode {
    enum Role { Ordinary, FundebBase, TransferDeduction, FundebDeduction };
    std::string code;
    std::string name;
    std::string origin; // the synthetic code it derives from; a top code its own
    int level = 0;
    bool analytic = false;
    bool imported = true;
    bool valid = true;
    Role role = Ordinary;
    int courtAccount = -1; // analytic codes: the court revenue account its lines book
    char category = '1'; // the first digit
};

class RevenueChart
{
public:
    explicit RevenueChart(const CourtChart& court);

    // Every row of RECTAB in order, invalid rows included.
    const std::vector<RevenueCode>& codes() const { return m_codes; }
    const RevenueCode& at(int index) const { return m_codes[size_t(index)]; }
    // Valid analytic codes by use.
    const std::vector<int>& analytic() const { return m_analytic; } // ordinary and FUNDEB base
    const std::vector<int>& fundebDeductions() const { return m_fundebDeductions; }
    const std::vector<int>& transferDeductions() const { return m_transferDeductions; }

private:
    using Groups = std::array<int, 10>;
    int add(const Groups& groups, const std::string& name, bool imported, const std::string& origin);
    void expand(const Groups& node, int level, const std::string& name, class Random& random);
    static std::string text(const Groups& groups);
    static int levelOf(const Groups& groups);

    std::vector<RevenueCode> m_codes;
    std::map<std::string, int> m_index;
    std::vector<int> m_analytic, m_fundebDeductions, m_transferDeductions;
};

} // namespace bench
