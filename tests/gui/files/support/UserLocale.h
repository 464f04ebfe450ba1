#pragma once

// A comma-decimal locale made by the test itself (the machine may have none), and the process
// under it as the program runs there.
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <locale>
#include <stdexcept>
#include <string>

// A locale "de_DE" whose numbers are German (decimal comma, point between thousands) and whose
// other categories are POSIX, compiled into folder; false where the machine cannot make one.
inline bool MakeCommaLocale(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    std::string source = "comment_char %\nescape_char /\n";
    for (const char* category : {"LC_CTYPE", "LC_COLLATE", "LC_TIME", "LC_MONETARY", "LC_MESSAGES"})
        source += std::string(category) + "\ncopy \"POSIX\"\nEND " + category + "\n";
    source += "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\ngrouping 3;3\nEND LC_NUMERIC\n";
    std::ofstream(folder / "de_DE.src") << source;
    // The charset is the POSIX one: only the numbers matter here, and it compiles at once.
    const std::string command = "localedef -c -i '" + (folder / "de_DE.src").string() + "' -f ANSI_X3.4-1968 '" +
                                (folder / "de_DE").string() + "' >/dev/null 2>&1";
    (void)std::system(command.c_str());
    return std::filesystem::exists(folder / "de_DE" / "LC_NUMERIC");
}

// The environment and the locales as Qt leaves them under LANG=de_DE for its lifetime: the C
// locale from the environment, and the C++ global locale German too (as a program that also sets
// it would have it), so that every conversion that heeds a locale meets the comma. The locale is
// looked up in folder (MakeCommaLocale).
class UserLocale {
public:
    explicit UserLocale(const std::filesystem::path& folder)
    {
        if (const char* path = std::getenv("LOCPATH")) oldLocPath_ = path, hadLocPath_ = true;
        if (const char* lang = std::getenv("LANG")) oldLang_ = lang, hadLang_ = true;
        ::setenv("LOCPATH", folder.c_str(), 1);
        ::setenv("LANG", "de_DE", 1);
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_NUMERIC");
        active_ = std::setlocale(LC_ALL, "") != nullptr;
        try {
            previous_ = std::locale::global(std::locale(""));
        } catch (const std::runtime_error&) {
            active_ = false;
        }
    }
    ~UserLocale()
    {
        std::locale::global(previous_);
        std::setlocale(LC_ALL, "C");
        if (hadLocPath_)
            ::setenv("LOCPATH", oldLocPath_.c_str(), 1);
        else
            ::unsetenv("LOCPATH");
        if (hadLang_)
            ::setenv("LANG", oldLang_.c_str(), 1);
        else
            ::unsetenv("LANG");
    }
    UserLocale(const UserLocale&) = delete;
    UserLocale& operator=(const UserLocale&) = delete;
    bool Active() const { return active_; }

private:
    std::locale previous_ = std::locale::classic();
    std::string oldLocPath_;
    bool hadLocPath_ = false;
    std::string oldLang_;
    bool hadLang_ = false;
    bool active_ = false;
};
