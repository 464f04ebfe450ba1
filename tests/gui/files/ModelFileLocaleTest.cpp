// The program runs in the user's locale: QCoreApplication sets the C locale from the environment
// (setlocale(LC_ALL, "") on Unix), so under LANG=de_DE.UTF-8 (or de_DE) the C library's number conversions
// take a decimal comma. A model file is read and written the same in every locale: each example
// and the golden model open under a comma-decimal locale with every case and save the bytes they
// save under the C locale.
//
// The machine may have no such locale: the test makes one with localedef in a folder of its own
// (only its numbers differ from the C locale's, and its charset is ASCII, which compiles at once;
// so it is named "de_DE", without a charset) and points LOCPATH at it.
#include "files/ModelFile.h"
#include "files/support/ModelFileTestSupport.h"
#include "files/support/UserLocale.h"
#include "model/LoadCaseFactory.h"
#include "model/NodeDB.h"
#include "model/support/RecordingUi.h"
#include "records/AnalysisFactory.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// The C library keeps the names of the locale files it loads from LOCPATH to the end of the
// process; the leak checker is not to count them.
extern "C" const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }

namespace {

std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ModelFileLocaleTest : public ModelFileTest {
protected:
    struct Saved {
        bool completed = false;
        std::string message;
        std::size_t cases = 0;
        std::size_t loadCases = 0;
        int nodes = 0;
        std::vector<std::string> notes;
        std::string bytes;
    };

    // Opens the model and saves it as saved; what came of it.
    Saved OpenAndSave(const fs::path& model, const fs::path& saved)
    {
        ModelFile::ClearModel(session);
        Saved result;
        const ModelFile::OpenResult opened = ModelFile::Open(session, model.string());
        result.completed = opened.read.completed;
        result.message = opened.read.message;
        result.notes = opened.read.notes;
        if (!result.completed) return result;
        result.cases = AnalysisFactory::Instance()->Cases().size();
        result.loadCases = LoadCaseFactory::Instance()->Cases().size();
        result.nodes = NodeDB::Instance()->GetNodeCount();
        fs::remove(saved);
        if (ModelFile::SaveAs(session, saved.string()) != ModelFile::SaveStatus::Saved) {
            result.completed = false;
            result.message = "the save failed";
            return result;
        }
        result.bytes = Bytes(saved);
        return result;
    }
};

TEST_F(ModelFileLocaleTest, EveryModelOpensAndSavesUnderACommaDecimalLocaleAsUnderTheCLocale)
{
    const fs::path locales = directory / "locales";
    ASSERT_TRUE(MakeCommaLocale(locales)) << "localedef could not make a comma-decimal locale";

    // The examples with the files beside them, and the golden model.
    const fs::path models = directory / "models";
    fs::create_directories(models);
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(TestPaths::Examples())) {
        if (!entry.is_regular_file()) continue;
        fs::copy_file(entry.path(), models / entry.path().filename());
        if (entry.path().extension() == ".ipt") files.push_back(models / entry.path().filename());
    }
    fs::copy_file(TestPaths::GoldenModel(), models / "golden.ipt");
    files.push_back(models / "golden.ipt");
    ASSERT_GE(files.size(), 10U);

    for (const fs::path& model : files) {
        SCOPED_TRACE(model.filename().string());
        RecordingUi ui;
        // Saved under one path both times: a dynamic case's lines carry it.
        const fs::path saved = directory / "saved" / model.filename();
        fs::create_directories(saved.parent_path());
        const Saved plain = OpenAndSave(model, saved);
        ASSERT_TRUE(plain.completed) << plain.message;

        Saved comma;
        {
            const UserLocale german(locales);
            ASSERT_TRUE(german.Active());
            char text[16];
            std::snprintf(text, sizeof text, "%.1f", 0.5);
            ASSERT_STREQ(text, "0,5") << "the locale made takes no decimal comma";
            comma = OpenAndSave(model, saved);
        }
        ASSERT_TRUE(comma.completed) << comma.message;
        EXPECT_EQ(comma.cases, plain.cases);
        EXPECT_EQ(comma.loadCases, plain.loadCases);
        EXPECT_EQ(comma.nodes, plain.nodes);
        EXPECT_EQ(comma.notes, plain.notes);
        EXPECT_EQ(comma.bytes, plain.bytes);
    }
}

}  // namespace
