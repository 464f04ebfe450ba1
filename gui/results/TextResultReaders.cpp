// The readers of the engine's text result tables: energies, group forces, Rayleigh coefficients.
#include "base/PlatformUi.h"
#include "results/ReadEigen.h"
#include "results/ReadEnergy3D.h"
#include "results/ReadGroup3D.h"
#include "results/ResultText.h"

#include <cstdio>
#include <fstream>
#include <locale>
#include <memory>

namespace {

constexpr const char* kCannotOpen = "Cannot open file sample ";

struct FileCloser {
    // unique_ptr calls its deleter only for a non-null pointer, so a failed fopen never leads to
    // fclose.
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File OpenText(const std::string& path)
{
    File file(std::fopen(path.c_str(), "r"));
    if (!file) PlatformUi::Current().ShowMessage(kCannotOpen);
    return file;
}

// Fills the token members that the energy and group readers have in common. When the file ends
// early, TakenLineCount is below the target, so callers must check the size before they index.
template <class Reader>
void Take(Reader& reader, std::FILE* file, std::size_t target)
{
    ResultText::TakeLines(file, target, reader.TokenLists);
    reader.TakenLineCount = static_cast<std::uint32_t>(reader.TokenLists.size());
    reader.TokenCounts.clear();
    for (const std::vector<std::string>& tokens : reader.TokenLists)
        reader.TokenCounts.push_back(static_cast<std::uint32_t>(tokens.size()));
}

}  // namespace

ReadEnergy3D::ReadEnergy3D(const std::string& path, std::uint32_t steps) : StepCount(steps)
{
    File file = OpenText(path);
    if (!file) return;
    IsOpen = true;
    // Three taken lines come before the data, a first line that is not used and two rows of heads,
    // so 100 steps need 103 lines.
    Take(*this, file.get(), static_cast<std::size_t>(steps) + 3);
    // Without heads the reader stays open but has no columns.
    if (TokenLists.size() < 2) return;
    const std::vector<std::string>& first = TokenLists[1];
    static const std::vector<std::string> none;
    const std::vector<std::string>& second = TokenLists.size() > 2 ? TokenLists[2] : none;
    const int columns = static_cast<int>(first.size());
    for (int j = 0; j < columns; ++j) {
        std::string name = first[static_cast<std::size_t>(j)];
        // The two head rows are joined by position with no blank between: "A" above "B" names the
        // column "AB".
        if (static_cast<std::size_t>(j) < second.size()) name += second[static_cast<std::size_t>(j)];
        ColumnNames[j] = name;
        // The lookup alone creates the column, so a table without data rows still has its columns,
        // all empty.
        Columns[j];
    }
    for (std::size_t i = 3; i < TokenLists.size(); ++i) {
        const std::vector<std::string>& tokens = TokenLists[i];
        for (int j = 0; j < columns; ++j) {
            // A short row is filled up with 0, which keeps the columns equally long and each index
            // on the same step; tokens beyond the heads are dropped.
            const double v = static_cast<std::size_t>(j) < tokens.size()
                                 ? ResultText::LeadingNumber(tokens[static_cast<std::size_t>(j)])
                                 : 0.0;
            Columns[j].push_back(static_cast<float>(v));
        }
    }
}

ReadGroup3D::ReadGroup3D(const std::string& path, std::uint32_t steps) : StepCount(steps)
{
    File file = OpenText(path);
    if (!file) return;
    IsOpen = true;
    // Here only two lines come before the data, since the heads take a single row.
    Take(*this, file.get(), static_cast<std::size_t>(steps) + 2);
    if (TokenLists.size() < 2) return;
    const std::vector<std::string>& header = TokenLists[1];
    for (std::size_t j = 0; j < header.size(); ++j) {
        ColumnNames[static_cast<int>(j)] = header[j];
        // Columns are keyed by name, so equal heads share one vector, which then gets a value from
        // each of them per row.
        ColumnsByName[header[j]];
    }
    for (std::size_t i = 2; i < TokenLists.size(); ++i) {
        const std::vector<std::string>& tokens = TokenLists[i];
        // Short rows are not filled up here, so a column can end with fewer values than there are
        // steps; RunEnd::GroupForces relies on the size to leave such columns out.
        for (std::size_t j = 0; j < tokens.size(); ++j) {
            // A token beyond the header's count belongs to the column of the empty name.
            const std::string& name = ColumnNames[static_cast<int>(j)];
            ColumnsByName[name].push_back(static_cast<float>(ResultText::LeadingNumber(tokens[j])));
        }
    }
}

ReadEigen::ReadEigen(const std::string& path)
{
    std::ifstream in(path);
    if (in) {
        // The classic locale makes the decimal point read the same under any user setting.
        in.imbue(std::locale::classic());
        std::string word;
        // The limit ends the search in a long file that never holds the word.
        for (int words = 0; words < 20001 && in >> word; ++words) {
            if (word != "Beta") continue;
            float value = 0.0F;
            // The two numbers after the first "Beta" are Alpha and Beta in that order: "Beta 0.5
            // 0.002" gives Alpha 0.5 and Beta 0.002. Beta is set only when Alpha was read.
            if (in >> value) {
                Alpha = value;
                if (in >> value) Beta = value;
            }
            break;
        }
    }
    // Set even when the file did not open or held no coefficients: it tells that the attempt is
    // over, not that values were found.
    IsDone = true;
}
