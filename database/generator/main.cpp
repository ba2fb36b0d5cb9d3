// Writes Corvane2.db and ciedb.dat from the schema and reference sources at build time. The first
// user's password comes from CORVANE_ADMIN_PASSWORD; without it a random one is made and written
// once, here, since the database keeps only a hash: to "admin-password.txt" beside the database,
// readable by its owner only, never to the build output, where logs would keep it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>

#include "database/adminpasswordfile.h"
#include "database/generator/databasegenerator.h"

namespace {

constexpr const char* kUsage =
    "usage: corvane_dbgen --schema DIR --reference DIR --database FILE --exchange FILE\n";

// Replaces `path` with `text`, readable and writable by the owner only; a link is not followed.
void WriteOwnerOnly(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::remove(path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw std::runtime_error("cannot write " + path.string() + ": " + std::strerror(errno));
    }
    const bool written =
        ::fchmod(fd, 0600) == 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        std::filesystem::remove(path);
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> options;
    for (int i = 1; i + 1 < argc; i += 2) {
        options[argv[i]] = argv[i + 1];
    }
    for (const char* name : {"--schema", "--reference", "--database", "--exchange"}) {
        if (argc != 9 || !options.contains(name)) {
            std::cerr << kUsage;
            return 2;
        }
    }
    try {
        const corvane::database::GeneratorSources sources{options["--schema"],
                                                          options["--reference"]};
        std::string password;
        bool generated = false;
        if (const char* given = std::getenv("CORVANE_ADMIN_PASSWORD"); given != nullptr) {
            password = given;
            if (password.empty()) {
                std::cerr << "corvane_dbgen: CORVANE_ADMIN_PASSWORD is set but empty\n";
                return 1;
            }
        } else {
            password = corvane::database::MakeRandomPassword(16);
            generated = true;
        }
        corvane::database::GenerateDatabaseFiles(sources, options["--database"],
                                                 options["--exchange"], password);
        if (generated) {
            const std::filesystem::path file =
                std::filesystem::path(options["--database"]).parent_path() /
                corvane::database::kAdminPasswordFileName;
            WriteOwnerOnly(file, password + "\n");
            std::cout << "corvane_dbgen: the password of user \"admin\" in "
                      << options["--database"] << " is in " << file.string()
                      << " (readable by you only)\n";
        }
    } catch (const std::exception& error) {
        std::cerr << "corvane_dbgen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
